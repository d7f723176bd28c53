#include "platform/ui/ColorDialogService.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace tarvix {

std::optional<QColor> ColorDialogService::choose(QWidget* owner, const QColor& initial)
{
    if (ColorDialogScript* script = ColorDialogScript::current())
        return script->respond(initial);
    const QColor colour = QColorDialog::getColor(initial, owner);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

std::optional<QColor> ColorDialogScript::respond(const QColor& initial)
{
    ColorDialogCall call{initial, std::nullopt, true};
    call.answer = takeAnswer(m_answers, call.unexpected);
    m_calls.push_back(call);
    return call.answer;
}

ColorButton::ColorButton(QWidget* parent)
    : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setColor(m_color);
    connect(this, &QToolButton::clicked, this, &ColorButton::choose);
}

void ColorButton::setColor(const QColor& color)
{
    m_color = color;
    // A swatch as wide as the button leaves room for, framed so white shows on white.
    const QSize side(std::max(width() - 10, 16), std::max(height() - 8, 8));
    QPixmap swatch(side);
    swatch.fill(color);
    QPainter p(&swatch);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    p.end();
    setIconSize(side);
    setIcon(QIcon(swatch));
}

void ColorButton::resizeEvent(QResizeEvent* event)
{
    QToolButton::resizeEvent(event);
    setColor(m_color);
}

void ColorButton::choose()
{
    const auto colour = ColorDialogService::choose(this, m_color);
    if (!colour)
        return;
    setColor(*colour);
    emit colorChosen(*colour);
}

} // namespace tarvix
