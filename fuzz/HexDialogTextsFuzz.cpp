// What the user types into the hex view's dialogs, read without their windows: the data
// interpreter's rows (every type, byte order, number style and date style), the modify
// dialog's operand and fill pattern, and the go-to number's jump. A value the interpreter shows
// reads back as the bytes it shows (times: as the same text), a text it takes gives bytes of
// the row's size that show as a text it takes again the same way, a fill pattern is the text's
// bytes, and a jump lands inside the data.
#include "FuzzSupport.h"

#include "hexview/core/HexDataInterp.h"
#include "hexview/core/HexGoTo.h"
#include "hexview/core/HexModifyPages.h"
#include "hexview/core/HexNumbers.h"

#include <cmath>
#include <cstring>

namespace tarvix::fuzz {
namespace {

using namespace HEXVIEW;
using namespace HEXVIEW::INTERNAL;

std::u16string textOf(Input& input, bool wide)
{
    std::u16string text;
    const auto rest = input.rest();
    if (wide) {
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2) text.push_back(static_cast<char16_t>(rest[i] | rest[i + 1] << 8));
    } else {
        text.assign(rest.begin(), rest.end());
    }
    return text;
}

// Rows whose text carries every bit of their bytes.
bool showsEveryBit(DataInterpType type, const std::vector<std::uint8_t>& bytes, const DataInterpOptions& opt)
{
    using enum DataInterpType;
    switch (type) {
    case Binary: case Char: case UChar: case Short: case UShort: case Int: case UInt: case LongLong: case ULongLong:
    case Guid:
        return true;
    case Float: {
        std::uint32_t bits = 0;
        std::memcpy(&bits, bytes.data(), 4);
        if (opt.bigEndian) bits = SwapByteOrder(bits);
        return opt.hexNumbers || !std::isnan(std::bit_cast<float>(bits));
    }
    case Double: {
        std::uint64_t bits = 0;
        std::memcpy(&bits, bytes.data(), 8);
        if (opt.bigEndian) bits = SwapByteOrder(bits);
        return opt.hexNumbers || !std::isnan(std::bit_cast<double>(bits));
    }
    default:
        return false; // times show what their fields show
    }
}

void checkDataInterp(Input& input)
{
    const DataInterpRow& row = kDataInterpRows[input.pick(kDataInterpRows.size())];
    DataInterpOptions opt;
    const std::uint8_t flags = input.byte();
    opt.hexNumbers = flags & 1;
    opt.bigEndian = flags & 2;
    opt.dateStyle = (flags >> 2) % 4; // 3 is no style
    opt.separator = (flags & 0x40) ? u'-' : u'/';
    const auto current = input.take(16);
    std::vector<std::uint8_t> shown(current.begin(), current.end());
    shown.resize(16, 0);
    const std::u16string typed = textOf(input, flags & 0x80);

    // The row's value as shown, taken back unchanged.
    const std::vector<std::uint8_t> bytes(shown.begin(), shown.begin() + row.size);
    const std::u16string text = FormatDataInterp(row.type, bytes, opt);
    if (text != u"N/A") {
        const auto again = ParseDataInterp(row.type, text, shown, opt);
        if (showsEveryBit(row.type, bytes, opt)) {
            FUZZ_CHECK(again && *again == bytes);
        } else if (again) {
            FUZZ_CHECK(again->size() == row.size);
            FUZZ_CHECK(FormatDataInterp(row.type, *again, opt) == text);
        }
    }

    // A typed text: bytes of the row's size, shown as a text that reads the same again.
    const auto parsed = ParseDataInterp(row.type, typed, shown, opt);
    if (!parsed) return;
    FUZZ_CHECK(parsed->size() == row.size);
    const std::u16string back = FormatDataInterp(row.type, *parsed, opt);
    std::vector<std::uint8_t> now = shown;
    std::copy(parsed->begin(), parsed->end(), now.begin());
    const auto reparsed = ParseDataInterp(row.type, back, now, opt);
    if (showsEveryBit(row.type, *parsed, opt)) FUZZ_CHECK(reparsed && *reparsed == *parsed);
    else if (reparsed) FUZZ_CHECK(FormatDataInterp(row.type, *reparsed, opt) == back);
}

void checkModify(Input& input)
{
    const bool fill = input.byte() & 1;
    if (!fill) {
        const DataOperation op = kOperationOrder[input.pick(kOperationOrder.size())];
        const std::uint8_t size = kOperandSizes[input.pick(kOperandSizes.size())].size;
        const bool bigEndian = input.byte() & 1;
        const auto result = ReadOperation(op, size, bigEndian, textOf(input, input.byte() & 1));
        if (result.refusal) FUZZ_CHECK(!RefusalMessage(*result.refusal).text.empty());
        return;
    }
    const FillType type = kFillTypes[input.pick(kFillTypes.size())].type;
    const std::u16string text = textOf(input, input.byte() & 1);
    const auto pattern = BuildFillPattern(type, text);
    if (pattern.refusal) {
        FUZZ_CHECK(pattern.bytes.empty() && !RefusalMessage(*pattern.refusal).text.empty());
        return;
    }
    if (type == FillType::Utf16Text) FUZZ_CHECK(pattern.bytes.size() == 2 * text.size());
    if (type == FillType::HexValues) FUZZ_CHECK(pattern.bytes.size() <= text.size() / 2 + 1);
    if (!TakesFillText(type)) FUZZ_CHECK(pattern.bytes.empty());
}

void checkGoTo(Input& input)
{
    const GoToKind kind = static_cast<GoToKind>(input.pick(4));
    const bool pages = input.byte() & 1;
    GoToData data;
    data.size = std::uint64_t{input.word()} << (input.byte() % 48);
    data.caret = data.size == 0 ? 0 : (std::uint64_t{input.word()} << (input.byte() % 48)) % data.size;
    data.pageSize = input.word();
    if (data.pageSize != 0 && data.size != 0) {
        data.pageCount = (data.size + data.pageSize - 1) / data.pageSize;
        data.caretPage = data.caret / data.pageSize;
    }
    const auto number = ParseNumber<std::uint64_t>(textOf(input, false), 0);
    if (!number) return;
    const auto jump = GoToTarget(kind, pages, *number, data);
    if (!jump) return;
    FUZZ_CHECK(jump->target < data.size);
    const auto range = pages ? GoToPageRange(kind, data) : std::optional(GoToOffsetRange(kind, data));
    FUZZ_CHECK(range && *number >= range->lowest && *number <= range->highest);
    const auto repeat = RepeatTarget(jump->target, jump->distance, jump->direction, true, data.size);
    if (repeat) FUZZ_CHECK(*repeat < data.size);
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix::fuzz;
    Input input(data, size);
    switch (input.pick(3)) {
    case 0: checkDataInterp(input); break;
    case 1: checkModify(input); break;
    default: checkGoTo(input); break;
    }
    return 0;
}
