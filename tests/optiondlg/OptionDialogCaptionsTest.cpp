// The check that captions show whole counts a caption that a sibling covers as cut.
#include "support/CutCaptions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix::test {
namespace {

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

} // namespace
} // namespace tarvix::test
