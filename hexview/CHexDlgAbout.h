#pragma once

#include "platform/ui/DialogBase.h"

namespace HEXVIEW::INTERNAL {

// The view's about box (9022): its picture, a version line and a link. Made on each use.
class CHexDlgAbout final : public tarvix::DialogBase {
    Q_OBJECT

public:
    static constexpr int TemplateId = 9022;
    static constexpr int VersionId = 9044;
    static constexpr int LinkId = 9045;
    static constexpr int PictureId = 9046;

    explicit CHexDlgAbout(QWidget* parent = nullptr);

    void onInitDialog() override;
};

} // namespace HEXVIEW::INTERNAL
