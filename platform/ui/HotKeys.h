#pragma once
// Application-wide hot keys. A registered key sends WM_HOTKEY with its id to its owner dialog while
// a window of the application is active and no modal dialog shadows the owner.
// Tests install a HotKeyRecorder: it records registrations, answers with its result and can press
// a registered key.
#include "platform/ui/ScopedSeam.h"

#include <QKeySequence>

#include <vector>

namespace tarvix {

class DialogBase;

namespace HotKeys {
bool registerHotKey(DialogBase& owner, int id, const QKeySequence& keys);
// True when keys are registered as a hot key, so a control must leave them alone.
bool isRegistered(const QKeySequence& keys);
} // namespace HotKeys

class HotKeyRecorder : public ScopedSeam<HotKeyRecorder> {
public:
    struct Registration {
        DialogBase* owner;
        int id;
        QKeySequence keys;
    };

    explicit HotKeyRecorder(bool result = true)
        : result(result)
    {
    }
    bool result; // what registerHotKey answers
    std::vector<Registration> registrations;

    // Sends WM_HOTKEY for a registered id; false when none is registered.
    bool press(int id) const;
};

} // namespace tarvix
