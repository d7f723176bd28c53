// The rolling-code dialog driven by id: its states, the range texts, validation that leaves
// the dialog open and the record untouched, Enter confirming through the checks, and the
// record it stores and shows again.
#include "app/CRollDlg.h"

#include "DialogTestSupport.h"
#include "support/CutCaptions.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

constexpr int Enable = 1222, Disable = 1075, OneAddress = 1224, TwoAddresses = 1049, ThreeAddresses = 1050,
              FourAddresses = 1051;
constexpr int AddressEdit = 1053, StartEdit = 1263, EndEdit = 1264, IncrementEdit = 1070;
constexpr int AddressRange = 1269, StartRange = 1266, EndRange = 1267, InfoList = 1220;
constexpr int Confirm = 1073, Cancel = 1072;

TypeRow typeRow(const char* family, const char* width)
{
    TypeRow row;
    row.columns = {"R1", "R1", family, "1", width, "1024", "0", "0", "1", "0", "0"};
    return row;
}

class RollDlgTest : public ::testing::Test {
protected:
    FakeChipHost host;
    // Program addresses 0x100..0x4FF.
    std::unique_ptr<BaseChip> chip = makeChip<0x100>(typeRow("51", "8"), host);
    RollingCodeConfig record;
    ModalHooks hooks;
    MessageBoxResponder boxes;

    int run(const std::function<void(DialogBase&)>& script, std::unique_ptr<BaseChip>* other = nullptr)
    {
        CRollDlg dlg(record, other ? **other : *chip, "8");
        hooks.on(CRollDlg::TemplateId, script);
        const int result = dlg.doModal();
        EXPECT_TRUE(hooks.unexpected().empty());
        return result;
    }
};

void fill(DialogBase& d, const char* address, const char* start, const char* end, const char* increment)
{
    d.edit(AddressEdit)->setText(address);
    d.edit(StartEdit)->setText(start);
    d.edit(EndEdit)->setText(end);
    d.edit(IncrementEdit)->setText(increment);
}

TEST_F(RollDlgTest, OpensSwitchedOffAndSwitchingOnOffersOneAddress)
{
    const int result = run([](DialogBase& d) {
        EXPECT_EQ(d.isDlgButtonChecked(Disable), 1);
        EXPECT_EQ(d.checkedRadioIndex(OneAddress), -1);
        for (int id : {OneAddress, TwoAddresses, ThreeAddresses, FourAddresses, AddressEdit, StartEdit, EndEdit,
                       IncrementEdit})
            EXPECT_FALSE(d.isItemEnabled(id)) << id;
        for (int id : {AddressEdit, StartEdit, EndEdit, IncrementEdit})
            EXPECT_EQ(d.itemText(id), "0") << id;
        EXPECT_EQ(d.itemText(AddressRange), "范围 0x0100~0x04FF");
        EXPECT_EQ(d.list(InfoList)->getCount(), 0);

        d.button(Enable)->click();
        EXPECT_EQ(d.checkedRadioIndex(OneAddress), 0);
        EXPECT_EQ(d.itemText(StartRange), "范围 0x00~0xFF");
        EXPECT_EQ(d.itemText(EndRange), "范围 0x00~0xFF");
        for (int id : {FourAddresses, AddressEdit, IncrementEdit})
            EXPECT_TRUE(d.isItemEnabled(id)) << id;
        ASSERT_EQ(d.list(InfoList)->getCount(), 1);
        EXPECT_EQ(d.list(InfoList)->getText(0), "The MCU_OTP Width 8 Bit");
        EXPECT_EQ(d.list(InfoList)->getCurSel(), 0);

        d.button(TwoAddresses)->click();
        EXPECT_EQ(d.itemText(StartRange), "范围 0x00~0xFFFF");
        d.button(Disable)->click();
        EXPECT_FALSE(d.isItemEnabled(StartEdit));
        d.button(Enable)->click();
        EXPECT_EQ(d.list(InfoList)->getCount(), 2); // every switch-on adds a line
        d.button(Cancel)->click();
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(record.addressCount, 0);
}

TEST_F(RollDlgTest, SixteenBitFamilyAllowsTwoAddressesOfWordUnits)
{
    auto wide = makeChip<0>(typeRow("10", "16"), host);
    const int result = run(
        [](DialogBase& d) {
            d.button(Enable)->click();
            EXPECT_FALSE(d.isItemEnabled(ThreeAddresses));
            EXPECT_FALSE(d.isItemEnabled(FourAddresses));
            EXPECT_EQ(d.itemText(StartRange), "范围 0x00~0xFFFF");
            d.button(TwoAddresses)->click();
            EXPECT_EQ(d.itemText(EndRange), "范围 0x00~0xFFFFFFFF");
            fill(d, "3FE", "12345678", "12345680", "1");
            d.button(Confirm)->click();
        },
        &wide);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.addressCount, 2);
    EXPECT_EQ(record.startUnits, (std::array<std::uint32_t, 4>{0x5678, 0x1234, 0, 0}));
    EXPECT_EQ(record.endUnits, (std::array<std::uint32_t, 4>{0x5680, 0x1234, 0, 0}));
}

TEST_F(RollDlgTest, EachFailedCheckShowsOneWarningAndKeepsTheDialogOpen)
{
    const int result = run([&](DialogBase& d) {
        d.button(Enable)->click();
        d.button(TwoAddresses)->click();
        const struct {
            const char *address, *start, *end, *increment, *text;
        } refusals[] = {
            {"4FF", "1", "2", "1", "滚动码地址超出范围！"}, // the second address is past the program
            {"100", "1", "10000000000000002", "1", "滚动码数据超出范围！"},
            {"100", "1", "2", "0", "滚动码增量不能为0！"},
        };
        for (const auto& r : refusals) {
            boxes.clear();
            fill(d, r.address, r.start, r.end, r.increment);
            d.button(Confirm)->click();
            ASSERT_EQ(boxes.calls().size(), 1u) << r.text;
            EXPECT_EQ(boxes.calls()[0].text, QString::fromUtf8(r.text));
            EXPECT_EQ(boxes.calls()[0].caption, "警告");
            EXPECT_FALSE(d.isEnded());
            EXPECT_EQ(record.addressCount, 0);
        }
        boxes.clear();
        fill(d, " 4FE ", "1234", "FFFF", "+5");
        d.button(Confirm)->click();
        EXPECT_TRUE(boxes.calls().empty());
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.addressCount, 2);
    EXPECT_EQ(record.startAddress, 0x4FEu);
    EXPECT_EQ(record.startUnits, (std::array<std::uint32_t, 4>{0x34, 0x12, 0, 0}));
    EXPECT_EQ(record.endUnits, (std::array<std::uint32_t, 4>{0xFF, 0xFF, 0, 0}));
    EXPECT_EQ(record.increment, 5);
}

TEST_F(RollDlgTest, EnterConfirmsThroughTheChecksAndEscapeKeepsTheRecord)
{
    EXPECT_EQ(run([&](DialogBase& d) {
                  d.button(Enable)->click();
                  fill(d, "100", "20", "10", "1");
                  QTest::keyClick(d.edit(StartEdit), Qt::Key_Return);
                  ASSERT_EQ(boxes.calls().size(), 1u);
                  EXPECT_EQ(boxes.calls()[0].text, "滚动码数据有误！");
                  EXPECT_FALSE(d.isEnded());
                  d.edit(IncrementEdit)->setText("-1");
                  QTest::keyClick(d.edit(StartEdit), Qt::Key_Return);
              }),
              IDOK);
    EXPECT_EQ(record.addressCount, 1);
    EXPECT_EQ(record.increment, -1);

    const RollingCodeConfig kept = record;
    EXPECT_EQ(run([](DialogBase& d) {
                  fill(d, "200", "1", "2", "3");
                  QTest::keyClick(d.edit(StartEdit), Qt::Key_Escape);
              }),
              IDCANCEL);
    EXPECT_EQ(record.startAddress, kept.startAddress);
    EXPECT_EQ(record.increment, kept.increment);
}

TEST_F(RollDlgTest, ReopensWithTheStoredCodeAndSwitchingOffClearsIt)
{
    record.addressCount = 2;
    record.startAddress = 0x4FE;
    record.startUnits = {0x34, 0x12, 0, 0};
    record.endUnits = {0xFF, 0xFF, 0, 0};
    record.increment = -3;
    const int result = run([](DialogBase& d) {
        EXPECT_EQ(d.isDlgButtonChecked(Enable), 1);
        EXPECT_EQ(d.checkedRadioIndex(OneAddress), 1);
        EXPECT_EQ(d.itemText(AddressEdit), "4FE");
        EXPECT_EQ(d.itemText(StartEdit), "1234");
        EXPECT_EQ(d.itemText(EndEdit), "FFFF");
        EXPECT_EQ(d.itemText(IncrementEdit), "-3");
        EXPECT_EQ(d.itemText(StartRange), "范围 0x00~0xFFFF");
        EXPECT_TRUE(d.isItemEnabled(AddressEdit));
        EXPECT_EQ(d.list(InfoList)->getCount(), 1);

        d.button(Disable)->click();
        d.edit(AddressEdit)->setText("nonsense"); // not checked when the code is switched off
        d.button(Confirm)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(record.addressCount, 0);
    EXPECT_EQ(record.startAddress, 0u);
    EXPECT_EQ(record.startUnits[1], 0u);
    EXPECT_EQ(record.increment, 0);
    EXPECT_TRUE(boxes.calls().empty());
}

// Every caption shows whole, with the addresses switched on as well as off.
TEST_F(RollDlgTest, EveryCaptionShowsWhole)
{
    run([](DialogBase& d) {
        d.button(Enable)->click();
        const QStringList cut = CutCaptions(d);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        d.button(Cancel)->click();
    });
}

} // namespace
} // namespace tarvix::test
