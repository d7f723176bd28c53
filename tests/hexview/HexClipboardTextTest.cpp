// The copy layouts and paste readings of the clipboard commands.
#include "hexview/core/HexClipboardText.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexLayout.h"

#include <gtest/gtest.h>

#include <QString>

#include <numeric>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes whose values are their offsets.
Bytes Counting(std::uint64_t from, std::size_t count)
{
    Bytes b(count);
    std::iota(b.begin(), b.end(), static_cast<std::uint8_t>(from));
    return b;
}

HexLayout Layout(std::uint32_t cap, std::uint8_t group, std::uint64_t size, bool hex = true)
{
    HexLayout lay;
    lay.Recalc({}, {cap, group, size, hex, false});
    return lay;
}

std::string Copy(HexCopyMode mode, const Bytes& bytes, const HexCopyContext& ctx)
{
    return QString::fromStdU16String(BuildCopyText(mode, bytes, ctx)).toStdString();
}

TEST(HexCopyText, ByteLayouts)
{
    const Bytes b{0x00, 0x01, 0xFF};
    const HexCopyContext ctx;
    EXPECT_EQ(Copy(HexCopyMode::Hex, b, ctx), "0001FF");
    EXPECT_EQ(Copy(HexCopyMode::HexReversed, b, ctx), "FF0100");
    EXPECT_EQ(Copy(HexCopyMode::GrepHex, b, ctx), "\\x00\\x01\\xFF");
    EXPECT_EQ(Copy(HexCopyMode::Base64, b, ctx), "AAH/");
    EXPECT_EQ(Copy(HexCopyMode::Base64, {'f'}, ctx), "Zg==");
    EXPECT_EQ(Copy(HexCopyMode::Base64, {'f', 'o'}, ctx), "Zm8=");
    EXPECT_EQ(Copy(HexCopyMode::Base64, {'f', 'o', 'o', 'b'}, ctx), "Zm9vYg==");
    EXPECT_EQ(Copy(HexCopyMode::Base64, {0xFB, 0xFF}, ctx), "+/8=");
}

TEST(HexCopyText, CArrayBreaksAfterEverySixteenthByte)
{
    HexCopyContext ctx;
    ctx.eol = u"\r\n";
    EXPECT_EQ(Copy(HexCopyMode::CArray, {1, 2, 3}, ctx), "unsigned char data[3] = {\r\n0x01, 0x02, 0x03 \r\n};");
    ctx.eol = u"\n";
    const std::string sixteen = Copy(HexCopyMode::CArray, Counting(0, 16), ctx);
    EXPECT_EQ(sixteen.substr(0, 27), "unsigned char data[16] = {\n");
    EXPECT_TRUE(sixteen.ends_with("0x0E, 0x0F\n};")) << sixteen;
    const std::string seventeen = Copy(HexCopyMode::CArray, Counting(0, 17), ctx);
    EXPECT_TRUE(seventeen.ends_with("0x0F,\n0x10 \n};")) << seventeen;
}

TEST(HexCopyText, FormattedHexLinesUpWithTheScreen)
{
    HexCopyContext ctx;
    ctx.shape = {16, 1};
    ctx.firstOffset = 6;
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, Counting(6, 16), ctx),
              std::string(18, ' ') + "06 07   08 09 0A 0B 0C 0D 0E 0F\n10 11 12 13 14 15");
    // Within one line nothing is indented.
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, Counting(6, 3), ctx), "06 07   08");
    // A first byte in the second half takes the middle gap into its indent.
    ctx.firstOffset = 0x0A;
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, Counting(0x0A, 8), ctx),
              std::string(32, ' ') + "0A 0B 0C 0D 0E 0F\n10 11");
    // Groups of two: one blank between groups.
    ctx.shape = {8, 2};
    ctx.firstOffset = 2;
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, Counting(2, 8), ctx), std::string(5, ' ') + "0203 0405 0607\n0809");

    // A block: its rows, groups apart, no indent.
    HexCopyContext block;
    block.shape = {16, 2};
    block.block = true;
    block.firstRegionSize = 3;
    block.eol = u"\r\n";
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, Counting(0x23, 3), block), "2324 25");
    const Bytes rows{0x23, 0x24, 0x25, 0x33, 0x34, 0x35};
    EXPECT_EQ(Copy(HexCopyMode::HexFormatted, rows, block), "2324 25\r\n3334 35");
}

TEST(HexCopyText, PrintScreenShowsTouchedLinesWithHeader)
{
    const HexLayout lay = Layout(4, 1, 0x100);
    ASSERT_EQ(lay.OffsetDigitCount(), 5);
    HexCopyContext ctx;
    ctx.shape = {4, 1};
    ctx.firstOffset = 5;
    ctx.layout = &lay;
    const std::string ruler = BuildRulerText(ctx.shape, true);
    ASSERT_EQ(ruler, " 0  1    2  3");
    ctx.ruler = ruler;
    EXPECT_EQ(Copy(HexCopyMode::PrintScreen, Counting(5, 5), ctx),
              "Offset    0  1    2  3     \n"
              "00004         05   06 07    \n"
              "00008      08 09             ");

    // Wider offsets centre the caption; lines of 32 bytes show word addresses as the screen does.
    const HexLayout wide = Layout(32, 2, 0x10000000000ULL);
    ASSERT_EQ(wide.OffsetDigitCount(), 12);
    ctx.layout = &wide;
    ctx.shape = {32, 2};
    ctx.firstOffset = 0x40;
    ctx.ruler = "R";
    const std::string text = Copy(HexCopyMode::PrintScreen, {0xAA}, ctx);
    EXPECT_TRUE(text.starts_with("   Offset      R   " + std::string(16, ' ') + "\n000000000020      AA")) << text;

    // A block has no screen layout.
    ctx.block = true;
    EXPECT_EQ(Copy(HexCopyMode::PrintScreen, {0xAA}, ctx), "");
}

TEST(HexCopyText, CaretOffsetAsTheOffsetColumnWritesIt)
{
    const HexLayout hex = Layout(16, 1, 0x400);
    const HexLayout dec = Layout(16, 1, 0x400, false);
    HexCopyContext ctx;
    ctx.caret = 0x1A;
    ctx.layout = &hex;
    EXPECT_EQ(Copy(HexCopyMode::CaretOffset, {}, ctx), "0x0001A");
    ctx.layout = &dec;
    EXPECT_EQ(Copy(HexCopyMode::CaretOffset, {}, ctx), "0000000026");
}

TEST(HexCopyText, TextInTheCodePageShowsOnlyPrintableCharacters)
{
    HexCopyContext ctx;
    ctx.substitute = u'.';
    ctx.codePage = -1;
    EXPECT_EQ(BuildCopyText(HexCopyMode::TextCodePage, Bytes{0x41, 0x0D, 0x0A, 0x00, 0x7F, 0xE9}, ctx),
              u"A\r\n...");
    ctx.codePage = 0;
    EXPECT_EQ(BuildCopyText(HexCopyMode::TextCodePage, Bytes{0x41, 0x00, 0x09, 0x00, 0x42}, ctx), u"A.");
    EXPECT_EQ(BuildCopyText(HexCopyMode::TextCodePage, Bytes{0x3D, 0xD8, 0x00, 0xDE, 0x00, 0xD8}, ctx),
              u"\U0001F600.");
    ctx.codePage = 936;
    ctx.substitute = u'*';
    EXPECT_EQ(BuildCopyText(HexCopyMode::TextCodePage, Bytes{0xC4, 0xE3, 0x01, 0x41}, ctx), u"你*A");
    ctx.codePage = 1252;
    EXPECT_EQ(BuildCopyText(HexCopyMode::TextCodePage, Bytes{0xE9, 0x80}, ctx), u"é€");
}

TEST(HexPasteText, ThreeReadingsOfTheClipboardText)
{
    EXPECT_EQ(PasteBytes(HexPasteMode::Hex, u"4d5A9", -1), (Bytes{0x4D, 0x5A, 0x09}));
    EXPECT_FALSE(PasteBytes(HexPasteMode::Hex, u"4G", -1));
    EXPECT_FALSE(PasteBytes(HexPasteMode::Hex, u"", -1));
    EXPECT_EQ(PasteBytes(HexPasteMode::Utf16, u"AB", 936), (Bytes{0x41, 0x00, 0x42, 0x00}));
    EXPECT_FALSE(PasteBytes(HexPasteMode::Utf16, u"", 0));
    EXPECT_EQ(PasteBytes(HexPasteMode::CodePage, u"A", 0), (Bytes{0x41, 0x00}));
    EXPECT_EQ(PasteBytes(HexPasteMode::CodePage, u"é", -1), (Bytes{0xE9}));
    EXPECT_EQ(PasteBytes(HexPasteMode::CodePage, u"你", 936), (Bytes{0xC4, 0xE3}));
    EXPECT_EQ(PasteBytes(HexPasteMode::CodePage, u"你", 1252), (Bytes{'?'}));
}

// Gives at most three bytes per request, the low byte of their offsets.
class ShortProvider final : public IHexDataProvider {
public:
    void OnHexGetData(HEXDATAREQUEST& req) override
    {
        m_buf.resize(static_cast<std::size_t>(std::min<std::uint64_t>(req.region.size, 3)));
        for (std::size_t i = 0; i < m_buf.size(); ++i)
            m_buf[i] = static_cast<std::uint8_t>(req.region.offset + i);
        req.data = m_buf;
        ++requests;
    }
    void OnHexSetData(const HEXDATAREQUEST&) override {}
    int requests{};

private:
    Bytes m_buf;
};

TEST(HexCopyText, RegionsAreReadInOrderPieceByPiece)
{
    Bytes buf = Counting(0, 0x40);
    HexDataAccess direct;
    direct.Attach({buf, nullptr, nullptr, kMinCacheSize, false, false});
    EXPECT_EQ(ReadRegions(direct, {{0x23, 3, 0}, {0x33, 3, 0}}), (Bytes{0x23, 0x24, 0x25, 0x33, 0x34, 0x35}));
    EXPECT_FALSE(ReadRegions(direct, {{0x3E, 3, 0}}));
    EXPECT_FALSE(ReadRegions(direct, {{~0ULL, 2, 0}}));

    ShortProvider provider;
    HexDataAccess provided;
    provided.Attach({buf, &provider, nullptr, kMinCacheSize, false, false});
    EXPECT_EQ(ReadRegions(provided, {{0x10, 7, 0}}), Counting(0x10, 7));
    EXPECT_EQ(provider.requests, 3);
    EXPECT_FALSE(ReadRegions(provided, {{0x3E, 3, 0}}));
}

} // namespace
