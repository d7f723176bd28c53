// Typing into the model combo: the list shrinks to the models that contain the text, and a
// choice from the shrunk list selects that model in the whole list.
#include "MainDialogRig.h"

#include "chips/TypeDatabase.h"
#include "platform/ui/ComboBox.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string_view>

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

// The window is the active one and the model combo has the focus.
void FocusModels(MainDialogRig& rig)
{
    rig.dialog->show();
    QApplication::setActiveWindow(rig.dialog.get());
    Models(rig).setFocus();
}

// Keys go where the focus is: to the list while it is open, else to the edit field.
void Press(Qt::Key key)
{
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, key);
}

void Type(std::string_view text)
{
    for (const char ch : text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, ch);
    }
}

TEST(ModelFilter, EnterChoosesTheModelTheTypedTextNames)
{
    struct Case {
        const char* typed;
        bool closeList; // Esc first
        const char* chosen; // empty: none
    };
    const Case cases[] = {
        {"abc", false, "ABC"},   // its exact name, although "ABC1" comes first
        {"abc", true, "ABC"},    // the same with the list closed
        {"x", false, "SNX"},     // the first of "SNX", "24Cxx", "GANGX"
        {"bc1", true, "ABC1"},   // the only match
        {"qq", false, ""},       // no model
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MainDialogRig rig;
        rig.StartUp();
        FocusModels(rig);
        ComboBox& models = Models(rig);
        Type(c.typed);
        ASSERT_EQ(models.view()->isVisible(), !rig.ComboItems().isEmpty());
        if (c.closeList)
            Press(Qt::Key_Escape);
        Press(Qt::Key_Return);
        EXPECT_FALSE(models.view()->isVisible());
        EXPECT_EQ(rig.dialog->SelectedMcuName(), c.chosen);
        if (*c.chosen == '\0') {
            EXPECT_FALSE(rig.dialog->McuSelected());
            continue;
        }
        EXPECT_EQ(rig.ComboItems(), AllModels());
        EXPECT_EQ(models.getLBText(models.getCurSel()), c.chosen);
        EXPECT_EQ(models.lineEdit()->text(), c.chosen);
        ASSERT_NE(rig.dialog->CurrentChip(), nullptr);
    }
}

TEST(ModelFilter, EnterWithNothingTypedKeepsTheChosenModelAsItIs)
{
    MainDialogRig rig;
    rig.bus.Add(sim::SimKind::V20);
    rig.StartUp();
    rig.Choose("ABC1");
    rig.boxes.answer(IDOK);
    rig.dialog->dispatchCommand(Cmd::AllowEdit);
    ASSERT_EQ(rig.dialog->EditMode(), 1);
    const BaseChip* chip = rig.dialog->CurrentChip();

    FocusModels(rig);
    Press(Qt::Key_Return);
    EXPECT_EQ(rig.dialog->EditMode(), 1) << "choosing a model again would end edit mode";
    EXPECT_EQ(rig.dialog->CurrentChip(), chip);
}

} // namespace
} // namespace tarvix::test
