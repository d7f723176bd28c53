#include "chips/families/ht/HtOptionItems.h"

namespace tarvix::ht {

namespace {

constexpr int BitsPerByte = 8;

// Mapped items skip field 1: entry 0 is field 0, entry k > 0 is field k + 1.
int entryOfField(const OptionItem& item, int field)
{
    if (item.kind != ItemKind::Mapped) return field;
    return field <= 1 ? 0 : field - 1;
}

int fieldOfEntry(const OptionItem& item, int entry)
{
    if (item.kind != ItemKind::Mapped) return entry;
    return entry == 0 ? 0 : entry + 1;
}

} // namespace

void showItem(IOptionBitView& view, const OptionItem& item, const OptionWords& stage)
{
    view.showItemCaption(item.name);
    const auto word = stage.word(item.word);
    const unsigned low = word ? *word & 0xFF : 0;
    if (item.kind == ItemKind::Bits) {
        view.showBits(static_cast<std::uint8_t>(item.mask << item.boxShift));
        for (int bit = 0; bit < BitsPerByte; ++bit)
            if (item.mask >> bit & 1) view.setBit(bit + item.boxShift, (low >> bit & 1) != 0);
        return;
    }
    view.setValues(item.values);
    const int entry = entryOfField(item, static_cast<int>((low & item.mask) >> optionShift(item.mask)));
    if (word && entry < static_cast<int>(item.values.size())) view.selectValue(entry);
}

bool applyItem(const IOptionBitView& view, const OptionItem& item, OptionWords& stage)
{
    const auto word = stage.word(item.word);
    if (!word) return false;
    unsigned bits = 0;
    if (item.kind == ItemKind::Bits) {
        for (int bit = 0; bit < BitsPerByte; ++bit)
            if ((item.mask >> bit & 1) && view.bit(bit + item.boxShift)) bits |= 1u << bit;
    } else {
        const auto entry = view.selectedValue();
        if (!entry || *entry < 0 || *entry >= static_cast<int>(item.values.size())) return false;
        bits = static_cast<unsigned>(fieldOfEntry(item, *entry)) << optionShift(item.mask) & item.mask;
    }
    return stage.setWord(item.word, static_cast<std::uint16_t>((*word & ~unsigned{item.mask}) | bits));
}

} // namespace tarvix::ht
