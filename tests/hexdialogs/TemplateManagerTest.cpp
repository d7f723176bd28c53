// The template manager, driven by control id under the offscreen platform with a real view.
#include "ListDriver.h"
#include "hexview/HexViewFixture.h"

#include "hexview/core/HexTemplateStore.h"
#include "hexview/dialogs/CHexDlgTemplMgr.h"
#include "hexview/dialogs/TemplateTreeModel.h"
#include "hexview/reportlist/CReportList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/WindowMove.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <fstream>

using namespace HEXVIEW;
using namespace hextest;
using D = HEXVIEW::INTERNAL::CHexDlgTemplMgr;
using HEXVIEW::REPORTLIST::IReportList;

namespace {

QString Fixture(const char* name)
{
    return QStringLiteral(TARVIX_FIXTURES "/templates/") + QString::fromLatin1(name);
}

// The sample header's bytes: magic 0x12345678 (big-endian), count 2, points (-2, 3) and (4, 5),
// flags 0x1234 and a stamp of 1970-01-01.
const std::uint8_t kHeader[] = {0x12, 0x34, 0x56, 0x78, 0x02, 0x00, 0xFE, 0xFF, 0x03, 0x00,
                                0x04, 0x00, 0x05, 0x00, 0x34, 0x12, 0x00, 0x00, 0x00, 0x00};

class TemplateManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        tarvix::DialogBase::setBaseUnitsForTest(8, 16);
        view = MakeView(host);
        buf.assign(0x100, 0);
        std::copy(std::begin(kHeader), std::end(kHeader), buf.begin() + 0x10);
        view->AttachData(Attach(buf));
        view->SetDateStyle(0, u'/');
        store = &Impl(*view).Templates();
        header = store->LoadTemplate(Fixture("sample_header.json"));
        ASSERT_EQ(header, 1);
        view->RunCommand(HexCommand::CMD_TEMPL_DLG_MGR);
        dlg = static_cast<D*>(view->GetWindowByKind(HexWindowKind::TemplMgr));
        ASSERT_NE(dlg, nullptr);
        list = dlg->List();
        tree = dlg->Tree();
    }
    void TearDown() override { tarvix::DialogBase::setBaseUnitsForTest(0, 0); }

    std::vector<QString> Column(int column) { return listdriver::ColumnTexts(*list, column); }
    QModelIndex Node(std::initializer_list<int> path)
    {
        QModelIndex at;
        for (const int row : path)
            at = tree->model()->index(row, 0, at);
        return at;
    }
    void Apply(const QString& offset)
    {
        dlg->setItemText(D::OffsetId, offset);
        dlg->button(D::ApplyId)->click();
    }
    // Types into a cell's edit box and presses Enter.
    void EditCell(int row, int column, const QString& text)
    {
        listdriver::DoubleClick(*list, listdriver::Cell(*list, row, column).center());
        QLineEdit* box = static_cast<REPORTLIST::INTERNAL::CReportList*>(list)->EditBox();
        ASSERT_NE(box, nullptr);
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QAction* Action(QMenu* menu, int id)
    {
        for (QAction* a : menu->actions())
            if (a->data().toInt() == id)
                return a;
        return nullptr;
    }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    INTERNAL::CHexTemplates* store{};
    std::int32_t header{};
    D* dlg{};
    IReportList* list{};
    QTreeView* tree{};
};

TEST_F(TemplateManager, OpensWithItsControlsAndTheLoadedTemplates)
{
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowType(), Qt::Tool);
    EXPECT_EQ(dlg->windowTitle(), "Template Manager");
    EXPECT_EQ(dlg->itemText(D::OffsetId), "0x0");
    EXPECT_EQ(dlg->isDlgButtonChecked(D::TooltipsId), 1);
    EXPECT_EQ(dlg->isDlgButtonChecked(D::HighlightId), 1);
    EXPECT_EQ(dlg->isDlgButtonChecked(D::HexNumbersId), 1);
    EXPECT_EQ(dlg->isDlgButtonChecked(D::SwapEndianId), 0);
    EXPECT_EQ(dlg->item(D::TreeId), tree);
    EXPECT_EQ(dlg->item(D::ListId), list);

    const std::pair<const char*, int> columns[] = {{"Type", 85},  {"Name", 200},       {"Offset", 50},
                                                   {"Size", 50},  {"Data", 120},       {"Endianness", 65},
                                                   {"Description", 100}, {"Colors", 57}};
    ASSERT_EQ(list->model()->columnCount(), 8);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(list->model()->headerData(c, Qt::Horizontal).toString(), columns[c].first);
        EXPECT_GE(list->horizontalHeader()->sectionSize(c), columns[c].second); // wider where its texts need it
    }
    // The type column shows the longest name of a known type whole, 4 px in from each edge.
    EXPECT_LE(list->fontMetrics().horizontalAdvance("unsigned long long") + 8,
              list->horizontalHeader()->sectionSize(D::ColType));
    EXPECT_TRUE(list->IsVirtual());
    EXPECT_TRUE(list->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(list->GetItemCount(), 0);

    // Templates loaded before the window sit in the combo box, sorted, the last one chosen.
    tarvix::ComboBox* box = dlg->combo(D::TemplatesId);
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), "Sample header");
    EXPECT_EQ(store->LoadTemplate(Fixture("worked_example.json")), 2);
    EXPECT_EQ(store->LoadTemplate(Fixture("sample_header.json")), 3);
    ASSERT_EQ(box->count(), 3);
    EXPECT_EQ(box->itemText(0), "Sample header");
    EXPECT_EQ(box->itemText(2), "Worked example");
    EXPECT_EQ(box->currentIndex(), 1); // the one just loaded
    EXPECT_EQ(box->itemData(1).toInt(), 3);

    // Without templates, the template buttons and the offset rest.
    store->UnloadAll();
    EXPECT_EQ(box->count(), 0);
    for (const int id : {D::ApplyId, D::UnloadId, D::RandomizeId, D::OffsetId})
        EXPECT_FALSE(dlg->isItemEnabled(id)) << id;
    EXPECT_TRUE(dlg->isItemEnabled(D::LoadId));
}

TEST_F(TemplateManager, LoadTakesSeveralFilesAndNamesEachOneThatFails)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.json");
    std::ofstream(broken.toStdString()) << R"({"TemplateName":"t","Data":{"Fields":[{"name":"v","size":0}]}})";
    tarvix::FileDialogScript files;
    files.answerMany({Fixture("worked_example.json"), broken, Fixture("bad_type_case.json"), Fixture("sample_header.json")});
    tarvix::MessageBoxResponder boxes;
    boxes.answer(tarvix::IDOK);
    boxes.answer(tarvix::IDOK);
    dlg->button(D::LoadId)->click();

    ASSERT_EQ(files.calls().size(), 1U);
    EXPECT_TRUE(files.calls()[0].multiple);
    EXPECT_EQ(files.calls()[0].filter, "Template files (*.json)|*.json|All files (*.*)|*.*||");
    ASSERT_EQ(boxes.calls().size(), 2U);
    EXPECT_EQ(boxes.calls()[0].text, "Error loading a template:\n" + broken);
    EXPECT_EQ(boxes.calls()[0].caption, "broken.json");
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
    EXPECT_EQ(boxes.calls()[1].caption, "bad_type_case.json");
    EXPECT_EQ(store->Templates().size(), 3U);
    EXPECT_EQ(dlg->combo(D::TemplatesId)->count(), 3);

    // Cancelled: nothing.
    files.answer(std::nullopt);
    dlg->button(D::LoadId)->click();
    EXPECT_EQ(store->Templates().size(), 3U);
}

TEST_F(TemplateManager, ApplyTakesANumberAndEveryApplicationGetsATreeRoot)
{
    Apply("");
    Apply("zz");
    EXPECT_FALSE(store->HasApplied());
    Apply("0x10");
    Apply("40");
    ASSERT_EQ(store->Applications().size(), 2U);
    EXPECT_EQ(store->Applications()[0]->offset, 0x10U);
    EXPECT_EQ(store->Applications()[1]->offset, 40U);
    ASSERT_EQ(tree->model()->rowCount(), 2);
    EXPECT_EQ(Node({0}).data().toString(), "Sample header");
    EXPECT_EQ(tree->model()->rowCount(Node({0})), 5);
    EXPECT_EQ(Node({0, 2}).data().toString(), "pts[2]");
    EXPECT_EQ(Node({0, 2, 1, 0}).data().toString(), "x");

    // Enter in the offset edit applies too; Enter elsewhere keeps the dialog open.
    dlg->setItemText(D::OffsetId, "0x80");
    dlg->edit(D::OffsetId)->setFocus();
    QTest::keyClick(dlg->edit(D::OffsetId), Qt::Key_Return);
    EXPECT_EQ(store->Applications().size(), 3U);
    EXPECT_TRUE(dlg->isVisible());

    // A second view's manager sees the applications its store already had.
    NotifyHost other;
    auto second = MakeView(other);
    auto& templates = Impl(*second).Templates();
    templates.ApplyTemplate(0, templates.AddTemplate(INTERNAL::ReadTemplateFile(Fixture("worked_example.json"))));
    second->RunCommand(HexCommand::CMD_TEMPL_DLG_MGR);
    auto* secondDlg = static_cast<D*>(second->GetWindowByKind(HexWindowKind::TemplMgr));
    ASSERT_NE(secondDlg, nullptr);
    EXPECT_EQ(secondDlg->Tree()->model()->rowCount(), 1);
}

TEST_F(TemplateManager, TheTreeChoosesWhatTheListShows)
{
    Apply("0x10");
    tree->setCurrentIndex(Node({0}));
    EXPECT_EQ(dlg->CurrentApplication(), store->Applications()[0].get());
    EXPECT_EQ(Column(D::ColName), (std::vector<QString>{"magic", "count", "pts[2]", "flags", "stamp"}));
    EXPECT_EQ(Column(D::ColType),
              (std::vector<QString>{"unsigned int", "unsigned short", "Point", "custom size", "time32_t"}));
    EXPECT_EQ(Column(D::ColOffset), (std::vector<QString>{"0x0", "0x4", "0x6", "0xE", "0x10"}));
    EXPECT_EQ(Column(D::ColSize), (std::vector<QString>{"0x4", "0x2", "0x8", "0x2", "0x4"}));
    EXPECT_EQ(Column(D::ColData),
              (std::vector<QString>{"0x12345678", "0x0002", "", "0x1234", "0x00000000"}));
    EXPECT_EQ(Column(D::ColEndianness), (std::vector<QString>{"big", "little", "little", "little", "little"}));
    EXPECT_EQ(Column(D::ColDescription), (std::vector<QString>{"file magic", "", "", "", ""}));
    EXPECT_EQ(Column(D::ColColors), std::vector<QString>(5, "#Text"));
    EXPECT_EQ(dlg->itemText(D::OffsetValueId), "0x10");
    EXPECT_EQ(dlg->itemText(D::SizeValueId), "0x14");
    EXPECT_TRUE(list->GetSelectedRows().empty());

    // Decimal numbers and the other byte order.
    dlg->button(D::HexNumbersId)->click();
    EXPECT_EQ(dlg->itemText(D::OffsetValueId), "16");
    EXPECT_EQ(dlg->itemText(D::SizeValueId), "20");
    EXPECT_EQ(Column(D::ColOffset)[4], "16");
    EXPECT_EQ(Column(D::ColData), (std::vector<QString>{"305419896", "2", "", "4660", "01/01/1970 00:00:00.000"}));
    dlg->button(D::SwapEndianId)->click();
    EXPECT_EQ(Column(D::ColEndianness), (std::vector<QString>{"little", "big", "big", "big", "big"}));
    EXPECT_EQ(Column(D::ColData), (std::vector<QString>{"2018915346", "512", "", "13330", "01/01/1970 00:00:00.000"}));
    dlg->button(D::SwapEndianId)->click();

    // A leaf shows its siblings with its row chosen, and its bytes become the view's selection.
    tree->setCurrentIndex(Node({0, 2, 1, 0}));
    EXPECT_EQ(Column(D::ColName), (std::vector<QString>{"x", "y"}));
    EXPECT_EQ(Column(D::ColData), (std::vector<QString>{"4", "5"}));
    EXPECT_EQ(list->GetSelectedRows(), std::vector<int>{0});
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x1A, 2, 0}}));

    // A row chosen in the list chooses its tree node; its bytes are selected.
    listdriver::Click(*list, listdriver::Cell(*list, 1, D::ColName).center());
    EXPECT_EQ(tree->currentIndex(), Node({0, 2, 1, 1}));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x1C, 2, 0}}));

    // Without "Highlight selected" the selection stays.
    dlg->button(D::HighlightId)->click();
    listdriver::Click(*list, listdriver::Cell(*list, 0, D::ColName).center());
    EXPECT_EQ(tree->currentIndex(), Node({0, 2, 1, 0}));
    EXPECT_EQ(view->GetSelection(), (VecRegion{{0x1C, 2, 0}}));
}

TEST_F(TemplateManager, OpeningARowStepsIntoItWithoutMovingTheTree)
{
    Apply("0x10");
    tree->setCurrentIndex(Node({0}));
    listdriver::DoubleClick(*list, listdriver::Cell(*list, 2, D::ColName).center()); // pts[2]
    EXPECT_EQ(Column(D::ColName), (std::vector<QString>{"pts[0]", "pts[1]"}));
    EXPECT_EQ(tree->currentIndex(), Node({0, 2})); // where its first click put it
    EXPECT_TRUE(tree->isExpanded(Node({0, 2})));
    EXPECT_EQ(dlg->itemText(D::OffsetValueId), "0x10");
    // Enter on the one chosen row steps further in.
    listdriver::Click(*list, listdriver::Cell(*list, 1, D::ColName).center());
    EXPECT_EQ(tree->currentIndex(), Node({0, 2, 1}));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(Column(D::ColName), (std::vector<QString>{"x", "y"}));
    EXPECT_EQ(Column(D::ColOffset), (std::vector<QString>{"0xA", "0xC"}));
    // A leaf does not open.
    listdriver::DoubleClick(*list, listdriver::Cell(*list, 0, D::ColName).center());
    EXPECT_EQ(Column(D::ColName), (std::vector<QString>{"x", "y"}));
}

TEST_F(TemplateManager, RowsAreColouredByKindAndColorsShowsTheFieldsOwn)
{
    Apply("0x10");
    tree->setCurrentIndex(Node({0}));
    using REPORTLIST::CellColor;
    using REPORTLIST::kDefaultColor;
    // A built-in leaf: its type in blue; a custom size: the list's own colours.
    EXPECT_EQ(dlg->CellColorQuery(0, D::ColType), (CellColor{kDefaultColor, 0xFF2A10}));
    EXPECT_FALSE(dlg->CellColorQuery(0, D::ColName));
    EXPECT_FALSE(dlg->CellColorQuery(3, D::ColType));
    // The array of a custom type: grey, its type in green.
    EXPECT_EQ(dlg->CellColorQuery(2, D::ColType), (CellColor{0xEBEBEB, 0x006E00}));
    EXPECT_EQ(dlg->CellColorQuery(2, D::ColData), (CellColor{0xEBEBEB, kDefaultColor}));
    EXPECT_EQ(dlg->CellColorQuery(0, D::ColColors), (CellColor{0x00C0FFFF, kDefaultColor}));
    EXPECT_EQ(dlg->CellColorQuery(2, D::ColColors), (CellColor{0x00C0FFFF, kDefaultColor}));

    // An array of a built-in type and a struct.
    const std::int32_t id = store->AddTemplate(INTERNAL::ParseTemplate(
        R"({"TemplateName":"k","Data":{"Fields":[{"name":"a","type":"int","array":2},{"name":"s","Fields":[]},)"
        R"({"name":"t","Fields":[{"name":"in","type":"byte"}]}]}})"));
    store->ApplyTemplate(0x40, id);
    tree->setCurrentIndex(Node({1}));
    EXPECT_EQ(dlg->CellColorQuery(0, D::ColType), (CellColor{0xEBEBEB, 0xFF2A10}));
    EXPECT_FALSE(dlg->CellColorQuery(1, D::ColType)); // an empty struct is a leaf
    EXPECT_EQ(Column(D::ColType), (std::vector<QString>{"int", "custom type", "custom type"}));
    EXPECT_EQ(dlg->CellColorQuery(2, D::ColType), (CellColor{0xEBEBEB, kDefaultColor}));
}

TEST_F(TemplateManager, ValuesAndDescriptionsAreEditedInPlace)
{
    Apply("0x10");
    tree->setCurrentIndex(Node({0}));
    tarvix::MessageBoxResponder boxes;

    EditCell(1, D::ColData, "0x10"); // count
    EXPECT_EQ(buf[0x14], 0x10);
    EXPECT_EQ(Column(D::ColData)[1], "0x0010");
    view->RunCommand(HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(buf[0x14], 0x02);

    EditCell(0, D::ColData, "0xAABBCCDD"); // big-endian magic
    EXPECT_EQ((std::vector<std::uint8_t>(buf.begin() + 0x10, buf.begin() + 0x14)),
              (std::vector<std::uint8_t>{0xAA, 0xBB, 0xCC, 0xDD}));

    // Text the type does not take: a message, nothing written.
    boxes.answer(tarvix::IDOK);
    EditCell(1, D::ColData, "-1");
    ASSERT_EQ(boxes.calls().size(), 1U);
    EXPECT_EQ(boxes.calls()[0].text, "Incorrect input data.");
    EXPECT_EQ(boxes.calls()[0].caption, "Incorrect input");
    EXPECT_EQ(boxes.calls()[0].icon, tarvix::MsgIcon::Error);
    EXPECT_EQ(buf[0x14], 0x02);
    // A custom size lets such text pass without a word.
    EditCell(3, D::ColData, "flag");
    EXPECT_EQ(boxes.calls().size(), 1U);
    EXPECT_EQ(buf[0x1E], 0x34);

    EditCell(1, D::ColDescription, QString::fromUtf8("件数"));
    EXPECT_EQ(Column(D::ColDescription)[1], QString::fromUtf8("件数"));
    EXPECT_EQ(store->FindTemplate(header)->fields[1]->description, u"件数");

    // Rows with children open no edit box; the time row takes a date in decimal mode.
    EXPECT_FALSE(dlg->EditBegin(2, D::ColData));
    EXPECT_FALSE(dlg->EditBegin(2, D::ColDescription));
    EXPECT_TRUE(dlg->EditBegin(3, D::ColData));
    dlg->button(D::HexNumbersId)->click();
    EditCell(4, D::ColData, "01/02/1970");
    EXPECT_EQ((std::vector<std::uint8_t>(buf.begin() + 0x20, buf.begin() + 0x24)),
              (std::vector<std::uint8_t>{0x80, 0x51, 0x01, 0x00}));
    EXPECT_EQ(boxes.unexpected().size(), 0U);
}

TEST_F(TemplateManager, ValuesShowOnlyWhileTheWholeApplicationFitsTheData)
{
    Apply("0xF0"); // 20 bytes from 0xF0 pass the end at 0x100
    tree->setCurrentIndex(Node({0}));
    EXPECT_EQ(Column(D::ColData), std::vector<QString>(5, QString()));
    EditCell(1, D::ColData, "7"); // count itself fits: it is written, though no value shows
    EXPECT_EQ(buf[0xF4], 7);
    EXPECT_EQ(Column(D::ColData)[1], "");
    Apply("0xEC");
    tree->setCurrentIndex(Node({1}));
    EXPECT_EQ(Column(D::ColData)[1], "0x0000");
    // Far beyond the data, near the top of the offsets: nothing read, nothing selected.
    Apply("0xFFFFFFFFFFFFFFFF");
    view->SetSelection({}, false, false);
    tree->setCurrentIndex(Node({2, 0}));
    EXPECT_EQ(Column(D::ColData), std::vector<QString>(5, QString()));
    EXPECT_TRUE(view->GetSelection().empty());
    EXPECT_EQ(dlg->itemText(D::OffsetValueId), "0xFFFFFFFFFFFFFFFF");
}

TEST_F(TemplateManager, UnloadingClearsTheListAndTakesTheTemplatesTreeItems)
{
    const std::int32_t other = store->LoadTemplate(Fixture("worked_example.json"));
    Apply("0"); // the worked example, chosen last
    dlg->combo(D::TemplatesId)->setCurSel(dlg->combo(D::TemplatesId)->findData(header));
    Apply("0x10");
    Apply("0x40");
    ASSERT_EQ(tree->model()->rowCount(), 3);
    tree->setCurrentIndex(Node({0})); // the worked example's application shows

    store->UnloadTemplate(header);
    EXPECT_EQ(tree->model()->rowCount(), 1);
    EXPECT_EQ(Node({0}).data().toString(), "Worked example");
    EXPECT_EQ(list->GetItemCount(), 0); // it showed another template's fields: cleared as well
    EXPECT_EQ(dlg->itemText(D::OffsetValueId), "");
    EXPECT_EQ(dlg->CurrentApplication(), nullptr);
    EXPECT_EQ(dlg->combo(D::TemplatesId)->count(), 1);
    EXPECT_EQ(dlg->combo(D::TemplatesId)->currentIndex(), 0);

    // The button unloads the chosen one.
    dlg->button(D::UnloadId)->click();
    EXPECT_EQ(store->FindTemplate(other), nullptr);
    EXPECT_EQ(tree->model()->rowCount(), 0);
}

TEST_F(TemplateManager, TheTreeMenuDisappliesOneOrAll)
{
    Apply("0x10");
    Apply("0x30");
    Apply("0x50");
    tree->setCurrentIndex(Node({1, 2}));
    EXPECT_EQ(Column(D::ColName).size(), 2U);
    dlg->dispatchCommand(D::DisapplyCmd);
    ASSERT_EQ(store->Applications().size(), 2U);
    EXPECT_EQ(store->Applications()[1]->offset, 0x50U);
    EXPECT_EQ(list->GetItemCount(), 0);
    EXPECT_EQ(tree->model()->rowCount(), 2);

    // The menu greys what cannot run: over no item only "Disapply all".
    emit tree->customContextMenuRequested(QPoint(2, tree->viewport()->height() - 2));
    EXPECT_FALSE(Action(dlg->TreeMenu(), D::DisapplyCmd)->isEnabled());
    EXPECT_TRUE(Action(dlg->TreeMenu(), D::DisapplyAllCmd)->isEnabled());
    dlg->TreeMenu()->hide();
    Action(dlg->TreeMenu(), D::DisapplyAllCmd)->trigger();
    EXPECT_FALSE(store->HasApplied());
    EXPECT_EQ(tree->model()->rowCount(), 0);
    emit tree->customContextMenuRequested(QPoint(2, 2));
    EXPECT_FALSE(Action(dlg->TreeMenu(), D::DisapplyAllCmd)->isEnabled());
    dlg->TreeMenu()->hide();
}

TEST_F(TemplateManager, RandomColoursStayWithinTheirRangeAndTheHeaderMenuHidesColumns)
{
    Apply("0x10");
    const TemplateDef& def = *store->FindTemplate(header);
    const COLORREF arrayBk = def.fields[2]->clrBk;
    dlg->button(D::RandomizeId)->click();
    EXPECT_EQ(def.fields[2]->clrBk, arrayBk);
    for (const TemplateField* leaf : {def.fields[0].get(), def.fields[2]->children[1]->children[0].get()}) {
        for (const int shift : {0, 8, 16}) {
            const auto channel = static_cast<int>((leaf->clrBk >> shift) & 0xFF);
            EXPECT_GE(channel, 50);
            EXPECT_LE(channel, 230);
        }
    }

    QHeaderView& hdr = *list->horizontalHeader();
    QAction* data = Action(dlg->HeaderMenu(), D::FirstColumnCmd + 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), "Data");
    EXPECT_EQ(dlg->HeaderMenu()->actions().size(), 7);
    EXPECT_TRUE(data->isChecked());
    data->trigger();
    EXPECT_FALSE(data->isChecked());
    EXPECT_TRUE(hdr.isSectionHidden(D::ColData));
    data->trigger();
    EXPECT_FALSE(hdr.isSectionHidden(D::ColData));
    Action(dlg->HeaderMenu(), D::FirstColumnCmd + 6)->trigger(); // "Colors", the last column
    EXPECT_TRUE(hdr.isSectionHidden(D::ColColors));
}

TEST_F(TemplateManager, CompactModeFoldsTheTopAwayAndBack)
{
    const int height = dlg->height();
    const QRect splitter = dlg->itemRectPx(D::SplitterId);
    const int step = dlg->itemRectPx(D::GroupId).height();
    // Where the user sees the window: its frame's top-left corner, as the window system has it.
    // Moved there by the window system, not by the program.
    QWindow* window = dlg->windowHandle();
    ASSERT_NE(window, nullptr);
    const auto moveBy = [&](QPoint by) {
        window->setFramePosition(window->framePosition() + by);
        QCoreApplication::processEvents(); // the widget hears of it
    };
    moveBy({37, 21});
    const QPoint corner = window->framePosition();
    QApplication::setActiveWindow(dlg);
    tree->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), tree);
    // The button as the user clicks it.
    const auto clickCompact = [&] { QTest::mouseClick(dlg->button(D::CompactId), Qt::LeftButton); };

    clickCompact();
    for (const int id : {D::TemplatesId, D::LoadId, D::OffsetId, D::ApplyId, D::SwapEndianId, D::GroupId})
        EXPECT_FALSE(dlg->isItemShown(id)) << id;
    EXPECT_EQ(dlg->itemRectPx(D::SplitterId).top(), splitter.top() - step);
    EXPECT_EQ(dlg->height(), height - step);
    EXPECT_TRUE(dlg->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    // The caption goes from the window as it is: still shown, active, with the focus where it
    // was, and its top-left corner where it was.
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowHandle(), window);
    EXPECT_EQ(QApplication::activeWindow(), dlg);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_EQ(window->framePosition(), corner);

    clickCompact();
    EXPECT_TRUE(dlg->isItemShown(D::GroupId));
    EXPECT_EQ(dlg->itemRectPx(D::SplitterId), splitter);
    EXPECT_EQ(dlg->height(), height);
    EXPECT_FALSE(dlg->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(dlg->windowHandle(), window);
    EXPECT_EQ(QApplication::activeWindow(), dlg);
    EXPECT_EQ(QApplication::focusWidget(), tree);
    EXPECT_EQ(window->framePosition(), corner);

    // Closed and opened again, compact or not, the window comes back where the user left it.
    for (const bool compact : {true, false}) {
        clickCompact();
        moveBy({-15, 30});
        const QPoint left = window->framePosition();
        QTest::keyClick(tree, Qt::Key_Escape);
        ASSERT_FALSE(dlg->isVisible());
        view->RunCommand(HexCommand::CMD_TEMPL_DLG_MGR);
        ASSERT_TRUE(dlg->isVisible());
        EXPECT_EQ(window->framePosition(), left) << (compact ? "compact" : "with its caption");
        EXPECT_EQ(dlg->windowFlags().testFlag(Qt::FramelessWindowHint), compact);
    }

    // The tree keeps at least 100 pixels whatever the splitter is asked.
    auto* split = static_cast<QSplitter*>(dlg->item(D::SplitterId));
    split->setSizes({10, split->width()});
    EXPECT_GE(tree->width(), 100);
    // The list grows with the dialog.
    const int listWidth = list->width();
    dlg->resize(dlg->width() + 100, dlg->height());
    EXPECT_EQ(list->width(), listWidth + 100);
}

// The window moves with a drag on its own surface above the list, as on its caption, handed to
// the window system once the pointer has moved the drag distance with the left button held. A
// click alone starts no move: the window would follow the pointer after the button is up. The
// move sets out from where the press was, so that the point grabbed stays under the pointer.
TEST_F(TemplateManager, OnlyADragOnItsSurfaceAboveTheListMovesTheWindow)
{
    using Move = tarvix::WindowMoveRecorder::Move;
    tarvix::WindowMoveRecorder moves;
    const int far = QApplication::startDragDistance();
    ASSERT_GT(far, 1);
    QWindow* window = dlg->windowHandle();
    // A drag through the window's own event path, in `steps` equal steps.
    const auto drag = [&](QPoint from, QPoint by, bool release = true, int steps = 1) {
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int i = 1; i <= steps && by != QPoint(); ++i)
            QTest::mouseMove(window, from + by * i / steps);
        if (release)
            QTest::mouseRelease(window, Qt::LeftButton, {}, from + by);
    };
    const auto startedAt = [&](QPoint local) { return Move{dlg, dlg->mapToGlobal(local)}; };
    for (const bool compact : {false, true}) {
        SCOPED_TRACE(compact ? "compact" : "with its caption");
        if (compact)
            dlg->button(D::CompactId)->click();
        const int listTop = dlg->itemRectPx(D::SplitterId).top();
        // A point of the dialog's own surface above the list, away from the side edges: on no
        // control, or on the group box or a text, which pass presses on to the dialog.
        QPoint surface(-1, -1);
        for (int y = listTop - 1; y >= 0 && surface.x() < 0; --y) {
            for (int x = dlg->width() / 2; x > 10 && surface.x() < 0; --x) {
                QWidget* under = dlg->childAt(x, y);
                if (under == nullptr || under == dlg->item(D::GroupId) || qobject_cast<QLabel*>(under) != nullptr)
                    surface = QPoint(x, y);
            }
        }
        ASSERT_GE(surface.x(), 0);
        if (!compact) {
            // The group box around the top controls is surface too.
            const QRect group = dlg->itemRectPx(D::GroupId);
            QPoint onGroup(-1, -1);
            for (int y = group.top(); y <= group.bottom() && onGroup.x() < 0; ++y) {
                for (int x = group.left(); x <= group.right() && onGroup.x() < 0; ++x) {
                    if (x > 10 && x < dlg->width() - 10 && dlg->childAt(x, y) == dlg->item(D::GroupId))
                        onGroup = QPoint(x, y);
                }
            }
            ASSERT_GE(onGroup.x(), 0);
            moves.moved.clear();
            drag(onGroup, {far, 0});
            EXPECT_EQ(moves.moved, std::vector{startedAt(onGroup)}) << "a drag on the group box";
        }
        moves.moved.clear();

        drag(surface, {});
        drag(surface, {far - 1, 0});
        drag(surface, {0, -(far - 1)});
        EXPECT_TRUE(moves.moved.empty()) << "a click, or a move short of the drag distance";

        drag(surface, {far, 0}, false);
        EXPECT_EQ(moves.moved, std::vector{startedAt(surface)});
        QTest::mouseMove(window, surface + QPoint(3 * far, far));
        QTest::mouseRelease(window, Qt::LeftButton, {}, surface + QPoint(3 * far, far));
        EXPECT_EQ(moves.moved.size(), 1u) << "one move for one drag";
        // However many steps the pointer took to pass the drag distance, the move sets out from
        // the press.
        moves.moved.clear();
        drag(surface, {-10 * far, -5 * far}, true, 10);
        drag(surface, {5 * far, 0}, true, 2);
        EXPECT_EQ(moves.moved, (std::vector{startedAt(surface), startedAt(surface)}));

        // Not on a control, not below the list's top, not within 10 pixels of a side edge. (The
        // drags end away from the compact button, so that they do not click it.)
        moves.moved.clear();
        for (const QPoint from : {dlg->itemRectPx(D::CompactId).center(), QPoint(10, surface.y()),
                                  QPoint(dlg->width() - 10, surface.y())})
            drag(from, {-3 * far, far});
        // A click on the surface is over with its release: a drag that starts on the compact
        // button next does not move the window.
        drag(surface, {});
        drag(dlg->itemRectPx(D::CompactId).center(), {-3 * far, far}, true, 3);
        // The list and the tree cover the dialog below the list's top: the dialog is handed the
        // press there itself.
        const QPoint below(surface.x(), listTop);
        // lag: where the window system has the window, from where Qt believes it to be.
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
                              QPoint lag = {}) {
            QMouseEvent event(type, at, dlg->mapToGlobal(at) + lag, button, held, Qt::NoModifier);
            QApplication::sendEvent(dlg, &event);
        };
        send(QEvent::MouseButtonPress, below, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, below + QPoint(far, far), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, below + QPoint(far, far), Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(moves.moved.empty());
        // A press and drag just above the list's top moves the window.
        send(QEvent::MouseButtonPress, below - QPoint(0, 1), Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, below + QPoint(far, far), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, below + QPoint(far, far), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(moves.moved, std::vector{startedAt(below - QPoint(0, 1))});

        // Qt's idea of where the window is can lag behind the window system's: the pointer tells
        // where the window is, the window is first put there, and the move sets out from where
        // the pointer was pressed.
        const QPoint at = dlg->pos();
        const QPoint lag(-40, 25);
        const QPoint pressed = dlg->mapToGlobal(surface) + lag;
        send(QEvent::MouseButtonPress, surface, Qt::LeftButton, Qt::LeftButton, lag);
        send(QEvent::MouseMove, surface + QPoint(far, 0), Qt::NoButton, Qt::LeftButton, lag);
        ASSERT_EQ(moves.moved.size(), 2u);
        EXPECT_EQ(moves.moved.back(), (Move{dlg, pressed}));
        EXPECT_EQ(dlg->pos(), at + lag);
        send(QEvent::MouseButtonRelease, surface + QPoint(far, 0), Qt::LeftButton, Qt::NoButton);
    }
}

// No move goes on once the button is up. When the window system has the button up already as the
// pointer passes the drag distance (a quick flick), nothing is handed over: the window takes the
// drag itself. A move handed over is called off as soon as the window system has the button up,
// for a window manager that took the pointer after the release and never saw it.
TEST_F(TemplateManager, AMoveNeverOutlastsTheButton)
{
    tarvix::WindowMoveRecorder windowSystem;
    const int far = QApplication::startDragDistance();
    QWindow* window = dlg->windowHandle();
    const QPoint surface = dlg->itemRectPx(D::OffsetLabelId).center();
    ASSERT_NE(qobject_cast<QLabel*>(dlg->childAt(surface)), nullptr);

    windowSystem.buttonHeld = false;
    const QPoint at = dlg->pos();
    const QPoint flick(10 * far, 2 * far);
    QTest::mousePress(window, Qt::LeftButton, {}, surface);
    QTest::mouseMove(window, surface + flick);
    QTest::mouseRelease(window, Qt::LeftButton, {}, surface + flick);
    EXPECT_TRUE(windowSystem.moved.empty());
    EXPECT_EQ(dlg->pos(), at + flick);

    windowSystem.buttonHeld = true;
    QTest::mousePress(window, Qt::LeftButton, {}, surface);
    QTest::mouseMove(window, surface + QPoint(far, far));
    ASSERT_EQ(windowSystem.moved.size(), 1u);
    EXPECT_EQ(windowSystem.calledOff, 0) << "called off with the button held";
    // The watch that looks at the button; it ends itself once it has called the move off.
    const QPointer<QTimer> watch = dlg->findChild<QTimer*>(QLatin1String(tarvix::WindowMove::kButtonWatch));
    ASSERT_FALSE(watch.isNull());
    windowSystem.buttonHeld = false;
    // The limits only end a run that would otherwise wait for ever.
    ASSERT_TRUE(QTest::qWaitFor([&] { return windowSystem.calledOff != 0; }, 60000)) << "never called off";
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch.isNull() || windowSystem.calledOff > 1; }, 60000));
    EXPECT_TRUE(watch.isNull()) << "the watch goes on";
    QTest::mouseRelease(window, Qt::LeftButton, {}, surface + QPoint(far, far));
    EXPECT_EQ(windowSystem.calledOff, 1);
    EXPECT_EQ(windowSystem.moved.size(), 1u);
}

// Qt's idea of where the frame is can lag behind the window system's after a change of frame, by
// a caption the window no longer has or not yet has: compact mode on and off keeps the corner
// where the window system has it.
TEST_F(TemplateManager, CompactModeKeepsTheCornerWhereTheWindowSystemHasIt)
{
    tarvix::WindowMoveRecorder windowSystem;
    QWindow* window = dlg->windowHandle();
    for (const QPoint lag : {QPoint(1, 20), QPoint(-1, -20)}) {
        windowSystem.frame = window->framePosition() + lag;
        dlg->button(D::CompactId)->click();
        EXPECT_EQ(window->framePosition(), *windowSystem.frame) << (lag.y() > 0 ? "compact" : "with its caption");
    }
}

// A disabled control hands its presses on to the dialog; a drag from it is still no drag on the
// surface.
TEST_F(TemplateManager, ADisabledControlDoesNotMoveTheWindow)
{
    tarvix::WindowMoveRecorder moves;
    store->UnloadTemplate(header);
    QLineEdit* offset = dlg->edit(D::OffsetId);
    ASSERT_FALSE(offset->isEnabled());
    const int far = QApplication::startDragDistance();
    const QPoint on = dlg->itemRectPx(D::OffsetId).center();
    ASSERT_EQ(dlg->childAt(on), offset);
    QWindow* window = dlg->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, on);
    QTest::mouseMove(window, on + QPoint(3 * far, 3 * far));
    QTest::mouseRelease(window, Qt::LeftButton, {}, on + QPoint(3 * far, 3 * far));
    EXPECT_TRUE(moves.moved.empty());
}

} // namespace
