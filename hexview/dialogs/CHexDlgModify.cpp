#include "hexview/dialogs/CHexDlgModify.h"

#include "hexview/IHexView.h"
#include "hexview/core/HexModify.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"
#include "platform/ui/TabControl.h"

#include <QLineEdit>
#include <QPointer>
#include <QTabBar>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;
using tarvix::Style::Group;
using tarvix::Style::TabStop;

constexpr ControlRow kModifyControls[] = {
    {ControlKind::Tab, CHexDlgModify::TabId, "", {0, 0, 140, 15}},
};
constexpr tarvix::DialogTemplate kModifyTemplate{CHexDlgModify::TemplateId, "Modify Data",
                                                 tarvix::DialogStyle::ToolWindow, {"MS Shell Dlg", 8}, 255, 123,
                                                 kModifyControls};

constexpr ControlRow kOpersControls[] = {
    {ControlKind::GroupBox, -1, "Operations:", {6, 4, 239, 75}},
    {ControlKind::LText, -1, "To use hex values for operand, use 0x as a prefix.", {15, 17, 167, 8}},
    {ControlKind::ComboDropList, CHexDlgOpers::OperationId, "", {15, 28, 61, 30}, TabStop},
    {ControlKind::LText, -1, "Operand:", {85, 30, 31, 8}},
    {ControlKind::Edit, CHexDlgOpers::OperandId, "", {119, 28, 120, 12}, TabStop},
    {ControlKind::LText, -1, "Data size:", {15, 44, 33, 8}},
    {ControlKind::ComboDropList, CHexDlgOpers::SizeId, "", {15, 54, 61, 12}, TabStop},
    {ControlKind::CheckBox, CHexDlgOpers::BigEndianId, "Big-endian", {85, 58, 47, 8}, TabStop},
    {ControlKind::GroupBox, -1, "Data region to modify:", {151, 48, 85, 25}},
    {ControlKind::Radio, CHexDlgOpers::AllId, "All", {162, 59, 19, 8}, Group | TabStop},
    {ControlKind::Radio, CHexDlgOpers::SelectionId, "Selection", {188, 59, 40, 8}},
    {ControlKind::DefPushButton, tarvix::IDOK, "", {71, 86, 50, 14}, TabStop},
    {ControlKind::PushButton, tarvix::IDCANCEL, "Cancel", {130, 86, 50, 14}, TabStop},
};
constexpr tarvix::DialogTemplate kOpersTemplate{CHexDlgOpers::TemplateId, "", 0, {"MS Shell Dlg", 8}, 251, 110,
                                                kOpersControls};

constexpr ControlRow kFillControls[] = {
    {ControlKind::GroupBox, -1, "Filling Options:", {6, 4, 239, 75}},
    {ControlKind::LText, -1, "Fill type:", {15, 19, 30, 8}},
    {ControlKind::ComboDropList, CHexDlgFillData::FillTypeId, "", {48, 17, 189, 30}, TabStop},
    {ControlKind::LText, -1, "Fill data:", {15, 34, 30, 8}},
    {ControlKind::ComboDropDown, CHexDlgFillData::FillDataId, "", {48, 32, 189, 30}, TabStop},
    {ControlKind::GroupBox, -1, "Data region to modify:", {151, 48, 85, 25}},
    {ControlKind::Radio, CHexDlgFillData::AllId, "All", {162, 59, 19, 8}, Group | TabStop}, // room for its caption
    {ControlKind::Radio, CHexDlgFillData::SelectionId, "Selection", {188, 59, 40, 8}},
    {ControlKind::DefPushButton, tarvix::IDOK, "Fill", {71, 86, 50, 14}, TabStop},
    {ControlKind::PushButton, tarvix::IDCANCEL, "Cancel", {130, 86, 50, 14}, TabStop},
};
constexpr tarvix::DialogTemplate kFillTemplate{CHexDlgFillData::TemplateId, "", 0, {"MS Shell Dlg", 8}, 251, 110,
                                               kFillControls};

QString OperationName(DataOperation op)
{
    return tarvix::fromUtf8(OperationNames[static_cast<std::size_t>(op)]);
}

QString ElementTooLargeText(const QString& sizeName, std::uint8_t size)
{
    return QStringLiteral("Data size %1 (%2) is bigger than the region selected for modification, please select a "
                          "larger region.")
        .arg(sizeName, size == 1 ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(size));
}

} // namespace

//
// The pages' common part.
//

CHexDlgModifyPage::CHexDlgModifyPage(const tarvix::DialogTemplate& tpl, std::span<const tarvix::MessageMapEntry> map,
                                     IHexView& view, int allId, int selectionId)
    : DialogBase(tpl, map)
    , m_view(view)
    , m_allId(allId)
    , m_selectionId(selectionId)
{
}

void CHexDlgModifyPage::CreatePage(QWidget* parent)
{
    createChild(parent);
}

void CHexDlgModifyPage::OnActivate()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const bool selection = m_view.HasSelection();
    checkDlgButton(selection ? m_selectionId : m_allId, 1);
    enableItem(m_selectionId, selection);
}

void CHexDlgModifyPage::onCancel()
{
    // The page stays; the dialog around it hides.
    if (tarvix::DialogBase* dialog = parentDialog())
        dialog->endDialog(tarvix::IDCANCEL);
}

std::optional<VecRegion> CHexDlgModifyPage::ChooseRegions(std::string_view allCaption)
{
    if (isDlgButtonChecked(m_allId) == 1) {
        const int answer =
            tarvix::MessageBoxService::show(this, tarvix::fromUtf8(kModifyAllQuestion), tarvix::fromUtf8(allCaption),
                                            tarvix::MsgButtons::YesNo, tarvix::MsgIcon::Warning);
        if (answer != tarvix::IDYES)
            return std::nullopt;
        return VecRegion{{0, m_view.GetDataSize(), 0}};
    }
    if (!m_view.HasSelection())
        return std::nullopt;
    return m_view.GetSelection();
}

void CHexDlgModifyPage::Refuse(ModifyRefusal refusal)
{
    Refuse(refusal, tarvix::fromUtf8(RefusalMessage(refusal).text));
}

void CHexDlgModifyPage::Refuse(ModifyRefusal refusal, const QString& text)
{
    tarvix::MessageBoxService::show(this, text, tarvix::fromUtf8(RefusalMessage(refusal).caption),
                                    tarvix::MsgButtons::Ok, tarvix::MsgIcon::Error);
}

//
// Operations.
//

const tarvix::MessageMapEntry CHexDlgOpers::kMessageMap[] = {
    tarvix::onNotify(tarvix::CBN_SELCHANGE, OperationId, tarvix::handlerOf<&CHexDlgOpers::OnComboChange>),
    tarvix::onNotify(tarvix::CBN_SELCHANGE, SizeId, tarvix::handlerOf<&CHexDlgOpers::OnComboChange>),
};

CHexDlgOpers::CHexDlgOpers(IHexView& view)
    : CHexDlgModifyPage(kOpersTemplate, kMessageMap, view, AllId, SelectionId)
{
}

void CHexDlgOpers::onInitDialog()
{
    CHexDlgModifyPage::onInitDialog();
    tarvix::ComboBox* ops = combo(OperationId);
    for (const DataOperation op : kOperationOrder)
        ops->setItemData(ops->addString(OperationName(op)), static_cast<int>(op));
    ops->setCurSel(0);
    tarvix::ComboBox* sizes = combo(SizeId);
    for (const OperandSizeItem& size : kOperandSizes)
        sizes->setItemData(sizes->addString(tarvix::fromUtf8(size.name)), size.size);
    sizes->setCurSel(0);
    checkDlgButton(AllId, 1);
    setItemText(tarvix::IDOK, OperationName(Operation()));
}

DataOperation CHexDlgOpers::Operation() const
{
    return static_cast<DataOperation>(combo(OperationId)->currentData().toInt());
}

void CHexDlgOpers::OnComboChange()
{
    enableItem(OperandId, TakesOperand(Operation()));
    setItemText(tarvix::IDOK, OperationName(Operation()));
}

void CHexDlgOpers::onOK()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const DataOperation op = Operation();
    const auto size = static_cast<std::uint8_t>(combo(SizeId)->currentData().toInt());
    const OperationResult operand =
        ReadOperation(op, size, isDlgButtonChecked(BigEndianId) == 1, itemText(OperandId).toStdU16String());
    if (operand.refusal) {
        Refuse(*operand.refusal);
        return;
    }
    const auto regions = ChooseRegions(kOpersModifyAllCaption);
    if (!regions)
        return;
    if (!RegionsHold(*regions, size)) {
        // The fill page's text speaks of fill data; here it is the element the region must hold.
        Refuse(ModifyRefusal::RegionTooSmall, ElementTooLargeText(combo(SizeId)->currentText(), size));
        return;
    }
    HEXMODIFYREQ req;
    req.mode = ModifyMode::Operation;
    req.operation = op;
    req.operandSize = size;
    req.data = SpanCByte(reinterpret_cast<const std::uint8_t*>(&operand.args.operand), sizeof(operand.args.operand));
    req.regions = *regions;
    req.bigEndian = operand.args.bigEndian;
    const QPointer<CHexDlgOpers> alive(this);
    m_view.ModifyBytes(req); // a large job runs the progress dialog's loop, which may take the view's window
    if (alive)
        m_view.Refresh();
}

//
// Fill with data.
//

const tarvix::MessageMapEntry CHexDlgFillData::kMessageMap[] = {
    tarvix::onNotify(tarvix::CBN_SELCHANGE, FillTypeId, tarvix::handlerOf<&CHexDlgFillData::OnTypeChange>),
};

CHexDlgFillData::CHexDlgFillData(IHexView& view)
    : CHexDlgModifyPage(kFillTemplate, kMessageMap, view, AllId, SelectionId)
{
}

void CHexDlgFillData::onInitDialog()
{
    CHexDlgModifyPage::onInitDialog();
    tarvix::ComboBox* types = combo(FillTypeId);
    for (const FillTypeItem& type : kFillTypes)
        types->setItemData(types->addString(tarvix::fromUtf8(type.text)), static_cast<int>(type.type));
    types->setCurSel(0);
    checkDlgButton(AllId, 1);
    combo(FillDataId)->lineEdit()->setMaxLength(MaxTextLength);
}

FillType CHexDlgFillData::Type() const
{
    return static_cast<FillType>(combo(FillTypeId)->currentData().toInt());
}

void CHexDlgFillData::OnTypeChange()
{
    enableItem(FillDataId, TakesFillText(Type()));
}

void CHexDlgFillData::onOK()
{
    if (!m_view.IsCreated() || !m_view.HasData())
        return;
    const FillType type = Type();
    const QString text = TakesFillText(type) ? itemText(FillDataId) : QString();
    if (TakesFillText(type) && text.isEmpty()) {
        Refuse(ModifyRefusal::MissingFillData);
        return;
    }
    const auto regions = ChooseRegions(kFillModifyAllCaption);
    if (!regions)
        return;
    const FillPatternResult pattern = BuildFillPattern(type, text.toStdU16String());
    if (pattern.refusal) {
        Refuse(*pattern.refusal);
        return;
    }
    if (TakesFillText(type))
        combo(FillDataId)->addToHistory(text, HistorySize);
    // Every region must hold the pattern: a shorter one would end the fill part way.
    if (!RegionsHold(*regions, std::max<std::size_t>(pattern.bytes.size(), 1))) {
        Refuse(ModifyRefusal::RegionTooSmall);
        return;
    }
    HEXMODIFYREQ req;
    req.mode = kFillTypes[static_cast<std::size_t>(type)].mode;
    req.data = pattern.bytes;
    req.regions = *regions;
    const QPointer<CHexDlgFillData> alive(this);
    m_view.ModifyBytes(req); // a large job runs the progress dialog's loop, which may take the view's window
    if (!alive)
        return;
    m_view.Refresh();
    if (QWidget* wnd = m_view.GetWindowByKind(HexWindowKind::View))
        wnd->setFocus(Qt::OtherFocusReason);
}

//
// The dialog.
//

const tarvix::MessageMapEntry CHexDlgModify::kMessageMap[] = {
    tarvix::onNotify(tarvix::TCN_SELCHANGE, TabId, tarvix::handlerOf<&CHexDlgModify::OnTabChange>),
};

CHexDlgModify::CHexDlgModify(IHexView& view, QWidget* parent)
    : HexToolDialog(kModifyTemplate, kMessageMap, view, parent)
    , m_opers(std::make_unique<CHexDlgOpers>(view))
    , m_fill(std::make_unique<CHexDlgFillData>(view))
{
}

void CHexDlgModify::onInitDialog()
{
    HexToolDialog::onInitDialog();
    tarvix::TabControl* tabs = tab(TabId);
    tabs->insertItem(0, QStringLiteral("Operations"));
    tabs->insertItem(1, QStringLiteral("Fill with Data"));
    tabs->setCurSel(0);
    // Both pages sit just below the tab item.
    const QRect item = tabs->tabBar()->tabRect(0);
    const QPoint at = tabs->mapTo(clientArea(), QPoint(item.left(), item.bottom() + 1));
    m_opers->CreatePage(clientArea());
    m_opers->move(at);
    m_opers->show();
    m_opers->OnActivate();
    m_fill->CreatePage(clientArea());
    m_fill->move(at);
    m_fill->hide();
    m_fill->OnActivate();
}

void CHexDlgModify::Show(int tab)
{
    Make();
    SelectTab(tab);
    HexToolDialog::Show();
}

void CHexDlgModify::SelectTab(int index)
{
    tab(TabId)->setCurSel(index);
    if (index == 0) {
        m_fill->hide();
        m_opers->show();
    } else if (index == 1) {
        m_opers->hide();
        m_fill->show();
    }
}

void CHexDlgModify::OnTabChange()
{
    SelectTab(tab(TabId)->getCurSel());
}

void CHexDlgModify::OnActivate(bool active)
{
    if (!active)
        return;
    m_opers->OnActivate();
    m_fill->OnActivate();
}

} // namespace HEXVIEW::INTERNAL
