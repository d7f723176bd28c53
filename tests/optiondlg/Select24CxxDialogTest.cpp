// The 24Cxx chooser driven by id.
#include "chips/optiondlg/CSelect24CxxDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

std::optional<int> choose(std::function<void(DialogBase&)> script)
{
    ModalHooks hooks;
    hooks.on(CSelect24CxxDlg::TemplateId, std::move(script));
    const auto chosen = CSelect24CxxDlg::run();
    EXPECT_TRUE(hooks.unexpected().empty());
    return chosen;
}

TEST(Select24CxxDialog, OpensWithTheNineModelsAndNoSelection)
{
    choose([](DialogBase& d) {
        EXPECT_EQ(d.windowTitle(), "型号选择");
        ComboBox* models = d.combo(CSelect24CxxDlg::ModelListId);
        ASSERT_EQ(models->getCount(), 9);
        EXPECT_EQ(models->getLBText(0), "24C01");
        EXPECT_EQ(models->getLBText(8), "24C256");
        EXPECT_EQ(models->getCurSel(), -1);
        EXPECT_EQ(d.button(IDOK)->text(), "确定");
        EXPECT_EQ(d.button(IDCANCEL)->text(), "取消");
        d.button(IDCANCEL)->click();
    });
}

TEST(Select24CxxDialog, TellsTheConfirmedEntryOnly)
{
    const struct {
        const char* name;
        std::function<void(DialogBase&)> script;
        std::optional<int> chosen;
    } cases[] = {
        {"OK", [](DialogBase& d) { d.combo(CSelect24CxxDlg::ModelListId)->userSelect(4); d.button(IDOK)->click(); }, 4},
        {"Cancel", [](DialogBase& d) { d.combo(CSelect24CxxDlg::ModelListId)->userSelect(4); d.button(IDCANCEL)->click(); },
         std::nullopt},
        {"OK without a selection", [](DialogBase& d) { d.button(IDOK)->click(); }, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(choose(c.script), c.chosen) << c.name;
}

} // namespace
} // namespace tarvix
