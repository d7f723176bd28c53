#include "platform/ui/DialogBase.h"

#include "platform/ui/ModalHooks.h"
#include "platform/ui/UiThread.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace tarvix {

namespace {

std::vector<DialogBase*> g_modalStack;
QPointer<DialogBase> g_mainDialog;

} // namespace

DialogBase::DialogBase(const DialogTemplate& tpl, std::span<const MessageMapEntry> map, QWidget* parent)
    : QDialog(parent)
    , m_template(tpl)
    , m_map(map)
{
}

DialogBase::~DialogBase()
{
    std::erase(g_modalStack, this);
    // QWidget takes the controls down after this part of the dialog is gone; a visible one that
    // loses the focus then must not notify it.
    for (QObject* child : findChildren<QObject*>())
        QObject::disconnect(child, nullptr, this, nullptr);
}

// ---- life cycle ----------------------------------------------------------------------------

bool DialogBase::openFresh()
{
    // Every opening starts from the template, as a freshly created window would.
    destroyControls();
    createControls();
    m_ended = false;
    onInitDialog();
    return !m_ended;
}

int DialogBase::doModal()
{
    if (!openFresh())
        return result();
    g_modalStack.push_back(this);
    ModalHooks::arm(*this);
    const int code = exec();
    std::erase(g_modalStack, this);
    return code;
}

void DialogBase::createChild(QWidget* parent)
{
    m_child = true;
    setParent(parent, Qt::Widget);
    createControls();
    m_ended = false;
    onInitDialog();
}

void DialogBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window system's first exposure of the window is what paints it.
    if (!m_child && !m_firstFrameSeen && windowHandle())
        windowHandle()->installEventFilter(this);
}

void DialogBase::createModeless()
{
    createControls();
    m_ended = false;
    onInitDialog();
}

void DialogBase::endDialog(int result)
{
    done(result);
}

void DialogBase::done(int result)
{
    m_ended = true;
    QDialog::done(result);
    onEnd();
}

void DialogBase::accept()
{
    dispatchCommand(IDOK);
}

void DialogBase::reject()
{
    dispatchCommand(IDCANCEL);
}

void DialogBase::onInitDialog()
{
    updateData(false);
}

void DialogBase::onOK()
{
    updateData(true);
    endDialog(IDOK);
}

void DialogBase::onCancel()
{
    endDialog(IDCANCEL);
}

void DialogBase::onClose()
{
    dispatchCommand(IDCANCEL);
}

DialogBase* DialogBase::activeModal()
{
    return g_modalStack.empty() ? nullptr : g_modalStack.back();
}

DialogBase* DialogBase::mainDialog()
{
    return g_mainDialog;
}

void DialogBase::setMainDialog(DialogBase* dialog)
{
    g_mainDialog = dialog;
}

DialogBase* DialogBase::parentDialog() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<DialogBase*>(w))
            return dialog;
    }
    if (m_owner)
        return m_owner;
    DialogBase* main = mainDialog();
    return main == this ? nullptr : main;
}

// ---- keys and the close box ----------------------------------------------------------------

int DialogBase::defaultButtonId(bool& enabled) const
{
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        auto* button = qobject_cast<QPushButton*>(it.value());
        if (button && button->isDefault()) {
            enabled = button->isEnabledTo(button->parentWidget());
            return it.key();
        }
    }
    enabled = true;
    return IDOK;
}

void DialogBase::keyPressEvent(QKeyEvent* e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (m_child || mods != Qt::NoModifier) {
        QDialog::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        if (focused && isAncestorOf(focused)) {
            focused->click();
            return;
        }
        bool enabled = true;
        const int id = defaultButtonId(enabled);
        if (enabled)
            dispatchCommand(id);
        return;
    }
    case Qt::Key_Escape:
        dispatchCommand(IDCANCEL);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void DialogBase::closeEvent(QCloseEvent* e)
{
    // The dialog ends only through its handlers (WM_CLOSE -> id 2), never behind their back.
    e->ignore();
    sendMessage(WM_CLOSE);
}

// ---- routing -------------------------------------------------------------------------------

const MessageMapEntry* DialogBase::findEntry(MapKind kind, int code, int id) const
{
    for (const MessageMapEntry& e : m_map) {
        switch (kind) {
        case MapKind::Message:
            if (e.kind == MapKind::Message && e.code == code)
                return &e;
            break;
        case MapKind::Notify:
        case MapKind::Command:
            // A command and a button click are the same notification (code 0) of the same id.
            if (e.id == id && ((e.kind == MapKind::Notify && e.code == code) ||
                               (e.kind == MapKind::Command && code == BN_CLICKED)))
                return &e;
            break;
        }
    }
    return nullptr;
}

bool DialogBase::dispatchCommand(int id, int code)
{
    if (code == BN_CLICKED && isBusy() && m_busyRefused.contains(id))
        return false;
    if (const MessageMapEntry* e = findEntry(MapKind::Notify, code, id)) {
        e->handler(*this, 0, 0);
        return true;
    }
    if (code != BN_CLICKED)
        return false;
    if (id == IDOK) {
        onOK();
        return true;
    }
    if (id == IDCANCEL) {
        onCancel();
        return true;
    }
    return false;
}

LResult DialogBase::sendMessage(unsigned message, WParam wp, LParam lp)
{
    if (!UiThread::isCurrent())
        return UiThread::invokeSync([&] { return sendMessage(message, wp, lp); });
    if (const MessageMapEntry* e = findEntry(MapKind::Message, static_cast<int>(message), 0))
        return e->handler(*this, wp, lp);
    switch (message) {
    case WM_CLOSE:
        onClose();
        break;
    case WM_TIMER:
        onTimer(static_cast<int>(wp));
        break;
    default:
        break;
    }
    return 0;
}

void DialogBase::postMessage(unsigned message, WParam wp, LParam lp)
{
    QMetaObject::invokeMethod(
        this, [this, message, wp, lp] { sendMessage(message, wp, lp); }, Qt::QueuedConnection);
}

bool DialogBase::handlesMessage(unsigned message) const
{
    return findEntry(MapKind::Message, static_cast<int>(message), 0) != nullptr;
}

DialogBase* DialogBase::ancestorHandling(const QWidget* from, unsigned message)
{
    for (const QWidget* w = from; w; w = w->parentWidget()) {
        auto* dialog = qobject_cast<DialogBase*>(const_cast<QWidget*>(w));
        if (dialog && dialog->handlesMessage(message))
            return dialog;
    }
    return nullptr;
}

// ---- data exchange and timers --------------------------------------------------------------

void DialogBase::updateData(bool save)
{
    DataExchange dx(*this, save);
    doDataExchange(dx);
}

void DataExchange::check(int id, int& value)
{
    if (m_save)
        value = m_dialog.isDlgButtonChecked(id);
    else
        m_dialog.checkDlgButton(id, value);
}

void DataExchange::radio(int firstId, int& index)
{
    if (m_save)
        index = m_dialog.checkedRadioIndex(firstId);
    else
        m_dialog.checkRadioIndex(firstId, index);
}

void DataExchange::text(int id, QString& value)
{
    if (m_save)
        value = m_dialog.itemText(id);
    else
        m_dialog.setItemText(id, value);
}

void DialogBase::setTimer(int id, int ms)
{
    QTimer*& timer = m_timers[id];
    if (!timer) {
        timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, id] { sendMessage(WM_TIMER, static_cast<WParam>(id)); });
    }
    timer->start(std::max(0, ms));
}

void DialogBase::killTimer(int id)
{
    if (QTimer* timer = m_timers.take(id))
        delete timer;
}

void DialogBase::onTimer(int id)
{
    (void)id;
}

} // namespace tarvix
