#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

// The assembler listing reader of ZK301: each listed instruction is encoded again from its
// location, mnemonic and operand values with the 13-bit table, and stored little-endian at
// bytes 2L and 2L + 1 of the program. The code words the listing prints are not used.
namespace tarvix::fl {

// One listing read: the listing state and the header's column positions. Lines are 8-bit text
// including the CR (and, in UTF-16 files, the LF) that ends them.
class ListingReader {
public:
    explicit ListingReader(std::span<std::uint8_t> program) : program_(program) {}

    // 0 the line was used or ignored, -1 refused: reading must stop.
    int ParseListingLine(std::string_view line);
    // A header line or a " File Start---" marker has been read.
    bool sawListing() const { return sawListing_; }

private:
    int storeWord(long long location, std::uint32_t word);

    std::span<std::uint8_t> program_;
    bool inFile_ = false;
    bool sawListing_ = false;
    // Positions of "LINE", "VALUE" and "SOURCE" in the last header; -1 until one is read.
    long long lineColumn_ = -1;
    long long valueColumn_ = -1;
    long long sourceColumn_ = -1;
};

// The largest ".lst" file (listing or assembler source) the family reads: far more text than
// any program it holds, and a bound on what reading one costs.
inline constexpr std::uint64_t MaxListingFileBytes = 16U << 20;

// Reads a listing held in memory: 8-bit text, UTF-8 with its mark, or UTF-16 of either byte
// order with its mark (each code unit's low byte is kept). 0 read, -1 a line was refused or
// the text holds no header line and no " File Start---" marker (it is no listing); words
// stored before the refused line stay.
int ReadListingBytes(std::span<const std::uint8_t> bytes, std::span<std::uint8_t> program);

// ReadListingBytes on a file; -1 when it cannot be read or is larger than MaxListingFileBytes.
int ReadListingFile(const std::filesystem::path& path, std::span<std::uint8_t> program);

} // namespace tarvix::fl
