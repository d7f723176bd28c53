#include "hexview/core/HexModifyPages.h"

#include "hexview/core/HexCodePage.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/core/HexText.h"

#include <algorithm>

namespace HEXVIEW::INTERNAL {

DlgMessage RefusalMessage(ModifyRefusal refusal)
{
    switch (refusal) {
    case ModifyRefusal::MissingOperand: return {"Missing Operand!", "Operand Error!"};
    case ModifyRefusal::WrongOperand: return {"Wrong number format!", "Operand Error!"};
    case ModifyRefusal::DivideByZero: return {"Wrong number format! Can not divide by zero!", "Operand Error!"};
    case ModifyRefusal::MissingFillData: return {"Missing Fill data!", "Data error!"};
    case ModifyRefusal::WrongHex: return {"Wrong Hex format!", "Format Error"};
    case ModifyRefusal::RegionTooSmall:
        return {"Fill data size is bigger than the region selected for modification, please select a larger region.",
                "Data region size error."};
    }
    return {};
}

OperationResult ReadOperation(DataOperation op, std::uint8_t size, bool bigEndian, std::u16string_view operandText)
{
    if (!TakesOperand(op))
        return {};
    if (operandText.empty())
        return {ModifyRefusal::MissingOperand, {}};
    const auto value = ParseNumber<std::int64_t>(operandText, 0);
    // A number wider than the element would be cut without a word: it must fit signed or unsigned.
    if (!value || (size >= 1 && size < 8 && (*value < -(std::int64_t{1} << (8 * size - 1)) || *value >= std::int64_t{1} << (8 * size))))
        return {ModifyRefusal::WrongOperand, {}};
    if (*value == 0 && op == DataOperation::Divide)
        return {ModifyRefusal::DivideByZero, {}};

    auto operand = static_cast<std::uint64_t>(*value);
    if (!bigEndian || size <= 1)
        return {std::nullopt, {operand, false}};
    const bool swapOperand = op == DataOperation::Assign || op == DataOperation::Or || op == DataOperation::Xor
        || op == DataOperation::And;
    if (!swapOperand)
        return {std::nullopt, {operand, true}};
    switch (size) {
    case 2: operand = SwapByteOrder(static_cast<std::uint16_t>(operand)); break;
    case 4: operand = SwapByteOrder(static_cast<std::uint32_t>(operand)); break;
    default: operand = SwapByteOrder(operand); break;
    }
    return {std::nullopt, {operand, false}};
}

FillPatternResult BuildFillPattern(FillType type, std::u16string_view text)
{
    switch (type) {
    case FillType::HexValues: {
        auto bytes = HexTextToBytes(text);
        if (!bytes)
            return {ModifyRefusal::WrongHex, {}};
        return {std::nullopt, std::move(*bytes)};
    }
    case FillType::AsciiText: {
        const std::string utf8 = WideToNarrow(text, 65001);
        return {std::nullopt, std::vector<std::uint8_t>(utf8.begin(), utf8.end())};
    }
    case FillType::Utf16Text: {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(text.size() * 2);
        for (const char16_t unit : text) {
            bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
        }
        return {std::nullopt, std::move(bytes)};
    }
    case FillType::RandomMt19937:
    case FillType::RandomFast: break;
    }
    return {};
}

bool RegionsHold(const VecRegion& regions, std::uint64_t unit)
{
    return !regions.empty()
        && std::all_of(regions.begin(), regions.end(), [unit](const HEXREGION& r) { return r.size >= unit; });
}

} // namespace HEXVIEW::INTERNAL
