#pragma once
// What a read costs: the bytes read from files and the memory it took, for tests of readers
// that must stop at their bound however large or fast-growing a file is.
#include "chips/TextLineReader.h"
#include "platform/ReadOnlyFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace tarvix::test {

inline constexpr std::uintmax_t EightGiB = std::uintmax_t{8} << 30;

// Counts the bytes read from the files opened while it lives and can make them grow, as
// another program writing a file may while it is read. A read that runs on past kRunaway
// bytes is stopped by cutting the file short: a reader that lost its bound then fails its test
// instead of filling the machine's memory.
class ReadWatch {
public:
    enum class Growth {
        None,
        WhenOpened, // to `size` (sparse), right after it is opened
        EveryRead,  // by `size` after every read, so the file never ends
    };
    static constexpr std::uint64_t kRunaway = 64 << 20;

    explicit ReadWatch(Growth growth = Growth::None, std::uintmax_t size = EightGiB)
        : growth_(growth)
        , size_(size)
        , hook_([this](const std::filesystem::path& path) { opened(path); }, [this](std::size_t bytes) { read(bytes); })
    {
    }

    std::uint64_t bytesRead() const { return read_; }

private:
    void opened(const std::filesystem::path& path)
    {
        path_ = path;
        if (growth_ == Growth::WhenOpened) std::filesystem::resize_file(path, size_);
    }

    void read(std::size_t bytes)
    {
        read_ += bytes;
        std::error_code error;
        if (read_ > kRunaway) {
            std::filesystem::resize_file(path_, 0, error);
            ADD_FAILURE() << "a read ran past " << kRunaway << " bytes";
        } else if (growth_ == Growth::EveryRead) {
            std::filesystem::resize_file(path_, std::filesystem::file_size(path_, error) + size_, error);
        }
    }

    Growth growth_;
    std::uintmax_t size_;
    std::filesystem::path path_;
    std::uint64_t read_ = 0;
    FileReadHook hook_;
};

// The most the resident memory of the process grew while `work` ran: the kernel's high-water
// mark is set back to the current size before it.
inline std::uint64_t residentGrowth(const std::function<void()>& work)
{
    const auto statusKiB = [](std::string_view field) -> std::optional<std::uint64_t> {
        std::ifstream status("/proc/self/status");
        std::string name;
        std::uint64_t kib = 0;
        while (status >> name) {
            if (name == field && status >> kib) return kib;
            status.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
        return std::nullopt;
    };
    std::ofstream("/proc/self/clear_refs") << "5";
    const auto before = statusKiB("VmRSS:");
    const auto reset = statusKiB("VmHWM:");
    work();
    const auto peak = statusKiB("VmHWM:");
    // Kernels before 4.0 cannot set the mark back.
    if (!before || !reset || !peak || *reset > *before + 1024) {
        ADD_FAILURE() << "the resident memory's high-water mark cannot be set back";
        return 0;
    }
    return (*peak > *before ? *peak - *before : 0) * 1024;
}

// Memory a bounded read may take beside its buffer: the allocator's and the sanitizers' own.
inline constexpr std::uint64_t kBoundedReadMemory = 16 << 20;

// A text without line breaks, read twice: as 8 GiB (sparse) and as 4 KiB that grow by 1 MiB
// with every read. `read(size)` makes the file at that size and reads it, checking what it
// gives; each time no more than the text reader's buffer is read, in bounded memory.
inline void ReadWithoutLineBreaks(const std::function<void(std::uintmax_t size)>& read)
{
    for (const auto growth : {ReadWatch::Growth::None, ReadWatch::Growth::EveryRead}) {
        SCOPED_TRACE(growth == ReadWatch::Growth::None ? "8 GiB" : "grows with every read");
        const ReadWatch watch(growth, 1 << 20);
        const auto memory = residentGrowth([&] { read(growth == ReadWatch::Growth::None ? EightGiB : 4096); });
        // The longest line, a CR LF and one byte ahead.
        EXPECT_LE(watch.bytesRead(), TextLineReader::kBufferSize + 3);
        EXPECT_LT(memory, kBoundedReadMemory);
    }
}

} // namespace tarvix::test
