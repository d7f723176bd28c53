#include "hexview/core/HexLineText.h"

#include <cstdio>

namespace HEXVIEW::INTERNAL {

int HexLineShape::BlanksAfter(std::uint32_t c) const
{
    int n = ((c + 1) % group == 0 && c + 1 < cap) ? 1 : 0;
    if (group == 1 && c + 1 == cap / 2)
        n += 2;
    return n;
}

int HexLineShape::BlanksBefore(std::uint32_t k) const
{
    int n = (k % group == 0) ? 1 : 0;
    if (group == 1 && k == cap / 2)
        n += 2;
    return n;
}

std::string FormatHex(SpanCByte bytes)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out(bytes.size() * 2, '0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0x0F];
    }
    return out;
}

std::string BuildRulerText(const HexLineShape& shape, bool offsetHex)
{
    std::string ruler;
    char buf[16];
    if (shape.cap == 32) {
        for (unsigned i = 0; i < 16; ++i) {
            std::snprintf(buf, sizeof buf, offsetHex ? "%4X " : "%2u ", i);
            ruler += buf;
        }
        return ruler;
    }
    for (std::uint32_t c = 0; c < shape.cap; ++c) {
        std::snprintf(buf, sizeof buf, offsetHex ? "%2X" : "%2u", c);
        ruler += buf;
        ruler.append(static_cast<std::size_t>(shape.BlanksAfter(c)), ' ');
    }
    return ruler;
}

std::string LineText(const HexLineShape& shape, std::string_view lineDigits)
{
    std::string text;
    const auto bytes = static_cast<std::uint32_t>(std::min<std::size_t>(lineDigits.size() / 2, shape.cap));
    text.reserve(bytes * 3 + 2);
    for (std::uint32_t c = 0; c < bytes; ++c) {
        text.append(lineDigits.substr(2 * std::size_t{c}, 2));
        if (c + 1 < bytes)
            text.append(static_cast<std::size_t>(shape.BlanksAfter(c)), ' ');
    }
    return text;
}

std::vector<HexRun> BuildRuns(const HexLineShape& shape, std::string_view hexText, const RunKeyFn& keyOf,
                              bool takeGap)
{
    std::vector<HexRun> runs;
    const std::uint64_t bytes = hexText.size() / 2;
    HexRun* open = nullptr;
    for (std::uint64_t i = 0; i < bytes; ++i) {
        const auto col = static_cast<std::uint32_t>(i % shape.cap);
        if (col == 0)
            open = nullptr; // a run never crosses a line end
        const std::uint32_t key = keyOf(i);
        if (open != nullptr && key != open->key) {
            if (takeGap && key != 0)
                open->text.append(static_cast<std::size_t>(shape.BlanksBefore(col)), ' ');
            open = nullptr;
        }
        if (key == 0)
            continue;
        if (open == nullptr) {
            runs.push_back({i / shape.cap, col, i, {}, key});
            open = &runs.back();
        } else {
            open->text.append(static_cast<std::size_t>(shape.BlanksBefore(col)), ' ');
        }
        open->text.append(hexText.substr(2 * i, 2));
    }
    return runs;
}

} // namespace HEXVIEW::INTERNAL
