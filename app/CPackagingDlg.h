#pragma once

#include "app/OfflineSettingsContext.h"
#include "app/PackageList.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// "芯片封装选择" (214): the package choice alone, for a download that only configures the
// programmer. OK (or Enter) stores the package name and pin list into the writer settings;
// "取消" forgets the package position.
class CPackagingDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 214;

    // The records writer and job must outlive the dialog.
    CPackagingDlg(PackageSource source, WriterSettings& writer, OfflineJobChoice& job, QWidget* parent = nullptr);

    void onInitDialog() override;

private:
    void onConfirm();
    void onCancelButton();
    void onSelchangePackage();
    void showDescription(int position);

    static const MessageMapEntry MessageMap[];

    PackageSource source_;
    WriterSettings& writer_;
    OfflineJobChoice& job_;
    PackageList packages_;
};

} // namespace tarvix
