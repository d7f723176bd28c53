#include "HexViewFixture.h"

#include "hexview/HexViewWnd.h"
#include "platform/ui/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace HEXVIEW;
using namespace hextest;

namespace {

QWidget* Placeholder(QWidget& dialog, std::uint32_t id, const QRect& geometry)
{
    auto* item = new QWidget(&dialog);
    item->setProperty("ctrlId", id);
    item->setObjectName(QStringLiteral("id_%1").arg(id));
    item->setGeometry(geometry);
    return item;
}

HEXMODIFYREQ WriteOnce(const std::uint8_t& byte, std::uint64_t offset, std::uint8_t flag = 0)
{
    HEXMODIFYREQ req;
    req.data = std::span(&byte, 1);
    req.regions = {{offset, 1, flag}};
    return req;
}

INTERNAL::HexViewWnd& Wnd(IHexView& view)
{
    return *static_cast<INTERNAL::HexViewWnd*>(view.GetWindowByKind(HexWindowKind::View));
}

} // namespace

TEST(HexViewCreate, OnADialogItemTakesItsPlace)
{
    NotifyHost dialog;
    QPointer<QWidget> item = Placeholder(dialog, 1046, QRect(10, 20, 300, 200));
    auto view = NewHexView();
    ASSERT_TRUE(view);
    tarvix::MessageBoxResponder boxes; // the refusal's box
    EXPECT_FALSE(view->CreateDialogCtrl(1099, &dialog)); // no such item
    EXPECT_FALSE(view->IsCreated());

    ASSERT_TRUE(view->CreateDialogCtrl(1046, &dialog));
    EXPECT_TRUE(item.isNull());
    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    EXPECT_EQ(dialog.findChild<QWidget*>(QStringLiteral("id_1046")), wnd);
    EXPECT_EQ(wnd->property("ctrlId").toUInt(), 1046u);
    EXPECT_EQ(wnd->geometry(), QRect(10, 20, 300, 200));
    EXPECT_FALSE(view->CreateDialogCtrl(1046, &dialog));

    EXPECT_TRUE(Impl(*view).IsStatusBarShown());
    EXPECT_EQ(view->GetCapacity(), 16u);
    EXPECT_EQ(view->GetGroupSize(), 1u);
    EXPECT_TRUE(view->IsOffsetHex());
    EXPECT_EQ(view->GetCodePage(), -1);
    EXPECT_LE(view->GetDateStyle().first, 2u);
    EXPECT_EQ(view->GetDateStyle().second, u'/');
    EXPECT_FALSE(view->HasData());
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::DataInterp), nullptr);
    EXPECT_EQ(view->GetWindowByKind(static_cast<HexWindowKind>(8)), nullptr);
}

// Each creation failure is shown to the user as well as logged, and leaves the view uncreated.
TEST(HexViewCreate, CreationFailuresShowTheirBoxes)
{
    NotifyHost dialog;
    tarvix::MessageBoxResponder boxes;
    HEXCREATE onItem;
    onItem.parent = &dialog;
    onItem.controlId = 1099; // no such item
    onItem.onDialogItem = true;
    HEXCREATE orphan;
    orphan.controlId = 7; // a window of its own needs a parent
    const struct {
        HEXCREATE hcs;
        const char* text;
    } cases[] = {
        {onItem, "HexView (ID: 1099) SubclassDlgItem failed.\r\nCheck HEXCREATE or CreateDialogCtrl parameters."},
        {orphan, "HexView (ID: 7) CreateWindowExW failed.\r\nCheck HEXCREATE struct parameters."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.clear();
        auto view = NewHexView();
        EXPECT_FALSE(view->Create(c.hcs));
        EXPECT_FALSE(view->IsCreated());
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.calls()[0].caption, "Error");
        EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
        EXPECT_EQ(boxes.calls()[0].buttons, tarvix::MsgButtons::Ok);
    }
}

TEST(HexViewCreate, ItemInALayoutIsReplacedInTheLayout)
{
    NotifyHost dialog;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(Placeholder(dialog, 1047, QRect()));
    auto view = NewHexView();
    ASSERT_TRUE(view->CreateDialogCtrl(1047, &dialog));
    EXPECT_EQ(layout->indexOf(view->GetWindowByKind(HexWindowKind::View)), 0);
    EXPECT_EQ(layout->count(), 1);
}

TEST(HexViewCreate, BeforeCreateOnlyStoredValuesAnswer)
{
    auto view = NewHexView();
    view->SetCapacity(32);
    EXPECT_EQ(view->GetCapacity(), 16u);
    EXPECT_EQ(view->GetGroupSize(), 0u);
    EXPECT_EQ(view->GetCodePage(), 0);
    EXPECT_EQ(view->GetContentWidth(), -1);
    EXPECT_EQ(view->GetPalette(), DefaultHexPalette());
    EXPECT_EQ(view->GetDateStyle().first, 0xFFFFFFFFu);
    std::vector<std::uint8_t> buf(16);
    view->AttachData(Attach(buf));
    EXPECT_FALSE(view->HasData());
    view->ClearChangeMarks();
    view->RunCommand(HexCommand::CMD_SEL_ALL);
    EXPECT_FALSE(view->HasSelection());
}

TEST(HexViewData, AttachRules)
{
    NotifyHost host;
    auto view = MakeView(host);
    std::vector<std::uint8_t> buf(0x100);
    struct Case { std::uint32_t given; std::uint32_t stored; };
    for (const Case c : {Case{0x8000, 0x10000}, Case{0x10004, 0x10000}, Case{0x800000, 0x800000}}) {
        HEXATTACH hab = Attach(buf);
        hab.cacheSize = c.given;
        view->AttachData(hab);
        EXPECT_EQ(view->GetCacheSize(), c.stored);
    }
    EXPECT_EQ(view->GetDataSpan({0xF0, 0x10, 0}).size(), 0x10u);
    EXPECT_TRUE(view->GetDataSpan({0xF0, 0x11, 0}).empty());
    EXPECT_FALSE(view->UsesDataProvider());

    view->SetCaretOffset(0x20, true, false);
    view->SetSelection({{1, 2, 0}}, false, false);
    view->AttachData(Attach(buf)); // attaching detaches first
    EXPECT_EQ(view->GetCaretOffset(), 0u);
    EXPECT_FALSE(view->HasSelection());

    std::vector<std::uint8_t> none;
    view->AttachData(Attach(none));
    EXPECT_FALSE(view->HasData());
    EXPECT_EQ(view->GetDataSize(), 0u);
}

TEST(HexViewData, CapacityRoundsToTheGroupSize)
{
    NotifyHost host;
    auto view = MakeView(host);
    struct Case { std::uint8_t group; std::uint32_t from; std::uint32_t set; std::uint32_t result; };
    const Case cases[] = {
        {2, 16, 17, 18}, {2, 16, 15, 14}, {8, 16, 100, 100}, {4, 16, 3, 4},
        {1, 16, 0, 16},  {1, 16, 101, 16},
    };
    for (const auto& c : cases) {
        view->SetGroupSize(1);
        view->SetCapacity(c.from);
        view->SetGroupSize(c.group);
        view->SetCapacity(c.set);
        EXPECT_EQ(view->GetCapacity(), c.result) << int(c.group) << " " << c.from << "->" << c.set;
    }
    view->SetGroupSize(1);
    view->SetCapacity(17);
    view->SetGroupSize(2);
    EXPECT_EQ(view->GetCapacity(), 18u);
    view->SetGroupSize(3);
    EXPECT_EQ(view->GetGroupSize(), 3u);
    view->SetGroupSize(9);
    EXPECT_EQ(view->GetGroupSize(), 3u);
}

TEST(HexViewData, PagesCodePageAndFontSize)
{
    NotifyHost host;
    auto view = MakeView(host);
    std::vector<std::uint8_t> buf(0x1001);
    view->AttachData(Attach(buf));
    view->SetCaretOffset(0x1000, true, false);
    EXPECT_EQ(view->GetPageCount(), 0u);
    EXPECT_EQ(view->GetCaretPage(), 0u);
    view->SetPageSize(0x100, QStringLiteral("Sector"));
    EXPECT_EQ(view->GetPageCount(), 17u);
    EXPECT_EQ(view->GetCaretPage(), 16u);

    view->SetCodePage(1252);
    EXPECT_EQ(view->GetCodePage(), 1252);
    view->SetCodePage(987654); // unknown: nothing changes
    EXPECT_EQ(view->GetCodePage(), 1252);

    QFont font = view->GetFontInfo();
    font.setPointSize(64);
    view->SetFontInfo(font);
    view->RunCommand(HexCommand::CMD_APPEAR_FONTINC);
    EXPECT_EQ(view->GetFontInfo().pointSize(), 64);
    view->RunCommand(HexCommand::CMD_APPEAR_FONTDEC);
    EXPECT_EQ(view->GetFontInfo().pointSize(), 63);
}

TEST(HexViewNotify, CaretAndSelection)
{
    NotifyHost host;
    auto view = MakeView(host);
    view->SetSelection({{0, 1, 0}}, true, false); // no data: nothing, and no notification
    std::vector<std::uint8_t> buf(0x40);
    view->AttachData(Attach(buf));
    host.codes.clear();

    view->SetCaretOffset(0x40, true, true);
    EXPECT_TRUE(host.codes.empty());
    view->SetCaretOffset(0x3F, false, true);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kCaret}));
    EXPECT_EQ(view->GetCaretOffset(), 0x3Fu);

    host.codes.clear();
    view->SetSelection({{4, 4, 0}}, false, false);
    view->SetSelection({{8, 1, 0}}, false, true); // change marks only: the selection stays
    EXPECT_EQ(view->GetSelection(), (VecRegion{{4, 4, 0}}));
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kSel, kSel}));
}

TEST(HexViewNotify, EveryWriteTellsTheOwner)
{
    NotifyHost host;
    auto view = MakeView(host);
    std::vector<std::uint8_t> buf(0x40, 0);
    view->AttachData(Attach(buf, false));
    host.codes.clear();

    const std::uint8_t byte = 0xAB;
    EXPECT_FALSE(view->ModifyBytes(WriteOnce(byte, 5))); // read-only
    view->SetWritable(true);
    EXPECT_FALSE(view->ModifyBytes(WriteOnce(byte, 0x40))); // past the end
    HEXMODIFYREQ unknown = WriteOnce(byte, 5);
    unknown.mode = static_cast<ModifyMode>(5);
    EXPECT_FALSE(view->ModifyBytes(unknown));
    EXPECT_TRUE(host.codes.empty());
    EXPECT_EQ(buf[5], 0);

    EXPECT_TRUE(view->ModifyBytes(WriteOnce(byte, 5, 1)));
    EXPECT_EQ(buf[5], 0xAB);
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kSel, kData}));
}

TEST(HexViewNotify, ChangeMarksOutliveDetachUntilCleared)
{
    NotifyHost host;
    auto view = MakeView(host);
    std::vector<std::uint8_t> buf(0x40, 0);
    const std::uint8_t byte = 1;
    const auto marked = [&](std::uint64_t offset) {
        const auto& impl = Impl(*view);
        return INTERNAL::ChangeMarkCells(impl.Selection(), impl.ChangeMarkList(), offset, 1)[0];
    };

    view->AttachData(Attach(buf));
    view->ModifyBytes(WriteOnce(byte, 2, 1));
    view->DetachData();
    view->AttachData(Attach(buf)); // the same buffer again, as after an option edit
    EXPECT_EQ(marked(2), INTERNAL::HexCellMark::None);
    view->ModifyBytes(WriteOnce(byte, 9));
    EXPECT_EQ(marked(2), INTERNAL::HexCellMark::High);
    EXPECT_EQ(marked(9), INTERNAL::HexCellMark::Low);

    view->ClearChangeMarks();
    view->ModifyBytes(WriteOnce(byte, 12));
    EXPECT_EQ(marked(2), INTERNAL::HexCellMark::None);
    EXPECT_EQ(marked(12), INTERNAL::HexCellMark::Low);
}

TEST(HexViewCommands, SelectionCommands)
{
    NotifyHost host;
    auto view = MakeView(host);
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_SEL_ALL));
    EXPECT_FALSE(view->IsCommandAvailable(HexCommand::CMD_CLPBRD_COPY_HEX));
    EXPECT_TRUE(view->IsCommandAvailable(HexCommand::CMD_SEL_ADDLEFT));
    std::vector<std::uint8_t> buf(0x100);
    view->AttachData(Attach(buf));

    view->RunCommand(HexCommand::CMD_SEL_ALL);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0, 0x100, 0}}));

    view->SetCaretOffset(0x10, true, false);
    view->RunCommand(HexCommand::CMD_SEL_MARKSTART);
    view->SetCaretOffset(0x1F, true, false);
    view->RunCommand(HexCommand::CMD_SEL_MARKEND);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x10, 0x10, 0}}));

    view->SetSelection({}, false, false);
    view->SetCaretOffset(0x22, true, false);
    host.codes.clear();
    view->RunCommand(HexCommand::CMD_SEL_ADDDOWN);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x22, 0x11, 0}}));
    EXPECT_EQ(host.codes, (std::vector<std::uint32_t>{kSel, kCaret}));
    view->RunCommand(HexCommand::CMD_SEL_ADDUP);
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x22, 1, 0}}));
}

TEST(HexViewScroll, FourGigabytesScrollPastThirtyTwoBits)
{
    NotifyHost host;
    auto view = MakeView(host);
    CountingProvider provider;
    HEXATTACH hab;
    hab.data = SpanByte(static_cast<std::uint8_t*>(nullptr), 0x100000000ULL);
    hab.dataProvider = &provider;
    view->AttachData(hab);
    EXPECT_TRUE(view->UsesDataProvider());

    auto& vbar = Wnd(*view).VBar();
    EXPECT_TRUE(vbar.IsShown());
    EXPECT_GT(vbar.Model().TotalSize(), 0x7FFFFFFFu);
    view->ScrollToOffset(0x80000000ULL, -1);
    const auto lh = static_cast<std::uint64_t>(Impl(*view).Layout().LineHeight());
    EXPECT_EQ(vbar.GetScrollPos(), 0x80000000ULL / 16 * lh);
    EXPECT_EQ(view->GetOffsetVisibility(0x80000000ULL), (HEXVISIBILITY{0, 0}));
    EXPECT_EQ(view->GetOffsetVisibility(0x7FFFFFFFULL), (HEXVISIBILITY{-1, 0}));
    view->ScrollToOffset(0x100000000ULL, -1); // past the end: nothing
    EXPECT_EQ(vbar.GetScrollPos(), 0x80000000ULL / 16 * lh);

    view->ScrollToOffset(0xFFFFFFFFULL, 1); // the last line at the bottom
    EXPECT_EQ(view->GetOffsetVisibility(0xFFFFFFFFULL), (HEXVISIBILITY{0, 0}));
    view->RunCommand(HexCommand::CMD_SCROLL_PAGEDOWN);
    EXPECT_EQ(vbar.GetScrollPos(), vbar.Model().MaxPos());
    EXPECT_EQ(view->GetOffsetVisibility(0xFFFFFFFFULL), (HEXVISIBILITY{0, 0}));
    view->DetachData();
    EXPECT_EQ(vbar.GetScrollPos(), 0u);
    EXPECT_FALSE(vbar.IsShown());
}

TEST(HexViewLifetime, OwnerOrParentMayGoFirst)
{
    auto host = std::make_unique<NotifyHost>();
    auto view = MakeView(*host);
    view.reset(); // the owner destroys the view while its page lives
    EXPECT_EQ(host->codes, (std::vector<std::uint32_t>{kDestroyed}));
    EXPECT_EQ(host->findChild<INTERNAL::HexViewWnd*>(), nullptr);

    auto second = MakeView(*host);
    host.reset(); // the page goes first and takes the window with it
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(second->GetWindowByKind(HexWindowKind::View), nullptr);
    second->Refresh();
    second.reset();
}
