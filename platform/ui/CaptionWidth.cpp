#include "platform/ui/CaptionWidth.h"

#include <QApplication>
#include <QFontMetrics>

namespace tarvix {

namespace {

// The title bar's icon and its minimise, maximise and close buttons, with their margins.
constexpr int TitleBarFurniture = 140;

} // namespace

int widthForCaption(const QString& caption)
{
    if (caption.isEmpty())
        return 0;
    // Title bars draw their text bold, a little larger than the dialogs' text.
    QFont font = QApplication::font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    return QFontMetrics(font).horizontalAdvance(caption) + TitleBarFurniture;
}

} // namespace tarvix
