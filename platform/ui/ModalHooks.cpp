#include "platform/ui/ModalHooks.h"

#include "platform/ui/DialogBase.h"

#include <QPointer>
#include <QTimer>

namespace tarvix {

void ModalHooks::on(int templateId, Script script)
{
    m_scripts[templateId].push_back(std::move(script));
}

int ModalHooks::pending() const
{
    int n = 0;
    for (const auto& [id, scripts] : m_scripts)
        n += static_cast<int>(scripts.size());
    return n;
}

void ModalHooks::arm(DialogBase& dialog)
{
    ModalHooks* hooks = current();
    if (!hooks)
        return;
    Script script;
    auto it = hooks->m_scripts.find(dialog.templateId());
    if (it != hooks->m_scripts.end() && !it->second.empty()) {
        script = std::move(it->second.front());
        it->second.pop_front();
    }
    // A zero-time timer runs inside the dialog's own loop, after it has been shown.
    QTimer::singleShot(0, &dialog, [hooks, script = std::move(script), &dialog] {
        // The script may take the dialog's owner, and with it the dialog, away.
        const QPointer<DialogBase> alive = &dialog;
        if (script)
            script(dialog);
        if (alive && !dialog.isEnded()) {
            hooks->m_unexpected.push_back(dialog.templateId());
            dialog.endDialog(IDCANCEL);
        }
    });
}

} // namespace tarvix
