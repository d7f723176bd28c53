#pragma once

#include "chips/OptionViews.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

class BaseChip;
class ListBox;

// The option-bit dialog (217 "选项配置"): an item list the chip fills, and for the selected item
// either a value list or up to eight bit check boxes. It holds no option words: every change
// goes to the chip's OnOptionChanged, which keeps its own staged words.
class CConfigDlg final : public DialogBase, public IOptionBitView {
    Q_OBJECT
public:
    static constexpr int TemplateId = 217;
    static constexpr int ItemListId = 1391;
    static constexpr int ValueListId = 1392;
    static constexpr int TitleId = 1393;
    static constexpr int ItemCaptionId = 1394;
    static constexpr int WordsId = 1395;
    // Check box of bit 7; bit i is BitBoxId(i).
    static constexpr int Bit7BoxId = 1375;
    static constexpr int Bit7NumberId = 1383;
    static constexpr int BitBoxId(int bit) { return Bit7BoxId + 7 - bit; }
    static constexpr int BitNumberId(int bit) { return Bit7NumberId + 7 - bit; }

    explicit CConfigDlg(BaseChip& chip);

    // Runs the dialog modally without an owner; true when the user confirmed.
    static bool run(BaseChip& chip);

    void addItem(std::string_view text) override;
    std::optional<int> selectedItem() const override;
    void showItemCaption(std::string_view text) override;
    void setValues(std::span<const std::string_view> values) override;
    void selectValue(int index) override;
    std::optional<int> selectedValue() const override;
    void showBits(std::uint8_t mask) override;
    bool bit(int index) const override;
    void setBit(int index, bool on) override;
    void showOptionWords(std::string_view text) override;

    void onInitDialog() override;

private:
    void onItemChange();
    void onValueChange();
    // The words box grew by grow pixels: what lies below it moves down.
    void makeRoomForWords(int grow);

    static const MessageMapEntry MessageMap[];

    BaseChip& chip_;
};

} // namespace tarvix
