// The view's side of templates: its store, the painted fields, the template commands, the hover
// tip of a field over the real store and the manager's window.
#include "HexViewFixture.h"

#include "hexview/HexColor.h"
#include "hexview/HexViewWnd.h"
#include "hexview/core/HexTemplateStore.h"
#include "hexview/dialogs/CHexDlgTemplMgr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

using namespace HEXVIEW;
using namespace hextest;
using enum HexCommand;

namespace {

class HexTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = MakeView(host);
        buf.resize(0x1000);
        view->AttachData(Attach(buf));
        store = view->GetTemplateStore();
        ASSERT_EQ(store, &impl().Templates());
    }

    INTERNAL::CHexView& impl() { return Impl(*view); }
    QRect Digit(std::uint64_t offset, int digit) { return DigitCell(*view, offset, digit); }
    // Adds a template of these fields; its id.
    std::int32_t Add(const std::string& fields, const std::string& data = "")
    {
        return impl().Templates().AddTemplate(
            INTERNAL::ParseTemplate(R"({"TemplateName":"t","Data":{)" + data + R"("Fields":[)" + fields + "]}}"));
    }
    void Move(std::uint64_t offset) { HoverOver(*view, offset); }

    NotifyHost host;
    IHexViewPtr view;
    std::vector<std::uint8_t> buf;
    IHexTemplates* store{};
};

TEST_F(HexTemplates, AppliedFieldsArePaintedInTheirColoursTheNewerApplicationOnTop)
{
    const QColor yellow(255, 255, 192);
    const QColor blue(64, 64, 255);
    const QColor plainBk = ToQColor(view->GetPalette()[HexClr::Background]);
    const std::int32_t wide = Add(R"({"name":"a","type":"int"},{"name":"b","type":"int","clrBk":"#4040FF"},)"
                                  R"({"name":"c","type":"int","clrBk":"#000000","clrText":"#FFFFFF"})",
                                  R"("clrBk":"#FFFFC0",)");
    const std::int32_t plain = Add(R"({"name":"x","type":"short"})");
    store->ApplyTemplate(0x10, wide);
    QImage img = Render(*view);
    EXPECT_GT(Share(img, Digit(0x10, 0), yellow), 0.5);
    EXPECT_GT(Share(img, Digit(0x13, 1), yellow), 0.5);
    EXPECT_GT(Share(img, Digit(0x14, 0), blue), 0.5);
    EXPECT_GT(Share(img, Digit(0x18, 0), Qt::black), 0.5);
    EXPECT_GT(Share(img, Digit(0x18, 0), Qt::white), 0.0); // the digits in the field's text colour
    EXPECT_GT(Share(img, Digit(0x1C, 0), plainBk), 0.5);
    // A line before each field and one after the last.
    const QColor line(0x32, 0x32, 0x32);
    for (const std::uint64_t start : {0x10, 0x14, 0x18}) {
        const QRect cell = Digit(start, 0);
        EXPECT_EQ(img.pixelColor(cell.left() - 2, cell.center().y()), line) << start;
    }
    const QRect last = Digit(0x1B, 1);
    EXPECT_EQ(img.pixelColor(last.right() + 2, last.center().y()), line);
    EXPECT_NE(img.pixelColor(Digit(0x12, 0).left() - 2, Digit(0x12, 0).center().y()), line);

    // A newer application over the same bytes wins; a field without colours shows the plain look.
    store->ApplyTemplate(0x14, plain);
    img = Render(*view);
    EXPECT_GT(Share(img, Digit(0x14, 0), plainBk), 0.5);
    EXPECT_GT(Share(img, Digit(0x15, 1), plainBk), 0.5);
    EXPECT_GT(Share(img, Digit(0x16, 0), blue), 0.5);
    EXPECT_EQ(impl().Templates().FieldAtOffset(0x15)->field->name, u"x");

    store->DisapplyAll();
    img = Render(*view);
    EXPECT_EQ(Share(img, Digit(0x14, 0), blue), 0.0);
    EXPECT_GT(Share(img, Digit(0x10, 0), plainBk), 0.5);
}

TEST_F(HexTemplates, CommandsFollowTheirAvailability)
{
    EXPECT_TRUE(view->IsCommandAvailable(CMD_TEMPL_DLG_MGR));
    for (const HexCommand cmd : {CMD_TEMPL_APPLYCURR, CMD_TEMPL_DISAPPLY, CMD_TEMPL_DISAPPALL})
        EXPECT_FALSE(view->IsCommandAvailable(cmd)) << static_cast<int>(cmd);

    // A loaded template applies at the caret only once the manager's window can choose it.
    const std::int32_t id = Add(R"({"name":"a","type":"int"},{"name":"b","type":"WORD"})");
    EXPECT_FALSE(view->IsCommandAvailable(CMD_TEMPL_APPLYCURR));
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::TemplMgr), nullptr);
    QWidget* wnd = view->GetWindowByKind(HexWindowKind::View);
    QTest::keyClick(wnd, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier);
    auto* manager = static_cast<INTERNAL::CHexDlgTemplMgr*>(view->GetWindowByKind(HexWindowKind::TemplMgr));
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isVisible());
    EXPECT_TRUE(view->IsCommandAvailable(CMD_TEMPL_APPLYCURR));

    view->SetCaretOffset(0x20, true, false);
    QTest::keyClick(wnd, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    view->SetCaretOffset(0x22, true, false);
    view->RunCommand(CMD_TEMPL_APPLYCURR);
    auto& templates = impl().Templates();
    ASSERT_EQ(templates.Applications().size(), 2U);
    EXPECT_EQ(templates.Applications()[0]->offset, 0x20U);
    EXPECT_EQ(templates.Applications()[1]->offset, 0x22U);
    EXPECT_EQ(templates.Applications()[1]->templ->id, id);

    // Disapply takes the newest application at the caret.
    EXPECT_TRUE(view->IsCommandAvailable(CMD_TEMPL_DISAPPALL));
    EXPECT_TRUE(view->IsCommandAvailable(CMD_TEMPL_DISAPPLY));
    view->SetCaretOffset(0x23, true, false);
    view->RunCommand(CMD_TEMPL_DISAPPLY);
    ASSERT_EQ(templates.Applications().size(), 1U);
    EXPECT_EQ(templates.Applications()[0]->offset, 0x20U);
    view->SetCaretOffset(0x30, true, false); // beyond every application
    EXPECT_FALSE(view->IsCommandAvailable(CMD_TEMPL_DISAPPLY));
    view->RunCommand(CMD_TEMPL_DISAPPLY);
    EXPECT_EQ(templates.Applications().size(), 1U);
    view->RunCommand(CMD_TEMPL_DISAPPALL);
    EXPECT_FALSE(templates.HasApplied());
    EXPECT_FALSE(view->IsCommandAvailable(CMD_TEMPL_DISAPPALL));

    // Without data only the manager opens; the applications stay with the view.
    store->ApplyTemplate(0, id);
    view->DetachData();
    EXPECT_TRUE(templates.HasApplied());
    for (const HexCommand cmd : {CMD_TEMPL_APPLYCURR, CMD_TEMPL_DISAPPLY, CMD_TEMPL_DISAPPALL})
        EXPECT_FALSE(view->IsCommandAvailable(cmd)) << static_cast<int>(cmd);
    EXPECT_TRUE(view->IsCommandAvailable(CMD_TEMPL_DLG_MGR));
    store->UnloadTemplate(id);
    view->AttachData(Attach(buf));
    EXPECT_FALSE(view->IsCommandAvailable(CMD_TEMPL_APPLYCURR)); // nothing loaded
}

TEST_F(HexTemplates, TheHoverTipNamesTheFieldAndForgetsItWhenTheStoreChanges)
{
    using INTERNAL::HexTipKind;
    auto& w = static_cast<INTERNAL::HexViewWnd&>(*view->GetWindowByKind(HexWindowKind::View));
    INTERNAL::HexTrackTip& tip = w.Tip(HexTipKind::TemplateField);
    const std::int32_t id = Add(R"({"name":"magic","type":"DWORD"},{"name":"count","type":"WORD"})");
    store->ApplyTemplate(0x10, id);
    Move(0x11);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "magic");
    Move(0x14);
    EXPECT_EQ(tip.text(), "count");

    // Disapplied: the tip goes; the same template applied again there shows its field anew.
    store->DisapplyAll();
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(w.TipTimer(HexTipKind::TemplateField).isActive());
    Move(0x15);
    EXPECT_FALSE(tip.isVisible());
    store->ApplyTemplate(0x10, id);
    Move(0x15);
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.text(), "count");

    // Switched off, no tip shows and a shown one goes with the next move.
    store->ShowTooltips(false);
    Move(0x11);
    EXPECT_FALSE(tip.isVisible());
    store->ShowTooltips(true);
    Move(0x12);
    EXPECT_EQ(tip.text(), "magic");
    // Unloading the template takes its applications, and the tip, along.
    store->UnloadTemplate(id);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_FALSE(impl().Templates().HasApplied());
}

TEST_F(HexTemplates, TheStoreIsTheViewsAndTheManagerGoesWithTheViewsWindow)
{
    auto idle = NewHexView();
    ASSERT_NE(idle->GetTemplateStore(), nullptr); // templates load and apply without a window
    EXPECT_EQ(idle->GetTemplateStore()->LoadTemplate(TARVIX_FIXTURES "/templates/worked_example.json"), 1);
    EXPECT_EQ(idle->GetTemplateStore()->ApplyTemplate(0, 1), 1);
    EXPECT_EQ(idle->GetWindowByKind(HexWindowKind::TemplMgr), nullptr);

    EXPECT_EQ(store->LoadTemplate(TARVIX_FIXTURES "/templates/worked_example.json"), 1);
    view->RunCommand(CMD_TEMPL_DLG_MGR);
    QPointer<QWidget> manager = view->GetWindowByKind(HexWindowKind::TemplMgr);
    ASSERT_FALSE(manager.isNull());
    EXPECT_EQ(manager->windowType(), Qt::Tool);
    EXPECT_EQ(manager->windowTitle(), "Template Manager");
    view->RunCommand(CMD_TEMPL_DLG_MGR); // the same window again
    EXPECT_EQ(view->GetWindowByKind(HexWindowKind::TemplMgr), manager.data());

    // The host deletes the view's window first: the manager goes with it, and the templates
    // are unloaded; the store stays usable.
    delete view->GetWindowByKind(HexWindowKind::View);
    EXPECT_TRUE(manager.isNull());
    EXPECT_FALSE(impl().Templates().HasTemplates());
    EXPECT_EQ(store->LoadTemplate(TARVIX_FIXTURES "/templates/worked_example.json"), 1);
}

} // namespace
