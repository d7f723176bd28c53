// Project files through the main dialog: its menu commands, model selection, pages and log, over
// the bundled runtime folder and its C51 chips.
#include "app/MainDialogRig.h"
#include "app/CibjDlg.h"
#include "app/Csaveas_ibjDlg.h"
#include "support/FileBytes.h"
#include "chips/TypeDatabase.h"
#include "chips/families/Families.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TabControl.h"
#include "project/ProjectTestHost.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>

#include <filesystem>
#include <fstream>

namespace tarvix::test {
namespace {

// A chip of the E53 series, so that the model switch has models to offer.
class E53SeriesChip final : public BaseChip {
public:
    explicit E53SeriesChip(const ChipInit& init) : BaseChip(init, 0, 0) { SetSeriesName("E53-Series"); }
    void BlankBuffers() override
    {
        for (auto buffer : {GetRomBuffer(), GetOptionBuffer(), GetEepromBuffer()})
            std::ranges::fill(buffer, 0xFF);
    }
    int LoadImageFile(const std::filesystem::path&) override { return 0; }
    void EditOptions() override {}
};

QString PathOf(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

std::vector<QString> ComboTexts(DialogBase& dialog, int id)
{
    std::vector<QString> texts;
    for (int i = 0; i < dialog.combo(id)->getCount(); ++i)
        texts.push_back(dialog.combo(id)->getLBText(i));
    return texts;
}

// What the main dialog shows of its model and load state.
struct Shown {
    std::string model;
    QString comboText;
    bool imageLoaded;
    bool projectLoaded;
    std::string openedFile;
    QStringList sizes;
    AreaBytes areas;
    bool operator==(const Shown&) const = default;
};

class MainProject : public ::testing::Test {
protected:
    MainProject()
    {
        std::filesystem::copy(TARVIX_DATA, rig.folder.path(),
                              std::filesystem::copy_options::recursive
                                  | std::filesystem::copy_options::overwrite_existing);
        RegisterAllChips(rig.registry);
        rig.registry.add<E53SeriesChip>(ChipClassId::E53_Series);
        rig.registry.add<E53SeriesChip>(ChipClassId::Chip_ZK302);
        rig.StartUp();
    }

    // The user picks a C51 model and opens a small image for it; for a model with a data area
    // also a data file of 0, 3, 6, ...
    void OpenC51Image(const std::string& model)
    {
        rig.Choose(model);
        rig.files.answer(PathOf(rig.folder.write("app.hex", ":0400000002003012B8\r\n:020010005AA5EF\r\n:00000001FF\r\n")));
        if (rig.Chip().GetEepromSize() != 0) {
            std::string data(static_cast<std::size_t>(rig.Chip().GetEepromSize()), '\0');
            for (std::size_t i = 0; i < data.size(); ++i)
                data[i] = static_cast<char>(i * 3);
            rig.boxes.answer(IDOK);
            rig.files.answer(PathOf(rig.folder.write("data.bin", data)));
        }
        rig.boxes.answer(IDCANCEL); // no option settings
        rig.dialog->dispatchCommand(Cmd::OpenFile);
        ASSERT_TRUE(rig.dialog->State().ImageLoaded);
        rig.boxes.clear();
    }

    QString SaveProject(const char* name)
    {
        const QString path = PathOf(rig.folder.path() / name);
        rig.files.answer(path);
        rig.dialog->dispatchCommand(Cmd::SaveProject);
        return path;
    }

    Shown Show() const
    {
        const CpellucorDlg& dlg = *rig.dialog;
        const ComboBox* models = dlg.combo(MainId::ModelCombo);
        return {dlg.State().SelectedMcuName,
                models->getLBText(models->getCurSel()),
                dlg.State().ImageLoaded,
                dlg.State().ProjectLoaded,
                dlg.State().OpenedFilePath,
                rig.ListLines(MainId::SizeList),
                areasOf(rig.Chip())};
    }

    void ExpectNoUnexpectedDialogs() const
    {
        EXPECT_TRUE(rig.boxes.unexpected().empty());
        EXPECT_TRUE(rig.files.unexpected().empty());
        EXPECT_TRUE(rig.modals.unexpected().empty());
        EXPECT_EQ(rig.modals.pending(), 0);
    }

    MainDialogRig rig;
};

TEST_F(MainProject, SavedProjectOpensInAFreshDialog)
{
    OpenC51Image("ZK109");
    const AreaBytes saved = areasOf(rig.Chip());
    ASSERT_EQ(saved.data[3], 9);
    const QString romChecksum = rig.dialog->edit(MainId::RomChecksum)->text();
    const QString path = SaveProject("job.ibj");
    EXPECT_EQ(rig.Log().last(), "09:26:53 保存文件成功！");
    EXPECT_EQ(std::filesystem::file_size(path.toStdString()), 65536u + 32 + 256 + 124);

    // Restarted, another model chosen, and the project opened over it.
    rig.dialog.reset();
    rig.StartUp();
    rig.Choose("E53");
    rig.files.answer(path);
    rig.dialog->dispatchCommand(Cmd::OpenProject);

    const CpellucorDlg& dlg = *rig.dialog;
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_EQ(Show(), (Shown{"ZK109",
                             "ZK109",
                             true,
                             true,
                             "job.ibj",
                             {"MCU 程序区大小：65536", "MCU 选项区大小：32", "MCU 数据区大小：256"},
                             saved}));
    EXPECT_EQ(dlg.State().PreviousMcuName, "ZK109");
    EXPECT_TRUE(dlg.McuSelected());
    EXPECT_FALSE(dlg.State().ChipReadBack);
    EXPECT_FALSE(dlg.State().ImageUploaded);
    EXPECT_EQ(dlg.ChecksumMode(), 2);
    EXPECT_EQ(dlg.edit(MainId::RomChecksum)->text(), romChecksum);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0x10, 2, 0})[1], 0xA5);
    EXPECT_EQ(rig.View(ChipArea::Data).GetDataSpan({3, 1, 0})[0], 9);
    // The opened file is a line of its own, without time stamp, and the selected one.
    const ListBox* log = dlg.list(MainId::LogList);
    EXPECT_EQ(rig.Log().last(), "打开文件：" + path);
    EXPECT_EQ(log->getCurSel(), log->getCount() - 1);
    for (const int command : {Cmd::OptionConfig, Cmd::RollingCode}) {
        EXPECT_TRUE(dlg.isToolbarButtonEnabled(command)) << command;
        EXPECT_TRUE(dlg.isMenuItemEnabled(command)) << command;
    }
    ExpectNoUnexpectedDialogs();
}

TEST_F(MainProject, SavingNeedsALoadedImage)
{
    rig.Choose("ZK101");
    rig.dialog->dispatchCommand(Cmd::SaveProject);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"试图保存空文件！"});
    EXPECT_TRUE(rig.files.calls().empty());
}

TEST_F(MainProject, ARefusedOpenChangesNothing)
{
    OpenC51Image("ZK101");
    const std::vector<std::uint8_t> project = readAllBytes(SaveProject("app.ibj").toStdString()).value();
    const auto write = [&](const char* name, const char* identifier, int type) {
        std::vector<std::uint8_t> bytes = project;
        std::ranges::copy(std::string_view(identifier), bytes.begin());
        bytes[17] = static_cast<std::uint8_t>(type);
        const auto file = rig.folder.path() / name;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return PathOf(file);
    };
    const Shown before = Show();
    const BaseChip* chip = rig.dialog->CurrentChip();

    struct Case {
        const char* what;
        QString path;
        bool offersChoice;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"unknown identifier", write("other.ibj", "Zavmolitrex_300", 1), false, {"不支持的IC型号！"}},
        // Two models share family 51 type 15: the choice is cancelled.
        {"choice cancelled", write("old.ibj", "Zavmolitrex_100", 15), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.boxes.clear();
        if (c.offersChoice)
            rig.modals.on(CibjDlg::TemplateId, [](DialogBase& d) {
                EXPECT_EQ(ComboTexts(d, CibjDlg::ModelListId), (std::vector<QString>{"ZK108", "AiP8F5008"}));
                d.dispatchCommand(IDCANCEL);
            });
        rig.files.answer(c.path);
        rig.dialog->dispatchCommand(Cmd::OpenProject);
        EXPECT_EQ(rig.BoxTexts(), c.boxes);
        EXPECT_EQ(rig.dialog->CurrentChip(), chip);
        EXPECT_EQ(Show(), before);
        if (!c.boxes.empty()) {
            EXPECT_EQ(rig.Log().last(), "09:26:53 不支持的IC型号！！");
        }
    }
    ExpectNoUnexpectedDialogs();
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0x10, 2, 0})[1], 0xA5);
}

TEST_F(MainProject, OpeningEnablesTheRollingCodeButtonOnlyUntilTheCommandStatesReturn)
{
    OpenC51Image("ZK101");
    const QString path = SaveProject("app.ibj");
    // A programmer whose firmware has no rolling code: its button is off.
    rig.dialog.reset();
    rig.bus.Add(sim::SimKind::Pro).state.versionText = " V2.0 20180301";
    rig.StartUp();
    ASSERT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::RollingCode));

    rig.files.answer(path);
    rig.dialog->dispatchCommand(Cmd::OpenProject);
    EXPECT_TRUE(rig.dialog->isToolbarButtonEnabled(Cmd::RollingCode));
    // The programmer goes: the command states come back, and the firmware's word still holds.
    rig.bus.Unplug("/dev/hidraw0");
    rig.Pump();
    EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::RollingCode));
    EXPECT_TRUE(rig.dialog->isToolbarButtonEnabled(Cmd::OptionConfig));
}

TEST_F(MainProject, SwitchMovesTheAreasToAnotherModelOfTheSeries)
{
    rig.Choose("E53");
    BaseChip& e53 = rig.Chip();
    for (auto buffer : {e53.GetRomBuffer(), e53.GetOptionBuffer()})
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = static_cast<std::uint8_t>(i + 1);
    e53.AttachHexViews(0);
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    ASSERT_EQ(rig.dialog->EditMode(), 1);
    // The option tab: E53 shows its option page ("IsInfo"), ZK302 has none to show.
    rig.dialog->tab(MainId::AreaTab)->tabBar()->setCurrentIndex(1);
    ASSERT_FALSE(rig.dialog->Page(ChipArea::Option).isHidden());
    const AreaBytes kept = areasOf(e53);
    rig.boxes.clear();
    rig.boxes.answer(IDOK); // the reminder to save again

    rig.modals.on(Csaveas_ibjDlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(ComboTexts(d, Csaveas_ibjDlg::ModelListId), (std::vector<QString>{"E53", "ZK302"}));
        d.combo(Csaveas_ibjDlg::ModelListId)->userSelect(1);
        d.button(Csaveas_ibjDlg::SwitchButtonId)->click();
    });
    rig.dialog->dispatchCommand(Cmd::SwitchProjectModel);

    const CpellucorDlg& dlg = *rig.dialog;
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"切换型号后请重新保存ibj文件！"});
    EXPECT_EQ(dlg.State().PreviousMcuName, "ZK302");
    EXPECT_EQ(SelectedMcuIndex.load(), dlg.FindModel("ZK302", -1));
    EXPECT_EQ(dlg.ChecksumMode(), 1);
    EXPECT_EQ(dlg.EditMode(), 0);
    EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
    EXPECT_TRUE(dlg.Page(ChipArea::Option).isHidden());
    // The option area grows from 5 to 6 words: the new word stays blank.
    AreaBytes moved = kept;
    moved.option.insert(moved.option.end(), {0xFF, 0xFF});
    const Shown shown = Show();
    EXPECT_EQ(shown.model, "ZK302");
    EXPECT_EQ(shown.comboText, "ZK302");
    EXPECT_EQ(shown.sizes, (QStringList{"MCU 程序区大小：1024", "MCU 选项区大小：6", "MCU 数据区大小：0"}));
    EXPECT_EQ(shown.areas, moved);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSize(), 2048u);
    ExpectNoUnexpectedDialogs();
}

} // namespace
} // namespace tarvix::test
