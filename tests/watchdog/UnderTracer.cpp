// Runs a program under ptrace, as a debugger or strace would hold it: every thread of it is
// traced, and each signal it gets is passed on. Exits as the program did.
//   under_tracer PROGRAM [ARGS...]
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: under_tracer PROGRAM [ARGS...]\n");
        return 2;
    }
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        ::_exit(127);
    }
    int result = 2;
    bool first = true;
    for (;;) {
        int status = 0;
        const pid_t who = ::waitpid(-1, &status, __WALL);
        if (who < 0)
            break; // every thread has gone
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            if (who == child)
                result = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            continue;
        }
        if (!WIFSTOPPED(status))
            continue;
        int signal = WSTOPSIG(status);
        if (first && who == child) {
            // Stopped at its exec: follow the threads it starts, and end it with the tracer.
            first = false;
            ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL);
            signal = 0;
        }
        // A new thread's first stop and the tracer's own events are not the program's signals.
        if (signal == SIGSTOP || signal == SIGTRAP || (status >> 16) != 0)
            signal = 0;
        ::ptrace(PTRACE_CONT, who, nullptr, reinterpret_cast<void*>(static_cast<long>(signal)));
    }
    return result;
}
