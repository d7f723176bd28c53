// Every option dialog of every model of the bundled type database, opened as the model opens it,
// shows each caption whole in every state it can show, with the fonts of the machine, and fits a
// laptop screen.
#include "chips/families/Families.h"
#include "chips/optiondlg/AbovDialog.h"
#include "chips/optiondlg/C51Dialogs.h"
#include "chips/optiondlg/CCfgListDlg.h"
#include "chips/optiondlg/CConfigDlg.h"
#include "chips/optiondlg/CSelect24CxxDlg.h"
#include "chips/optiondlg/ElanDialogs.h"
#include "chips/optiondlg/FlDialogs.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "chips/optiondlg/SnDialogs.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ModalHooks.h"
#include "platform/ui/ReportList.h"
#include "support/CutCaptions.h"
#include "support/SampleChips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

namespace tarvix::test {
namespace {

// A 1366 x 768 screen less a 40 px panel, and the title bar and borders a window manager adds.
constexpr QSize FreeArea(1366, 728);
constexpr QSize FrameAllowance(8, 48);

// The option dialogs a model's EditOptions may open.
constexpr int OptionTemplates[] = {
    CCfgListDlg::TemplateId,      CConfigDlg::TemplateId,      C51FixedOptionsDlg::ZK103TemplateId,
    C51FixedOptionsDlg::ZK104TemplateId, Elan372Dlg::TemplateId, Elan468Dlg::TemplateId,
    Elan520Dlg::TemplateId,        Cfl_configDlg::TemplateId,   Cfl1123_configDlg::TemplateId,
    Csn_configDlg::TemplateId,     AbovOptionsDlg::TemplateId,
};

// Collects every cut caption, each with the dialog and the state it showed in.
class CaptionSurvey {
public:
    void check(const DialogBase& d, const QString& where)
    {
        for (const QString& line : CutCaptions(d))
            cut << QStringLiteral("%1: %2").arg(where, line);
        const QSize needs = d.size() + FrameAllowance;
        if (needs.width() > FreeArea.width() || needs.height() > FreeArea.height())
            cut << QStringLiteral("%1: %2 x %3 px does not fit the screen")
                       .arg(where)
                       .arg(d.width())
                       .arg(d.height());
    }

    // The states a dialog can show: each item of the option-bit dialog (a value list or bit boxes,
    // with the item's name), each row of the option list with its drop-down over it, scrolled
    // into view.
    void survey(DialogBase& d, const QString& dialog)
    {
        check(d, dialog);
        if (d.templateId() == CConfigDlg::TemplateId) {
            ListBox* items = d.list(CConfigDlg::ItemListId);
            for (int row = 0; row < items->getCount(); ++row) {
                items->scrollToItem(items->item(row));
                QTest::mouseClick(items->viewport(), Qt::LeftButton, {},
                                  items->visualItemRect(items->item(row)).center());
                check(d, QStringLiteral("%1, item \"%2\"").arg(dialog, items->getText(row)));
            }
        } else if (d.templateId() == CCfgListDlg::TemplateId) {
            ReportList* list = d.report(CCfgListDlg::ListId);
            for (int row = 0; row < list->rowCount(); ++row) {
                list->scrollToItem(list->item(row, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualItemRect(list->item(row, 1)).center());
                check(d, QStringLiteral("%1, row \"%2\"").arg(dialog, list->itemText(row, 0)));
            }
        }
    }

    QStringList cut;
};

// Siblings over a caption, as a window lays them out: each case builds its controls in a window
// and names the lines the check gives for them.
struct CoverCase {
    const char* name;
    std::function<void(QWidget&)> build;
    QStringList expected;
};

template <class Control>
Control* place(QWidget& window, const QString& text, QRect rect)
{
    auto* control = new Control(text, &window);
    control->setGeometry(rect);
    return control;
}

TEST(CutCaptionsCheck, ACaptionUnderASiblingOrAcrossAFrameLineIsCut)
{
    const CoverCase cases[] = {
        {"a radio over its neighbour's text, and under it",
         [](QWidget& w) {
             place<QRadioButton>(w, QStringLiteral("12M~20M"), {10, 10, 200, 20});
             place<QRadioButton>(w, QStringLiteral("6M~12M"), {40, 10, 100, 20});
         },
         {QStringLiteral("QRadioButton \"12M~20M\" covered by QRadioButton \"6M~12M\""),
          QStringLiteral("QRadioButton \"6M~12M\" covered by QRadioButton \"12M~20M\"")}},
        {"a radio across its group box's frame line",
         [](QWidget& w) {
             place<QGroupBox>(w, QStringLiteral("HLFS"), {10, 10, 100, 60})->lower();
             place<QRadioButton>(w, QStringLiteral("CPU is selected as main-Oscillator"), {20, 35, 300, 20});
         },
         {QStringLiteral("QRadioButton \"CPU is selected as main-Oscillator\" crossed by the frame of QGroupBox \"HLFS\"")}},
        {"a radio under a group box's title",
         [](QWidget& w) {
             auto* group = place<QGroupBox>(w, QStringLiteral("Type Selection"), {10, 10, 200, 60});
             group->lower();
             // Inside the frame line, level with the title's lower part.
             const int top = detail::captionRect(*group).bottom() - 4;
             place<QRadioButton>(w, QStringLiteral("LQFP48"), {20, top, 100, w.fontMetrics().height()});
         },
         {QStringLiteral("QRadioButton \"LQFP48\" covered by the title of QGroupBox \"Type Selection\""),
          QStringLiteral("QGroupBox \"Type Selection\" covered by QRadioButton \"LQFP48\"")}},
        {"radios inside their frame, a label over the frame whose text ends above it",
         [](QWidget& w) {
             place<QGroupBox>(w, QStringLiteral("HLP"), {10, 40, 200, 60})->lower();
             place<QRadioButton>(w, QStringLiteral("High"), {20, 60, 80, 20});
             place<QRadioButton>(w, QStringLiteral("Low"), {110, 60, 80, 20});
             place<QLabel>(w, QStringLiteral("Read Port"), {100, 0, 100, 50})->setAlignment(Qt::AlignLeft | Qt::AlignTop);
         },
         {}},
        {"a hidden control over a caption, a caption over a hidden control",
         [](QWidget& w) {
             place<QCheckBox>(w, QStringLiteral("Strong Port Drive"), {10, 10, 200, 20});
             place<QPushButton>(w, QStringLiteral("Hidden"), {60, 10, 100, 20})->hide();
         },
         {}},
    };
    for (const CoverCase& c : cases) {
        QWidget window;
        window.resize(400, 200);
        c.build(window);
        QStringList cut = CutCaptions(window);
        QStringList expected = c.expected;
        cut.sort();
        expected.sort();
        EXPECT_EQ(cut.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString()) << c.name;
    }
}

class OptionDialogCaptions : public ::testing::Test {
protected:
    // The fonts of the machine, not the fixed units the other dialog tests use.
    void SetUp() override { DialogBase::setBaseUnitsForTest(0, 0); }
};

TEST_F(OptionDialogCaptions, EveryDialogOfEveryModelShowsItsCaptionsWholeAndFitsTheScreen)
{
    ChipRegistry registry;
    RegisterAllChips(registry);
    QtChipDialogs dialogs;
    CaptionSurvey survey;
    std::set<int> opened; // template ids
    std::set<ChipClassId> built;

    forEachSampleChip(registry, [&](const TypeRow& row, ChipClassId id, BaseChip& chip, FakeChipHost& host) {
        built.insert(id);
        FakeChipDialogs& fake = host.chipDialogs;
        fake.optionList = [&](BaseChip& c, OptionWords& w) { return dialogs.runOptionList(c, w); };
        fake.optionBits = [&](BaseChip& c) { return dialogs.runOptionBits(c); };
        fake.c51Fixed = [&](C51FixedOptions& o) { return dialogs.runC51FixedOptions(o); };
        fake.elan = [&](ElanOptionWords& w) {
            switch (w.dialog()) {
            case elan::Dialog::Elan372: return dialogs.runElan372(w);
            case elan::Dialog::Elan468: return dialogs.runElan468(w);
            case elan::Dialog::Elan520: return dialogs.runElan520(w);
            }
            return false;
        };
        fake.abov = [&](AbovOptions& o) { return dialogs.runAbovOptions(o); };
        fake.flConfig = [&](FlOptionWords& o) { return dialogs.runFlConfig(o); };
        fake.fl1123Config = [&](FlOptionWords& o) { return dialogs.runFl1123Config(o); };
        fake.snConfig = [&](SnOptionWords& o) { return dialogs.runSnConfig(o); };

        const std::string model = row.text(TypeColumn::Model);
        ModalHooks hooks;
        for (const int templateId : OptionTemplates)
            hooks.on(templateId, [&, model](DialogBase& d) {
                opened.insert(d.templateId());
                survey.survey(d, QStringLiteral("%1 (%2) dialog %3")
                                     .arg(QString::fromStdString(model), QString::fromLatin1(ChipClassName(id)))
                                     .arg(d.templateId()));
                d.endDialog(IDCANCEL);
            });
        chip.EditOptions();
        EXPECT_TRUE(hooks.unexpected().empty()) << model;
    });

    // The two small dialogs of the chip layer that no EditOptions opens.
    ModalHooks hooks;
    hooks.on(C51FillDlg::TemplateId, [&](DialogBase& d) {
        survey.survey(d, QStringLiteral("fill value dialog"));
        d.endDialog(IDCANCEL);
    });
    hooks.on(CSelect24CxxDlg::TemplateId, [&](DialogBase& d) {
        survey.survey(d, QStringLiteral("24Cxx chooser"));
        d.endDialog(IDCANCEL);
    });
    dialogs.chooseC51FillValue();
    dialogs.choose24Cxx();
    EXPECT_TRUE(hooks.unexpected().empty());

    // Every class the program builds had a model in the database, and every option dialog a
    // model that opens it.
    for (int i = 1; i < static_cast<int>(ChipClassId::Count); ++i) {
        const auto id = static_cast<ChipClassId>(i);
        EXPECT_TRUE(registry.find(id) == nullptr || built.contains(id)) << "no model of " << ChipClassName(id);
    }
    for (const int templateId : OptionTemplates)
        EXPECT_TRUE(opened.contains(templateId)) << "no model opened dialog " << templateId;
    EXPECT_TRUE(survey.cut.isEmpty()) << survey.cut.size() << " cut:\n"
                                      << survey.cut.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tarvix::test
