#pragma once
// What every fuzz target shares: a check that stops the run, a reader that cuts the input into
// the choices of a run, areas with guard bytes around them, and a folder for files.
#include "support/FakeFolder.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarvix::fuzz {

[[noreturn]] inline void checkFailed(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    std::abort();
}

} // namespace tarvix::fuzz

// Unlike assert, kept in every build: a broken property is a finding, like a crash.
#define FUZZ_CHECK(condition) ((condition) ? void() : ::tarvix::fuzz::checkFailed(#condition, __FILE__, __LINE__))

namespace tarvix::fuzz {

// Takes the choices of one run from the front of the input; what is left is the file, text or
// reply the target reads. Past the end every choice is 0.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : bytes_(data, size) {}

    std::uint8_t byte()
    {
        if (bytes_.empty()) return 0;
        const std::uint8_t b = bytes_.front();
        bytes_ = bytes_.subspan(1);
        return b;
    }
    // One of `count` choices (count > 0).
    std::size_t pick(std::size_t count) { return byte() % count; }
    template <class T, std::size_t N>
    const T& pick(const T (&table)[N])
    {
        return table[pick(N)];
    }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    // Up to `count` bytes.
    std::span<const std::uint8_t> take(std::size_t count)
    {
        const auto part = bytes_.first(std::min(count, bytes_.size()));
        bytes_ = bytes_.subspan(part.size());
        return part;
    }
    // The bytes up to the next 0 byte (which is dropped), or the rest.
    std::string_view field()
    {
        const auto end = std::find(bytes_.begin(), bytes_.end(), std::uint8_t{0});
        const auto part = bytes_.first(static_cast<std::size_t>(end - bytes_.begin()));
        bytes_ = bytes_.subspan(std::min(part.size() + 1, bytes_.size()));
        return text(part);
    }
    std::span<const std::uint8_t> rest() const { return bytes_; }
    std::string_view restText() const { return text(bytes_); }
    bool empty() const { return bytes_.empty(); }

    static std::string_view text(std::span<const std::uint8_t> bytes)
    {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

private:
    std::span<const std::uint8_t> bytes_;
};

// Byte comparisons through memcmp: a loop in a target would be traced compare by compare and
// slow every run down.
inline bool sameBytes(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

inline bool allBytesAre(std::span<const std::uint8_t> bytes, std::uint8_t value)
{
    return bytes.empty() || (bytes[0] == value && std::memcmp(bytes.data(), bytes.data() + 1, bytes.size() - 1) == 0);
}

// An area with guard bytes on both sides: a write past either end changes a guard, also where
// the allocation around it would hide it from the address sanitizer.
class GuardedArea {
public:
    static constexpr std::size_t kGuardBytes = 64;
    static constexpr std::uint8_t kGuard = 0xA5;

    explicit GuardedArea(std::size_t size, std::uint8_t fill = 0)
        : bytes_(size + 2 * kGuardBytes, kGuard), size_(size)
    {
        std::fill_n(bytes_.begin() + kGuardBytes, size, fill);
    }

    std::span<std::uint8_t> area() { return std::span(bytes_).subspan(kGuardBytes, size_); }
    std::vector<std::uint8_t> copy() { return {area().begin(), area().end()}; }
    bool guardsIntact() const
    {
        const std::span<const std::uint8_t> all(bytes_);
        return allBytesAre(all.first(kGuardBytes), kGuard) && allBytesAre(all.last(kGuardBytes), kGuard);
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t size_;
};

// The folder the targets write their files to, one for the process.
inline const test::FakeFolder& scratch()
{
    static const test::FakeFolder folder;
    return folder;
}

// Writes `bytes` as scratch file `name` and returns its path.
inline std::filesystem::path scratchFile(const std::string& name, std::span<const std::uint8_t> bytes)
{
    return scratch().write(name, Input::text(bytes));
}

} // namespace tarvix::fuzz
