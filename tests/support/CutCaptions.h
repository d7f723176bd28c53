#pragma once
// The captions a window cuts, measured with the fonts its controls draw with: button, check box
// and radio texts, labels, group box titles and the column captions of list headers.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>

namespace tarvix::test {

namespace detail {

inline QString cutLine(const QWidget& widget, const QString& text, int needs, int has)
{
    return QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(QString::fromLatin1(widget.metaObject()->className()), text).arg(needs).arg(has);
}

// A mnemonic's ampersand takes no room; a doubled one shows as one.
inline QString shownText(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("&(.)")), QStringLiteral("\\1"));
    return text;
}

} // namespace detail

// One line per caption that does not fit its control; empty when every one fits. Hidden
// controls count too: a page or a mode may show them.
inline QStringList CutCaptions(const QWidget& window)
{
    using detail::cutLine;
    QStringList cut;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->text().isEmpty())
            continue;
        int needs = 0;
        if (qobject_cast<const QPushButton*>(button) != nullptr) {
            const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
            needs = button->fontMetrics().horizontalAdvance(detail::shownText(button->text())) + 2 * margin;
            if (needs > button->width())
                cut << cutLine(*button, button->text(), needs, button->width());
        } else if (qobject_cast<const QCheckBox*>(button) != nullptr || qobject_cast<const QRadioButton*>(button) != nullptr) {
            // The text goes beside the indicator, where the style puts a box's contents.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const bool radio = qobject_cast<const QRadioButton*>(button) != nullptr;
            const QRect room = button->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
            needs = button->fontMetrics().horizontalAdvance(detail::shownText(button->text()));
            if (needs > room.width())
                cut << cutLine(*button, button->text(), needs, room.width());
        }
        // Tool buttons and tabs size themselves.
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        if (label->wordWrap()) {
            // Lines that wrap below the label are cut, and so is a word wider than the label.
            const QFontMetrics fm = label->fontMetrics();
            const QString shown = label->textFormat() == Qt::PlainText ? label->text()
                                                                         : QTextDocumentFragment::fromHtml(label->text()).toPlainText();
            const int wrapped = fm.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, shown).height();
            const int lines = std::max(1, qRound(static_cast<double>(wrapped) / fm.lineSpacing()));
            const int height = lines * fm.height() + (lines - 1) * fm.leading();
            if (height > room.height())
                cut << cutLine(*label, shown, height, room.height()) + QStringLiteral(" (height)");
            if (label->textFormat() == Qt::PlainText) {
                for (const QString& word : label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                    const int width = label->fontMetrics().horizontalAdvance(word);
                    if (width > room.width())
                        cut << cutLine(*label, word, width, room.width());
                }
            }
        } else if (label->sizeHint().width() > label->width()) {
            cut << cutLine(*label, label->text(), label->sizeHint().width(), label->width());
        }
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (group->title().isEmpty())
            continue;
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.textAlignment = group->alignment();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        const int needs = label.left() + group->fontMetrics().horizontalAdvance(detail::shownText(group->title()));
        if (needs > group->width())
            cut << cutLine(*group, group->title(), needs, group->width());
    }
    for (const QHeaderView* header : window.findChildren<QHeaderView*>()) {
        const QAbstractItemModel* model = header->model();
        if (model == nullptr || header->orientation() != Qt::Horizontal)
            continue;
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString caption = model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
            for (const QString& line : caption.split(u'\n')) {
                const int needs = header->fontMetrics().horizontalAdvance(line) + margin;
                if (needs > header->sectionSize(i))
                    cut << cutLine(*header, line, needs, header->sectionSize(i));
            }
        }
    }
    return cut;
}

} // namespace tarvix::test
