// The project commands against a fake main dialog: files written and opened through the file
// dialog seam, boxes answered by the responder, the two dialogs driven by their ids.
#include "app/CibjDlg.h"
#include "app/Csaveas_ibjDlg.h"
#include "app/ProjectCommands.h"
#include "app/ProjectFile.h"
#include "chips/Crc.h"
#include "support/FileBytes.h"
#include "platform/ReadOnlyFile.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"
#include "ProjectTestHost.h"
#include "support/FakeFolder.h"
#include "support/ReadWatch.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace tarvix::test {
namespace {

using Field = IChipHost::Field;

std::vector<std::uint8_t> readFile(const QString& path)
{
    return readAllBytes(path.toStdString()).value_or(std::vector<std::uint8_t>{});
}

void writeFile(const QString& path, std::span<const std::uint8_t> bytes)
{
    std::ofstream(path.toStdString(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A file of `content` under `identifier`, with a CRC that fits.
std::vector<std::uint8_t> projectBytes(std::string_view identifier, const ProjectContent& content)
{
    auto file = EncodeProject(content).value();
    std::fill_n(file.begin(), 16, 0);
    std::copy(identifier.begin(), identifier.end(), file.begin());
    const std::uint16_t crc = Crc16Bytes(std::span(file).first(file.size() - 2), 0);
    file[file.size() - 2] = static_cast<std::uint8_t>(crc >> 8);
    file.back() = static_cast<std::uint8_t>(crc);
    return file;
}

std::vector<QString> comboTexts(DialogBase& dialog, int id)
{
    std::vector<QString> texts;
    for (int i = 0; i < dialog.combo(id)->getCount(); ++i)
        texts.push_back(dialog.combo(id)->getLBText(i));
    return texts;
}

class ProjectCommandsTest : public ::testing::Test {
protected:
    QString pathOf(const char* name) const { return QString::fromStdString((folder.path() / name).string()); }

    // Fills a chip of `row` with a pattern and saves it through the command.
    AreaBytes saveProject(int row, const QString& path)
    {
        BaseChip& chip = host.select(row);
        fillPattern(chip, static_cast<std::uint8_t>(row + 1));
        files.answer(path);
        commands.OnSaveProject();
        return areasOf(chip);
    }

    void expectNoUnexpectedDialogs()
    {
        EXPECT_TRUE(boxes.unexpected().empty());
        EXPECT_TRUE(files.unexpected().empty());
        EXPECT_TRUE(hooks.unexpected().empty());
        EXPECT_EQ(hooks.pending(), 0);
    }

    FakeFolder folder;
    FakeProjectHost host;
    ProjectCommands commands{host};
    MessageBoxResponder boxes;
    FileDialogScript files;
    ModalHooks hooks;
};

TEST_F(ProjectCommandsTest, ASavedProjectOpensIntoItsModel)
{
    for (const int row : {Zk101A, Sn2722A, Rl78A}) {
        SCOPED_TRACE(row);
        const QString path = pathOf("job");
        const AreaBytes saved = saveProject(row, path);
        EXPECT_TRUE(files.calls().back().save);
        EXPECT_EQ(files.calls().back().filter, "ibj文件(*.ibj)|*.ibj||");
        EXPECT_EQ(files.calls().back().defaultExt, "ibj");
        EXPECT_EQ(host.chip.log.back(), "保存文件成功！");
        const QString written = path + ".ibj";
        EXPECT_EQ(readFile(written).size(), saved.program.size() + saved.option.size() + saved.data.size() + 124);
        if (row == Zk101A) {
            EXPECT_EQ(readFile(written).size(), 1276u);
        }

        // Another model, read back from a chip, in edit mode: the project replaces all of it.
        host.select(E53A, {.imageUploaded = true, .chipReadBack = true});
        host.enabled.clear();
        host.chip.rawLog.clear();
        files.answer(written);
        commands.OnOpenProject();

        EXPECT_EQ(host.adopted, std::vector<int>{row});
        BaseChip& chip = *host.currentChip();
        EXPECT_EQ(chip.GetModelName(), host.table.rowAt(row)->text(TypeColumn::Model));
        EXPECT_EQ(areasOf(chip), saved);
        const LoadFlags flags = host.loadFlags();
        EXPECT_TRUE(flags.imageLoaded && flags.projectLoaded);
        EXPECT_FALSE(flags.chipReadBack || flags.imageUploaded);
        EXPECT_EQ(host.openedPath, "打开文件：" + written);
        EXPECT_EQ(host.openedName, "job.ibj");
        EXPECT_EQ(host.chip.rawLog, std::vector<std::string>{("打开文件：" + written).toStdString()});
        EXPECT_EQ(files.calls().back().filter, "ibj文件(*.ibj)|*.ibj||");
        EXPECT_EQ(host.enabled, (std::vector<int>{32816, 32817}));
        EXPECT_EQ(host.chip.fakeView(ChipArea::Data).shown(), saved.data);
        EXPECT_EQ(host.chip.field(Field::Rom), ChecksumText(chip.GetRomChecksum()));
        EXPECT_EQ(host.changeMarkClears, 1);
        EXPECT_EQ(commands.LastProjectCodes().family, chip.GetClass());
        EXPECT_EQ(commands.LastProjectCodes().type, chip.GetSubClass());
        EXPECT_TRUE(boxes.calls().empty());
        expectNoUnexpectedDialogs();

        host.changeMarkClears = 0;
    }
}

TEST_F(ProjectCommandsTest, AnExactModelNameIsOpenedEvenWhenAnotherBeginsWithIt)
{
    const AreaBytes saved = saveProject(Zk101, pathOf("exact.ibj"));
    host.select(Zk101A);
    files.answer(pathOf("exact.ibj"));
    commands.OnOpenProject();
    EXPECT_EQ(host.adopted, std::vector<int>{Zk101});
    EXPECT_EQ(host.selectedName, "ZK101");
    EXPECT_EQ(areasOf(*host.currentChip()), saved);
}

TEST_F(ProjectCommandsTest, AnOldFileOffersEveryModelOfItsFamilyAndType)
{
    const std::vector<std::uint8_t> program(32, 0x5C);
    writeFile(pathOf("old.ibj"), projectBytes(ProjectHeaderOld, {20, 1, 9, "whatever", program, {}, {}}));

    hooks.on(CibjDlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(comboTexts(d, CibjDlg::ModelListId), (std::vector<QString>{"C51-T1", "C51-T2", "C51-T2b"}));
        EXPECT_EQ(d.combo(CibjDlg::ModelListId)->getCurSel(), 0);
        d.combo(CibjDlg::ModelListId)->userSelect(2);
        d.button(IDOK)->click();
    });
    files.answer(pathOf("old.ibj"));
    commands.OnOpenProject();

    EXPECT_EQ(host.adopted, std::vector<int>{C51T2b});
    EXPECT_EQ(areasOf(*host.currentChip()).program, program);
    EXPECT_TRUE(host.loadFlags().projectLoaded);
    EXPECT_TRUE(boxes.calls().empty()) << "the CRC is intact";
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, AWrongCrcWarnsAndTheFileStillLoads)
{
    saveProject(Zk101A, pathOf("bad.ibj"));
    auto file = readFile(pathOf("bad.ibj"));
    file[122 + 7] ^= 0x40;
    writeFile(pathOf("bad.ibj"), file);

    host.select(E53A);
    files.answer(pathOf("bad.ibj"));
    boxes.answer(IDOK);
    commands.OnOpenProject();

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "源文件CRC校验错误！请核对校验码并谨慎操作！");
    EXPECT_EQ(boxes.calls()[0].caption, "警告！");
    EXPECT_EQ(host.chip.log.back(), "源文件CRC校验错误！请核对校验码并谨慎操作！");
    EXPECT_EQ(host.currentChip()->GetRomBuffer()[7], file[122 + 7]);
    EXPECT_TRUE(host.loadFlags().imageLoaded);
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, ATypeListReloadedDuringAChoiceIsLookedUpAgain)
{
    // A programmer arrives while the chooser is open and the list comes back in another order.
    const std::vector<std::uint8_t> program(32, 0x3C);
    writeFile(pathOf("old.ibj"), projectBytes(ProjectHeaderOld, {20, 1, 0, "", program, {}, {}}));
    auto reordered = projectRows();
    std::ranges::reverse(reordered);
    hooks.on(CibjDlg::TemplateId, [&](DialogBase& d) {
        host.table.setRows(reordered);
        d.combo(CibjDlg::ModelListId)->userSelect(1); // "C51-T2"
        d.button(IDOK)->click();
    });
    files.answer(pathOf("old.ibj"));
    commands.OnOpenProject();
    ASSERT_EQ(host.adopted.size(), 1u);
    EXPECT_EQ(host.table.rowAt(host.adopted[0])->text(TypeColumn::Model), "C51-T2");
    EXPECT_EQ(host.currentChip()->GetModelName(), "C51-T2");

    // The model is dropped while the switch dialog is open: the switch stops.
    host.table.setRows(projectRows());
    host.select(Sn2722A);
    hooks.on(Csaveas_ibjDlg::TemplateId, [&](DialogBase& d) {
        d.combo(Csaveas_ibjDlg::ModelListId)->userSelect(1);
        host.factory.CreateChip(host.table, Nothing);
        d.button(Csaveas_ibjDlg::SwitchButtonId)->click();
    });
    boxes.answer(IDOK);
    commands.OnSwitchProjectModel();
    EXPECT_TRUE(host.adopted.empty());
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, ARefusedOrCancelledOpenChangesNothing)
{
    const std::vector<std::uint8_t> program(16, 0x21);
    const auto good = projectBytes(ProjectHeader, {51, 1, 0, "ZK101", program, {}, {}});
    writeFile(pathOf("short.ibj"), std::span(good).first(123));
    writeFile(pathOf("alien.ibj"), projectBytes("Zavmolitrex_300", {51, 1, 0, "ZK101", program, {}, {}}));
    writeFile(pathOf("unknown.ibj"), projectBytes(ProjectHeader, {99, 9, 9, "ZK999", program, {}, {}}));
    writeFile(pathOf("choice.ibj"), projectBytes(ProjectHeader, {20, 1, 2, "C51-NEW", program, {}, {}}));
    writeFile(pathOf("huge.ibj"), good);
    std::filesystem::resize_file(pathOf("huge.ibj").toStdString(), MaxProjectFileBytes + 1);
    writeFile(pathOf("8gib.ibj"), good);
    std::filesystem::resize_file(pathOf("8gib.ibj").toStdString(), std::uintmax_t{8} << 30); // sparse
    writeFile(pathOf("growing.ibj"), good);

    const struct {
        const char* what;
        std::optional<QString> answer;
        QString text;
        QString caption;
    } cases[] = {
        {"cancelled", std::nullopt, {}, {}},
        {"empty path", QString(), "文件路径不能为空！", "错误！"},
        {"missing", pathOf("missing.ibj"), "打开文件错误！", "错误！"},
        {"folder", pathOf(""), "打开文件错误！", "错误！"},
        {"larger than any project", pathOf("huge.ibj"), "打开文件错误！", "错误！"},
        {"8 GiB", pathOf("8gib.ibj"), "打开文件错误！", "错误！"},
        {"grows past the cap while read", pathOf("growing.ibj"), "打开文件错误！", "错误！"},
        {"shorter than its header", pathOf("short.ibj"), "不支持的IC型号！", "提示"},
        {"other identifier", pathOf("alien.ibj"), "不支持的IC型号！", "提示"},
        {"no such type", pathOf("unknown.ibj"), "不支持的IC型号！", "提示"},
        {"choice cancelled", pathOf("choice.ibj"), {}, {}},
    };

    BaseChip& chip = host.select(Sn2722A, {.imageLoaded = true, .projectLoaded = true});
    fillPattern(chip, 9);
    const AreaBytes before = areasOf(chip);
    host.openedPath = "打开文件：before.ibj";
    host.chip.log.clear();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        files.answer(c.answer);
        if (!c.text.isEmpty())
            boxes.answer(IDOK);
        if (QString(c.what) == "choice cancelled")
            hooks.on(CibjDlg::TemplateId, [](DialogBase& d) { d.dispatchCommand(IDCANCEL); });
        // Another program writes on after the size was taken: the read stops one byte past the cap.
        std::optional<ReadWatch> grow;
        if (QString(c.what) == "grows past the cap while read")
            grow.emplace(ReadWatch::Growth::WhenOpened);
        commands.OnOpenProject();
        if (grow) {
            EXPECT_EQ(grow->bytesRead(), MaxProjectFileBytes + 1);
        }

        if (c.text.isEmpty()) {
            EXPECT_TRUE(boxes.calls().empty());
        } else {
            ASSERT_EQ(boxes.calls().size(), 1u);
            EXPECT_EQ(boxes.calls()[0].text, c.text);
            EXPECT_EQ(boxes.calls()[0].caption, c.caption);
        }
        if (c.text == "不支持的IC型号！") {
            EXPECT_EQ(host.chip.log.back(), "不支持的IC型号！！");
        }
        EXPECT_EQ(host.currentChip().get(), &chip);
        EXPECT_EQ(areasOf(chip), before);
        EXPECT_TRUE(host.adopted.empty());
        EXPECT_TRUE(host.loadFlags().imageLoaded && host.loadFlags().projectLoaded);
        EXPECT_EQ(host.openedPath, "打开文件：before.ibj");
        EXPECT_EQ(commands.LastProjectCodes().family, 0);
        EXPECT_TRUE(host.enabled.empty());
    }
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, AModelThatBuildsNoChipLeavesNothingLoaded)
{
    const std::vector<std::uint8_t> program(16);
    writeFile(pathOf("none.ibj"), projectBytes(ProjectHeader, {77, 1, 0, "Nothing", program, {}, {}}));
    host.select(Zk101, {.imageLoaded = true});
    files.answer(pathOf("none.ibj"));
    commands.OnOpenProject();
    EXPECT_EQ(host.adopted, std::vector<int>{Nothing});
    EXPECT_EQ(host.currentChip(), nullptr);
    EXPECT_FALSE(host.loadFlags().imageLoaded || host.loadFlags().projectLoaded);
    EXPECT_TRUE(host.openedPath.isEmpty());
}

TEST_F(ProjectCommandsTest, NothingToSaveAndACancelledSaveWriteNothing)
{
    host.select(Zk101, {});
    boxes.answer(IDOK);
    commands.OnSaveProject();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "试图保存空文件！");
    EXPECT_EQ(boxes.calls()[0].caption, MessageBoxService::kDefaultCaption);
    EXPECT_TRUE(files.calls().empty());

    for (const LoadFlags loaded : {LoadFlags{.imageUploaded = true}, LoadFlags{.chipReadBack = true}}) {
        host.setLoadFlags(loaded);
        files.answer(std::nullopt);
        commands.OnSaveProject();
    }
    EXPECT_EQ(files.calls().size(), 2u) << "an uploaded or read-back image may be saved";
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_EQ(host.focusTaken, 2);
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, ASaveThatCannotBeginSaysSo)
{
    host.select(Zk101A);
    files.answer(pathOf("no/such/folder/p.ibj"));
    boxes.answer(IDOK);
    commands.OnSaveProject();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "保存文件失败！");
    EXPECT_EQ(boxes.calls()[0].caption, "错误！");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_TRUE(host.chip.log.empty());
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, ASaveCutShortByTheFileSystemKeepsTheOldFile)
{
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    writeFile(pathOf("keep.ibj"), old);
    BaseChip& chip = host.select(Zk101A);
    fillPattern(chip, 4);

    // The file system takes 64 bytes of the 1276 and refuses the rest.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    files.answer(pathOf("keep.ibj"));
    boxes.answer(IDOK);
    commands.OnSaveProject();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "保存文件失败！");
    EXPECT_EQ(boxes.calls()[0].caption, "错误！");
    EXPECT_EQ(readFile(pathOf("keep.ibj")), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary file is left";
    EXPECT_TRUE(host.chip.log.empty()) << "no success is logged";
}

TEST_F(ProjectCommandsTest, SwitchingMovesTheAreasIntoAnotherModelOfTheSeries)
{
    BaseChip& chip = host.select(Sn2722A, {.imageLoaded = true, .projectLoaded = true});
    fillPattern(chip, 6);
    const AreaBytes small = areasOf(chip);

    hooks.on(Csaveas_ibjDlg::TemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "Save As ibj Dialog");
        EXPECT_EQ(comboTexts(d, Csaveas_ibjDlg::ModelListId), (std::vector<QString>{"SN2722A", "SN2722B"}));
        EXPECT_EQ(d.combo(Csaveas_ibjDlg::ModelListId)->getCurSel(), -1);
        d.combo(Csaveas_ibjDlg::ModelListId)->userSelect(1);
        d.button(Csaveas_ibjDlg::SwitchButtonId)->click();
    });
    boxes.answer(IDOK);
    commands.OnSwitchProjectModel();

    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "切换型号后请重新保存ibj文件！");
    EXPECT_EQ(boxes.calls()[0].caption, "提示");
    EXPECT_EQ(host.adopted, std::vector<int>{Sn2722B});
    EXPECT_EQ(host.selectedName, "SN2722B");
    EXPECT_EQ(host.chip.mode, 1);
    BaseChip& bigger = *host.currentChip();
    const AreaBytes grown = areasOf(bigger);
    ASSERT_EQ(grown.program.size(), 256u);
    EXPECT_TRUE(std::equal(small.program.begin(), small.program.end(), grown.program.begin()));
    EXPECT_TRUE(std::all_of(grown.program.begin() + 128, grown.program.end(), [](auto b) { return b == 0xFF; }))
        << "what the smaller model lacked is erased, not zero";
    EXPECT_TRUE(std::equal(small.option.begin(), small.option.end(), grown.option.begin()));
    EXPECT_TRUE(std::all_of(grown.option.begin() + 4, grown.option.end(), [](auto b) { return b == 0xEE; }));
    EXPECT_EQ(host.chip.fakeView(ChipArea::Program).shown().size(), 256u);
    EXPECT_EQ(host.chip.field(Field::Rom), ChecksumText(bigger.GetRomChecksum()));
    EXPECT_TRUE(host.loadFlags().imageLoaded && host.loadFlags().projectLoaded) << "the image stays loaded";
    EXPECT_EQ(host.changeMarkClears, 1);

    // And back: the larger areas are cut to the smaller model's.
    hooks.on(Csaveas_ibjDlg::TemplateId, [](DialogBase& d) {
        d.combo(Csaveas_ibjDlg::ModelListId)->userSelect(0);
        d.button(Csaveas_ibjDlg::SwitchButtonId)->click();
    });
    boxes.answer(IDOK);
    commands.OnSwitchProjectModel();
    EXPECT_EQ(areasOf(*host.currentChip()), small);
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, TheSwitchOffersTheSeriesOfTheChip)
{
    // A family 18 project lets its types 1 to 4 be swapped, whatever the chip.
    ProjectCommands afterRl78{host};
    const std::vector<std::uint8_t> program(256);
    writeFile(pathOf("rl.ibj"), projectBytes(ProjectHeader, {18, 2, 0, "RL78A", program, {}, {}}));
    files.answer(pathOf("rl.ibj"));
    afterRl78.OnOpenProject();

    const struct {
        ProjectCommands* commands;
        int row;
        std::vector<QString> names;
    } cases[] = {
        {&commands, U83A, {"U83A", "U83B"}}, // the chip names its series in lower case
        {&commands, E53A, {"E53A"}},
        {&commands, Zk101A, {}},
        {&afterRl78, Rl78A, {"RL78A", "RL78B"}},
        {&afterRl78, E53A, {"RL78A", "RL78B", "E53A"}}, // in table order
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        host.select(c.row);
        hooks.on(Csaveas_ibjDlg::TemplateId, [&](DialogBase& d) {
            EXPECT_EQ(comboTexts(d, Csaveas_ibjDlg::ModelListId), c.names);
            d.dispatchCommand(IDCANCEL);
        });
        c.commands->OnSwitchProjectModel();
        EXPECT_TRUE(host.adopted.empty());
    }
    expectNoUnexpectedDialogs();
}

TEST_F(ProjectCommandsTest, ASwitchWithoutAChipOrAChoiceChangesNothing)
{
    boxes.answer(IDOK);
    commands.OnSwitchProjectModel();
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "没有选择MCU,请选择MCU !");
    EXPECT_EQ(boxes.calls()[0].caption, "错误");

    BaseChip& chip = host.select(Sn2722A);
    fillPattern(chip, 2);
    const AreaBytes before = areasOf(chip);
    hooks.on(Csaveas_ibjDlg::TemplateId, [](DialogBase& d) { d.button(Csaveas_ibjDlg::SwitchButtonId)->click(); });
    boxes.clear();
    boxes.answer(IDOK);
    commands.OnSwitchProjectModel();
    EXPECT_EQ(boxes.calls().size(), 1u) << "the reminder still shows";
    EXPECT_TRUE(host.adopted.empty());
    EXPECT_EQ(host.currentChip().get(), &chip);
    EXPECT_EQ(areasOf(chip), before);
    expectNoUnexpectedDialogs();
}

} // namespace
} // namespace tarvix::test
