#include "hexview/core/HexCaretNav.h"
#include "hexview/core/HexDigitEntry.h"
#include "hexview/core/HexDragRange.h"
#include "hexview/core/HexKeyBindings.h"
#include "hexview/core/HexVirtualKey.h"

#include <gtest/gtest.h>

#include <limits>

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

namespace {

constexpr bool kHigh = true;
constexpr bool kLow = false;
constexpr bool kWritable = true;
constexpr bool kReadOnly = false;

struct StepCase {
    CaretStep step;
    HexCaretPos from;
    bool writable;
    std::optional<HexCaretPos> to;
};

} // namespace

TEST(CaretStep, DigitsWhenWritableBytesWhenReadOnly)
{
    // Four bytes in lines of 16 unless the case says otherwise.
    const StepCase cases[] = {
        {CaretStep::Left, {0, kHigh}, kWritable, std::nullopt},
        {CaretStep::Left, {0, kLow}, kWritable, HexCaretPos{0, kHigh}},
        {CaretStep::Left, {2, kHigh}, kWritable, HexCaretPos{1, kLow}},
        {CaretStep::Left, {0, kLow}, kReadOnly, std::nullopt},
        {CaretStep::Left, {2, kLow}, kReadOnly, HexCaretPos{1, kLow}},
        {CaretStep::Right, {1, kHigh}, kWritable, HexCaretPos{1, kLow}},
        {CaretStep::Right, {1, kLow}, kWritable, HexCaretPos{2, kHigh}},
        {CaretStep::Right, {3, kHigh}, kWritable, HexCaretPos{3, kLow}},
        {CaretStep::Right, {3, kLow}, kWritable, HexCaretPos{3, kLow}},
        {CaretStep::Right, {3, kHigh}, kReadOnly, HexCaretPos{3, kHigh}},
        {CaretStep::Right, {1, kLow}, kReadOnly, HexCaretPos{2, kLow}},
        {CaretStep::Right, {9, kHigh}, kReadOnly, HexCaretPos{3, kHigh}}, // past the end: the last byte
        {CaretStep::Up, {3, kLow}, kWritable, HexCaretPos{3, kLow}},
        {CaretStep::Down, {3, kLow}, kWritable, HexCaretPos{3, kLow}},
    };
    for (const StepCase& c : cases) {
        EXPECT_EQ(StepCaret(c.step, c.from, c.writable, 16, 4), c.to)
            << "step " << int(c.step) << " from " << c.from.offset << (c.from.high ? " high" : " low");
    }
}

TEST(CaretStep, UpAndDownByLinesInsideTheData)
{
    // Capacity 16, 40 bytes: the last line holds 32..39.
    EXPECT_EQ(StepCaret(CaretStep::Down, {35, kLow}, kWritable, 16, 40), (HexCaretPos{35, kLow}));
    EXPECT_EQ(StepCaret(CaretStep::Down, {23, kLow}, kWritable, 16, 40), (HexCaretPos{39, kLow}));
    EXPECT_EQ(StepCaret(CaretStep::Down, {24, kHigh}, kReadOnly, 16, 40), (HexCaretPos{24, kHigh}));
    EXPECT_EQ(StepCaret(CaretStep::Up, {15, kHigh}, kWritable, 16, 40), (HexCaretPos{15, kHigh}));
    EXPECT_EQ(StepCaret(CaretStep::Up, {16, kHigh}, kWritable, 16, 40), (HexCaretPos{0, kHigh}));
    EXPECT_EQ(StepCaret(CaretStep::Right, {0, kHigh}, kWritable, 16, 0), std::nullopt); // no data
    const std::uint64_t huge = std::numeric_limits<std::uint64_t>::max();
    EXPECT_EQ(StepCaret(CaretStep::Down, {huge - 5, kHigh}, kWritable, 16, huge), (HexCaretPos{huge - 5, kHigh}));
}

TEST(CaretNav, JumpTargets)
{
    struct Case {
        NavJump jump;
        std::uint64_t caret;
        std::uint32_t page;
        std::uint64_t size;
        std::optional<std::uint64_t> target;
    };
    const Case cases[] = {
        {NavJump::DataBeg, 35, 0, 40, 0},
        {NavJump::DataEnd, 3, 0, 40, 39},
        {NavJump::LineBeg, 35, 0, 40, 32},
        {NavJump::LineEnd, 35, 0, 40, 39}, // short last line
        {NavJump::LineEnd, 17, 0, 40, 31},
        {NavJump::PageBeg, 0x1234, 256, 0x2000, 0x1200},
        {NavJump::PageEnd, 0x1234, 256, 0x2000, 0x12FF},
        {NavJump::PageEnd, 0x1234, 256, 0x1240, 0x123F}, // data shorter than the page
        {NavJump::PageBeg, 0x1234, 0, 0x2000, std::nullopt},
        {NavJump::PageEnd, 0x1234, 0, 0x2000, std::nullopt},
        {NavJump::DataEnd, 0, 0, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NavTarget(c.jump, c.caret, 16, c.page, c.size), c.target)
            << "jump " << int(c.jump) << " caret " << c.caret;
    }
}

TEST(DigitEntry, KeysGiveDigitValues)
{
    EXPECT_EQ(TypedHexDigit('0', 8, 0, kHigh), 0);
    EXPECT_EQ(TypedHexDigit('9', 8, 0, kHigh), 9);
    EXPECT_EQ(TypedHexDigit('A', 8, 0, kHigh), 10);
    EXPECT_EQ(TypedHexDigit('F', 8, 0, kHigh), 15);
    EXPECT_EQ(TypedHexDigit(VK::Numpad0 + 7, 8, 0, kHigh), 7);
    EXPECT_EQ(TypedHexDigit('G', 8, 0, kHigh), std::nullopt);
    EXPECT_EQ(TypedHexDigit('Q', 8, 0, kHigh), std::nullopt);
    EXPECT_EQ(TypedHexDigit(VK::Add, 8, 0, kHigh), std::nullopt);
    EXPECT_EQ(TypedHexDigit(0x100 + 'C', 8, 0, kHigh), 12); // only the key's low byte counts

    EXPECT_EQ(WithHexDigit(0x5A, 0xC, kHigh), 0xCA);
    EXPECT_EQ(WithHexDigit(0x5A, 0x3, kLow), 0x53);
}

TEST(DigitEntry, WordWidthLimitsTheFirstDigitOfAWord)
{
    // Largest first digit per word width; 0 and 8 and 16 have no limit.
    struct Case {
        int width;
        int largest;
    };
    const Case cases[] = {{0, 15}, {8, 15}, {12, 15}, {13, 1}, {14, 3}, {15, 7}, {16, 15}};
    for (const Case& c : cases) {
        for (int d = 0; d < 16; ++d) {
            const std::uint32_t key = d < 10 ? '0' + d : 'A' + d - 10;
            const bool fits = d <= c.largest;
            EXPECT_EQ(TypedHexDigit(key, c.width, 0x10, kHigh).has_value(), fits) << c.width << " digit " << d;
            if (d < 10) {
                EXPECT_EQ(TypedHexDigit(VK::Numpad0 + d, c.width, 0x10, kHigh).has_value(), fits)
                    << c.width << " pad " << d;
            }
            // The low digit and odd offsets take any digit.
            EXPECT_TRUE(TypedHexDigit(key, c.width, 0x10, kLow).has_value());
            EXPECT_TRUE(TypedHexDigit(key, c.width, 0x11, kHigh).has_value());
        }
    }
    // The parity is that of the low 32 bits of the offset.
    EXPECT_FALSE(TypedHexDigit('4', 14, 0x100000000, kHigh).has_value());
}

TEST(DragRange, LineAndBlockDrags)
{
    // Forward and backward line drags include both ends.
    EXPECT_EQ(DraggedRange(5, 9, 16, false, 0x100).regions, (VecRegion{{5, 5, 0}}));
    EXPECT_EQ(DraggedRange(9, 5, 16, false, 0x100).regions, (VecRegion{{5, 5, 0}}));
    EXPECT_EQ(DraggedRange(7, 7, 16, false, 0x100).regions, (VecRegion{{7, 1, 0}}));

    // Alt-drag from 0x25 to 0x43 with 16 per line: columns 3..5 of three lines, caret on 0x23.
    const HexDragRange block = DraggedRange(0x25, 0x43, 16, true, 0x100);
    EXPECT_EQ(block.start, 0x23u);
    EXPECT_EQ(block.regions, (VecRegion{{0x23, 3, 0}, {0x33, 3, 0}, {0x43, 3, 0}}));
    // The same rectangle dragged the other way round.
    EXPECT_EQ(DraggedRange(0x43, 0x25, 16, true, 0x100).regions, block.regions);
    EXPECT_EQ(DraggedRange(0x23, 0x45, 16, true, 0x100).regions, block.regions);
    EXPECT_EQ(DraggedRange(0x45, 0x23, 16, true, 0x100).start, 0x23u);

    // A block whose last line is short stops at the data end.
    EXPECT_EQ(DraggedRange(0x2C, 0x0E, 16, true, 0x2D).regions,
              (VecRegion{{0x0C, 3, 0}, {0x1C, 3, 0}, {0x2C, 1, 0}}));
}

TEST(DragRange, BlockOfTooManyLinesFallsBackToTheLineRange)
{
    // The last block that keeps its rectangle, counted in lines touched, not in bytes apart.
    const std::uint64_t lastLine = (kMaxBlockLines - 1) * 16;
    const HexDragRange widest = DraggedRange(0x0F, lastLine, 16, true, ~std::uint64_t{0});
    ASSERT_EQ(widest.regions.size(), kMaxBlockLines);
    EXPECT_EQ(widest.regions.back(), (HEXREGION{lastLine, 16, 0}));

    const HexDragRange tall = DraggedRange(0x0F, lastLine + 16, 16, true, ~std::uint64_t{0});
    EXPECT_EQ(tall.start, 0x0Fu);
    EXPECT_EQ(tall.regions, (VecRegion{{0x0F, lastLine + 2, 0}}));

    // Across the whole of the largest data: one region, cut at the data end.
    constexpr std::uint64_t kHuge = std::uint64_t{1} << 63;
    EXPECT_EQ(DraggedRange(kHuge - 3, 5, 16, true, kHuge).regions, (VecRegion{{5, kHuge - 7, 0}}));
    EXPECT_EQ(DraggedRange(5, ~std::uint64_t{0}, 16, true, kHuge).regions, (VecRegion{{5, kHuge - 5, 0}}));
}

TEST(KeyBindings, DefaultKeysNeedExactModifiers)
{
    const auto keys = BuiltInKeyBindings();
    using enum HexCommand;
    EXPECT_EQ(FindKeyCommand(keys, 'F', true, false, false), CMD_SEARCH_DLG);
    EXPECT_EQ(FindKeyCommand(keys, 'H', true, false, false), CMD_SEARCH_DLG);
    EXPECT_EQ(FindKeyCommand(keys, 'F', true, true, false), std::nullopt);
    EXPECT_EQ(FindKeyCommand(keys, 'C', true, false, false), CMD_CLPBRD_COPY_HEX);
    EXPECT_EQ(FindKeyCommand(keys, 'E', true, false, false), std::nullopt);
    EXPECT_EQ(FindKeyCommand(keys, VK::Left, false, false, false), CMD_CARET_LEFT);
    EXPECT_EQ(FindKeyCommand(keys, VK::Left, false, true, false), CMD_SEL_ADDLEFT);
    EXPECT_EQ(FindKeyCommand(keys, VK::Left, true, false, false), CMD_NAV_LINEBEG);
    EXPECT_EQ(FindKeyCommand(keys, VK::Left, true, true, false), CMD_NAV_REPBKW);
    EXPECT_EQ(FindKeyCommand(keys, VK::Prior, true, false, false), CMD_NAV_PAGEBEG);
    EXPECT_EQ(FindKeyCommand(keys, VK::Next, false, false, false), CMD_SCROLL_PAGEDOWN);
    EXPECT_EQ(FindKeyCommand(keys, '1', false, false, true), CMD_SEL_MARKSTART);
    EXPECT_EQ(FindKeyCommand(keys, VK::F1 + 2, false, true, false), CMD_SEARCH_PREV);

    // A binding without a key is never reached.
    const KeyBinding keyless[] = {{CMD_SEL_ALL, 33042, VK::None, true, false, false}};
    EXPECT_EQ(FindKeyCommand(keyless, VK::None, true, false, false), std::nullopt);
}
