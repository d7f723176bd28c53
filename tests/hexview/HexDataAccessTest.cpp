#include "hexview/core/HexDataAccess.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <vector>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

// Serves a window of its own buffer for every request and records what was asked and handed back.
class RecordingProvider final : public IHexDataProvider {
public:
    explicit RecordingProvider(std::size_t window) : m_buf(window) {}

    void OnHexGetData(HEXDATAREQUEST& req) override
    {
        asked.push_back(req.region);
        if (answerNothing)
            return;
        const auto n = std::min<std::uint64_t>(req.region.size + extra, m_buf.size());
        req.data = SpanByte(m_buf).first(std::min<std::uint64_t>(n, shortAnswer ? shortAnswer : n));
    }
    void OnHexSetData(const HEXDATAREQUEST& req) override { committed.push_back(req.region); }

    std::vector<HEXREGION> asked;
    std::vector<HEXREGION> committed;
    std::uint64_t extra{};       // answer with more than asked
    std::uint64_t shortAnswer{}; // answer with at most this many bytes
    bool answerNothing{false};

private:
    std::vector<std::uint8_t> m_buf;
};

HEXATTACH Attach(std::uint8_t* data, std::uint64_t size, IHexDataProvider* provider = nullptr,
                 std::uint32_t cache = kDefaultCacheSize)
{
    HEXATTACH hab;
    hab.data = SpanByte(data, size);
    hab.dataProvider = provider;
    hab.cacheSize = cache;
    hab.writable = true;
    return hab;
}

} // namespace

TEST(HexDataAccess, CacheSizeRules)
{
    EXPECT_EQ(HexDataAccess::NormalizeCacheSize(0), 0x10000u);
    EXPECT_EQ(HexDataAccess::NormalizeCacheSize(0x8000), 0x10000u);
    EXPECT_EQ(HexDataAccess::NormalizeCacheSize(0x10004), 0x10000u);
    EXPECT_EQ(HexDataAccess::NormalizeCacheSize(0x10008), 0x10008u);
    EXPECT_EQ(HexDataAccess::NormalizeCacheSize(0x800000), 0x800000u);
}

TEST(HexDataAccess, DirectSpansStayInsideTheData)
{
    std::vector<std::uint8_t> buf(0x100);
    std::iota(buf.begin(), buf.end(), 0);
    HexDataAccess data;
    data.Attach(Attach(buf.data(), buf.size()));
    ASSERT_TRUE(data.HasData());

    const auto tail = data.GetDataSpan({0xF0, 0x10, 0});
    ASSERT_EQ(tail.size(), 0x10u);
    EXPECT_EQ(tail[0], 0xF0);
    EXPECT_TRUE(data.GetDataSpan({0xF0, 0x11, 0}).empty());
    EXPECT_TRUE(data.GetDataSpan({kMax, 2, 0}).empty()); // offset + size would wrap to 1
    EXPECT_TRUE(data.GetDataSpan({2, kMax, 0}).empty());

    data.Attach(Attach(buf.data(), 0));
    EXPECT_FALSE(data.HasData());
    EXPECT_EQ(data.GetDataSize(), 0u);
}

TEST(HexDataAccess, ProviderIsAskedForAtMostTheCacheAndTheRest)
{
    RecordingProvider provider(0x20000);
    HexDataAccess data;
    data.Attach(Attach(nullptr, 0x100000000ULL, &provider, 0x10000));
    EXPECT_EQ(data.GetDataSize(), 0x100000000ULL);

    EXPECT_EQ(data.GetDataSpan({0, 0, 0}).size(), 0x10000u);
    EXPECT_EQ(data.GetDataSpan({0, 0x20000, 0}).size(), 0x10000u);
    EXPECT_EQ(data.GetDataSpan({0xFFFFFFF0ULL, 0x100, 0}).size(), 0x10u); // cut at the data end
    EXPECT_TRUE(data.GetDataSpan({0x100000000ULL, 1, 0}).empty());
    ASSERT_EQ(provider.asked.size(), 3u); // nothing asked past the end
    EXPECT_EQ(provider.asked[0].size, 0x10000u);
    EXPECT_EQ(provider.asked[1].size, 0x10000u);
    EXPECT_EQ(provider.asked[2].size, 0x10u);

    provider.extra = 0x100; // a provider answering with more is taken at what was asked
    EXPECT_EQ(data.GetDataSpan({0, 0x40, 0}).size(), 0x40u);
    provider.shortAnswer = 3; // and one answering short is taken at what it gave
    EXPECT_EQ(data.GetDataSpan({0, 0x40, 0}).size(), 3u);
    provider.answerNothing = true;
    EXPECT_TRUE(data.GetDataSpan({0, 0x40, 0}).empty());
}

TEST(HexDataAccess, WritesFitTheDataOrChangeNothing)
{
    std::vector<std::uint8_t> buf(8, 0);
    HexDataAccess data;
    data.Attach(Attach(buf.data(), buf.size()));
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    EXPECT_EQ(data.WriteBytes(4, bytes), 4u);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 2, 3, 4}));
    EXPECT_EQ(data.WriteBytes(6, bytes), 0u);
    EXPECT_EQ(data.WriteBytes(kMax - 1, bytes), 0u);
    EXPECT_EQ(buf, (std::vector<std::uint8_t>{0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST(HexDataAccess, ProviderWritesGoInCachePieces)
{
    RecordingProvider provider(0x10000);
    HexDataAccess data;
    data.Attach(Attach(nullptr, 0x100000, &provider, 0x10000));
    const std::vector<std::uint8_t> bytes(0x25000, 0xAA);
    EXPECT_EQ(data.WriteBytes(0x1000, bytes), 0x25000u);
    EXPECT_EQ(provider.committed, (std::vector<HEXREGION>{{0x1000, 0x10000, 0}, {0x11000, 0x10000, 0}, {0x21000, 0x5000, 0}}));

    provider.committed.clear();
    provider.shortAnswer = 0x8000; // short spans: each piece goes on from where the last ended
    EXPECT_EQ(data.WriteBytes(0, std::span(bytes).first(0x10000)), 0x10000u);
    EXPECT_EQ(provider.committed, (std::vector<HEXREGION>{{0, 0x8000, 0}, {0x8000, 0x8000, 0}}));

    provider.answerNothing = true;
    EXPECT_EQ(data.WriteBytes(0, bytes), 0u);
}
