#include "app/CPackagingDlg.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

namespace tarvix {

namespace {

constexpr int PackageCombo = 1270;
constexpr int DescriptionLabel = 1400;
constexpr int ConfirmButton = 1097;
constexpr int CancelButton = 1072;

constexpr std::uint32_t Tab = Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::ComboDropList, PackageCombo, "", {30, 14, 89, 56}, Tab | Style::VScroll},
    {ControlKind::LText, DescriptionLabel, "", {34, 31, 82, 42}},
    {ControlKind::PushButton, ConfirmButton, "确定", {30, 79, 41, 15}, Tab},
    {ControlKind::PushButton, CancelButton, "取消", {78, 79, 41, 15}, Tab},
};

constexpr DialogTemplate Template{CPackagingDlg::TemplateId, "芯片封装选择", 0, {"宋体", 9}, 159, 101, Controls};

} // namespace

// Enter has no button of its own here: it confirms like "确定" so a choice is never dropped.
const MessageMapEntry CPackagingDlg::MessageMap[] = {
    onNotify(BN_CLICKED, ConfirmButton, handlerOf<&CPackagingDlg::onConfirm>),
    onNotify(BN_CLICKED, IDOK, handlerOf<&CPackagingDlg::onConfirm>),
    onNotify(BN_CLICKED, CancelButton, handlerOf<&CPackagingDlg::onCancelButton>),
    onNotify(CBN_SELCHANGE, PackageCombo, handlerOf<&CPackagingDlg::onSelchangePackage>),
};

CPackagingDlg::CPackagingDlg(PackageSource source, WriterSettings& writer, OfflineJobChoice& job, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , source_(std::move(source))
    , writer_(writer)
    , job_(job)
{
}

void CPackagingDlg::onInitDialog()
{
    packages_ = ReadPackageList(source_.types, source_.row, source_.mcuName, source_.gangList());
    StorePackageTables(packages_, job_);

    ComboBox* packages = combo(PackageCombo);
    for (const Package& package : packages_)
        packages->addString(fromUtf8(package.name));
    // An empty stored name is no earlier choice to restore.
    if (!writer_.packageName.empty())
        packages->selectString(-1, fromUtf8(writer_.packageName));
    if (packages->getCount() == 1)
        packages->setCurSel(0);

    job_.selectedPackageIndex = packages->getCurSel();
    if (job_.selectedPackageIndex != -1)
        showDescription(job_.selectedPackageIndex);
}

void CPackagingDlg::onSelchangePackage()
{
    job_.selectedPackageIndex = combo(PackageCombo)->getCurSel();
    showDescription(job_.selectedPackageIndex);
}

void CPackagingDlg::showDescription(int position)
{
    if (position >= 0 && position < static_cast<int>(packages_.size()))
        setItemText(DescriptionLabel, fromUtf8(PackageDescription(packages_[static_cast<std::size_t>(position)])));
}

void CPackagingDlg::onConfirm()
{
    const int selection = combo(PackageCombo)->getCurSel();
    job_.selectedPackageIndex = selection;
    if (selection < 0) {
        MessageBoxService::show(this, QStringLiteral("请选择封装类型！"), QStringLiteral("错误"));
        return;
    }
    const Package& package = packages_[static_cast<std::size_t>(selection)];
    writer_.packageName = package.name;
    writer_.pinList = package.pinList;
    endDialog(IDOK);
}

void CPackagingDlg::onCancelButton()
{
    job_.selectedPackageIndex = -1;
    endDialog(IDCANCEL);
}

} // namespace tarvix
