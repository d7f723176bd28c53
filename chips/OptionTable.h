#pragma once

#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarvix {

// One selectable value of an option field.
struct OptionChoice {
    std::string_view text;
    std::uint8_t value;
};

// One field of a model's option words: the bits under mask in option word wordIndex.
struct OptionField {
    std::string_view name;
    int kind; // 1 in every table
    int wordIndex;
    std::uint16_t mask;
    std::span<const OptionChoice> choices; // in display order
};

// Position of the lowest set bit of the mask, by which field values are shifted.
constexpr int optionShift(std::uint16_t mask)
{
    return std::countr_zero(mask);
}

// Every mask has a set bit and every word index is non-negative. Tables are checked with
// static_assert where they are defined, so a mask of 0 never reaches the decode rule.
constexpr bool optionFieldsValid(std::span<const OptionField> fields)
{
    for (const OptionField& f : fields)
        if (f.mask == 0 || f.wordIndex < 0) return false;
    return true;
}

} // namespace tarvix
