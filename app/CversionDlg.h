#pragma once

#include "platform/ui/DialogBase.h"

namespace tarvix {

// The about box (202 "版本信息"): the program's version text.
class CversionDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 202;
    static constexpr int VersionId = 1398;

    explicit CversionDlg(QWidget* parent = nullptr);

    void onInitDialog() override;
};

} // namespace tarvix
