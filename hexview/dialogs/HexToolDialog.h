#pragma once

#include "platform/ui/DialogBase.h"

namespace HEXVIEW {
class IHexView;
}

namespace HEXVIEW::INTERNAL {

// A modeless dialog of the hex view: made by the view at its first use, with the view's window as
// parent, and reaching the view only through IHexView. Esc, Cancel and the close box hide it.
class HexToolDialog : public tarvix::DialogBase {
    Q_OBJECT

public:
    HexToolDialog(const tarvix::DialogTemplate& tpl, std::span<const tarvix::MessageMapEntry> map, IHexView& view,
                  QWidget* parent);

    // Makes the window at its first use, then shows, raises and activates it.
    void Show();
    // Makes the window (controls built and initialised) unless it is made already.
    void Make();
    [[nodiscard]] bool IsMade() const { return m_made; }
    // The window became active (true) or inactive (false).
    virtual void OnActivate(bool active) { (void)active; }

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Redraws the view when it is still there.
    void RefreshView() const;

    IHexView& m_view;

private:
    bool m_made{false};
};

} // namespace HEXVIEW::INTERNAL
