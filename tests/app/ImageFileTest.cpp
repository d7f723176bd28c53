#include "MainDialogRig.h"

#include "chips/ImageFileFilter.h"

#include <gtest/gtest.h>

#include <QLineEdit>

namespace tarvix::test {
namespace {

using sim::SimKind;

QString PathOf(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// A program image of `size` bytes 0, 1, 2, ...
std::filesystem::path WriteImage(const MainDialogRig& rig, const char* name, std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i);
    return rig.folder.write(name, bytes);
}

TEST(OpenImage, NeedsAModel)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "请选择MCU类型！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "提示");
    EXPECT_TRUE(rig.files.calls().empty());
}

TEST(OpenImage, LoadsThenOffersTheDataFileAndTheOptions)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC1");
    const auto image = WriteImage(rig, "fw/app.bin", 256);
    rig.files.answer(PathOf(image));
    rig.boxes.answer(IDCANCEL); // no data file
    rig.boxes.answer(IDOK);     // but the options
    rig.dialog->dispatchCommand(Cmd::OpenFile);

    CpellucorDlg& dlg = *rig.dialog;
    ASSERT_EQ(rig.files.calls().size(), 1u);
    EXPECT_EQ(rig.files.calls()[0].filter.toStdString(), GetImageFileFilter(13));
    EXPECT_FALSE(rig.files.calls()[0].save);
    EXPECT_EQ(rig.BoxTexts(), (std::vector<std::string>{"是否打开EEPROM数据文件？", "是否对选项进行设定？"}));
    for (const MessageBoxCall& call : rig.boxes.calls()) {
        EXPECT_EQ(call.caption, "提示");
        EXPECT_EQ(call.buttons, MsgButtons::OkCancel);
    }
    EXPECT_EQ(ScriptedChip::editOptionRuns, 1);
    EXPECT_TRUE(dlg.State().ImageLoaded);
    EXPECT_EQ(dlg.State().OpenedFilePath, "app.bin");
    EXPECT_EQ(rig.Log().last(), "09:26:53 打开文件：" + PathOf(image));
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({5, 1, 0})[0], 5);
    EXPECT_FALSE(rig.View(ChipArea::Program).IsWritable());
    EXPECT_TRUE(dlg.isToolbarButtonEnabled(Cmd::OptionConfig));
    EXPECT_EQ(dlg.edit(MainId::RomChecksum)->text(), "0x7F80"); // 0 + 1 + ... + 255
}

TEST(OpenImage, TheDataFileOfferOpensTheDataFileDialog)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC1");
    rig.files.answer(PathOf(WriteImage(rig, "app.bin", 256)));
    rig.files.answer(std::nullopt); // the data file dialog, cancelled
    rig.boxes.answer(IDOK);
    rig.boxes.answer(IDCANCEL);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    ASSERT_EQ(rig.files.calls().size(), 2u);
    EXPECT_EQ(rig.files.calls()[1].filter, "bin文件(*.bin)|*.bin|文本文件(*.txt)|*.txt||");
    EXPECT_EQ(ScriptedChip::editOptionRuns, 0);
}

TEST(OpenImage, FamiliesTenAndTwelveAreNotOfferedTheOptions)
{
    for (const char* model : {"SNX", "HTK7"}) {
        SCOPED_TRACE(model);
        MainDialogRig rig;
        rig.StartUp();
        rig.Choose(model);
        rig.files.answer(PathOf(WriteImage(rig, "app.bin", 128)));
        rig.dialog->dispatchCommand(Cmd::OpenFile);
        EXPECT_TRUE(rig.boxes.calls().empty());
        EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    }
}

// Everything a refused file could disturb: the areas, what the pages show and where their
// carets stand, the checksum group, the load state.
struct Shown {
    std::vector<std::vector<std::uint8_t>> areas;
    std::vector<std::vector<std::uint8_t>> pages;
    std::vector<std::uint64_t> carets;
    std::vector<bool> writable;
    QStringList checksums;
    bool imageLoaded;
    std::string openedFile;
    int editMode;

    static Shown Of(const MainDialogRig& rig)
    {
        Shown shown;
        BaseChip& chip = rig.Chip();
        for (const auto area : {chip.GetRomBuffer(), chip.GetOptionBuffer(), chip.GetEepromBuffer(),
                                chip.GetSwappedRomBuffer(), chip.GetSwappedOptionBuffer()})
            shown.areas.emplace_back(area.begin(), area.end());
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
            const HEXVIEW::IHexView& view = rig.View(area);
            const auto bytes = view.GetDataSpan({0, view.GetDataSize(), 0});
            shown.pages.emplace_back(bytes.begin(), bytes.end());
            shown.carets.push_back(view.GetCaretOffset());
            shown.writable.push_back(view.IsWritable());
        }
        for (const int id : {MainId::RomChecksum, MainId::OptionChecksum, MainId::DataChecksum, MainId::TotalChecksum,
                             MainId::CrcEdit})
            shown.checksums << rig.dialog->edit(id)->text();
        shown.imageLoaded = rig.dialog->State().ImageLoaded;
        shown.openedFile = rig.dialog->State().OpenedFilePath;
        shown.editMode = rig.dialog->EditMode();
        return shown;
    }
    bool operator==(const Shown&) const = default;
};

TEST(OpenImage, ARefusedFileLeavesTheLoadedImageAsItWas)
{
    struct Case {
        int result;
        const char* box;
        const char* log;
    };
    const Case cases[] = {
        {-1, "文件长度与芯片型号不符！", nullptr},
        {-3, "请先转码！", nullptr},
        {-4, "解析LST文件错误！", nullptr},
        {0, nullptr, "打开文件错误！"},
        {5, nullptr, "打开文件错误！"},
    };
    // A byte-wide model, and a word-wide one whose pages show byte-swapped copies.
    for (const char* model : {"ABC1", "WIDE14"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(model) + " " + std::to_string(c.result));
            MainDialogRig rig;
            rig.bus.Add(SimKind::V20);
            rig.StartUp();
            rig.Choose(model);
            rig.files.answer(PathOf(WriteImage(rig, "app.bin", 256)));
            rig.boxes.answer(IDCANCEL);
            rig.boxes.answer(IDCANCEL);
            rig.dialog->dispatchCommand(Cmd::OpenFile);
            ASSERT_TRUE(rig.dialog->State().ImageLoaded);
            rig.boxes.answer(IDOK);
            rig.dialog->dispatchCommand(Cmd::AllowEdit);
            rig.View(ChipArea::Program).SetCaretOffset(7, true, false);
            const Shown before = Shown::Of(rig);
            ASSERT_EQ(before.editMode, 1);
            rig.boxes.clear();

            ScriptedChip::nextLoadResult = c.result;
            rig.files.answer(PathOf(rig.folder.write("bad.bin", std::string(256, '\x5A'))));
            rig.dialog->dispatchCommand(Cmd::OpenFile);

            if (c.box) {
                ASSERT_EQ(rig.boxes.calls().size(), 1u);
                EXPECT_EQ(rig.boxes.calls()[0].text, QString::fromUtf8(c.box));
                EXPECT_EQ(rig.boxes.calls()[0].caption, "错误！");
            } else {
                EXPECT_TRUE(rig.boxes.calls().empty());
                EXPECT_EQ(rig.Log().last(), QStringLiteral("09:26:53 ") + QString::fromUtf8(c.log));
            }
            EXPECT_TRUE(Shown::Of(rig) == before);
        }
    }
}

TEST(OpenImage, TheDialogsStartInTheImagesFolderAndProposeItsName)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC1");
    rig.files.answer(std::nullopt);
    rig.dialog->dispatchCommand(Cmd::SaveEepromFile);
    rig.files.answer(PathOf(WriteImage(rig, "fw/app.bin", 256)));
    rig.boxes.answer(IDCANCEL);
    rig.boxes.answer(IDCANCEL);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.files.answer(std::nullopt);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.files.answer(std::nullopt);
    rig.dialog->dispatchCommand(Cmd::SaveEepromFile);
    rig.files.answer(std::nullopt);
    rig.dialog->dispatchCommand(Cmd::SaveProject);

    const auto& calls = rig.files.calls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].proposedName, "ABC1.txt"); // nothing opened yet: the model
    EXPECT_EQ(calls[2].startFolder, PathOf(rig.folder.path() / "fw"));
    EXPECT_EQ(calls[3].proposedName, "app.txt");
    EXPECT_EQ(calls[4].proposedName, "app.ibj");
}

TEST(OpenImage, ResultMinusTwoCountsAsLoaded)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC");
    ScriptedChip::nextLoadResult = -2;
    rig.files.answer(PathOf(WriteImage(rig, "app.bin", 128)));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
}

TEST(OpenImage, CancelChangesNothing)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC");
    rig.files.answer(PathOf(WriteImage(rig, "app.bin", 128)));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.files.answer(std::nullopt);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_TRUE(rig.View(ChipArea::Program).HasData());
    EXPECT_EQ(rig.dialog->State().OpenedFilePath, "app.bin");
}

TEST(OptionConfig, NeedsAnImage)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("ABC");
    rig.dialog->dispatchCommand(Cmd::OptionConfig);
    ASSERT_EQ(rig.boxes.calls().size(), 1u);
    EXPECT_EQ(rig.boxes.calls()[0].text, "请打开文件后配置！");
    EXPECT_EQ(rig.boxes.calls()[0].caption, "提示！");
    EXPECT_EQ(ScriptedChip::editOptionRuns, 0);

    rig.files.answer(PathOf(WriteImage(rig, "app.bin", 128)));
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.dialog->dispatchCommand(Cmd::OptionConfig);
    EXPECT_EQ(ScriptedChip::editOptionRuns, 1);
}

TEST(OpenImage, AModelDroppedDuringTheLoadOrTheOptionsLeavesThePagesEmpty)
{
    // The programmer changes while a modal step of the chip runs: the blanking of the load, the
    // option dialog offered after it, or the option dialog of the option command.
    enum class Step { Load, OfferedOptions, OptionCommand };
    for (const Step step : {Step::Load, Step::OfferedOptions, Step::OptionCommand}) {
        SCOPED_TRACE(static_cast<int>(step));
        MainDialogRig rig;
        rig.bus.Add(SimKind::V20);
        rig.StartUp();
        rig.Choose("ABC1");
        const auto swap = [&rig] { rig.SwapInGangProgrammer(); };
        if (step == Step::Load)
            ScriptedChip::whileBlanking = swap;
        else
            ScriptedChip::whileEditingOptions = swap;
        rig.files.answer(PathOf(WriteImage(rig, "app.bin", 256)));
        rig.boxes.answer(IDCANCEL); // no data file
        rig.boxes.answer(step == Step::OfferedOptions ? IDOK : IDCANCEL);
        rig.dialog->dispatchCommand(Cmd::OpenFile);
        if (step == Step::OptionCommand) {
            ASSERT_TRUE(rig.View(ChipArea::Program).HasData());
            rig.dialog->dispatchCommand(Cmd::OptionConfig);
        }
        EXPECT_EQ(rig.dialog->CurrentChip(), nullptr);
        for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
            EXPECT_FALSE(rig.View(area).HasData());
    }
}

} // namespace
} // namespace tarvix::test
