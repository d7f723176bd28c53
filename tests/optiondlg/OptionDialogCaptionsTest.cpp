// Every option dialog of every model of the bundled type database, opened as the model opens it,
// shows each caption whole in every state it can show, and what its controls show inside them
// (the option words, the choices of each drop-down list), with the fonts of the machine, and fits
// a laptop screen.
#include "chips/families/Families.h"
#include "chips/families/abov/AbovChip.h"
#include "chips/families/c51/C51Models.h"
#include "chips/families/cms/CmsChip.h"
#include "chips/families/eeprom24/24C02Chip.h"
#include "chips/families/elan/ElanChip.h"
#include "chips/families/fl/FlChip.h"
#include "chips/families/ht/HtModels.h"
#include "chips/families/ir/IrChip.h"
#include "chips/families/riscv/RiscvChip.h"
#include "chips/families/rl/RlChip.h"
#include "chips/families/sam/SamChip.h"
#include "chips/families/sn/SnChip.h"
#include "chips/families/tenx/TenxModels.h"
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
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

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

// The widest text the dialog can put in its option-word box for this model: the lines it shows,
// each as long as the model's words make it, with every digit of the words the widest hex digit
// of the box's font.
void showWidestWords(DialogBase& d)
{
    auto* box = d.itemAs<QPlainTextEdit>(CConfigDlg::WordsId);
    if (box == nullptr)
        return;
    static_assert(CConfigDlg::WordsId == CCfgListDlg::WordsId);
    const QString digits = QStringLiteral("0123456789ABCDEF");
    const QFontMetrics fm(box->font());
    QChar widest = digits.front();
    for (const QChar digit : digits)
        if (fm.horizontalAdvance(digit) > fm.horizontalAdvance(widest))
            widest = digit;
    QStringList lines = box->toPlainText().split(u'\n');
    for (QString& line : lines)
        for (qsizetype i = line.indexOf(u':') + 1; i > 0 && i < line.size(); ++i)
            if (digits.contains(line[i]))
                line[i] = widest;
    const std::string text = lines.join(QStringLiteral("\r\n")).toStdString();
    if (auto* bits = dynamic_cast<IOptionBitView*>(&d))
        bits->showOptionWords(text);
    else if (auto* list = dynamic_cast<IOptionListView*>(&d))
        list->showOptionWords(text);
}

// Collects every cut caption and cut content, each with the dialog and the state it showed in.
class CaptionSurvey {
public:
    void check(DialogBase& d, const QString& where)
    {
        for (const QString& line : CutCaptions(d))
            cut << QStringLiteral("%1: %2").arg(where, line);
        showWidestWords(d);
        for (const QString& line : CutContents(d))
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

// The check's measures against the controls' own: a read-only box sized to what the check asks
// shows every line without a scroll range and a pixel less scrolls; a closed drop-down as wide as
// the check asks draws its choice as a much wider one does.
TEST(CutContentsCheck, ABoxOrDropDownIsCutExactlyWhenItCannotShowItsTextWhole)
{
    const QString words = QStringLiteral("00H: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF \n08H: 3FFF 3FFF ");
    QWidget window;
    window.resize(800, 300);
    window.show();
    // A box made at its size and given its text before it shows, as a dialog makes it.
    const auto box = [&](QSize size) {
        auto* made = new QPlainTextEdit(&window);
        made->setReadOnly(true);
        made->setLineWrapMode(QPlainTextEdit::NoWrap);
        made->setGeometry(QRect(QPoint(0, 0), size));
        made->setPlainText(words);
        made->show();
        QCoreApplication::processEvents();
        return made;
    };
    auto* probe = box({600, 200});
    const QSize lines = detail::linesNeed(*probe);
    const QSize fits = lines + probe->size() - probe->maximumViewportSize();
    EXPECT_GT(lines.height(), 2 * probe->fontMetrics().height());
    delete probe;
    // Room for the other way's scroll bar, which a box whose text scrolled may keep.
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);

    auto* dropDown = new QComboBox(&window);
    dropDown->addItems({QStringLiteral("IRC2(P70/RCOUT function)"), QStringLiteral("XT")});
    dropDown->show();
    const int choice = detail::dropDownNeeds(*dropDown, 0);
    EXPECT_GT(choice, dropDown->fontMetrics().horizontalAdvance(dropDown->itemText(0)));
    // Neither a box the user types in nor a drop-down the user types in counts.
    (new QPlainTextEdit(QStringLiteral("typed, and scrolled as typed"), &window))->setGeometry(0, 250, 20, 20);
    auto* typed = new QComboBox(&window);
    typed->setEditable(true);
    typed->addItem(QStringLiteral("a history entry wider than the box"));
    typed->setGeometry(100, 250, 30, 24);

    // What the drop-down draws left of the text's last inked column is what a wide one draws
    // there; a narrow one draws its arrow over the text.
    const auto shot = [dropDown](int width) {
        dropDown->setGeometry(0, 100, width, 24);
        QImage image(dropDown->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        dropDown->render(&image);
        return image;
    };
    const QImage wide = shot(choice + 300);
    int inked = 0;
    for (int x = 0; x < choice; ++x)
        for (int y = 6; y < 18; ++y)
            if (qGray(wide.pixel(x, y)) < 128)
                inked = x;
    EXPECT_GT(inked, dropDown->fontMetrics().horizontalAdvance(dropDown->itemText(0)) / 2);
    const auto textPart = [inked](const QImage& image) { return image.copy(0, 0, inked + 1, image.height()); };
    EXPECT_NE(textPart(shot(choice - 20)), textPart(wide));
    EXPECT_EQ(textPart(shot(choice)), textPart(wide));

    auto* whole = box(fits + QSize(bar, 0));
    EXPECT_EQ(whole->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(CutContents(window).join(u'\n').toStdString(), "");
    delete whole;
    whole = box(fits + QSize(0, bar));
    EXPECT_EQ(whole->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(CutContents(window).join(u'\n').toStdString(), "");
    delete whole;

    auto* low = box(fits + QSize(bar, -1));
    dropDown->setGeometry(0, 100, choice - 1, 24);
    EXPECT_GT(low->verticalScrollBar()->maximum(), 0);
    const QStringList cut = CutContents(window);
    ASSERT_EQ(cut.size(), 2) << cut.join(u'\n').toStdString();
    EXPECT_EQ(cut[0].toStdString(), QStringLiteral("QPlainTextEdit \"00H: 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF 3FFF  / "
                                                   "08H: 3FFF 3FFF \" needs %1 x %2 px for its 2 lines, has %3 x %4 "
                                                   "and scrolls")
                                        .arg(lines.width())
                                        .arg(lines.height())
                                        .arg(lines.width() + bar)
                                        .arg(lines.height() - 1)
                                        .toStdString());
    EXPECT_EQ(cut[1].toStdString(), QStringLiteral("QComboBox \"IRC2(P70/RCOUT function)\" needs %1 px, has %2")
                                        .arg(choice)
                                        .arg(choice - 1)
                                        .toStdString());
    delete low;

    box(fits + QSize(-1, bar));
    dropDown->setGeometry(0, 100, choice, 24);
    const QStringList narrow = CutContents(window);
    ASSERT_EQ(narrow.size(), 1);
    EXPECT_TRUE(narrow[0].contains(QStringLiteral("needs %1 x %2 px for its 2 lines, has %3 x %4")
                                       .arg(lines.width())
                                       .arg(lines.height())
                                       .arg(lines.width() - 1)
                                       .arg(lines.height() + bar)))
        << narrow[0].toStdString();
}

// A list's item fits when the list shows it as a much wider list does, not shortened; a list
// control's cell when its column is as wide as the item needs.
TEST(CutContentsCheck, AListItemIsCutExactlyWhenItsListShowsItShortened)
{
    QWidget window;
    window.resize(800, 300);
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("PPG start count SYNC with clock"), QStringLiteral("OSC")});
    auto* table = new QTableWidget(2, 2, &window);
    table->setGeometry(0, 150, 700, 120);
    table->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Enable in FAST/SLOW mode")));
    table->setItem(1, 1, new QTableWidgetItem(QStringLiteral("Disable")));
    window.show();

    const int needs = list->sizeHintForIndex(list->model()->index(0, 0)).width();
    const int frame = list->width() - list->maximumViewportSize().width();
    EXPECT_GT(needs, list->fontMetrics().horizontalAdvance(list->item(0)->text()));
    // What the list draws left of the item's own edge.
    const auto shot = [list, frame](int viewport) {
        list->setGeometry(0, 0, viewport + frame, 100);
        QCoreApplication::processEvents();
        QImage image(list->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        list->render(&image);
        return image.copy(0, 0, viewport - 1, 100);
    };
    const QImage wide = shot(needs + 300);
    EXPECT_NE(shot(needs - 1), wide.copy(0, 0, needs - 2, 100));
    EXPECT_EQ(shot(needs), wide.copy(0, 0, needs - 1, 100));
    const int cell = table->sizeHintForIndex(table->model()->index(0, 1)).width();
    const int grid = table->columnWidth(1) - table->visualRect(table->model()->index(0, 1)).width();
    table->setColumnWidth(1, cell + grid);
    EXPECT_EQ(CutContents(window).join(u'\n').toStdString(), "");

    list->setGeometry(0, 0, needs + frame - 1, 100);
    table->setColumnWidth(1, cell + grid - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(CutContents(window).join(u'\n').toStdString(),
              QStringLiteral("QListWidget \"PPG start count SYNC with clock\" needs %1 px, has %2\n"
                             "QTableWidget \"Enable in FAST/SLOW mode\" needs %3 px, has %4")
                  .arg(needs)
                  .arg(needs - 1)
                  .arg(cell)
                  .arg(cell - 1)
                  .toStdString());
}

// The families as the program links them in, each with the option dialogs its models open
// (template ids) and the tests its models' surveys are shared out over.
struct Family {
    const char* name;
    void (*registerChips)(ChipRegistry&);
    std::set<int> dialogs;
    int parts = 1;
};

// A family's models, every `parts`-th of them from the `part`-th on.
struct Share {
    const Family* family;
    int part;
};

const std::vector<Family>& Families()
{
    static const std::vector<Family> families{
        {"eeprom24", &RegisterEeprom24Chips, {}},
        {"c51", &RegisterC51Chips, {C51FixedOptionsDlg::ZK104TemplateId, C51FixedOptionsDlg::ZK103TemplateId,
                                    CConfigDlg::TemplateId, CCfgListDlg::TemplateId}},
        {"tenx", &RegisterTenxChips, {CCfgListDlg::TemplateId}},
        // Its surveys shared out over three: three of its models' option-bit dialogs have the most
        // items to show.
        {"ht", &RegisterHtChips, {CConfigDlg::TemplateId, CCfgListDlg::TemplateId}, 3},
        {"elan", &RegisterElanChips, {Elan372Dlg::TemplateId, Elan468Dlg::TemplateId, Elan520Dlg::TemplateId}},
        {"abov", &RegisterAbovChips, {AbovOptionsDlg::TemplateId}},
        {"riscv", &RegisterRiscvChips, {}},
        {"cms", &RegisterCmsChips, {}},
        {"ir", &RegisterIrChips, {}},
        {"rl", &RegisterRlChips, {}},
        {"sam", &RegisterSamChips, {}},
        {"fl", &RegisterFlChips, {Cfl_configDlg::TemplateId, Cfl1123_configDlg::TemplateId, CCfgListDlg::TemplateId}},
        {"sn", &RegisterSnChips, {Csn_configDlg::TemplateId, CCfgListDlg::TemplateId}},
    };
    return families;
}

std::vector<Share> Shares()
{
    std::vector<Share> shares;
    for (const Family& family : Families())
        for (int part = 0; part < family.parts; ++part)
            shares.push_back({&family, part});
    return shares;
}

class MachineFonts : public ::testing::Test {
protected:
    // The fonts of the machine, not the fixed units the other dialog tests use.
    void SetUp() override { DialogBase::setBaseUnitsForTest(0, 0); }
};

class OptionDialogCaptions : public MachineFonts, public ::testing::WithParamInterface<Share> {};
class SmallDialogCaptions : public MachineFonts {};

// Every option dialog every model of the family opens; each test of a family opens them all and
// surveys its share.
TEST_P(OptionDialogCaptions, EveryDialogOfEveryModelShowsItsCaptionsAndContentsWholeAndFitsTheScreen)
{
    const Family& family = *GetParam().family;
    ChipRegistry registry;
    family.registerChips(registry);
    QtChipDialogs dialogs;
    CaptionSurvey survey;
    std::set<int> opened; // template ids
    std::set<ChipClassId> built;
    int models = 0;

    forEachSampleChip(registry, [&](const TypeRow& row, ChipClassId id, BaseChip& chip, FakeChipHost& host) {
        built.insert(id);
        const bool surveyed = models++ % family.parts == GetParam().part;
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
                if (surveyed)
                    survey.survey(d, QStringLiteral("%1 (%2) dialog %3")
                                      .arg(QString::fromStdString(model), QString::fromLatin1(ChipClassName(id)))
                                      .arg(d.templateId()));
                d.endDialog(IDCANCEL);
            });
        chip.EditOptions();
        EXPECT_TRUE(hooks.unexpected().empty()) << model;
    });

    // Every class of the family had a model in the database, and each of its option dialogs a
    // model that opens it.
    for (int i = 1; i < static_cast<int>(ChipClassId::Count); ++i) {
        const auto id = static_cast<ChipClassId>(i);
        EXPECT_TRUE(registry.find(id) == nullptr || built.contains(id)) << "no model of " << ChipClassName(id);
    }
    for (const int templateId : family.dialogs)
        EXPECT_TRUE(opened.contains(templateId)) << "no model opened dialog " << templateId;
    EXPECT_TRUE(survey.cut.isEmpty()) << survey.cut.size() << " cut:\n"
                                      << survey.cut.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, OptionDialogCaptions, ::testing::ValuesIn(Shares()),
                         [](const ::testing::TestParamInfo<Share>& info) {
                             const Family& family = *info.param.family;
                             return family.parts == 1 ? std::string(family.name)
                                                      : std::string(family.name) + "_" + std::to_string(info.param.part + 1)
                                     + "_of_" + std::to_string(family.parts);
                         });

// The families' tests together open every dialog of every model the program builds: each class
// the program builds is built by one family, with the same maker, and every option dialog is one
// that some family's models open.
TEST(OptionDialogFamilies, CoverEveryClassAndEveryOptionDialog)
{
    ChipRegistry all;
    RegisterAllChips(all);
    std::vector<ChipRegistry> families(Families().size());
    for (std::size_t f = 0; f < families.size(); ++f)
        Families()[f].registerChips(families[f]);
    for (int i = 1; i < static_cast<int>(ChipClassId::Count); ++i) {
        const auto id = static_cast<ChipClassId>(i);
        int builtBy = 0;
        for (const ChipRegistry& family : families) {
            if (family.find(id) != nullptr) {
                ++builtBy;
                EXPECT_EQ(family.find(id), all.find(id)) << ChipClassName(id);
            }
        }
        EXPECT_EQ(builtBy, all.find(id) == nullptr ? 0 : 1) << ChipClassName(id);
    }
    std::set<int> dialogs;
    for (const Family& family : Families())
        dialogs.insert(family.dialogs.begin(), family.dialogs.end());
    for (const int templateId : OptionTemplates)
        EXPECT_TRUE(dialogs.contains(templateId)) << "no family opens dialog " << templateId;
}

// The two small dialogs of the chip layer that no EditOptions opens.
TEST_F(SmallDialogCaptions, TheFillValueDialogAndThe24CxxChooserShowTheirCaptionsWholeAndFitTheScreen)
{
    QtChipDialogs dialogs;
    CaptionSurvey survey;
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
    EXPECT_TRUE(survey.cut.isEmpty()) << survey.cut.size() << " cut:\n"
                                      << survey.cut.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace tarvix::test
