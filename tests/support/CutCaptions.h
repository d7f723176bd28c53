#pragma once
// The captions a window cuts, measured with the fonts its controls draw with: button, check box
// and radio texts, labels, group box titles and the column captions of list headers, each too
// wide for its control or covered by a sibling. And what controls show inside them, cut: the
// lines of a read-only text box, the choices of a closed drop-down and the items of a list.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <algorithm>
#include <cmath>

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

// The caption of a button, label or group box; empty for other controls.
inline QString captionText(const QWidget& widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget))
        return group->title();
    return {};
}

// Where a check box or radio button puts its text: beside the indicator, where the style puts a
// box's contents.
inline QRect textRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool radio = qobject_cast<const QRadioButton*>(&button) != nullptr;
    return button.style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                          &option, &button);
}

inline QStyleOptionGroupBox groupOption(const QGroupBox& group)
{
    QStyleOptionGroupBox option;
    option.initFrom(&group);
    option.text = group.title();
    option.textAlignment = group.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    return option;
}

// Where a control draws its caption, in its parent's coordinates, clipped to the control (it
// clips its own text); empty for a control without one.
inline QRect captionRect(const QWidget& widget)
{
    if (captionText(widget).isEmpty())
        return {};
    QRect local;
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        const QFontMetrics fm = button->fontMetrics();
        const QSize text(fm.horizontalAdvance(shownText(button->text())), fm.height());
        if (qobject_cast<const QRadioButton*>(button) != nullptr || qobject_cast<const QCheckBox*>(button) != nullptr) {
            local = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, text, textRoom(*button));
        } else if (qobject_cast<const QPushButton*>(button) != nullptr) {
            local = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, text, button->rect());
        } else {
            return {}; // tool buttons and tabs size themselves
        }
    } else if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRect room = label->contentsRect();
        const bool rich = label->textFormat() == Qt::RichText
                          || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
        if (rich)
            local = room;
        else
            local = label->fontMetrics().boundingRect(
                room, static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0), label->text());
    } else {
        const auto& group = static_cast<const QGroupBox&>(widget);
        const QStyleOptionGroupBox option = groupOption(group);
        local = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &group);
    }
    return local.intersected(widget.rect()).translated(widget.pos());
}

// The frame a group box draws, in its parent's coordinates.
inline QRect groupFrame(const QGroupBox& group)
{
    const QStyleOptionGroupBox option = groupOption(group);
    const QRect frame = group.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, &group);
    return frame.translated(group.pos());
}

inline QString describe(const QWidget& widget)
{
    const QString kind = QString::fromLatin1(widget.metaObject()->className());
    const QString caption = captionText(widget);
    return caption.isEmpty() ? kind : QStringLiteral("%1 \"%2\"").arg(kind, caption);
}

// Visible captions that a visible sibling covers: a control over the text, a group box's title
// over it, or a group box's frame line through it. Controls inside a group box's frame are its
// siblings, as in a dialog template, so the inside of the frame covers nothing.
inline QStringList coveredCaptions(const QWidget& window)
{
    QStringList covered;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->parentWidget() == nullptr || !widget->isVisibleTo(&window))
            continue;
        const QRect caption = captionRect(*widget);
        if (caption.isEmpty())
            continue;
        for (const QObject* object : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            if (sibling == nullptr || sibling == widget || sibling->isWindow() || !sibling->isVisibleTo(&window))
                continue;
            QString how;
            if (const auto* group = qobject_cast<const QGroupBox*>(sibling)) {
                // The line runs a pixel or two inside the frame's edge.
                const QRect frame = groupFrame(*group);
                if (caption.intersects(frame) && !frame.adjusted(2, 2, -2, -2).contains(caption))
                    how = QStringLiteral("crossed by the frame of");
                else if (caption.intersects(captionRect(*group)))
                    how = QStringLiteral("covered by the title of");
            } else if (caption.intersects(sibling->geometry())) {
                how = QStringLiteral("covered by");
            }
            if (!how.isEmpty())
                covered << QStringLiteral("%1 %2 %3").arg(describe(*widget), how, describe(*sibling));
        }
    }
    return covered;
}

// The room a text box needs to show its lines without scrolling, laid out as its document lays
// them out: each line as high as the text engine makes it with its leading, as wide as its
// glyphs advance, inside the document's margin, and the pixel the box keeps below its last line.
inline QSize linesNeed(const QPlainTextEdit& box)
{
    const qreal margin = box.document()->documentMargin();
    QTextOption unwrapped;
    unwrapped.setWrapMode(QTextOption::NoWrap);
    qreal width = 0;
    qreal height = 0;
    for (const QString& text : box.toPlainText().split(u'\n')) {
        QTextLayout layout(text, box.font());
        layout.setTextOption(unwrapped);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLeadingIncluded(true);
        line.setLineWidth(1 << 20);
        layout.endLayout();
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
    }
    return {static_cast<int>(std::ceil(width + 2 * margin)), static_cast<int>(std::ceil(height + 2 * margin + 1))};
}

// The width the style gives a closed drop-down to show a choice's text: the text, the frame and
// the arrow button, as the drop-down measures its own contents.
inline int dropDownNeeds(const QComboBox& box, int index)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    option.currentText = box.itemText(index);
    const QSize contents(box.fontMetrics().horizontalAdvance(option.currentText), box.fontMetrics().height());
    return box.style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, &box).width();
}

} // namespace detail

// One line per read-only text box that cannot show every line of its text whole without
// scrolling, or that shows a scroll bar, one per choice of a drop-down list too narrow to show it
// whole while closed, and one per item of a list (a list box or a list control's cell) too narrow
// for it; empty when every one shows whole. Hidden controls count too: a page or a mode may show
// them.
inline QStringList CutContents(const QWidget& window)
{
    QStringList cut;
    for (const QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>()) {
        if (!box->isReadOnly())
            continue;
        const QSize needs = detail::linesNeed(*box);
        const QSize has = box->maximumViewportSize();
        // A box may keep a scroll bar that it once needed, which takes room from its text.
        const bool scrolls = box->isVisible()
                             && (box->verticalScrollBar()->maximum() > 0 || box->horizontalScrollBar()->maximum() > 0);
        if (needs.width() > has.width() || needs.height() > has.height() || scrolls)
            cut << QStringLiteral("%1 \"%2\" needs %3 x %4 px for its %5 lines, has %6 x %7%8")
                       .arg(QString::fromLatin1(box->metaObject()->className()),
                            box->toPlainText().replace(u'\n', QStringLiteral(" / ")))
                       .arg(needs.width())
                       .arg(needs.height())
                       .arg(box->blockCount())
                       .arg(has.width())
                       .arg(has.height())
                       .arg(scrolls ? QStringLiteral(" and scrolls") : QString());
    }
    for (const QComboBox* box : window.findChildren<QComboBox*>()) {
        if (box->isEditable())
            continue; // an edit shows what the user types, scrolled
        for (int i = 0; i < box->count(); ++i) {
            const int needs = detail::dropDownNeeds(*box, i);
            if (needs > box->width())
                cut << detail::cutLine(*box, box->itemText(i), needs, box->width());
        }
    }
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (view->window() != &window || model == nullptr)
            continue; // a drop-down's open list is a window of its own, as wide as it needs
        // A list's items take the width it shows beside its scroll bar; a list control's cells
        // their column's.
        const auto* table = qobject_cast<const QTableView*>(view);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (table != nullptr && table->isColumnHidden(column))
                    continue;
                const QModelIndex index = model->index(row, column);
                const int needs = view->sizeHintForIndex(index).width();
                const int has = table != nullptr ? view->visualRect(index).width() : view->viewport()->width();
                if (needs > has)
                    cut << detail::cutLine(*view, model->data(index).toString(), needs, has);
            }
        }
    }
    return cut;
}

// One line per caption that does not fit its control, and one per visible caption that a
// visible sibling covers; empty when every one shows whole. Hidden controls count too for the
// first: a page or a mode may show them.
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
            const QRect room = detail::textRoom(*button);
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
        const QStyleOptionGroupBox option = detail::groupOption(*group);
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
    cut << detail::coveredCaptions(window);
    return cut;
}

} // namespace tarvix::test
