#include "hexview/core/HexClipboardText.h"

#include "hexview/core/HexCodePage.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexLayout.h"
#include "hexview/core/HexText.h"

#include <QChar>

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr char16_t kDigits[] = u"0123456789ABCDEF";

void AppendHex(std::u16string& out, std::uint8_t byte)
{
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
}

void AppendAscii(std::u16string& out, std::string_view text)
{
    for (const char c : text)
        out += static_cast<char16_t>(static_cast<unsigned char>(c));
}

void AppendBlanks(std::u16string& out, std::uint64_t n)
{
    out.append(static_cast<std::size_t>(n), u' ');
}

std::u16string HexBytes(SpanCByte bytes, bool reversed)
{
    std::u16string out(bytes.size() * 2, u'0');
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t b = bytes[reversed ? n - 1 - i : i];
        out[2 * i] = kDigits[b >> 4];
        out[2 * i + 1] = kDigits[b & 0x0F];
    }
    return out;
}

// Rows of a block: firstRegionSize bytes a row, groups apart, no leading blanks.
std::u16string FormattedBlock(SpanCByte bytes, const HexCopyContext& ctx)
{
    const std::uint64_t width = std::max<std::uint32_t>(ctx.firstRegionSize, 1);
    const std::uint64_t group = ctx.shape.group;
    std::u16string out;
    out.reserve(bytes.size() * 3 + bytes.size() / width * ctx.eol.size());
    std::uint64_t left = width;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        AppendHex(out, bytes[i]);
        if (!last && left != 1 && (width - left + 1) % group == 0)
            out += u' ';
        if (--left == 0 && !last) {
            out += ctx.eol;
            left = width;
        }
    }
    return out;
}

// The bytes laid out in the screen's lines, the first line indented to its column.
std::u16string FormattedLines(SpanCByte bytes, const HexCopyContext& ctx)
{
    const std::uint64_t cap = ctx.shape.cap;
    const std::uint64_t group = ctx.shape.group;
    const std::uint64_t col = ctx.firstOffset % cap;
    std::uint64_t left = cap - col;
    const std::uint64_t mid = cap / 2 + cap % 2 + 1;
    std::u16string out;
    out.reserve(bytes.size() * 4 + col * 3 + 2);
    if (bytes.size() + col > cap)
        AppendBlanks(out, col / group + 2 * col + ((group == 1 && cap / 2 >= left) ? 2 : 0));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        AppendHex(out, bytes[i]);
        if (!last && left != 1) {
            if (group == 1 && left == mid)
                AppendBlanks(out, 3);
            else if ((cap - left + 1) % group == 0)
                out += u' ';
        }
        if (--left == 0 && !last) {
            out += ctx.eol;
            left = cap;
        }
    }
    return out;
}

std::u16string Base64(SpanCByte bytes)
{
    static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::u16string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0})
            out += kAlphabet[(v >> shift) & 0x3F];
    }
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2)
            v |= std::uint32_t{bytes[i + 1]} << 8;
        out += kAlphabet[(v >> 18) & 0x3F];
        out += kAlphabet[(v >> 12) & 0x3F];
        out += rest == 2 ? kAlphabet[(v >> 6) & 0x3F] : u'=';
        out += u'=';
    }
    return out;
}

std::u16string CArray(SpanCByte bytes, std::u16string_view eol)
{
    std::u16string out;
    out.reserve(bytes.size() * 6 + 40);
    AppendAscii(out, "unsigned char data[" + std::to_string(bytes.size()) + "] = {");
    out += eol;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        out += u"0x";
        AppendHex(out, bytes[i]);
        if (i + 1 < bytes.size())
            out += u',';
        if ((i + 1) % 16 == 0)
            out += eol;
        else
            out += u' ';
    }
    if (out.empty() || out.back() != u'\n')
        out += eol;
    out += u"};";
    return out;
}

std::u16string GrepHex(SpanCByte bytes)
{
    std::u16string out;
    out.reserve(bytes.size() * 4);
    for (const std::uint8_t b : bytes) {
        out += u"\\x";
        AppendHex(out, b);
    }
    return out;
}

// The header and every line the selection touches, with blanks in the cells it does not cover.
std::u16string PrintScreen(SpanCByte bytes, const HexCopyContext& ctx)
{
    if (ctx.block || ctx.layout == nullptr)
        return {};
    const HexLayout& lay = *ctx.layout;
    const std::uint64_t cap = ctx.shape.cap;
    const std::uint64_t col = ctx.firstOffset % cap;
    const std::uint64_t count = bytes.size();
    const int digits = lay.OffsetDigitCount();

    std::u16string out;
    const std::uint64_t lines = (col + count + cap - 1) / cap;
    out.reserve(static_cast<std::size_t>((lines + 1) * (digits + 12 + cap * 5)));
    if (digits >= 6) {
        const int pad = (digits - 6) / 2;
        AppendBlanks(out, static_cast<std::uint64_t>(pad));
        AppendAscii(out, "Offset");
        AppendBlanks(out, static_cast<std::uint64_t>(digits - 6 - pad));
    } else {
        AppendAscii(out, "Offset");
    }
    AppendBlanks(out, 3);
    AppendAscii(out, ctx.ruler);
    AppendBlanks(out, 3 + cap / 2);
    out += ctx.eol;

    const std::uint64_t firstLineOffset = ctx.firstOffset - col;
    for (std::uint64_t line = 0; line < lines; ++line) {
        if (line > 0)
            out += ctx.eol;
        AppendAscii(out, lay.FormatOffset(lay.ShownLineOffset(firstLineOffset + line * cap)));
        AppendBlanks(out, 6);
        std::uint64_t empty = 0;
        for (std::uint32_t c = 0; c < cap; ++c) {
            const std::uint64_t cell = line * cap + c;
            if (cell >= col && cell - col < count) {
                AppendHex(out, bytes[cell - col]);
            } else {
                AppendBlanks(out, 2);
                ++empty;
            }
            AppendBlanks(out, static_cast<std::uint64_t>(ctx.shape.BlanksAfter(c)));
        }
        AppendBlanks(out, 3 + empty);
    }
    return out;
}

std::u16string CaretOffset(const HexCopyContext& ctx)
{
    if (ctx.layout == nullptr)
        return {};
    std::u16string out = ctx.layout->Params().offsetHex ? u"0x" : u"";
    AppendAscii(out, ctx.layout->FormatOffset(ctx.caret));
    return out;
}

std::u16string TextInCodePage(SpanCByte bytes, const HexCopyContext& ctx)
{
    std::u16string out;
    if (ctx.codePage == -1) {
        out.assign(bytes.begin(), bytes.end());
        ReplaceUnprintable(out, true, ctx.substitute);
        return out;
    }
    if (ctx.codePage == 0) {
        out.resize(bytes.size() / 2);
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    } else {
        out = NarrowToWide(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ctx.codePage);
    }
    ReplaceUnprintable(out, false, ctx.substitute);
    return out;
}

bool IsLineBreak(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

std::u16string BuildCopyText(HexCopyMode mode, SpanCByte bytes, const HexCopyContext& ctx)
{
    switch (mode) {
    case HexCopyMode::Hex: return HexBytes(bytes, false);
    case HexCopyMode::HexReversed: return HexBytes(bytes, true);
    case HexCopyMode::HexFormatted: return ctx.block ? FormattedBlock(bytes, ctx) : FormattedLines(bytes, ctx);
    case HexCopyMode::Base64: return Base64(bytes);
    case HexCopyMode::CArray: return CArray(bytes, ctx.eol);
    case HexCopyMode::GrepHex: return GrepHex(bytes);
    case HexCopyMode::PrintScreen: return PrintScreen(bytes, ctx);
    case HexCopyMode::CaretOffset: return CaretOffset(ctx);
    case HexCopyMode::TextCodePage: return TextInCodePage(bytes, ctx);
    }
    return {};
}

void ReplaceUnprintable(std::u16string& text, bool asciiOnly, char16_t substitute)
{
    if (asciiOnly) {
        for (char16_t& c : text) {
            if ((c < 32 || c > 126) && !IsLineBreak(c))
                c = substitute;
        }
        return;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsLineBreak(c))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            if (!QChar::isPrint(QChar::surrogateToUcs4(c, text[i + 1]))) {
                text[i] = substitute;
                text.erase(i + 1, 1);
            } else {
                ++i;
            }
            continue;
        }
        if (QChar::isSurrogate(c) || !QChar::isPrint(static_cast<char32_t>(c)))
            text[i] = substitute;
    }
}

std::uint64_t RegionBytes(const VecRegion& regions)
{
    std::uint64_t total = 0;
    for (const HEXREGION& r : regions)
        total = r.size > ~total ? ~std::uint64_t{0} : total + r.size;
    return total;
}

std::optional<std::vector<std::uint8_t>> ReadRegions(const HexDataAccess& data, const VecRegion& regions)
{
    std::vector<std::uint8_t> bytes;
    const std::uint64_t total = RegionBytes(regions);
    if (total <= data.GetDataSize())
        bytes.reserve(static_cast<std::size_t>(total));
    for (const HEXREGION& r : regions) {
        std::uint64_t done = 0;
        while (done < r.size) {
            const SpanByte piece = data.GetDataSpan({r.offset + done, r.size - done, 0});
            if (piece.empty())
                return std::nullopt;
            const std::uint64_t take = std::min<std::uint64_t>(piece.size(), r.size - done);
            bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(take));
            done += take;
        }
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> PasteBytes(HexPasteMode mode, std::u16string_view text, int codePage)
{
    if (mode == HexPasteMode::Hex) {
        auto bytes = HexTextToBytes(text);
        if (!bytes || bytes->empty())
            return std::nullopt;
        return bytes;
    }
    std::vector<std::uint8_t> bytes;
    if (mode == HexPasteMode::Utf16 || codePage == 0) {
        bytes.reserve(text.size() * 2);
        for (const char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
    } else {
        const std::string narrow = WideToNarrow(text, codePage == -1 ? 1252 : codePage);
        bytes.assign(narrow.begin(), narrow.end());
    }
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

} // namespace HEXVIEW::INTERNAL
