// Typing into the model combo: the list shrinks to the models that contain the text, and a
// choice from the shrunk list selects that model in the whole list.
#include "MainDialogRig.h"

#include "chips/TypeDatabase.h"
#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTest>

namespace tarvix::test {
namespace {

ComboBox& Models(MainDialogRig& rig)
{
    return *rig.dialog->combo(MainId::ModelCombo);
}

QStringList AllModels()
{
    QStringList models;
    for (const TestType& t : TestTypes())
        models << QString::fromStdString(t.model);
    return models;
}

TEST(ModelFilter, TypedTextShrinksTheListWhateverItsCase)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.dialog->show();
    ComboBox& models = Models(rig);
    QTest::keyClicks(models.lineEdit(), "x");
    EXPECT_EQ(rig.ComboItems(), (QStringList{"SNX", "24Cxx", "GANGX"}));
    EXPECT_EQ(models.lineEdit()->text(), "X");
    EXPECT_EQ(models.lineEdit()->cursorPosition(), 1);
    EXPECT_TRUE(models.view()->isVisible()) << "the list opens";
    EXPECT_EQ(models.getCurSel(), -1);

    QTest::keyClicks(models.lineEdit(), "x");
    EXPECT_EQ(rig.ComboItems(), QStringList{"24Cxx"});
    EXPECT_EQ(models.lineEdit()->text(), "XX");

    QTest::keyClicks(models.lineEdit(), "q");
    EXPECT_TRUE(rig.ComboItems().isEmpty());
    EXPECT_EQ(models.lineEdit()->text(), "XXQ");

    // An empty text brings the whole list back and closes it.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(models.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(rig.ComboItems(), AllModels());
    EXPECT_TRUE(models.lineEdit()->text().isEmpty());
    EXPECT_FALSE(models.view()->isVisible());
    EXPECT_FALSE(rig.dialog->McuSelected()) << "typing selects nothing";
}

TEST(ModelFilter, AChoiceFromTheShrunkListSelectsItsModel)
{
    MainDialogRig rig;
    rig.StartUp();
    rig.Choose("WIDE14");
    ComboBox& models = Models(rig);
    models.lineEdit()->selectAll(); // typing replaces the chosen name
    QTest::keyClicks(models.lineEdit(), "abc");
    ASSERT_EQ(rig.ComboItems(), (QStringList{"ABC1", "ABC"}));
    EXPECT_EQ(rig.dialog->SelectedMcuName(), "WIDE14") << "the chosen model stays until another is chosen";

    // "ABC" is also the beginning of "ABC1", which comes first in the table.
    models.userSelect(1);
    EXPECT_EQ(rig.ComboItems(), AllModels());
    EXPECT_EQ(models.getCurSel(), RowAbc);
    EXPECT_EQ(models.lineEdit()->text(), "ABC");
    EXPECT_EQ(rig.dialog->SelectedMcuName(), "ABC");
    EXPECT_EQ(SelectedMcuIndex.load(), RowAbc);
    EXPECT_EQ(rig.Chip().GetRomByteSize(), 128);
}

} // namespace
} // namespace tarvix::test
