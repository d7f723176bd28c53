// The offline settings dialog driven by id: package list and its restore, step boxes from the
// chip and the rolling code, the erase pair, layout by identity and gang mode, the checks of
// OK in their order, and what the handlers and OK store.
#include "app/CWriterConfigDlg.h"

#include "DialogTestSupport.h"
#include "support/CutCaptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

constexpr int Beeper = 1414, CheckId = 1401, Erase = 1402, BlankCheck = 1403, Program = 1404, Verify = 1405,
              RollingCode = 1406, Lock = 1407, PageErase = 1423, AreaButton = 1467;
constexpr int PackageCombo = 1399, Description = 1400, ImageCombo = 1424, ModeCombo = 1425, ChannelCombo = 1426,
              VoltageCombo = 1427, SpeedCombo = 1428;
constexpr int Site1 = 1429, Site2 = 1430, Site3 = 1182, Site4 = 1422, StationGroup = 1438;
constexpr int VoltageLabel = 1435, SpeedLabel = 1436, ImageGroup = 1432, ConditionGroup = 1437, ChannelLabel = 1434;

class WriterConfigDlgTest : public ::testing::Test {
protected:
    TypesFixture fixture;
    FakeChipHost host;
    std::uint16_t programmerFlags = 0;
    RollingCodeConfig rolling;
    WriterSettings writer;
    OfflineJobChoice job;
    OfflineDialogMemory memory;
    ModalHooks hooks;
    MessageBoxResponder boxes;
    std::shared_ptr<BaseChip> chip;

    WriterConfigDlgTest() { writer.writerFlags = NewChipWriterFlags; }

    // Opens the dialog for `row` with the programmer `identity`; gang lists look up `mcuName`.
    int run(int row, std::string identity, int gangMode, const std::function<void(DialogBase&)>& script,
            std::uint16_t stepMask = 0xFE, std::uint16_t steps = STEP_PROGRAM | STEP_VERIFY)
    {
        if (!chip)
            chip = makeChip(*fixture.types.rowAt(row), host, stepMask, steps);
        const std::string mcuName = fixture.types.rowAt(row)->text(TypeColumn::Model);
        CWriterConfigDlg dlg({{fixture.types, row, mcuName, std::move(identity)}, gangMode, chip, programmerFlags,
                              rolling, writer, job, memory});
        hooks.on(CWriterConfigDlg::TemplateId, script);
        const int result = dlg.doModal();
        EXPECT_TRUE(hooks.unexpected().empty());
        return result;
    }

    std::vector<QString> boxTexts() const
    {
        std::vector<QString> texts;
        for (const auto& call : boxes.calls()) {
            texts.push_back(call.text);
            EXPECT_EQ(call.caption, "提示");
        }
        return texts;
    }
};

TEST_F(WriterConfigDlgTest, OneToOneProgrammerAsksForThePackageOnlyAndStoresFlagsAndSteps)
{
    programmerFlags = FLAG_BEEPER;
    const int result = run(RowThreePackages, "TARVIX-PRO", 0, [&](DialogBase& d) {
        ComboBox* packages = d.combo(PackageCombo);
        ASSERT_EQ(packages->getCount(), 3);
        EXPECT_EQ(packages->getCurSel(), -1); // no package was ever chosen
        EXPECT_EQ(job.selectedPackageIndex, -1);
        EXPECT_EQ(job.packageNames, (std::vector<std::string>{"SOP8", "msop10", "DIP8"}));
        EXPECT_EQ(d.combo(VoltageCombo)->getCount(), 2);
        for (int id : {ModeCombo, ChannelCombo, SpeedCombo, Site1, PageErase, ImageCombo})
            EXPECT_TRUE(d.isItemShown(id)) << id; // the template's layout
        EXPECT_FALSE(d.isItemShown(AreaButton));
        EXPECT_EQ(d.isDlgButtonChecked(Beeper), 1);

        d.button(1)->click();
        EXPECT_EQ(boxTexts(), (std::vector<QString>{"请选择芯片封装！"}));
        EXPECT_FALSE(d.isEnded());

        packages->userSelect(1);
        EXPECT_EQ(job.selectedPackageIndex, 1);
        EXPECT_EQ(d.itemText(Description), QString::fromUtf8("VDD=1 VSS=10\r\n") + QString::fromUtf8(MsopNote));
        EXPECT_TRUE(writer.packageName.empty()); // stored only by OK
        d.button(BlankCheck)->click();
        d.button(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes.calls().size(), 1u); // no gang check on this programmer
    EXPECT_EQ(writer.packageName, "msop10");
    EXPECT_EQ(writer.pinList, "1,10,5,6");
    const std::uint16_t steps = STEP_ERASE | STEP_BLANK_CHECK | STEP_PROGRAM | STEP_VERIFY;
    EXPECT_EQ(chip->GetSteps(), steps);
    EXPECT_EQ(writer.writerFlags, NewChipWriterFlags | FLAG_BEEPER | steps);
}

TEST_F(WriterConfigDlgTest, RestoresThePackageByNamePrefixOrTakesTheOnlyOne)
{
    const struct {
        int row;
        const char* stored;
        int selection;
    } cases[] = {
        {RowThreePackages, "DIP", 2},
        {RowThreePackages, "MSOP10", 1}, // letters compared without case
        {RowThreePackages, "QFN", -1},
        {RowOnePackage, "QFN", 0},
        {RowOnePackage, "", 0},
    };
    for (const auto& c : cases) {
        chip.reset();
        writer.packageName = c.stored;
        run(c.row, "TARVIX-PRO", 0, [&](DialogBase& d) {
            EXPECT_EQ(d.combo(PackageCombo)->getCurSel(), c.selection) << c.stored;
            EXPECT_EQ(job.selectedPackageIndex, c.selection);
            if (c.row == RowOnePackage) {
                EXPECT_EQ(d.itemText(Description), "VDD=1 GND=2\r\n");
            }
            d.button(2)->click();
        });
    }
}

TEST_F(WriterConfigDlgTest, StepBoxesFollowTheChipAndTheRollingCode)
{
    rolling.addressCount = 1;
    const std::uint16_t mask = STEP_CHECK_ID | STEP_ERASE | STEP_PROGRAM | STEP_ROLLING_CODE | STEP_LOCK;
    const int result = run(
        RowOnePackage, "TARVIX-PRO", 0,
        [](DialogBase& d) {
            for (int id : {CheckId, RollingCode, Lock, BlankCheck, Verify})
                EXPECT_FALSE(d.isItemEnabled(id)) << id;
            for (int id : {Erase, Program})
                EXPECT_TRUE(d.isItemEnabled(id)) << id;
            EXPECT_EQ(d.isDlgButtonChecked(CheckId), 1);
            EXPECT_EQ(d.isDlgButtonChecked(RollingCode), 1);
            EXPECT_EQ(d.isDlgButtonChecked(Verify), 1); // disabled boxes still show and count
            d.button(1)->click();
        },
        mask, 0x0100 | STEP_CHECK_ID | STEP_VERIFY | STEP_LOCK);
    EXPECT_EQ(result, IDOK);
    const std::uint16_t steps = 0x0100 | STEP_CHECK_ID | STEP_ERASE | STEP_VERIFY | STEP_ROLLING_CODE | STEP_LOCK;
    EXPECT_EQ(chip->GetSteps(), steps);
    EXPECT_EQ(writer.writerFlags, NewChipWriterFlags | steps);

    // With the rolling code off its step goes, whatever the chip held.
    rolling.addressCount = 0;
    run(RowOnePackage, "TARVIX-PRO", 0, [](DialogBase& d) {
        EXPECT_EQ(d.isDlgButtonChecked(RollingCode), 0);
        d.button(1)->click();
    });
    EXPECT_EQ(chip->GetSteps() & STEP_ROLLING_CODE, 0);
    EXPECT_EQ(writer.writerFlags & STEP_ROLLING_CODE, 0);
}

TEST_F(WriterConfigDlgTest, EraseAndPageEraseExcludeEachOtherAndCancelKeepsTheirEffects)
{
    programmerFlags = STEP_ERASE;
    const int result = run(RowOnePackage, "TARVIX-PRO", 0, [&](DialogBase& d) {
        // Neither kind of erase was set: erase is chosen at once.
        EXPECT_EQ(d.isDlgButtonChecked(Erase), 1);
        EXPECT_EQ(d.isDlgButtonChecked(PageErase), 0);
        EXPECT_EQ(writer.writerFlags, NewChipWriterFlags | STEP_ERASE);

        d.button(PageErase)->click();
        EXPECT_EQ(d.isDlgButtonChecked(Erase), 0);
        EXPECT_EQ(programmerFlags, FLAG_PAGE_ERASE);
        d.button(PageErase)->click();
        EXPECT_EQ(d.isDlgButtonChecked(Erase), 1);
        EXPECT_EQ(programmerFlags, STEP_ERASE);
        d.button(Erase)->click();
        EXPECT_EQ(d.isDlgButtonChecked(PageErase), 1);
        EXPECT_EQ(programmerFlags, FLAG_PAGE_ERASE);
        d.button(2)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(writer.writerFlags, NewChipWriterFlags | STEP_ERASE);

    writer.writerFlags = NewChipWriterFlags | FLAG_PAGE_ERASE;
    run(RowOnePackage, "TARVIX-PRO", 0, [](DialogBase& d) {
        EXPECT_EQ(d.isDlgButtonChecked(Erase), 0);
        EXPECT_EQ(d.isDlgButtonChecked(PageErase), 1);
        d.button(1)->click();
    });
    EXPECT_EQ(writer.writerFlags & (STEP_ERASE | FLAG_PAGE_ERASE), FLAG_PAGE_ERASE);
}

TEST_F(WriterConfigDlgTest, LayoutFollowsIdentityAndGangMode)
{
    const struct {
        const char* identity;
        int gangMode;
        std::vector<int> shown;
        std::vector<int> hidden;
    } cases[] = {
        {"MCUPROGRAMER_3.0", 0, {VoltageCombo, VoltageLabel, ImageCombo, ImageGroup},
         {ModeCombo, ChannelCombo, SpeedCombo, SpeedLabel, ConditionGroup, PageErase, Site1, StationGroup}},
        {"MCUPROGRAMER_2.1", 0, {Beeper, PackageCombo},
         {ImageCombo, VoltageCombo, ModeCombo, PageErase, Site4, StationGroup}},
        {"TARVIX VIVA-4 01", 1, {ModeCombo, ChannelCombo, ChannelLabel, SpeedCombo, PageErase, ImageCombo},
         {Site1, Site2, Site3, Site4, StationGroup}},
        {"TARVIX VIVA-4 01", 2, {ModeCombo, SpeedCombo, Site1, Site4, StationGroup}, {ChannelCombo, ChannelLabel}},
    };
    for (const auto& c : cases) {
        chip.reset();
        run(RowGang, c.identity, c.gangMode, [&](DialogBase& d) {
            for (int id : c.shown)
                EXPECT_TRUE(d.isItemShown(id)) << c.identity << " " << c.gangMode << " " << id;
            for (int id : c.hidden)
                EXPECT_FALSE(d.isItemShown(id)) << c.identity << " " << c.gangMode << " " << id;
            d.button(2)->click();
        });
    }
}

TEST_F(WriterConfigDlgTest, GangModeTwoClosesUpTheVoltageAndSpeedRows)
{
    QRect templateVoltage, templateSpeed;
    run(RowGang, "TARVIX-PRO", 0, [&](DialogBase& d) {
        templateVoltage = d.itemRectPx(VoltageCombo);
        templateSpeed = d.itemRectPx(SpeedCombo);
        d.button(2)->click();
    });
    run(RowGang, "TARVIX VIVA-4 01", 2, [&](DialogBase& d) {
        const QRect shift = d.duToPx({70, 15, 30, 0});
        const QRect voltage = d.itemRectPx(VoltageCombo);
        EXPECT_EQ(voltage.top(), templateVoltage.top() - shift.y());
        EXPECT_EQ(voltage.width(), templateVoltage.width() + shift.width());
        const QRect speed = d.itemRectPx(SpeedCombo);
        EXPECT_EQ(speed.left(), templateSpeed.left() - shift.x());
        EXPECT_EQ(speed.width(), templateSpeed.width() + shift.width());
        // The speed row now starts where the voltage row does.
        EXPECT_LT(std::abs(d.itemRectPx(SpeedLabel).left() - d.itemRectPx(VoltageLabel).left()), shift.x() / 4);
        d.button(2)->click();
    });
}

TEST_F(WriterConfigDlgTest, GangProgrammerChecksStationsModeVoltageAndSpeedInOrder)
{
    const int result = run(RowGang, "TARVIX VIVA-4 01", 2, [&](DialogBase& d) {
        // Gang lists come by name and hold the ISP packages only.
        ASSERT_EQ(d.combo(PackageCombo)->getCount(), 2);
        EXPECT_EQ(d.combo(PackageCombo)->getLBText(0), "ISP-5P");
        EXPECT_EQ(d.combo(ModeCombo)->getCount(), 3);
        EXPECT_EQ(d.combo(ModeCombo)->getCurSel(), -1);
        EXPECT_EQ(d.combo(SpeedCombo)->getCurSel(), -1);
        EXPECT_EQ(d.combo(VoltageCombo)->getCount(), 1); // family 51 type 22 has no 3.3 V
        EXPECT_EQ(d.combo(VoltageCombo)->getCurSel(), 0);

        d.combo(PackageCombo)->userSelect(0);
        d.button(1)->click();
        d.button(Site1)->click();
        d.button(Site3)->click();
        d.button(1)->click();
        d.combo(ModeCombo)->userSelect(2);
        d.dispatchCommand(ModeCombo, CBN_KILLFOCUS);
        d.button(1)->click();
        d.combo(SpeedCombo)->userSelect(1);
        d.combo(ImageCombo)->userSelect(12);
        d.button(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxTexts(), (std::vector<QString>{"请选择烧录工位！", "请选择烧录方式！", "请选择烧录速度！"}));
    EXPECT_EQ(writer.packageName, "ISP-5P");
    EXPECT_EQ(writer.stations, 0x08 | 0x02);
    EXPECT_EQ(writer.modeCode, WriterModeMachine);
    EXPECT_EQ(writer.speed, 1);
    EXPECT_EQ(job.imageNumber, 12);
    EXPECT_EQ(memory.selectedModeIndex, 2);
    EXPECT_EQ(memory.selectedSpeedIndex, 1);

    // The next opening restores the kept choices.
    run(RowGang, "TARVIX VIVA-4 01", 2, [](DialogBase& d) {
        EXPECT_EQ(d.combo(ModeCombo)->getCurSel(), 2);
        EXPECT_EQ(d.combo(SpeedCombo)->getCurSel(), 1);
        EXPECT_EQ(d.combo(ImageCombo)->getCurSel(), 12);
        EXPECT_EQ(d.combo(PackageCombo)->getCurSel(), 0);
        EXPECT_EQ(d.isDlgButtonChecked(Site3), 1);
        d.button(2)->click();
    });
}

TEST_F(WriterConfigDlgTest, GangModeOneUsesEveryStationAndNeedsChannelsOnlyForAutomaticMode)
{
    memory.selectedVoltageIndex = 1; // "3.3v", which this type does not offer
    writer.stations = 0;
    const int result = run(RowGang, "TARVIX VIVA-4 01", 1, [&](DialogBase& d) {
        EXPECT_EQ(d.combo(VoltageCombo)->getCurSel(), -1);
        d.combo(PackageCombo)->userSelect(1);
        d.combo(ModeCombo)->userSelect(0);
        EXPECT_EQ(writer.modeCode, WriterModeAutomatic);
        EXPECT_TRUE(d.isItemEnabled(ChannelCombo));
        d.button(1)->click();
        d.combo(ModeCombo)->userSelect(1);
        EXPECT_FALSE(d.isItemEnabled(ChannelCombo));
        d.button(1)->click();
        d.combo(VoltageCombo)->userSelect(0);
        d.combo(SpeedCombo)->userSelect(0);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxTexts(), (std::vector<QString>{"请选择自动烧录的通道个数！", "请选择烧录电压！"}));
    EXPECT_EQ(writer.stations, 0x0F);
    EXPECT_EQ(writer.modeCode, WriterModeManual);
    EXPECT_EQ(writer.voltage, 0);
    EXPECT_EQ(memory.selectedVoltageIndex, 0);
}

TEST_F(WriterConfigDlgTest, AreaButtonOnlyForItsTypeAndOpensTheAreaDialogWithTheStepBoxes)
{
    writer.areaBytes = {1, 4, 5, 1};
    run(RowThreePackages, "MCUPROGRAMER_3.0", 0, [](DialogBase& d) {
        EXPECT_FALSE(d.isItemShown(AreaButton));
        d.button(2)->click();
    });
    EXPECT_EQ(writer.areaBytes, (std::array<std::uint8_t, 4>{0, 0, 0, 0})); // cleared for other types

    chip.reset();
    writer.areaBytes = {1, 4, 5, 1};
    memory.areaDialogFirstOpen = false;
    run(RowOnePackage, "MCUPROGRAMER_3.0", 0, [&](DialogBase& d) {
        EXPECT_TRUE(d.isItemShown(AreaButton));
        EXPECT_TRUE(d.isItemEnabled(AreaButton));
        d.button(Program)->click(); // off: the area dialog shows the boxes as they are now
        hooks.on(261, [](DialogBase& areas) {
            EXPECT_EQ(areas.isDlgButtonChecked(1402), 1);
            EXPECT_EQ(areas.isDlgButtonChecked(1404), 0);
            EXPECT_EQ(areas.isDlgButtonChecked(1405), 1);
            areas.button(1449)->click(); // erase: the data area as well
            areas.button(1)->click();
        });
        d.button(AreaButton)->click();
        EXPECT_EQ(memory.areaStepBits, STEP_ERASE | STEP_VERIFY);
        d.button(2)->click();
    });
    EXPECT_EQ(writer.areaBytes, (std::array<std::uint8_t, 4>{5, 4, 5, 1}));
}

TEST_F(WriterConfigDlgTest, ImageNumberIsStoredWhenChosenEvenIfCancelled)
{
    run(RowOnePackage, "MCUPROGRAMER_3.0", 0, [](DialogBase& d) {
        EXPECT_EQ(d.combo(ImageCombo)->getCurSel(), 0);
        d.combo(ImageCombo)->userSelect(15);
        d.button(2)->click();
    });
    EXPECT_EQ(job.imageNumber, 15);
}

TEST_F(WriterConfigDlgTest, AModelChangeWhileOpenLeavesTheDialogItsChip)
{
    const int result = run(RowOnePackage, "TARVIX-PRO", 0, [&](DialogBase& d) {
        const std::weak_ptr<BaseChip> held = chip;
        chip.reset(); // the main dialog built another chip meanwhile
        EXPECT_FALSE(held.expired());
        d.button(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(writer.writerFlags, NewChipWriterFlags | STEP_ERASE | STEP_PROGRAM | STEP_VERIFY);
}

TEST_F(WriterConfigDlgTest, ATypeWithoutPackagesCannotBeConfirmed)
{
    EXPECT_EQ(run(RowNoPackages, "TARVIX-PRO", 0,
                  [&](DialogBase& d) {
                      EXPECT_EQ(d.combo(PackageCombo)->getCount(), 0);
                      d.button(1)->click();
                      EXPECT_FALSE(d.isEnded());
                      d.button(2)->click();
                  }),
              IDCANCEL);
    EXPECT_EQ(boxTexts(), (std::vector<QString>{"请选择芯片封装！"}));
    EXPECT_TRUE(job.packageNames.empty());
}

// Every caption shows whole in each layout: one-to-one programmers and both gang modes.
TEST_F(WriterConfigDlgTest, EveryCaptionShowsWholeInEachLayout)
{
    const std::pair<const char*, int> layouts[] = {
        {"MCUPROGRAMER_3.0", 0}, {"MCUPROGRAMER_2.1", 0}, {"TARVIX VIVA-4 01", 1}, {"TARVIX VIVA-4 01", 2}};
    for (const auto& [identity, gangMode] : layouts) {
        chip.reset();
        run(RowGang, identity, gangMode, [&](DialogBase& d) {
            const QStringList cut = CutCaptions(d);
            EXPECT_TRUE(cut.isEmpty()) << identity << " " << gangMode << "\n"
                                       << cut.join(QLatin1Char('\n')).toStdString();
            d.button(2)->click();
        });
    }
}

} // namespace
} // namespace tarvix::test
