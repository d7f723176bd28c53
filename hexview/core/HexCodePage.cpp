#include "hexview/core/HexCodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace HEXVIEW::INTERNAL {
namespace {

struct CodePageRow {
    int codePage;
    const char* iconvName;
};

// Windows code pages whose iconv name is not "CP<n>" (or "IBM<n - 20000>" for the EBCDIC pages).
constexpr CodePageRow kCodePages[] = {
    {936, "GBK"},
    {54936, "GB18030"},
    {20936, "GB2312"},
    {51936, "EUC-CN"},
    {1361, "JOHAB"},
    {65001, "UTF-8"},
    {65000, "UTF-7"},
    {1200, "UTF-16LE"},
    {1201, "UTF-16BE"},
    {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},
    {20127, "ASCII"},
    {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"},
    {28605, "ISO-8859-15"},
    {708, "ISO-8859-6"},
    {38598, "ISO-8859-8"},
    {20866, "KOI8-R"},
    {21866, "KOI8-U"},
    {20932, "EUC-JP"},
    {51932, "EUC-JP"},
    {51949, "EUC-KR"},
    {50220, "ISO-2022-JP"},
    {50221, "ISO-2022-JP"},
    {50222, "ISO-2022-JP"},
    {50225, "ISO-2022-KR"},
    {50227, "ISO-2022-CN"},
    {10000, "MACINTOSH"},
    {10007, "MAC-CYRILLIC"},
    {10017, "MAC-UK"},
    {10029, "MAC-CENTRALEUROPE"},
    {10079, "MAC-IS"},
    {37, "IBM037"},
    {20261, "T.61-8BIT"},
    {20269, "ISO_6937"},
};

constexpr const char* kWide = "UTF-16LE";
constexpr char16_t kReplacement = u'\uFFFD';

// An iconv descriptor that closes itself.
class Converter {
public:
    Converter(const char* to, const char* from)
        : m_cd(iconv_open(to, from))
    {
    }
    ~Converter()
    {
        if (IsOpen())
            iconv_close(m_cd);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    [[nodiscard]] bool IsOpen() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    [[nodiscard]] iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

bool ConvertsBothWays(const std::string& name)
{
    return Converter(kWide, name.c_str()).IsOpen() && Converter(name.c_str(), kWide).IsOpen();
}

// Bytes per code unit of the page's encoding: an invalid unit is skipped whole.
std::size_t UnitSize(const std::string& name)
{
    if (name.starts_with("UTF-16"))
        return 2;
    if (name.starts_with("UTF-32"))
        return 4;
    return 1;
}

// Output of one iconv run into a growing buffer.
class Output {
public:
    explicit Output(std::size_t reserve)
        : m_buf(std::max<std::size_t>(reserve, 16), '\0')
    {
    }
    // Runs iconv over [in, in + left), growing the buffer while it is too small. Returns 0 when all
    // input was taken, else the errno that stopped it (EILSEQ or EINVAL).
    int Run(iconv_t cd, char** in, std::size_t* left)
    {
        for (;;) {
            char* out = m_buf.data() + m_used;
            std::size_t room = m_buf.size() - m_used;
            const std::size_t rc = iconv(cd, in, left, &out, &room);
            m_used = static_cast<std::size_t>(out - m_buf.data());
            if (rc != static_cast<std::size_t>(-1))
                return 0;
            if (errno != E2BIG)
                return errno;
            m_buf.resize(m_buf.size() * 2);
        }
    }
    void Append(const char* bytes, std::size_t n)
    {
        if (m_buf.size() - m_used < n)
            m_buf.resize(std::max(m_buf.size() * 2, m_used + n));
        std::copy_n(bytes, n, m_buf.data() + m_used);
        m_used += n;
    }
    [[nodiscard]] std::string_view Bytes() const { return {m_buf.data(), m_used}; }

private:
    std::string m_buf;
    std::size_t m_used{};
};

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

} // namespace

std::optional<std::string> IconvName(int codePage)
{
    if (codePage < 0)
        return std::nullopt;
    if (codePage == 0)
        codePage = kSystemAnsiCodePage;
    const auto row = std::find_if(std::begin(kCodePages), std::end(kCodePages),
                                  [codePage](const CodePageRow& r) { return r.codePage == codePage; });
    if (row != std::end(kCodePages))
        return std::string(row->iconvName);
    if (std::string name = "CP" + std::to_string(codePage); ConvertsBothWays(name))
        return name;
    if (codePage > 20000 && codePage < 22000) {
        if (std::string name = "IBM" + std::to_string(codePage - 20000); ConvertsBothWays(name))
            return name;
    }
    return std::nullopt;
}

std::optional<std::string> CodePageName(int codePage)
{
    if (codePage == -1)
        return "ASCII2";
    if (codePage == 0)
        return "UTF-16";
    if (!IconvName(codePage))
        return std::nullopt;
    return "Codepage " + std::to_string(codePage);
}

std::u16string NarrowToWide(std::string_view text, int codePage)
{
    const auto name = IconvName(codePage);
    if (text.empty() || !name)
        return {};
    const Converter conv(kWide, name->c_str());
    if (!conv.IsOpen())
        return {};
    const std::size_t unit = UnitSize(*name);
    Output out(text.size() * 2 + 8);
    char* in = const_cast<char*>(text.data());
    std::size_t left = text.size();
    const char replacement[2] = {static_cast<char>(kReplacement & 0xFF), static_cast<char>(kReplacement >> 8)};
    while (left > 0) {
        const int err = out.Run(conv.Get(), &in, &left);
        if (err == 0)
            break;
        // Bytes that are no character of the page stand for one replacement character each.
        out.Append(replacement, 2);
        if (err != EILSEQ)
            break; // an incomplete character at the end
        const std::size_t skip = std::min(unit, left);
        in += skip;
        left -= skip;
    }
    out.Run(conv.Get(), nullptr, nullptr); // a page that waits for combining marks gives its last character
    const std::string_view bytes = out.Bytes();
    std::u16string wide(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i])
                                        | (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return wide;
}

std::string WideToNarrow(std::u16string_view text, int codePage)
{
    const auto name = IconvName(codePage);
    if (text.empty() || !name)
        return {};
    const Converter conv(name->c_str(), kWide);
    if (!conv.IsOpen())
        return {};
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    Output out(text.size() * 4 + 8);
    char* in = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const int err = out.Run(conv.Get(), &in, &left);
        if (err == 0)
            break;
        // A character the page cannot hold, or an unpaired surrogate: '?' in the page's own
        // encoding, through the same converter so a shift state stays right.
        std::string question("?\0", 2);
        char* q = question.data();
        std::size_t qLeft = question.size();
        if (out.Run(conv.Get(), &q, &qLeft) != 0)
            out.Append("?", 1);
        if (err != EILSEQ)
            break; // a high surrogate at the end
        const std::size_t at = static_cast<std::size_t>(in - bytes.data()) / 2;
        const std::size_t skip = (IsHighSurrogate(text[at]) && at + 1 < text.size() && IsLowSurrogate(text[at + 1]))
            ? 4
            : 2;
        in += std::min(skip, left);
        left -= std::min(skip, left);
    }
    out.Run(conv.Get(), nullptr, nullptr); // back to the initial shift state
    return std::string(out.Bytes());
}

} // namespace HEXVIEW::INTERNAL
