#pragma once

// The program's way of loading a record file into an area, shared by the load benchmarks and
// the loader that bench/compare.sh times beside objcopy and srec_cat.

#include "chips/HexRecordReader.h"
#include "chips/IMessageSink.h"
#include "chips/RecordLines.h"
#include "chips/SRecordReader.h"
#include "chips/TextLineReader.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>

namespace tarvix::bench {

class SilentSink final : public IMessageSink {
public:
    int message(std::string_view, std::string_view, int) override { return 0; }
};

inline RecordResult loadHexFile(const std::filesystem::path& path, std::span<std::uint8_t> area,
                                RecordSums sums = RecordSums::Ignored)
{
    auto lines = TextLineReader::fromFile(path);
    if (!lines) return RecordResult::Unreadable;
    SilentSink sink;
    HexRecordReader reader(area, static_cast<std::uint32_t>(area.size()), sums);
    return readRecordLines(*lines, reader, sink);
}

// S1 records from address 0: their 16-bit addresses reach the first 64 KiB of the area.
inline RecordResult loadSRecordFile(const std::filesystem::path& path, std::span<std::uint8_t> area)
{
    auto lines = TextLineReader::fromFile(path);
    if (!lines) return RecordResult::Unreadable;
    SilentSink sink;
    const SRecordReader reader(area, 0);
    return readRecordLines(*lines, reader, sink);
}

// Writes an area to a new file, as objcopy and srec_cat write the image they make (a file
// truncated and written again is flushed to the disk when it is closed).
inline bool writeArea(const std::filesystem::path& path, std::span<const std::uint8_t> area)
{
    std::error_code error;
    std::filesystem::remove(path, error);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(area.data()), static_cast<std::streamsize>(area.size()));
    return static_cast<bool>(out);
}

} // namespace tarvix::bench
