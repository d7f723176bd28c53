#pragma once

#include "hexview/core/HexTypes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The modify dialog's two pages without their windows: what they offer, how they turn the user's
// choices into a request, and what they refuse.
namespace HEXVIEW::INTERNAL {

// The operations in the order the operations page lists them.
inline constexpr std::array<DataOperation, 16> kOperationOrder{
    DataOperation::Assign, DataOperation::Add, DataOperation::Subtract, DataOperation::Multiply,
    DataOperation::Divide, DataOperation::Ceiling, DataOperation::Floor, DataOperation::Or,
    DataOperation::Xor, DataOperation::And, DataOperation::Not, DataOperation::Shl,
    DataOperation::Shr, DataOperation::Rotl, DataOperation::Rotr, DataOperation::SwapBytes,
};

struct OperandSizeItem {
    std::string_view name;
    std::uint8_t size;
};
inline constexpr std::array<OperandSizeItem, 4> kOperandSizes{{{"BYTE", 1}, {"WORD", 2}, {"DWORD", 4}, {"QWORD", 8}}};

// NOT and Swap Bytes work on the data alone.
[[nodiscard]] constexpr bool TakesOperand(DataOperation op)
{
    return op != DataOperation::Not && op != DataOperation::SwapBytes;
}

enum class FillType : std::uint8_t { HexValues = 0, AsciiText, Utf16Text, RandomMt19937, RandomFast };

struct FillTypeItem {
    FillType type;
    std::string_view text;
    ModifyMode mode;
};
inline constexpr std::array<FillTypeItem, 5> kFillTypes{{
    {FillType::HexValues, "Hex Values", ModifyMode::RepeatData},
    {FillType::AsciiText, "ASCII Text", ModifyMode::RepeatData},
    {FillType::Utf16Text, "UTF-16 Text", ModifyMode::RepeatData},
    {FillType::RandomMt19937, "Random Data (MT19937)", ModifyMode::RandomMt19937},
    {FillType::RandomFast, "Pseudo Random Data (fast, but less secure)", ModifyMode::RandomFast},
}};

// The random fills need no fill text.
[[nodiscard]] constexpr bool TakesFillText(FillType type)
{
    return type == FillType::HexValues || type == FillType::AsciiText || type == FillType::Utf16Text;
}

// What the pages refuse, each with its message.
enum class ModifyRefusal : std::uint8_t {
    MissingOperand,
    WrongOperand,
    DivideByZero,
    MissingFillData,
    WrongHex,
    RegionTooSmall,
};

struct DlgMessage {
    std::string_view text;
    std::string_view caption;
};
[[nodiscard]] DlgMessage RefusalMessage(ModifyRefusal refusal);

// The question before a whole-data change: the two pages ask it under different captions.
inline constexpr std::string_view kModifyAllQuestion =
    "You are about to modify the entire data region.\r\nAre you sure?";
inline constexpr std::string_view kOpersModifyAllCaption = "Modify All data?";
inline constexpr std::string_view kFillModifyAllCaption = "Modify all data?";

// An operation's operand and byte order, as the request takes them.
struct OperationArgs {
    std::uint64_t operand{}; // its low `size` bytes are the operand, in host order
    bool bigEndian{};
    bool operator==(const OperationArgs&) const = default;
};
struct OperationResult {
    std::optional<ModifyRefusal> refusal;
    OperationArgs args;
};

// Reads the operand text (the whole of it) for an operation that takes one, and settles the byte
// order: with "Big-endian" and an element wider than a byte, Assign, OR, XOR and AND get the
// operand byte-swapped to the element width, the others ask the engine to swap each element.
// A number that fits the element neither as signed nor as unsigned is a wrong operand.
[[nodiscard]] OperationResult ReadOperation(DataOperation op, std::uint8_t size, bool bigEndian,
                                            std::u16string_view operandText);

struct FillPatternResult {
    std::optional<ModifyRefusal> refusal;
    std::vector<std::uint8_t> bytes;
};

// The pattern of a fill with text: hex digits, the text in UTF-8, or its UTF-16 code units
// (little-endian). Empty for the random fills.
[[nodiscard]] FillPatternResult BuildFillPattern(FillType type, std::u16string_view text);

// Every region holds at least `unit` bytes: a shorter one would end the job part way.
[[nodiscard]] bool RegionsHold(const VecRegion& regions, std::uint64_t unit);

} // namespace HEXVIEW::INTERNAL
