#pragma once

#include "platform/ui/DialogBase.h"

#include <optional>

namespace tarvix {

// The 24Cxx size chooser (233 "型号选择"): a drop-down list of the nine models, none selected
// when it opens.
class CSelect24CxxDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 233;
    static constexpr int ModelListId = 1084;

    CSelect24CxxDlg();

    // Runs the chooser modally without an owner: the confirmed entry, or none.
    static std::optional<int> run();

    // The entry confirmed with OK; none after Cancel or an OK without a selection.
    std::optional<int> chosen() const { return chosen_; }

private:
    void onConfirm();

    static const MessageMapEntry MessageMap[];

    std::optional<int> chosen_;
};

} // namespace tarvix
