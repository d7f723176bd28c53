// Modal dialogs driven by the test seam: scripts run inside the dialog's own loop, nested modals get
// their own scripts, and a modal nobody expected is recorded and cancelled instead of hanging.
#include "TestDialog.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvix::test {
namespace {

TEST(ModalTest, ScriptsDriveADialogAndTheModalItOpens)
{
    ModalHooks hooks;
    TestDialog outer;
    TestDialog inner;
    int innerResult = 0;
    outer.onDeleteClicked = [&] { innerResult = inner.doModal(); };

    hooks.on(kTestTemplateId, [&](DialogBase& d) {
        EXPECT_EQ(&d, &outer);
        EXPECT_EQ(DialogBase::activeModal(), &outer);
        EXPECT_TRUE(d.isVisible());
        d.combo(1424)->userSelect(3);
        d.button(1208)->click(); // opens inner, which the second script ends
        EXPECT_EQ(DialogBase::activeModal(), &outer);
        d.checkDlgButton(1469, 1);
        QTest::keyClick(d.edit(1008), Qt::Key_Return);
    });
    hooks.on(kTestTemplateId, [&](DialogBase& d) {
        EXPECT_EQ(DialogBase::activeModal(), &inner);
        d.checkDlgButton(1401, 1);
        QTest::keyClick(d.edit(1008), Qt::Key_Escape);
    });

    EXPECT_EQ(outer.doModal(), IDOK);
    EXPECT_EQ(innerResult, IDCANCEL);
    EXPECT_EQ(outer.algorithm, 1); // saved by OK
    EXPECT_EQ(inner.checkId, 0);   // not saved by Esc
    EXPECT_EQ(outer.ends, 1);
    EXPECT_EQ(inner.ends, 1);
    EXPECT_EQ(DialogBase::activeModal(), nullptr);
    EXPECT_TRUE(hooks.unexpected().empty());
    EXPECT_EQ(hooks.pending(), 0);
}

TEST(ModalTest, AnUnexpectedModalIsCancelledAndRecorded)
{
    ModalHooks hooks;
    TestDialog dlg;
    EXPECT_EQ(dlg.doModal(), IDCANCEL);
    EXPECT_EQ(dlg.ends, 1);

    hooks.on(kTestTemplateId, [](DialogBase& d) { d.checkDlgButton(1401, 1); }); // forgets to end it
    EXPECT_EQ(dlg.doModal(), IDCANCEL);
    EXPECT_EQ(hooks.unexpected(), (std::vector<int>{kTestTemplateId, kTestTemplateId}));
}

TEST(ModalTest, EveryOpeningStartsFromTheTemplate)
{
    ModalHooks hooks;
    TestDialog dlg;
    hooks.on(kTestTemplateId, [](DialogBase& d) {
        d.list(1408)->addString("正在删除...");
        d.combo(1424)->deleteString(0);
        d.endDialog(5);
    });
    hooks.on(kTestTemplateId, [](DialogBase& d) {
        EXPECT_EQ(d.list(1408)->getCount(), 0);
        EXPECT_EQ(d.combo(1424)->getCount(), 4);
        d.endDialog(IDOK);
    });
    EXPECT_EQ(dlg.doModal(), 5); // endDialog's value comes back
    EXPECT_EQ(dlg.doModal(), IDOK);
    EXPECT_TRUE(hooks.unexpected().empty());
}

} // namespace
} // namespace tarvix::test
