// Loading Intel HEX and S-record files of 64 KiB, 1 MiB and 16 MiB images into an area, in
// MB/s of file text. The files are written once to a temporary folder; each iteration reads
// one from the start, as opening an image does.

#include "RecordLoading.h"

#include "chips/HexText.h"
#include "chips/ImageWriters.h"
#include "chips/SaveFileSink.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tarvix::bench {
namespace {

constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = kKiB * kKiB;

std::vector<std::uint8_t> randomImage(std::size_t size)
{
    std::mt19937 random(static_cast<std::uint32_t>(size));
    std::vector<std::uint8_t> image(size);
    for (auto& b : image) b = static_cast<std::uint8_t>(random());
    return image;
}

// S1 records of 16 bytes with the address taken modulo 64 KiB: the reader stores every one,
// so a larger file measures the same work per byte as a 64 KiB one.
std::string sRecordText(std::span<const std::uint8_t> image)
{
    std::string text = "S0030000FC\r\n";
    for (std::size_t offset = 0; offset < image.size(); offset += 16) {
        const auto data = image.subspan(offset, std::min<std::size_t>(16, image.size() - offset));
        const auto address = static_cast<std::uint16_t>(offset);
        unsigned sum = static_cast<unsigned>(data.size() + 3) + (address >> 8) + (address & 0xFF);
        text += "S1";
        appendHex(text, data.size() + 3, 2);
        appendHex(text, address, 4);
        for (const std::uint8_t b : data) {
            appendHex(text, b, 2);
            sum += b;
        }
        appendHex(text, ~sum & 0xFF, 2);
        text += "\r\n";
    }
    return text + "S9030000FC\r\n";
}

class Files {
public:
    static Files& instance()
    {
        static Files files;
        return files;
    }

    const std::filesystem::path& hex(std::size_t size) { return file(hexFiles_, size, ".hex"); }
    const std::filesystem::path& sRecords(std::size_t size) { return file(sRecordFiles_, size, ".s19"); }

private:
    const std::filesystem::path& file(std::map<std::size_t, std::filesystem::path>& files, std::size_t size,
                                      const char* extension)
    {
        auto found = files.find(size);
        if (found != files.end()) return found->second;
        const std::filesystem::path path = dir_.path().toStdString() + "/" + std::to_string(size) + extension;
        const auto image = randomImage(size);
        SaveFileSink sink(path);
        if (std::string(extension) == ".hex")
            WriteHexFile(image, sink);
        else
            sink.write(sRecordText(image));
        sink.commit();
        return files.emplace(size, path).first->second;
    }

    QTemporaryDir dir_;
    std::map<std::size_t, std::filesystem::path> hexFiles_;
    std::map<std::size_t, std::filesystem::path> sRecordFiles_;
};

template <class Load>
void runLoad(benchmark::State& state, const std::filesystem::path& path, std::size_t areaSize, Load load)
{
    std::vector<std::uint8_t> area(areaSize, 0xFF);
    for (auto _ : state) {
        const RecordResult result = load(path, area);
        if (result != RecordResult::End) state.SkipWithError("the file was not loaded");
        benchmark::DoNotOptimize(area.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

void BM_LoadHex(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    runLoad(state, Files::instance().hex(size), size, [](const auto& path, auto area) { return loadHexFile(path, area); });
}

void BM_LoadSRecords(benchmark::State& state)
{
    const auto size = static_cast<std::size_t>(state.range(0));
    runLoad(state, Files::instance().sRecords(size), 64 * kKiB, loadSRecordFile);
}

BENCHMARK(BM_LoadHex)->Arg(64 * kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadSRecords)->Arg(64 * kKiB)->Arg(kMiB)->Arg(16 * kMiB)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tarvix::bench

BENCHMARK_MAIN();
