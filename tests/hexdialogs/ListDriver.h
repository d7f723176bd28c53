#pragma once
// Drives a report list as a user would: mouse presses, clicks and double-clicks on its cells and
// its header, delivered straight to the widgets.
#include "hexview/reportlist/IReportList.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

#include <vector>

namespace listdriver {

// The texts of one column, row by row.
inline std::vector<QString> ColumnTexts(HEXVIEW::REPORTLIST::IReportList& list, int column)
{
    std::vector<QString> texts;
    for (int r = 0; r < list.GetItemCount(); ++r)
        texts.push_back(list.GetItemText(r, column));
    return texts;
}

inline QRect Cell(HEXVIEW::REPORTLIST::IReportList& list, int row, int column)
{
    return list.visualRect(list.model()->index(row, column));
}

inline void Mouse(QWidget* target, QEvent::Type type, QPoint pt, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const bool held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    QMouseEvent ev(type, pt, target->mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : button,
                   held ? Qt::MouseButtons(button) : Qt::NoButton, mods);
    QApplication::sendEvent(target, &ev);
}

inline void Mouse(HEXVIEW::REPORTLIST::IReportList& list, QEvent::Type type, QPoint pt,
                  Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Mouse(list.viewport(), type, pt, button, mods);
}

inline void Click(HEXVIEW::REPORTLIST::IReportList& list, QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    Mouse(list, QEvent::MouseButtonPress, pt, Qt::LeftButton, mods);
    Mouse(list, QEvent::MouseButtonRelease, pt, Qt::LeftButton, mods);
}

inline void DoubleClick(HEXVIEW::REPORTLIST::IReportList& list, QPoint pt)
{
    Click(list, pt);
    Mouse(list, QEvent::MouseButtonDblClick, pt);
    Mouse(list, QEvent::MouseButtonRelease, pt);
}

inline void HeaderMouse(HEXVIEW::REPORTLIST::IReportList& list, QEvent::Type type, QPoint pt,
                        Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(list.horizontalHeader()->viewport(), type, pt, button);
}

inline void ClickHeader(HEXVIEW::REPORTLIST::IReportList& list, int column)
{
    const QHeaderView& hdr = *list.horizontalHeader();
    const QPoint pt(hdr.sectionViewportPosition(column) + hdr.sectionSize(column) / 2, hdr.height() / 2);
    HeaderMouse(list, QEvent::MouseButtonPress, pt);
    HeaderMouse(list, QEvent::MouseButtonRelease, pt);
}

} // namespace listdriver
