#include "MainDialogRig.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <span>

namespace tarvix::test {
namespace {

using sim::SimKind;

// Selects `model` with a programmer connected and loads a program of bytes 0, 1, 2, ...
void LoadCountingImage(MainDialogRig& rig, const char* model, std::size_t size)
{
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose(model);
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i);
    rig.files.answer(QString::fromStdString(rig.folder.write("image.bin", bytes).string()));
    for (int i = 0; i < 2; ++i)
        rig.boxes.answer(IDCANCEL); // no data file, no options
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    rig.boxes.clear();
}

void AllowEdit(MainDialogRig& rig)
{
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
}

TEST(EditMode, NeedsAModelAndProgramData)
{
    MainDialogRig rig;
    rig.StartUp();
    AllowEdit(rig);
    rig.Choose("ABC1"); // no programmer: the views stay empty
    AllowEdit(rig);
    EXPECT_EQ(rig.BoxTexts(), (std::vector<std::string>{"未选择MCU型号！", "编辑功能打开失败，程序区无数据！"}));
    for (const MessageBoxCall& call : rig.boxes.calls())
        EXPECT_EQ(call.caption, "提示！");
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_FALSE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));
}

TEST(EditMode, SwitchesEveryViewWithData)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "ABC1", 256);
    AllowEdit(rig);
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"已开启烧录文件编辑功能！"});
    EXPECT_EQ(rig.dialog->EditMode(), 1);
    EXPECT_TRUE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_TRUE(rig.View(area).IsWritable());

    rig.boxes.clear();
    AllowEdit(rig);
    EXPECT_TRUE(rig.boxes.calls().empty());
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    EXPECT_FALSE(rig.dialog->isMenuItemChecked(Cmd::AllowEdit));
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_FALSE(rig.View(area).IsWritable());
}

TEST(EditMode, OpeningAnImageLeavesEveryPageReadOnly)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "WIDE14", 128);
    AllowEdit(rig);
    rig.files.answer(QString::fromStdString(rig.folder.write("next.bin", std::string(128, '\x11')).string()));
    rig.boxes.answer(IDCANCEL);
    rig.boxes.answer(IDCANCEL);
    rig.dialog->dispatchCommand(Cmd::OpenFile);
    EXPECT_EQ(rig.dialog->EditMode(), 0);
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        EXPECT_FALSE(rig.View(area).IsWritable());
}

TEST(EditMode, TypedDigitsOfAWideChipReachTheChipSwappedBack)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "WIDE14", 128);
    BaseChip& chip = rig.Chip();
    // The page shows each word high byte first.
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0, 2, 0})[0], 1);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0, 2, 0})[1], 0);
    const QString before = rig.dialog->edit(MainId::RomChecksum)->text();

    TypeByte(rig, ChipArea::Program, 2, 0x3F); // not in edit mode: the chip keeps its byte
    EXPECT_EQ(chip.GetRomBuffer()[3], 3);
    rig.View(ChipArea::Program).GetDataSpan({2, 1, 0})[0] = 3;

    AllowEdit(rig);
    TypeByte(rig, ChipArea::Program, 5, 0x2A); // low byte of word 2
    TypeByte(rig, ChipArea::Program, 4, 0x15); // its high byte
    EXPECT_EQ(chip.GetRomBuffer()[4], 0x2A);
    EXPECT_EQ(chip.GetRomBuffer()[5], 0x15);
    EXPECT_NE(rig.dialog->edit(MainId::RomChecksum)->text(), before);

    TypeByte(rig, ChipArea::Option, 1, 0x77);
    EXPECT_EQ(chip.GetOptionBuffer()[0], 0x77);
}

TEST(EditMode, AnyChangeOfAPageReachesTheChip)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "WIDE14", 128);
    AllowEdit(rig);
    const std::uint8_t bytes[] = {0xAB, 0xCD};
    HEXVIEW::HEXMODIFYREQ req;
    req.data = bytes;
    req.regions = {{10, 2, 0}};
    ASSERT_TRUE(rig.View(ChipArea::Program).ModifyBytes(req));
    EXPECT_EQ(rig.Chip().GetRomBuffer()[10], 0xCD);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[11], 0xAB);
}

TEST(EditMode, FillsUndoAndRedoReachTheChip)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "WIDE14", 128);
    AllowEdit(rig);
    HEXVIEW::IHexView& view = rig.View(ChipArea::Program);
    view.SetSelection({{8, 4, 0}}, false, false);
    view.RunCommand(HEXVIEW::HexCommand::CMD_MODIFY_FILLZEROS);
    const auto rom = rig.Chip().GetRomBuffer();
    EXPECT_EQ(rom[8], 0);
    EXPECT_EQ(rom[11], 0);
    view.RunCommand(HEXVIEW::HexCommand::CMD_MODIFY_UNDO);
    EXPECT_EQ(rom[8], 8);
    EXPECT_EQ(rom[11], 11);
    view.RunCommand(HEXVIEW::HexCommand::CMD_MODIFY_REDO);
    EXPECT_EQ(rom[9], 0);
}

TEST(EditMode, EightBitPagesEditTheChipDirectlyAndRefreshTheChecksums)
{
    MainDialogRig rig;
    LoadCountingImage(rig, "ABC1", 256);
    AllowEdit(rig);
    EXPECT_EQ(rig.dialog->edit(MainId::DataChecksum)->text(), "0x3FC0");
    TypeByte(rig, ChipArea::Program, 0, 0x10);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0], 0x10);
    EXPECT_EQ(rig.dialog->edit(MainId::RomChecksum)->text(), "0x7F90");
    TypeByte(rig, ChipArea::Data, 0, 0x00);
    EXPECT_EQ(rig.Chip().GetEepromBuffer()[0], 0x00);
    EXPECT_EQ(rig.dialog->edit(MainId::DataChecksum)->text(), "0x3EC1");
}

TEST(EditMode, AMergedImageIsTakenOnlyWhenItFitsTheChip)
{
    MainDialogRig rig;
    rig.bus.Add(SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC");
    std::vector<std::uint8_t> merged(127, 0x5A);
    std::span<const std::uint8_t> image = merged;
    rig.dialog->sendMessage(WM_MULTIHEX_MERGED, 0, toLParam(&image));
    EXPECT_FALSE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[0], 0xFF);

    merged.assign(128, 0x5A);
    image = merged;
    rig.dialog->sendMessage(WM_MULTIHEX_MERGED, 0, toLParam(&image));
    EXPECT_TRUE(rig.dialog->State().ImageLoaded);
    EXPECT_EQ(rig.Chip().GetRomBuffer()[127], 0x5A);
    EXPECT_EQ(rig.View(ChipArea::Program).GetDataSpan({0, 1, 0})[0], 0x5A);
}

} // namespace
} // namespace tarvix::test
