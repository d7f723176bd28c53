#pragma once

#include "hexview/core/HexTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The data interpreter's rows: the bytes at the caret read as 21 typed values, as texts, and
// texts read back into the bytes to write.
namespace HEXVIEW::INTERNAL {

enum class DataInterpType : std::uint8_t {
    Binary = 0, Char, UChar, Short, UShort, Int, UInt, LongLong, ULongLong, Float, Double,
    Time32, Time64, FileTime, OleTime, JavaTime, MsDosTime, MsUdttmTime, SystemTime, GuidTime, Guid,
};

enum class DataInterpGroup : std::uint8_t { Integral = 0, Floating, Time, Misc };

struct DataInterpRow {
    DataInterpType type;
    std::string_view label;
    DataInterpGroup group;
    std::uint8_t size; // bytes the value takes at the offset
    bool child;        // shown in the sub-group of "Misc:" instead of its own group
};

// The rows in the order they are made.
inline constexpr std::array<DataInterpRow, 21> kDataInterpRows{{
    {DataInterpType::Binary, "binary:", DataInterpGroup::Integral, 1, false},
    {DataInterpType::Char, "char:", DataInterpGroup::Integral, 1, false},
    {DataInterpType::UChar, "unsigned char:", DataInterpGroup::Integral, 1, false},
    {DataInterpType::Short, "short:", DataInterpGroup::Integral, 2, false},
    {DataInterpType::UShort, "unsigned short:", DataInterpGroup::Integral, 2, false},
    {DataInterpType::Int, "int:", DataInterpGroup::Integral, 4, false},
    {DataInterpType::UInt, "unsigned int:", DataInterpGroup::Integral, 4, false},
    {DataInterpType::LongLong, "long long:", DataInterpGroup::Integral, 8, false},
    {DataInterpType::ULongLong, "unsigned long long:", DataInterpGroup::Integral, 8, false},
    {DataInterpType::Time32, "time32_t:", DataInterpGroup::Time, 4, false},
    {DataInterpType::Time64, "time64_t:", DataInterpGroup::Time, 8, false},
    {DataInterpType::FileTime, "FILETIME:", DataInterpGroup::Time, 8, false},
    {DataInterpType::OleTime, "OLE time:", DataInterpGroup::Time, 8, false},
    {DataInterpType::JavaTime, "Java time:", DataInterpGroup::Time, 8, false},
    {DataInterpType::MsDosTime, "MS-DOS time:", DataInterpGroup::Time, 4, false},
    {DataInterpType::MsUdttmTime, "MS-UDTTM time:", DataInterpGroup::Time, 4, false},
    {DataInterpType::SystemTime, "Windows SYSTEMTIME:", DataInterpGroup::Time, 16, false},
    {DataInterpType::Float, "float:", DataInterpGroup::Floating, 4, false},
    {DataInterpType::Double, "double:", DataInterpGroup::Floating, 8, false},
    {DataInterpType::Guid, "GUID:", DataInterpGroup::Misc, 16, false},
    {DataInterpType::GuidTime, "GUID v1 UTC time:", DataInterpGroup::Time, 16, true},
}};

inline constexpr std::array<std::string_view, 4> kDataInterpGroupNames{
    "Integral types:", "Floating-point types:", "Time:", "Misc:"};
inline constexpr std::string_view kDataInterpGuidTimeGroup = "GUID Time (built in GUID):";

[[nodiscard]] const DataInterpRow& DataInterpRowOf(DataInterpType type);

struct DataInterpOptions {
    bool hexNumbers{true};
    bool bigEndian{false};
    std::uint32_t dateStyle{0};
    char16_t separator{u'/'};
};

// The row's text for its bytes (the row's size of them, in data order). Number rows follow
// "Hex numbers"; time rows show "N/A" for what is no valid time.
[[nodiscard]] std::u16string FormatDataInterp(DataInterpType type, SpanCByte bytes, const DataInterpOptions& opt);

// The bytes (the row's size of them, in data order) that an edited text stands for; nothing when
// the text does not parse, the value is out of the row's range or is no valid time. `current` is
// the row's bytes now in the data: the GUID time row keeps their Data4 and needs them to be a
// version-1 GUID.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> ParseDataInterp(DataInterpType type, std::u16string_view text,
                                                                       SpanCByte current,
                                                                       const DataInterpOptions& opt);

} // namespace HEXVIEW::INTERNAL
