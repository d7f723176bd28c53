#pragma once

#include "platform/ui/DialogBase.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvix {

// Chooses among the models a project file matches (209): a drop-down list of the names with
// the first selected, and "确定".
class CibjDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 209;
    static constexpr int ModelListId = 1260;

    explicit CibjDlg(std::vector<std::string> projectTypeNames, QWidget* parent = nullptr);

    // Index into the names of the entry confirmed with "确定"; none after any other ending.
    std::optional<int> chosen() const { return chosen_; }

    void onInitDialog() override;

private:
    void onConfirm();

    static const MessageMapEntry MessageMap[];

    std::vector<std::string> names_;
    std::optional<int> chosen_;
};

} // namespace tarvix
