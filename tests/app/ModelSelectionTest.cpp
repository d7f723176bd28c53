#include "MainDialogRig.h"
#include "support/CutCaptions.h"

#include "chips/TypeDatabase.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabControl.h"
#include "platform/ui/Worker.h"
#include "support/ViewInput.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QStyle>
#include <QTabBar>

#include <functional>
#include <vector>

namespace tarvix::test {
namespace {

using sim::SimKind;

QString Field(const CpellucorDlg& dlg, int id)
{
    return dlg.edit(id)->text();
}

// The user clicks tab `index` of the area tab.
void ClickTab(CpellucorDlg& dlg, int index)
{
    dlg.tab(MainId::AreaTab)->tabBar()->setCurrentIndex(index);
}

std::vector<bool> PagesShown(const CpellucorDlg& dlg)
{
    return {!dlg.Page(ChipArea::Program).isHidden(), !dlg.Page(ChipArea::Option).isHidden(),
            !dlg.Page(ChipArea::Data).isHidden()};
}

TEST(ModelSelection, WithoutProgrammerTheViewsStayEmpty)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC1");
    CpellucorDlg& dlg = *rig.dialog;
    EXPECT_TRUE(dlg.McuSelected());
    EXPECT_EQ(dlg.SelectedMcuName(), "ABC1");
    EXPECT_EQ(SelectedMcuIndex.load(), RowAbc1);
    EXPECT_EQ(rig.ListLines(MainId::SizeList),
              (QStringList{"MCU 程序区大小：256", "MCU 选项区大小：4", "MCU 数据区大小：64"}));
    EXPECT_EQ(dlg.ChecksumMode(), 2);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_FALSE(rig.View(area).HasData());
    EXPECT_TRUE(Field(dlg, MainId::RomChecksum).isEmpty());
    EXPECT_TRUE(rig.boxes.calls().empty());
}

TEST(ModelSelection, WithProgrammerTheBlankBuffersAreShown)
{
    struct Case {
        const char* model;
        int capacity;
        int group;
        std::uint64_t program, option, data;
        int checksumMode;
        QString rom, option_, dataSum;
    };
    const Case cases[] = {
        {"ABC1", 16, 1, 256, 4, 64, 2, "0xFF00", "0x03FC", "0x3FC0"},
        {"WIDE14", 32, 2, 128, 4, 16, 2, "0x7F80", "0x03FC", "0x0FF0"},
        {"ABC", 16, 1, 128, 0, 0, 0, "0x7F80", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        MainDialogRig rig;
        rig.bus.Add(SimKind::V20);
        rig.StartUp();
        rig.Choose(c.model);
        const CpellucorDlg& dlg = *rig.dialog;
        HEXVIEW::IHexView& program = rig.View(ChipArea::Program);
        EXPECT_EQ(program.GetDataSize(), c.program);
        EXPECT_EQ(program.GetCapacity(), static_cast<std::uint32_t>(c.capacity));
        EXPECT_EQ(program.GetGroupSize(), c.group);
        EXPECT_FALSE(program.IsWritable());
        EXPECT_EQ(rig.View(ChipArea::Option).GetDataSize(), c.option);
        EXPECT_EQ(rig.View(ChipArea::Data).GetDataSize(), c.data);
        if (c.data != 0) {
            EXPECT_EQ(rig.View(ChipArea::Data).GetCapacity(), 16u);
            EXPECT_EQ(rig.View(ChipArea::Data).GetGroupSize(), 1);
        }
        EXPECT_EQ(dlg.ChecksumMode(), c.checksumMode);
        EXPECT_EQ(Field(dlg, MainId::RomChecksum), c.rom);
        EXPECT_EQ(Field(dlg, MainId::OptionChecksum), c.option_);
        EXPECT_EQ(Field(dlg, MainId::DataChecksum), c.dataSum);
        EXPECT_EQ(program.GetDataSpan({0, 1, 0})[0], 0xFF);
    }
}

TEST(ModelSelection, AnExactNameWinsOverALongerOneWithThatPrefix)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC"); // "ABC1" comes first in the table
    EXPECT_EQ(rig.dialog->combo(MainId::ModelCombo)->getCurSel(), RowAbc);
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    EXPECT_EQ(rig.Chip().GetRomSize(), 128);
    EXPECT_EQ(rig.dialog->FindModel("abc", -1), RowAbc);
    EXPECT_EQ(rig.dialog->FindModel("wide", -1), RowWide);
    EXPECT_EQ(rig.dialog->FindModel("nothing", -1), -1);
}

TEST(ModelSelection, PagesFollowTheTabAndTheModel)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;

    ClickTab(dlg, 1);
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, true, false}));
    rig.Choose("ABC"); // no option area
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, false, false}));
    rig.Choose("SNX"); // an option area, but no "IsInfo" in its settings
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, false, false}));
    rig.Choose("ABC1");
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, true, false}));

    ClickTab(dlg, 2);
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, false, true}));
    rig.Choose("ABC"); // no data area
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, false, false}));
    ClickTab(dlg, 1);
    ClickTab(dlg, 2);
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{false, false, false}));

    ClickTab(dlg, 0);
    rig.Choose("WIDE14");
    EXPECT_EQ(PagesShown(dlg), (std::vector<bool>{true, false, false}));
}

TEST(ModelSelection, ATypeWithoutChipClassSelectsNothing)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    const qsizetype logLines = rig.Log().size();
    rig.Choose("NOCLS");
    CpellucorDlg& dlg = *rig.dialog;
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_FALSE(dlg.McuSelected());
    EXPECT_EQ(dlg.CurrentChip(), nullptr);
    EXPECT_TRUE(rig.ListLines(MainId::SizeList).isEmpty());
    EXPECT_FALSE(rig.View(ChipArea::Program).HasData());
    EXPECT_EQ(rig.Log().size(), logLines + 1) << "the factory says why";

    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"请选择MCU类型！"});
    EXPECT_TRUE(rig.files.calls().empty());
}

TEST(ModelSelection, The24CxxChooserSetsTheSize)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.chipDialogs.chooserAnswers = {4}; // "24C16"
    rig.Choose("24Cxx");
    EXPECT_EQ(rig.chipDialogs.chooserRuns, 1);
    ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    EXPECT_EQ(rig.Chip().GetModelName(), "24C16");
    EXPECT_EQ(rig.Chip().GetRomSize(), 2048);
    EXPECT_EQ(rig.ListLines(MainId::SizeList).first(), "MCU 程序区大小：2048");
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSize(), 2048u);
    EXPECT_EQ(McuTypeTable.rowAt(Row24Cxx)->text(TypeColumn::RomSize), "2048");

    rig.Choose("ABC");
    rig.chipDialogs.chooserAnswers = {std::nullopt}; // cancelled: the row stays as it is
    rig.dialog->combo(MainId::ModelCombo)->userSelect(Row24Cxx);
    EXPECT_EQ(rig.Chip().GetRomSize(), 2048);
}

TEST(ModelSelection, AdviceBoxesNeedAProgrammer)
{
    struct Case {
        const char* model;
        bool connected;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"E53A", true, {"若使用机台烧录，需靠近芯片电源地之间加104电容！"}},
        {"HTK7", true, {"请使用K7M2烧录座！"}},
        {"HTK7", false, {}},
        {"ABC1", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        MainDialogRig rig;
        if (c.connected)
            rig.bus.Add(SimKind::V20);
        rig.StartUp();
        rig.Choose(c.model);
        EXPECT_EQ(rig.BoxTexts(), c.boxes);
        for (const MessageBoxCall& call : rig.boxes.calls())
            EXPECT_EQ(call.caption, "提示！");
    }
}

TEST(ModelSelection, AModelDroppedWhileItsBuffersAreBlankedIsNotShown)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    ScriptedChip::whileBlanking = [&rig] { rig.SwapInGangProgrammer(); };
    rig.Choose("ABC1");
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"所选MCU与当前已连接烧录器不匹配！"});
    EXPECT_FALSE(rig.dialog->McuSelected());
    EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_FALSE(rig.View(area).HasData());
    EXPECT_TRUE(rig.dialog->edit(MainId::RomChecksum)->text().isEmpty());
}

TEST(ModelSelection, ANewSelectionResetsLoadStateAndEditMode)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    ASSERT_EQ(rig.dialog->EditMode(), 1);
    rig.dialog->onInitMenuPopup(EditPopupIndex);
    EXPECT_TRUE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));

    rig.Choose("WIDE14");
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
    rig.dialog->onInitMenuPopup(EditPopupIndex);
    EXPECT_FALSE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
}

TEST(ModelSelection, AlgorithmRadiosRelabelAndRecompute)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    const int ids[] = {MainId::ChecksumGroup, MainId::RomLabel, MainId::OptionLabel,
                       MainId::DataLabel,     MainId::TotalLabel, MainId::CrcLabel};
    const QStringList plain = {"校验和", "程序区", "选项区", "数据区", "校验和", "校验码"};
    const auto labels = [&] {
        QStringList texts;
        for (const int id : ids)
            texts << dlg.itemText(id);
        return texts;
    };

    dlg.button(MainId::OldAlgorithm)->click();
    QStringList old;
    for (const QString& text : plain)
        old << text + "（旧）";
    EXPECT_EQ(labels(), old);
    EXPECT_EQ(dlg.isDlgButtonChecked(MainId::NewAlgorithm), 0);

    rig.Choose("ABC1");
    dlg.edit(MainId::RomChecksum)->clear();
    dlg.button(MainId::NewAlgorithm)->click();
    EXPECT_EQ(labels(), plain);
    EXPECT_EQ(Field(dlg, MainId::RomChecksum), "0xFF00") << "the checksums are computed again";
}

TEST(ModelSelection, TheChipReachesTheDialogFromAJob)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("WIDE14");
    Worker worker;
    worker.start([&rig] {
        BaseChip& c = rig.Chip();
        c.BlankBuffers();
        c.UpdateChecksums(0);
        c.AttachHexViews(0);
    });
    waitForThread(worker);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), "0x7F80");
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSize(), 128u);
    EXPECT_EQ(rig.View(ChipArea::Program).GetGroupSize(), 2);
}

// At the window's design size every page shows whole lines of a byte-wide chip (16 bytes) and
// of a word-wide one (32 bytes, in words) beside the vertical scroll bar, in the view's own face:
// there is nothing to scroll sideways, so a jump never takes the offset column out of sight.
TEST(ModelSelection, WholeLinesFitEveryPageAtTheDesignSize)
{
    MainDialogRig rig;
    rig.StartUp();
    CpellucorDlg& dlg = *rig.dialog;
    dlg.show();
    ASSERT_EQ(dlg.clientArea()->size(), dlg.designClientSize());
    std::vector<std::uint8_t> bytes(0x2000, 0x5A); // enough lines for the vertical bar
    const QString face = QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
    const ChipArea areas[] = {ChipArea::Program, ChipArea::Option, ChipArea::Data};
    for (int tab = 0; tab < 3; ++tab) {
        AreaPage& page = dlg.Page(areas[tab]);
        ClickTab(dlg, tab);
        ASSERT_FALSE(page.isHidden());
        HEXVIEW::IHexView& view = page.View();
        const QWidget* window = view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
        ASSERT_EQ(window->width(), page.width());
        EXPECT_EQ(QFontInfo(view.GetFontInfo()).family(), face);
        const int client = window->width() - window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window);
        page.attach(bytes, false);
        for (const auto& [capacity, group] : {std::pair{16, 1}, std::pair{32, 2}}) {
            SCOPED_TRACE(testing::Message() << "tab " << tab << " capacity " << capacity);
            page.setCapacity(capacity);
            page.setGroupSize(group);
            EXPECT_LE(view.GetContentWidth(), client);
            for (const std::uint64_t target : {std::uint64_t{0x1FFF}, std::uint64_t{0x1017}}) {
                if (target == 0x1FFF)
                    view.RunCommand(HEXVIEW::HexCommand::CMD_NAV_DATAEND);
                else
                    view.ScrollToOffset(target, 0); // what Go to, a search hit and F2 do
                const std::uint64_t line = target - target % static_cast<std::uint64_t>(capacity);
                EXPECT_TRUE(view.GetOffsetVisibility(line).IsInView()) << target;
                EXPECT_TRUE(view.GetOffsetVisibility(line + capacity - 1).IsInView()) << target;
            }
        }
        page.detach();
    }
}

// On the program page at the design size, a larger font from Choose Font or two more bytes a
// line from Ctrl+Shift+wheel still leave whole lines in the page: no width for a text column
// the view never draws makes them wider, so End keeps the offset column in view.
TEST(ModelSelection, LinesThatStillFitAfterAFontOrCapacityChangeNeverScrollSideways)
{
    const std::pair<const char*, std::function<void(HEXVIEW::IHexView&, QWidget&)>> changes[] = {
        {"Choose Font 14 pt", [](HEXVIEW::IHexView& view, QWidget&) { ChooseFontSize(view, 14); }},
        {"Ctrl+Shift+wheel to 18 bytes",
         [](HEXVIEW::IHexView&, QWidget& window) {
             TurnWheel(window, QPoint(10, 40), 240, Qt::ControlModifier | Qt::ShiftModifier);
         }},
    };
    std::vector<std::uint8_t> bytes(0x2000, 0x5A);
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        MainDialogRig rig;
        rig.StartUp();
        rig.dialog->show();
        AreaPage& page = rig.dialog->Page(ChipArea::Program);
        HEXVIEW::IHexView& view = page.View();
        QWidget& window = *view.GetWindowByKind(HEXVIEW::HexWindowKind::View);
        page.attach(bytes, false);
        change(view, window);
        const int client = window.width() - window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
        EXPECT_LE(view.GetContentWidth(), client);
        view.RunCommand(HEXVIEW::HexCommand::CMD_NAV_DATAEND);
        const std::uint64_t last = bytes.size() - 1;
        EXPECT_TRUE(view.GetOffsetVisibility(last - last % view.GetCapacity()).IsInView());
        EXPECT_TRUE(view.GetOffsetVisibility(last).IsInView());
    }
}

// Every caption of the main window shows whole at its design size, hidden controls included.
TEST(ModelSelection, EveryCaptionOfTheMainWindowShowsWhole)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.dialog->show();
    const QStringList cut = CutCaptions(*rig.dialog);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tarvix::test
