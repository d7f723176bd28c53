#pragma once
// Test seam for modal dialogs. While a ModalHooks object lives, every doModal() takes the next script
// queued for its template id and runs it inside the dialog's own loop, once onInitDialog has run.
// The script drives the dialog by id (set controls, click buttons) and ends it, for example with
// dialog.button(1)->click(). A modal without a queued script, and one that its script left open,
// is recorded in unexpected() and cancelled with IDCANCEL, so no test waits for a person.
//
//   ModalHooks hooks;
//   hooks.on(228, [](DialogBase& d) { d.combo(1399)->userSelect(0); d.button(1)->click(); });
//   mainDialog.dispatchCommand(32850);
//   EXPECT_TRUE(hooks.unexpected().empty());
#include "platform/ui/ScopedSeam.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace tarvix {

class DialogBase;

class ModalHooks : public ScopedSeam<ModalHooks> {
public:
    using Script = std::function<void(DialogBase&)>;

    ModalHooks() = default;

    // Queues script for the next opening of template templateId (one script per opening, in order).
    void on(int templateId, Script script);
    // Template ids of modals that had no script or were left open, in the order they ran.
    const std::vector<int>& unexpected() const { return m_unexpected; }
    // Scripts queued but not used yet.
    int pending() const;

    // Called by DialogBase::doModal just before the dialog's loop starts.
    static void arm(DialogBase& dialog);

private:
    std::map<int, std::deque<Script>> m_scripts;
    std::vector<int> m_unexpected;
};

} // namespace tarvix
