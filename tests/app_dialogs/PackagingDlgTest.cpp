// The package dialog driven by id: the list by position in the type database, restore by
// name, the refusal without a choice, Enter confirming and storing, and both ways out.
#include "app/CPackagingDlg.h"

#include "DialogTestSupport.h"
#include "support/CutCaptions.h"
#include "chips/TypeDatabase.h"
#include "platform/Paths.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvix::test {
namespace {

constexpr int PackageCombo = 1270, Description = 1400, Confirm = 1097, CancelButton = 1072;

class PackagingDlgTest : public ::testing::Test {
protected:
    TypesFixture fixture;
    WriterSettings writer;
    OfflineJobChoice job;
    ModalHooks hooks;
    MessageBoxResponder boxes;

    int run(int row, std::string identity, const std::function<void(DialogBase&)>& script)
    {
        CPackagingDlg dlg({fixture.types, row, fixture.types.rowAt(row)->text(TypeColumn::Model), std::move(identity)},
                          writer, job);
        hooks.on(CPackagingDlg::TemplateId, script);
        const int result = dlg.doModal();
        EXPECT_TRUE(hooks.unexpected().empty());
        return result;
    }
};

TEST_F(PackagingDlgTest, RefusesOkWithoutAChoiceAndEnterStoresTheChosenPackage)
{
    job.packagePinLists[7] = "stale";
    const int result = run(RowThreePackages, "MCUPROGRAMER_3.0", [&](DialogBase& d) {
        ASSERT_EQ(d.combo(PackageCombo)->getCount(), 3);
        EXPECT_EQ(d.combo(PackageCombo)->getCurSel(), -1);
        EXPECT_EQ(job.selectedPackageIndex, -1);
        d.button(Confirm)->click();
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, "请选择封装类型！");
        EXPECT_EQ(boxes.calls()[0].caption, "错误");
        EXPECT_FALSE(d.isEnded());

        d.combo(PackageCombo)->userSelect(0);
        EXPECT_EQ(job.selectedPackageIndex, 0);
        EXPECT_EQ(d.itemText(Description), "VDD=1 VSS=8\r\nVPP=4\r\n");
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(writer.packageName, "SOP8");
    EXPECT_EQ(writer.pinList, "1,8,4");
    EXPECT_EQ(job.packageNames, (std::vector<std::string>{"SOP8", "msop10", "DIP8"}));
    EXPECT_EQ(job.packagePinLists[2], "1,8,2");
    EXPECT_EQ(job.packagePinLists[7], "");
}

TEST_F(PackagingDlgTest, RestoresByNameAndTakesASinglePackageAtOnce)
{
    writer.packageName = "msop";
    run(RowThreePackages, "", [&](DialogBase& d) {
        EXPECT_EQ(d.combo(PackageCombo)->getCurSel(), 1);
        EXPECT_EQ(job.selectedPackageIndex, 1);
        EXPECT_TRUE(d.itemText(Description).endsWith(QString::fromUtf8(MsopNote)));
        d.button(CancelButton)->click();
    });

    EXPECT_EQ(run(RowOnePackage, "", [](DialogBase& d) { d.button(Confirm)->click(); }), IDOK);
    EXPECT_EQ(writer.packageName, "SOT23-6");
    EXPECT_EQ(job.selectedPackageIndex, 0);
}

TEST_F(PackagingDlgTest, GangProgrammerListsTheIspPackagesOfTheNamedType)
{
    writer.packageName = "isp-5";
    EXPECT_EQ(run(RowGang, "TARVIX VIVA-4 01",
                  [](DialogBase& d) {
                      ASSERT_EQ(d.combo(PackageCombo)->getCount(), 2);
                      EXPECT_EQ(d.combo(PackageCombo)->getCurSel(), 0);
                      d.combo(PackageCombo)->userSelect(1);
                      d.button(Confirm)->click();
                  }),
              IDOK);
    EXPECT_EQ(writer.packageName, "QFN-ISP");
    EXPECT_EQ(writer.pinList, "7,8");
}

TEST_F(PackagingDlgTest, CancelForgetsThePositionButKeepsTheStoredPackage)
{
    writer.packageName = "DIP8";
    writer.pinList = "1,8,2";
    EXPECT_EQ(run(RowThreePackages, "",
                  [&](DialogBase& d) {
                      EXPECT_EQ(job.selectedPackageIndex, 2);
                      d.combo(PackageCombo)->userSelect(0);
                      d.button(CancelButton)->click();
                  }),
              IDCANCEL);
    EXPECT_EQ(job.selectedPackageIndex, -1);
    EXPECT_EQ(writer.packageName, "DIP8");

    // Esc is a plain cancel: nothing is stored.
    EXPECT_EQ(run(RowThreePackages, "",
                  [](DialogBase& d) {
                      d.combo(PackageCombo)->userSelect(0);
                      QTest::keyClick(&d, Qt::Key_Escape);
                  }),
              IDCANCEL);
    EXPECT_EQ(writer.packageName, "DIP8");
    EXPECT_EQ(writer.pinList, "1,8,2");
}

// With the bundled sample data every model, on a one-to-one programmer and on the gang
// programmer, has a package to choose, so a configuration-only download can go on.
TEST(PackagingDlgSampleData, EveryModelCompletesTheDialog)
{
    Paths::setProgramDir(std::filesystem::path(TARVIX_DATA));
    ModalHooks hooks;
    for (const bool gang : {false, true}) {
        TypeDatabase types;
        ASSERT_EQ(types.load(std::filesystem::path(TARVIX_DATA) / "MCU_TYPEDATA.xml", gang), "");
        ASSERT_GT(types.count(), 0);
        for (int row = 0; row < types.count(); ++row) {
            const std::string model = types.rowAt(row)->text(TypeColumn::Model);
            SCOPED_TRACE(model + (gang ? " on VIVA-4" : ""));
            WriterSettings writer;
            OfflineJobChoice job;
            CPackagingDlg dlg({types, row, model, gang ? "VIVA-4" : "MCUPROGRAMER_3.0"}, writer, job);
            hooks.on(CPackagingDlg::TemplateId, [](DialogBase& d) {
                ASSERT_GT(d.combo(PackageCombo)->getCount(), 0);
                d.combo(PackageCombo)->userSelect(0);
                d.button(Confirm)->click();
            });
            EXPECT_EQ(dlg.doModal(), IDOK);
            EXPECT_FALSE(writer.packageName.empty());
            EXPECT_FALSE(writer.pinList.empty());
        }
    }
    EXPECT_TRUE(hooks.unexpected().empty());
    Paths::setProgramDir(std::nullopt);
}

TEST_F(PackagingDlgTest, EveryCaptionShowsWhole)
{
    run(RowThreePackages, "", [](DialogBase& d) {
        const QStringList cut = CutCaptions(d);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        d.button(CancelButton)->click();
    });
}

} // namespace
} // namespace tarvix::test
