#include "hexview/HexHoverTip.h"

#include <QToolTip>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr int kMaxTipWidth = 400;

} // namespace

HexTrackTip::HexTrackTip(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
{
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setMargin(2);
    setWordWrap(true);
    setMaximumWidth(kMaxTipWidth);
    setTextFormat(Qt::PlainText); // descriptions are shown as written
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HexTrackTip::ShowAt(const QPoint& globalPos, const QString& text)
{
    setText(text);
    adjustSize();
    move(globalPos);
    show();
}

} // namespace HEXVIEW::INTERNAL
