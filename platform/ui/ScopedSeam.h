#pragma once
// Base of the test seams (message-box responder, file-dialog script, modal hooks, shell and hot-key
// recorders): constructing one makes it the current answer of its service, destroying it restores
// the one before. Seams are installed and used on the UI thread.
#include <deque>
#include <optional>

namespace tarvix {

// The next answer queued in a script (whose std::nullopt means Cancel). With none queued the
// dialog is cancelled and unexpected is set, so no test waits for a person.
template <class Answer>
std::optional<Answer> takeAnswer(std::deque<std::optional<Answer>>& answers, bool& unexpected)
{
    unexpected = answers.empty();
    if (unexpected)
        return std::nullopt;
    std::optional<Answer> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

template <class T>
class ScopedSeam {
public:
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

    static T* current() { return s_current; }

protected:
    ScopedSeam()
        : m_previous(s_current)
    {
        s_current = static_cast<T*>(this);
    }
    ~ScopedSeam() { s_current = m_previous; }

private:
    T* m_previous;
    static inline T* s_current = nullptr;
};

} // namespace tarvix
