#include "chips/optiondlg/CConfigDlg.h"

#include "chips/BaseChip.h"
#include "chips/optiondlg/ListSelection.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "chips/optiondlg/WordsTextEdit.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Utf8Text.h"

#include <QSignalBlocker>

#include <vector>

namespace tarvix {

namespace {

// The item list is as wide as its longest item needs beside its scroll bar; what stands right
// of it keeps its place beside it.
constexpr ControlRow Controls[] = {
    {ControlKind::LText, CConfigDlg::TitleId, "", {7, 7, 132, 10}},
    {ControlKind::ListBox, CConfigDlg::ItemListId, "", {7, 19, 132, 124}, Style::Notify | Style::Border | Style::TabStop},
    {ControlKind::LText, -1, "选项值：", {147, 7, 60, 10}},
    {ControlKind::Custom, CConfigDlg::WordsId, "", {147, 19, 190, 21}},
    {ControlKind::LText, CConfigDlg::ItemCaptionId, "", {148, 46, 189, 10}, Style::Hidden},
    {ControlKind::ListBox, CConfigDlg::ValueListId, "", {147, 58, 190, 50},
     Style::Hidden | Style::Notify | Style::Border | Style::TabStop},
    // Bit numbers and bit boxes, bit 7 leftmost.
    {ControlKind::CText, 1383, "7", {151, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1384, "6", {167, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1385, "5", {183, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1386, "4", {199, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1387, "3", {215, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1388, "2", {231, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1389, "1", {247, 59, 8, 8}, Style::Hidden},
    {ControlKind::CText, 1390, "0", {263, 59, 8, 8}, Style::Hidden},
    {ControlKind::CheckBox, 1375, "", {150, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1376, "", {166, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1377, "", {182, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1378, "", {198, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1379, "", {214, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1380, "", {230, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1381, "", {246, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::CheckBox, 1382, "", {262, 67, 10, 10}, Style::Hidden | Style::TabStop},
    {ControlKind::DefPushButton, 1, "确定", {187, 128, 50, 14}, Style::TabStop},
    {ControlKind::PushButton, 2, "取消", {248, 128, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Template{CConfigDlg::TemplateId, "选项配置", 0, {"微软雅黑", 10}, 345, 149, Controls};

} // namespace

const MessageMapEntry CConfigDlg::MessageMap[] = {
    onNotify(BN_CLICKED, Bit7BoxId + 0, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 1, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 2, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 3, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 4, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 5, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 6, handlerOf<&CConfigDlg::onValueChange>),
    onNotify(BN_CLICKED, Bit7BoxId + 7, handlerOf<&CConfigDlg::onValueChange>),
};

CConfigDlg::CConfigDlg(BaseChip& chip)
    : DialogBase(Template, MessageMap)
    , chip_(chip)
{
}

bool CConfigDlg::run(BaseChip& chip)
{
    return runConfirmed<CConfigDlg>(chip);
}

void CConfigDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    installWordsEdit(*this, WordsId);
    setItemText(TitleId, fromUtf8(chip_.GetModelName() + " Option"));
    notifyUserSelection(*list(ItemListId), [this] { onItemChange(); });
    notifyUserSelection(*list(ValueListId), [this] { onValueChange(); });

    chip_.InitOptionDialog(static_cast<IOptionBitView&>(*this));
    chip_.OnOptionChanged(static_cast<IOptionBitView&>(*this), 1);
    showOptionWords(optionBitWordsText(chip_.GetOptionBuffer(), chip_.GetOptionSize(),
                                       optionWordsAreWide(chip_.GetInsWidth())));
    makeRoomForWords(fitWordsEdit(*this, WordsId));
}

void CConfigDlg::makeRoomForWords(int grow)
{
    if (grow <= 0)
        return;
    // What lies below the words box moves down, the item list beside it grows as far, and so
    // does the dialog.
    std::vector<int> below = {ItemCaptionId, ValueListId, IDOK, IDCANCEL};
    for (int bitIndex = 0; bitIndex < 8; ++bitIndex) {
        below.push_back(BitNumberId(bitIndex));
        below.push_back(BitBoxId(bitIndex));
    }
    for (const int id : below)
        moveItemPx(id, itemRectPx(id).translated(0, grow));
    moveItemPx(ItemListId, itemRectPx(ItemListId).adjusted(0, 0, 0, grow));
    clientArea()->setFixedSize(clientArea()->size() + QSize(0, grow));
}

void CConfigDlg::onItemChange()
{
    for (int bitIndex = 0; bitIndex < 8; ++bitIndex) {
        showItem(BitNumberId(bitIndex), false);
        showItem(BitBoxId(bitIndex), false);
    }
    ListBox* values = list(ValueListId);
    {
        const QSignalBlocker blocker(values);
        values->resetContent();
    }
    values->hide();
    chip_.OnOptionChanged(static_cast<IOptionBitView&>(*this), 1);
}

void CConfigDlg::onValueChange()
{
    chip_.OnOptionChanged(static_cast<IOptionBitView&>(*this), 0);
}

void CConfigDlg::addItem(std::string_view text)
{
    ListBox* items = list(ItemListId);
    const QSignalBlocker blocker(items);
    items->addString(fromUtf8(text));
}

std::optional<int> CConfigDlg::selectedItem() const
{
    const int index = list(ItemListId)->getCurSel();
    if (index < 0)
        return std::nullopt;
    return index;
}

void CConfigDlg::showItemCaption(std::string_view text)
{
    setItemText(ItemCaptionId, fromUtf8(text));
    showItem(ItemCaptionId, true);
}

void CConfigDlg::setValues(std::span<const std::string_view> values)
{
    ListBox* valueList = list(ValueListId);
    {
        const QSignalBlocker blocker(valueList);
        valueList->resetContent();
        for (const std::string_view value : values)
            valueList->addString(fromUtf8(value));
    }
    valueList->show();
}

void CConfigDlg::selectValue(int index)
{
    list(ValueListId)->setCurSel(index);
}

std::optional<int> CConfigDlg::selectedValue() const
{
    const int index = list(ValueListId)->getCurSel();
    if (index < 0)
        return std::nullopt;
    return index;
}

void CConfigDlg::showBits(std::uint8_t mask)
{
    for (int bitIndex = 0; bitIndex < 8; ++bitIndex)
        if (mask & (1u << bitIndex)) {
            showItem(BitNumberId(bitIndex), true);
            showItem(BitBoxId(bitIndex), true);
        }
}

bool CConfigDlg::bit(int index) const
{
    return index >= 0 && index < 8 && isDlgButtonChecked(BitBoxId(index)) == 1;
}

void CConfigDlg::setBit(int index, bool on)
{
    if (index >= 0 && index < 8)
        checkDlgButton(BitBoxId(index), on ? 1 : 0);
}

void CConfigDlg::showOptionWords(std::string_view text)
{
    setWordsText(*this, WordsId, text);
}

} // namespace tarvix
