// The operation-area dialog driven by id: the first opening checks every area, later ones show
// the area bytes, the step boxes mirror the offline steps, and OK (only OK) stores the bytes.
#include "app/OfflineConfigDlg.h"

#include "platform/ui/ModalHooks.h"
#include "support/CutCaptions.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace tarvix {
namespace {

// Per row (erase, blank check, program, verify): step box, "程序区", "EEPROM", "全部".
constexpr int StepBoxes[4] = {1402, 1403, 1404, 1405};
constexpr int ProgramBoxes[4] = {1445, 1446, 1447, 1448};
constexpr int DataBoxes[4] = {1449, 1450, 1451, 1452};
constexpr int WholeRadios[4] = {1463, 1464, 1465, 1466};
constexpr int Unused[] = {1089, 1091, 1093, 1095, 1453, 1454, 1455, 1456, 1208, 1457, 1458, 1211};

class OfflineConfigDlgTest : public ::testing::Test {
protected:
    WriterSettings writer;
    OfflineDialogMemory memory;
    ModalHooks hooks;

    int run(const std::function<void(DialogBase&)>& script)
    {
        OfflineConfigDlg dlg(writer, memory);
        hooks.on(OfflineConfigDlg::TemplateId, script);
        const int result = dlg.doModal();
        EXPECT_TRUE(hooks.unexpected().empty());
        return result;
    }
};

TEST_F(OfflineConfigDlgTest, FirstOpeningChecksEveryAreaWhateverTheBytesHold)
{
    writer.areaBytes = {0, 1, 4, 0};
    memory.areaStepBits = STEP_ERASE | STEP_PROGRAM | STEP_CHECK_ID;
    const int result = run([](DialogBase& d) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_EQ(d.isDlgButtonChecked(ProgramBoxes[r]), 1);
            EXPECT_EQ(d.isDlgButtonChecked(DataBoxes[r]), 1);
            EXPECT_EQ(d.isDlgButtonChecked(WholeRadios[r]), 1);
            EXPECT_EQ(d.isDlgButtonChecked(StepBoxes[r]), r == 0 || r == 2 ? 1 : 0) << r;
        }
        for (int id : Unused)
            EXPECT_FALSE(d.isItemEnabled(id)) << id;
        d.button(1)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(memory.areaDialogFirstOpen);
    EXPECT_EQ(writer.areaBytes, (std::array<std::uint8_t, 4>{5, 5, 5, 5}));
}

TEST_F(OfflineConfigDlgTest, LaterOpeningsShowTheBytesAndOnlyOkStoresThem)
{
    memory.areaDialogFirstOpen = false;
    writer.areaBytes = {0x01, 0x04, 0x05, 0x00};
    EXPECT_EQ(run([](DialogBase& d) {
                  EXPECT_EQ(d.isDlgButtonChecked(ProgramBoxes[0]), 1);
                  EXPECT_EQ(d.isDlgButtonChecked(DataBoxes[0]), 0);
                  EXPECT_EQ(d.isDlgButtonChecked(ProgramBoxes[1]), 0);
                  EXPECT_EQ(d.isDlgButtonChecked(DataBoxes[1]), 1);
                  EXPECT_EQ(d.isDlgButtonChecked(DataBoxes[3]), 0);
                  d.button(ProgramBoxes[2])->click();
                  d.button(DataBoxes[2])->click();
                  d.button(StepBoxes[1])->click(); // shown only, never stored
                  d.button(2)->click();
              }),
              IDCANCEL);
    EXPECT_EQ(writer.areaBytes, (std::array<std::uint8_t, 4>{0x01, 0x04, 0x05, 0x00}));

    EXPECT_EQ(run([](DialogBase& d) {
                  d.button(ProgramBoxes[2])->click();
                  d.button(DataBoxes[2])->click();
                  d.button(DataBoxes[3])->click();
                  d.button(1)->click();
              }),
              IDOK);
    EXPECT_EQ(writer.areaBytes, (std::array<std::uint8_t, 4>{0x01, 0x04, 0x00, 0x04}));
    EXPECT_EQ(memory.areaStepBits, 0);
}

TEST_F(OfflineConfigDlgTest, EveryCaptionShowsWhole)
{
    run([](DialogBase& d) {
        const QStringList cut = test::CutCaptions(d);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        d.button(2)->click();
    });
}

} // namespace
} // namespace tarvix
