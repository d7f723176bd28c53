// The go-to dialog's ranges, targets and repeats without a window.
#include "hexview/core/HexGoTo.h"

#include <gtest/gtest.h>

#include <QString>

using namespace HEXVIEW::INTERNAL;

namespace {

std::string Utf8(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())).toStdString();
}

GoToData Data(std::uint64_t size, std::uint64_t caret, std::uint32_t pageSize = 0)
{
    GoToData d{size, caret, 0, 0, pageSize};
    if (pageSize != 0) {
        d.pageCount = size / pageSize + (size % pageSize != 0 ? 1 : 0);
        d.caretPage = caret / pageSize;
    }
    return d;
}

TEST(HexGoTo, OffsetRangesOfEachKind)
{
    const GoToData d = Data(0x1000, 0x10);
    EXPECT_EQ(Utf8(FormatGoToRange(GoToOffsetRange(GoToKind::Absolute, d))), "0-FFF");
    EXPECT_EQ(Utf8(FormatGoToRange(GoToOffsetRange(GoToKind::Forward, d))), "1-FEF");
    EXPECT_EQ(Utf8(FormatGoToRange(GoToOffsetRange(GoToKind::Backward, d))), "1-10");
    EXPECT_EQ(Utf8(FormatGoToRange(GoToOffsetRange(GoToKind::FromEnd, d))), "1-FFF");
    // The caret on the last byte: nothing lies ahead.
    EXPECT_EQ(GoToOffsetRange(GoToKind::Forward, Data(0x1000, 0xFFF)), (GoToRange{0, 0}));
    EXPECT_EQ(GoToOffsetRange(GoToKind::Backward, Data(0x1000, 0)), (GoToRange{0, 0}));
    EXPECT_EQ(GoToOffsetRange(GoToKind::FromEnd, Data(1, 0)), (GoToRange{0, 0}));
    EXPECT_EQ(Utf8(FormatGoToTotal(0x1800)), "0x1800");
}

TEST(HexGoTo, PageRangesStopAtTheLastByte)
{
    // Three pages, the last one short; the caret at the end of the first.
    const GoToData d = Data(0x2800, 0x0FFF, 0x1000);
    EXPECT_EQ(GoToPageRange(GoToKind::Absolute, d), (GoToRange{0, 2}));
    EXPECT_EQ(GoToPageRange(GoToKind::Forward, d), (GoToRange{1, 1})); // two pages on is past the end
    EXPECT_EQ(GoToPageRange(GoToKind::Backward, d), (GoToRange{0, 0}));
    EXPECT_EQ(GoToPageRange(GoToKind::FromEnd, d), (GoToRange{1, 2}));
    EXPECT_EQ(GoToPageRange(GoToKind::Forward, Data(0x1800, 0x0FFF, 0x1000)), (GoToRange{0, 0}));
    EXPECT_FALSE(GoToPageRange(GoToKind::Absolute, Data(0x1000, 0)));
    EXPECT_FALSE(GoToPageRange(GoToKind::FromEnd, Data(0x1000, 0)));
}

TEST(HexGoTo, TargetsAndRefusals)
{
    const GoToData d = Data(0x1000, 0x10, 0x100);
    struct Case {
        GoToKind kind;
        bool pages;
        std::uint64_t number;
        std::optional<GoToJump> jump;
    };
    const Case cases[] = {
        {GoToKind::Absolute, false, 0, GoToJump{0, 0, 0}},
        {GoToKind::Absolute, false, 0xFFF, GoToJump{0xFFF, 0xFFF, 0}},
        {GoToKind::Absolute, false, 0x1000, std::nullopt},
        {GoToKind::Forward, false, 0, std::nullopt}, // a relative jump of nothing
        {GoToKind::Forward, false, 0x20, GoToJump{0x30, 0x20, 1}},
        {GoToKind::Forward, false, 0xFEF, GoToJump{0xFFF, 0xFEF, 1}},
        {GoToKind::Forward, false, 0xFF0, std::nullopt},
        {GoToKind::Backward, false, 0x10, GoToJump{0, 0x10, -1}},
        {GoToKind::Backward, false, 0x11, std::nullopt},
        {GoToKind::FromEnd, false, 1, GoToJump{0xFFE, 1, 0}},
        {GoToKind::FromEnd, false, 0, std::nullopt},
        {GoToKind::Absolute, true, 0xF, GoToJump{0xF00, 0xF00, 0}},
        {GoToKind::Absolute, true, 0x10, std::nullopt},
        {GoToKind::Forward, true, 2, GoToJump{0x210, 0x200, 1}},
        {GoToKind::FromEnd, true, 0xF, GoToJump{0xFF, 0xF00, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GoToTarget(c.kind, c.pages, c.number, d), c.jump) << static_cast<int>(c.kind) << " " << c.number;

    // A forward page jump that would pass the end of a short last page is refused.
    EXPECT_FALSE(GoToTarget(GoToKind::Forward, true, 1, Data(0x1800, 0x0FFF, 0x1000)));
    EXPECT_FALSE(GoToTarget(GoToKind::Absolute, true, 0, Data(0x1000, 0))); // no pages
    EXPECT_FALSE(GoToTarget(GoToKind::Absolute, false, 0, Data(0, 0)));
}

TEST(HexGoTo, RepeatGoesByTheByteDistance)
{
    // "Forward from the current" 0x20 from 0x10 went to 0x30.
    EXPECT_EQ(RepeatTarget(0x30, 0x20, 1, true, 0x1000), 0x50u);
    EXPECT_EQ(RepeatTarget(0x50, 0x20, 1, false, 0x1000), 0x30u);
    EXPECT_EQ(RepeatTarget(0x30, 0x20, -1, true, 0x1000), 0x10u);
    EXPECT_EQ(RepeatTarget(0x30, 0x20, -1, false, 0x1000), 0x50u);
    EXPECT_FALSE(RepeatTarget(0xFE0, 0x20, 1, true, 0x1000)); // would reach the end
    EXPECT_EQ(RepeatTarget(0xFDF, 0x20, 1, true, 0x1000), 0xFFFu);
    EXPECT_FALSE(RepeatTarget(0x10, 0x20, 1, false, 0x1000)); // would go below 0
    EXPECT_EQ(RepeatTarget(0x20, 0x20, 1, false, 0x1000), 0u);
    EXPECT_FALSE(RepeatTarget(0x30, 0x20, 0, true, 0x1000));   // no relative jump yet
    EXPECT_FALSE(RepeatTarget(0, ~0ULL, 1, true, 0x1000));     // no wrap round
    // A page jump repeats by its bytes.
    const auto jump = GoToTarget(GoToKind::Forward, true, 1, Data(0x1000, 0, 0x100));
    ASSERT_TRUE(jump);
    EXPECT_EQ(RepeatTarget(jump->target, jump->distance, jump->direction, true, 0x1000), 0x200u);
}

} // namespace
