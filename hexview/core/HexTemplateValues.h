#pragma once

#include "hexview/core/HexTemplates.h"
#include "hexview/core/HexTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The values of template fields: a leaf's bytes in the data as the manager's "Data" column shows
// them, and a typed text back into the bytes to write.
namespace HEXVIEW::INTERNAL {

// How the manager shows values: "Hex numbers", "Swap endianness" and the view's date style.
struct TemplateValueStyle {
    bool hexNumbers{true};
    bool swapEndian{false};
    std::uint32_t dateStyle{};
    char16_t separator{u'/'};
};

// The field's value is read big-endian: its own byte order, the other one with "Swap endianness".
[[nodiscard]] bool ShownBigEndian(const TemplateField& f, const TemplateValueStyle& style);

// The bytes a field's value takes: its type's size, or a custom size of 1, 2, 4 or 8; 0 for a
// field that has no value (one with children, a custom type, another custom size).
[[nodiscard]] int TemplateValueSize(const TemplateField& f);

// The text of a value from its bytes in the data (TemplateValueSize of them); empty for a field
// without a value or too few bytes.
[[nodiscard]] std::u16string FormatTemplateValue(const TemplateField& f, SpanCByte bytes,
                                                 const TemplateValueStyle& style);

enum class TemplateEdit : std::uint8_t {
    Write,   // the bytes are what to write
    Refused, // the text is no value of the field's type: say so, write nothing
    Ignored, // a custom-size field takes no such text, and says nothing
};

struct TemplateValueEdit {
    TemplateEdit result{TemplateEdit::Refused};
    std::vector<std::uint8_t> bytes; // in data order
};

// What a text typed into a field's "Data" cell stands for. Numbers are read with "0x" for hex,
// else decimal; "Hex numbers" decides whether signed and floating-point types take their value or
// an unsigned bit pattern, and whether times take a date text or a number.
[[nodiscard]] TemplateValueEdit ParseTemplateValue(const TemplateField& f, std::u16string_view text,
                                                   const TemplateValueStyle& style);

} // namespace HEXVIEW::INTERNAL
