#include "hexview/dialogs/CHexDlgGoTo.h"

#include "hexview/IHexView.h"
#include "hexview/core/HexNumbers.h"
#include "platform/ui/MessageBoxService.h"

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
using tarvix::Style::Group;
using tarvix::Style::TabStop;

constexpr ControlRow kControls[] = {
    {ControlKind::LText, -1, "Go to:", {14, 12, 22, 8}},
    {ControlKind::Edit, CHexDlgGoTo::EditId, "", {40, 9, 108, 14}, TabStop},
    {ControlKind::DefPushButton, tarvix::IDOK, "Go", {153, 9, 50, 14}, TabStop},
    {ControlKind::PushButton, tarvix::IDCANCEL, "Cancel", {209, 9, 50, 14}, TabStop},
    {ControlKind::Radio, CHexDlgGoTo::OffsetId, "Offset", {40, 26, 37, 8}, Group | TabStop},
    {ControlKind::Radio, CHexDlgGoTo::PageId, "Page", {80, 26, 29, 8}},
    {ControlKind::GroupBox, -1, "Addres type:", {7, 36, 116, 54}},
    {ControlKind::Radio, CHexDlgGoTo::AbsoluteId, "Absolute", {14, 47, 44, 8}, Group | TabStop},
    {ControlKind::Radio, CHexDlgGoTo::ForwardId, "Forward from the current", {14, 57, 97, 8}},
    {ControlKind::Radio, CHexDlgGoTo::BackwardId, "Backward from the current", {14, 67, 101, 8}},
    {ControlKind::Radio, CHexDlgGoTo::FromEndId, "Backward from the end", {14, 77, 90, 8}},
    {ControlKind::GroupBox, -1, "Available data limits/ranges:", {127, 36, 138, 54}},
    {ControlKind::LText, -1, "Offsets total:", {134, 47, 44, 8}},
    {ControlKind::LText, CHexDlgGoTo::OffsetsTotalId, "", {182, 47, 75, 8}},
    {ControlKind::LText, -1, "Range:", {137, 56, 24, 8}},
    {ControlKind::LText, CHexDlgGoTo::OffsetRangeId, "", {165, 56, 93, 8}},
    {ControlKind::LText, -1, "Pages total:", {134, 67, 40, 8}},
    {ControlKind::LText, CHexDlgGoTo::PagesTotalId, "", {175, 67, 83, 8}},
    {ControlKind::LText, -1, "Range:", {137, 76, 24, 8}},
    {ControlKind::LText, CHexDlgGoTo::PageRangeId, "", {165, 76, 93, 8}},
};

constexpr tarvix::DialogTemplate kTemplate{
    CHexDlgGoTo::TemplateId, "Go to", tarvix::DialogStyle::ToolWindow, {"MS Shell Dlg", 8}, 269, 97, kControls};

const QString kNotAvailable = QStringLiteral("Not available");
const QString kError = QStringLiteral("Error");

QString FromU16(const std::u16string& text)
{
    return QString::fromStdU16String(text);
}

} // namespace

const tarvix::MessageMapEntry CHexDlgGoTo::kMessageMap[] = {
    tarvix::onCommand(AbsoluteId, tarvix::handlerOf<&CHexDlgGoTo::OnKindClicked>),
    tarvix::onCommand(ForwardId, tarvix::handlerOf<&CHexDlgGoTo::OnKindClicked>),
    tarvix::onCommand(BackwardId, tarvix::handlerOf<&CHexDlgGoTo::OnKindClicked>),
    tarvix::onCommand(FromEndId, tarvix::handlerOf<&CHexDlgGoTo::OnKindClicked>),
};

CHexDlgGoTo::CHexDlgGoTo(IHexView& view, QWidget* parent)
    : HexToolDialog(kTemplate, kMessageMap, view, parent)
{
}

void CHexDlgGoTo::onInitDialog()
{
    HexToolDialog::onInitDialog();
    checkDlgButton(OffsetId, 1);
    checkDlgButton(AbsoluteId, 1);
}

GoToData CHexDlgGoTo::Data() const
{
    return {m_view.GetDataSize(), m_view.GetCaretOffset(), m_view.GetPageCount(), m_view.GetCaretPage(),
            m_view.GetPageSize()};
}

GoToKind CHexDlgGoTo::Kind() const
{
    const int index = checkedRadioIndex(AbsoluteId);
    return index > 0 ? static_cast<GoToKind>(index) : GoToKind::Absolute;
}

void CHexDlgGoTo::OnKindClicked()
{
    ShowRanges();
}

void CHexDlgGoTo::ShowRanges()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const GoToData data = Data();
    setItemText(OffsetRangeId, FromU16(FormatGoToRange(GoToOffsetRange(Kind(), data))));
    const auto pages = GoToPageRange(Kind(), data);
    setItemText(PageRangeId, pages ? FromU16(FormatGoToRange(*pages)) : kNotAvailable);
}

void CHexDlgGoTo::OnActivate(bool active)
{
    if (!active) {
        setWindowOpacity(InactiveOpacity);
        return;
    }
    setWindowOpacity(1.0);
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const std::uint64_t pages = m_view.GetPageCount();
    setItemText(PagesTotalId, pages != 0 ? FromU16(FormatGoToTotal(pages)) : kNotAvailable);
    enableItem(PageId, pages != 0); // pages may come back with a new page size
    setItemText(OffsetsTotalId, FromU16(FormatGoToTotal(m_view.GetDataSize())));
    ShowRanges();
}

void CHexDlgGoTo::onOK()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const QString text = itemText(EditId);
    if (text.isEmpty())
        return;
    const auto number = ParseNumber<std::uint64_t>(text.toStdU16String(), 0);
    if (!number) {
        tarvix::MessageBoxService::show(this, QStringLiteral("Invalid number format"), kError, tarvix::MsgButtons::Ok,
                                        tarvix::MsgIcon::Error);
        return;
    }
    const bool pages = isDlgButtonChecked(PageId) == 1;
    const auto jump = GoToTarget(Kind(), pages, *number, Data());
    if (!jump) {
        tarvix::MessageBoxService::show(this, QStringLiteral("Incorrect input range"), kError, tarvix::MsgButtons::Ok,
                                        tarvix::MsgIcon::Error);
        return;
    }
    m_distance = jump->distance;
    m_direction = jump->direction;
    JumpTo(jump->target);
    ShowRanges();
}

void CHexDlgGoTo::Repeat(bool forward)
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    if (const auto target = RepeatTarget(m_remembered, m_distance, m_direction, forward, m_view.GetDataSize()))
        JumpTo(*target);
}

void CHexDlgGoTo::JumpTo(std::uint64_t offset)
{
    m_view.SetCaretOffset(offset, true, true);
    if (!m_view.GetOffsetVisibility(offset).IsInView())
        m_view.ScrollToOffset(offset, 0);
    m_remembered = offset;
}

} // namespace HEXVIEW::INTERNAL
