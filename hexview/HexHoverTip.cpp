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

void HexTrackTip::ShowAt(const QPoint& globalPos, const QString& text, const QString& title)
{
    if (title.isEmpty()) {
        setTextFormat(Qt::PlainText);
        setText(text);
    } else {
        setTextFormat(Qt::RichText);
        QString body = text.toHtmlEscaped();
        body.replace(u'\n', QStringLiteral("<br>"));
        setText(QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), body));
    }
    adjustSize();
    move(globalPos);
    show();
}

} // namespace HEXVIEW::INTERNAL
