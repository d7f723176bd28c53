// Stands in for libFuzzer's main in the test build: runs the target once over every file of the
// folders (or files) named on the command line, in name order, and fails when there is none.
#include <pthread.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// The stack a Linux program gets by default: a deep input must not pass here only because the
// shell that runs the tests allows a larger one.
constexpr std::size_t kStackBytes = 8 * 1024 * 1024;

struct Replay {
    std::vector<std::filesystem::path> files;
};

void* replayAll(void* argument)
{
    const auto& replay = *static_cast<const Replay*>(argument);
    for (const auto& file : replay.files) {
        std::printf("%s\n", file.c_str());
        std::fflush(stdout);
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // A copy of exactly the input's size, so a read past its end is seen.
        const auto bytes = std::make_unique<std::uint8_t[]>(text.size());
        std::copy(text.begin(), text.end(), bytes.get());
        LLVMFuzzerTestOneInput(bytes.get(), text.size());
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    Replay replay;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    replay.files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path, error)) {
            replay.files.push_back(path);
        }
    }
    std::sort(replay.files.begin(), replay.files.end());
    if (replay.files.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread;
    if (pthread_create(&thread, &attributes, replayAll, &replay) != 0) {
        std::fprintf(stderr, "cannot start the replay thread\n");
        return 1;
    }
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
    std::printf("replayed %zu inputs\n", replay.files.size());
    return 0;
}
