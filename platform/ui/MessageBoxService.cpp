#include "platform/ui/MessageBoxService.h"

#include "platform/ui/CaptionWidth.h"
#include "platform/ui/UiThread.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace tarvix {

namespace {

bool isButtonOf(MsgButtons buttons, int id)
{
    switch (buttons) {
    case MsgButtons::Ok:
        return id == IDOK;
    case MsgButtons::OkCancel:
        return id == IDOK || id == IDCANCEL;
    case MsgButtons::YesNo:
        return id == IDYES || id == IDNO;
    }
    return false;
}

int firstButton(MsgButtons buttons)
{
    return buttons == MsgButtons::YesNo ? IDYES : IDOK;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None:
        return QMessageBox::NoIcon;
    case MsgIcon::Error:
        return QMessageBox::Critical;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Question:
        return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

int showOnUiThread(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                   MsgIcon icon)
{
    if (MessageBoxResponder* responder = MessageBoxResponder::current())
        return responder->respond(text, caption, buttons, icon);

    QMessageBox::StandardButtons qtButtons;
    switch (buttons) {
    case MsgButtons::Ok:
        qtButtons = QMessageBox::Ok;
        break;
    case MsgButtons::OkCancel:
        qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case MsgButtons::YesNo:
        qtButtons = QMessageBox::Yes | QMessageBox::No;
        break;
    }
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(qtIcon(icon), caption, shown, qtButtons, owner);
    box.setTextFormat(Qt::PlainText);
    // A short text must not make the box so narrow that the title bar cuts its caption.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(widthForCaption(caption), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return IDCANCEL;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    case QMessageBox::Ok:
        return IDOK;
    default:
        // Closed without a button: Cancel where there is one, else the only button.
        return buttons == MsgButtons::OkCancel ? IDCANCEL : buttons == MsgButtons::YesNo ? IDNO : IDOK;
    }
}

} // namespace

int MessageBoxService::show(QWidget* owner, const QString& text, const QString& caption, MsgButtons buttons,
                            MsgIcon icon)
{
    const QString shownCaption = caption.isEmpty() ? kDefaultCaption : caption;
    return UiThread::invokeSync([&] { return showOnUiThread(owner, text, shownCaption, buttons, icon); });
}

std::vector<MessageBoxCall> MessageBoxResponder::unexpected() const
{
    std::vector<MessageBoxCall> result;
    for (const MessageBoxCall& call : m_calls) {
        if (call.unexpected)
            result.push_back(call);
    }
    return result;
}

void MessageBoxResponder::clear()
{
    m_answers.clear();
    m_calls.clear();
}

int MessageBoxResponder::respond(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon)
{
    MessageBoxCall call{text, caption, buttons, icon, firstButton(buttons), true};
    std::function<void()> whileShown;
    if (!m_answers.empty()) {
        Answer queued = std::move(m_answers.front());
        m_answers.pop_front();
        whileShown = std::move(queued.whileShown);
        if (isButtonOf(buttons, queued.id)) {
            call.answer = queued.id;
            call.unexpected = false;
        }
    }
    m_calls.push_back(call);
    if (whileShown)
        whileShown();
    return call.answer;
}

} // namespace tarvix
