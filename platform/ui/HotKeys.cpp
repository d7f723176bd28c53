#include "platform/ui/HotKeys.h"

#include "platform/ui/DialogBase.h"

#include <QList>
#include <QPointer>
#include <QShortcut>

namespace tarvix {

namespace {
QList<QPointer<QShortcut>> g_shortcuts; // a shortcut dies with its owner
}

bool HotKeys::registerHotKey(DialogBase& owner, int id, const QKeySequence& keys)
{
    if (HotKeyRecorder* recorder = HotKeyRecorder::current()) {
        if (recorder->result)
            recorder->registrations.push_back({&owner, id, keys});
        return recorder->result;
    }
    // Qt does not match an application shortcut whose window a modal dialog shadows.
    auto* shortcut = new QShortcut(keys, &owner);
    shortcut->setContext(Qt::ApplicationShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &owner,
                     [&owner, id] { owner.sendMessage(WM_HOTKEY, static_cast<WParam>(id)); });
    g_shortcuts << shortcut;
    return true;
}

bool HotKeys::isRegistered(const QKeySequence& keys)
{
    if (const HotKeyRecorder* recorder = HotKeyRecorder::current()) {
        for (const auto& r : recorder->registrations) {
            if (r.keys == keys)
                return true;
        }
        return false;
    }
    for (const QPointer<QShortcut>& s : std::as_const(g_shortcuts)) {
        if (s && s->key() == keys)
            return true;
    }
    return false;
}

bool HotKeyRecorder::press(int id) const
{
    for (const Registration& r : registrations) {
        if (r.id == id) {
            r.owner->sendMessage(WM_HOTKEY, static_cast<WParam>(id));
            return true;
        }
    }
    return false;
}

} // namespace tarvix
