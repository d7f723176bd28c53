#include "app/CversionDlg.h"

#include "app/CpellucorDlg.h"

namespace tarvix {

namespace {

constexpr int InfoGroupId = 1226;

constexpr ControlRow Controls[] = {
    {ControlKind::GroupBox, InfoGroupId, "软件信息", {7, 10, 168, 60}},
    {ControlKind::LText, -1, "软件版本：", {29, 33, 41, 8}},
    {ControlKind::LText, CversionDlg::VersionId, "TarvixPro", {68, 33, 86, 8}},
    {ControlKind::DefPushButton, IDOK, "确定", {142, 73, 33, 14}},
};

constexpr DialogTemplate Template{CversionDlg::TemplateId, "版本信息", 0, {"MS Shell Dlg", 8}, 182, 91, Controls};

} // namespace

CversionDlg::CversionDlg(QWidget* parent)
    : DialogBase(Template, {}, parent)
{
}

void CversionDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    if (QWidget* group = item(InfoGroupId))
        group->setFont(resourceFont(QStringLiteral("幼圆"), 16, QFont::DemiBold));
    setItemText(VersionId, QString::fromLatin1(CpellucorDlg::AppVersionText));
}

} // namespace tarvix
