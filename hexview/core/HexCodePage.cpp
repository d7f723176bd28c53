#include "hexview/core/HexCodePage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <vector>

namespace HEXVIEW::INTERNAL {
namespace {

struct CodePageRow {
    int codePage;
    const char* iconvName;
    const char* name;
    std::uint32_t maxChars; // the most bytes one character takes
};

// The Windows code pages the program knows, in the order the encoding dialog lists them.
// Numbers not here are tried as "CP<n>", and for 20001..21999 as the EBCDIC "IBM<n - 20000>".
constexpr CodePageRow kCodePages[] = {
    {37, "IBM037", "IBM EBCDIC - U.S./Canada", 1},
    {437, "CP437", "OEM - United States", 1},
    {500, "IBM500", "IBM EBCDIC - International", 1},
    {708, "ISO-8859-6", "Arabic - ASMO 708", 1},
    {737, "CP737", "OEM - Greek 437G", 1},
    {775, "CP775", "OEM - Baltic", 1},
    {850, "CP850", "OEM - Multilingual Latin I", 1},
    {852, "CP852", "OEM - Latin II", 1},
    {855, "CP855", "OEM - Cyrillic", 1},
    {857, "CP857", "OEM - Turkish", 1},
    {858, "CP858", "OEM - Multilingual Latin I + Euro", 1},
    {860, "CP860", "OEM - Portuguese", 1},
    {861, "CP861", "OEM - Icelandic", 1},
    {862, "CP862", "OEM - Hebrew", 1},
    {863, "CP863", "OEM - Canadian French", 1},
    {864, "CP864", "OEM - Arabic", 1},
    {865, "CP865", "OEM - Nordic", 1},
    {866, "CP866", "OEM - Russian", 1},
    {869, "CP869", "OEM - Modern Greek", 1},
    {870, "CP870", "IBM EBCDIC - Multilingual Latin II", 1},
    {874, "CP874", "ANSI/OEM - Thai", 1},
    {875, "CP875", "IBM EBCDIC - Modern Greek", 1},
    {932, "CP932", "ANSI/OEM - Japanese Shift-JIS", 2},
    {936, "GBK", "ANSI/OEM - Simplified Chinese GBK", 2},
    {949, "CP949", "ANSI/OEM - Korean Unified Hangul", 2},
    {950, "BIG5", "ANSI/OEM - Traditional Chinese Big5", 2},
    {1026, "CP1026", "IBM EBCDIC - Turkish Latin 5", 1},
    {1047, "CP1047", "IBM EBCDIC - Latin 1/Open System", 1},
    {1140, "CP1140", "IBM EBCDIC - U.S./Canada with Euro", 1},
    {1141, "CP1141", "IBM EBCDIC - Germany with Euro", 1},
    {1142, "CP1142", "IBM EBCDIC - Denmark/Norway with Euro", 1},
    {1143, "CP1143", "IBM EBCDIC - Finland/Sweden with Euro", 1},
    {1144, "CP1144", "IBM EBCDIC - Italy with Euro", 1},
    {1145, "CP1145", "IBM EBCDIC - Latin America/Spain with Euro", 1},
    {1146, "CP1146", "IBM EBCDIC - United Kingdom with Euro", 1},
    {1147, "CP1147", "IBM EBCDIC - France with Euro", 1},
    {1148, "CP1148", "IBM EBCDIC - International with Euro", 1},
    {1149, "CP1149", "IBM EBCDIC - Icelandic with Euro", 1},
    {1200, "UTF-16LE", "Unicode UTF-16, little-endian", 4},
    {1201, "UTF-16BE", "Unicode UTF-16, big-endian", 4},
    {1250, "CP1250", "ANSI - Central European", 1},
    {1251, "CP1251", "ANSI - Cyrillic", 1},
    {1252, "CP1252", "ANSI - Latin I", 1},
    {1253, "CP1253", "ANSI - Greek", 1},
    {1254, "CP1254", "ANSI - Turkish", 1},
    {1255, "CP1255", "ANSI - Hebrew", 1},
    {1256, "CP1256", "ANSI - Arabic", 1},
    {1257, "CP1257", "ANSI - Baltic", 1},
    {1258, "CP1258", "ANSI/OEM - Vietnamese", 1},
    {1361, "JOHAB", "Korean - Johab", 2},
    {10000, "MACINTOSH", "MAC - Roman", 1},
    {10007, "MAC-CYRILLIC", "MAC - Cyrillic", 1},
    {10017, "MAC-UK", "MAC - Ukrainian", 1},
    {10029, "MAC-CENTRALEUROPE", "MAC - Latin II", 1},
    {10079, "MAC-IS", "MAC - Icelandic", 1},
    {12000, "UTF-32LE", "Unicode UTF-32, little-endian", 4},
    {12001, "UTF-32BE", "Unicode UTF-32, big-endian", 4},
    {20127, "ASCII", "US-ASCII", 1},
    {20261, "T.61-8BIT", "T.61", 2},
    {20269, "ISO_6937", "ISO 6937 Non-Spacing Accent", 1},
    {20273, "IBM273", "IBM EBCDIC - Germany", 1},
    {20277, "IBM277", "IBM EBCDIC - Denmark/Norway", 1},
    {20278, "IBM278", "IBM EBCDIC - Finland/Sweden", 1},
    {20280, "IBM280", "IBM EBCDIC - Italy", 1},
    {20284, "IBM284", "IBM EBCDIC - Latin America/Spain", 1},
    {20285, "IBM285", "IBM EBCDIC - United Kingdom", 1},
    {20290, "IBM290", "IBM EBCDIC - Japanese Katakana Extended", 1},
    {20297, "IBM297", "IBM EBCDIC - France", 1},
    {20420, "IBM420", "IBM EBCDIC - Arabic", 1},
    {20423, "IBM423", "IBM EBCDIC - Greek", 1},
    {20424, "IBM424", "IBM EBCDIC - Hebrew", 1},
    {20866, "KOI8-R", "Russian - KOI8-R", 1},
    {20871, "IBM871", "IBM EBCDIC - Icelandic", 1},
    {20880, "IBM880", "IBM EBCDIC - Cyrillic (Russian)", 1},
    {20905, "IBM905", "IBM EBCDIC - Turkish", 1},
    {20932, "EUC-JP", "Japanese - JIS X 0208-1990 and 0212-1990", 3},
    {20936, "GB2312", "Simplified Chinese - GB2312", 2},
    {21025, "IBM1025", "IBM EBCDIC - Cyrillic (Serbian, Bulgarian)", 1},
    {21866, "KOI8-U", "Ukrainian - KOI8-U", 1},
    {28591, "ISO-8859-1", "ISO 8859-1 Latin I", 1},
    {28592, "ISO-8859-2", "ISO 8859-2 Central Europe", 1},
    {28593, "ISO-8859-3", "ISO 8859-3 Latin 3", 1},
    {28594, "ISO-8859-4", "ISO 8859-4 Baltic", 1},
    {28595, "ISO-8859-5", "ISO 8859-5 Cyrillic", 1},
    {28596, "ISO-8859-6", "ISO 8859-6 Arabic", 1},
    {28597, "ISO-8859-7", "ISO 8859-7 Greek", 1},
    {28598, "ISO-8859-8", "ISO 8859-8 Hebrew: Visual Ordering", 1},
    {28599, "ISO-8859-9", "ISO 8859-9 Latin 5", 1},
    {28603, "ISO-8859-13", "ISO 8859-13 Latin 7", 1},
    {28605, "ISO-8859-15", "ISO 8859-15 Latin 9", 1},
    {38598, "ISO-8859-8", "ISO 8859-8 Hebrew: Logical Ordering", 1},
    {50220, "ISO-2022-JP", "ISO 2022 Japanese with no halfwidth Katakana", 5},
    {50221, "ISO-2022-JP", "ISO 2022 Japanese with halfwidth Katakana", 5},
    {50222, "ISO-2022-JP", "ISO 2022 Japanese JIS X 0201-1989", 5},
    {50225, "ISO-2022-KR", "ISO 2022 Korean", 5},
    {50227, "ISO-2022-CN", "ISO 2022 Simplified Chinese", 5},
    {51932, "EUC-JP", "EUC - Japanese", 3},
    {51936, "EUC-CN", "EUC - Simplified Chinese", 2},
    {51949, "EUC-KR", "EUC - Korean", 2},
    {54936, "GB18030", "GB18030 Simplified Chinese", 4},
    {65000, "UTF-7", "Unicode UTF-7", 5},
    {65001, "UTF-8", "Unicode UTF-8", 4},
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

// Which rows of the table iconv converts; the answer does not change while the program runs.
const std::vector<bool>& RowsConverted()
{
    static const std::vector<bool> converted = [] {
        std::vector<bool> ok;
        for (const CodePageRow& row : kCodePages)
            ok.push_back(ConvertsBothWays(row.iconvName));
        return ok;
    }();
    return converted;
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
    if (row != std::end(kCodePages)) {
        if (!RowsConverted()[static_cast<std::size_t>(row - std::begin(kCodePages))])
            return std::nullopt;
        return std::string(row->iconvName);
    }
    if (std::string name = "CP" + std::to_string(codePage); ConvertsBothWays(name))
        return name;
    if (codePage > 20000 && codePage < 22000) {
        if (std::string name = "IBM" + std::to_string(codePage - 20000); ConvertsBothWays(name))
            return name;
    }
    return std::nullopt;
}

std::vector<CodePageInfo> InstalledCodePages()
{
    std::vector<CodePageInfo> pages;
    for (std::size_t i = 0; i < std::size(kCodePages); ++i) {
        if (RowsConverted()[i])
            pages.push_back({kCodePages[i].codePage, kCodePages[i].name, kCodePages[i].maxChars});
    }
    return pages;
}

std::vector<CodePageInfo> EncodingListRows()
{
    std::vector<CodePageInfo> rows{
        {-1, "<link=\"" + std::string(kAsciiInfoAddress) + "\">ASCII 7-bit</link> (default)", 1},
        {0, "Windows Internal UTF-16 (wchar_t)", 4},
    };
    std::vector<CodePageInfo> installed = InstalledCodePages();
    rows.insert(rows.end(), std::make_move_iterator(installed.begin()), std::make_move_iterator(installed.end()));
    return rows;
}

void SortEncodingRows(std::vector<CodePageInfo>& rows, int column, bool ascending)
{
    if (rows.size() < 2)
        return;
    const auto less = [column](const CodePageInfo& a, const CodePageInfo& b) {
        switch (column) {
        case 0: return a.codePage < b.codePage;
        case 1: return a.name < b.name;
        case 2: return a.maxChars < b.maxChars;
        default: return false;
        }
    };
    std::stable_sort(rows.begin() + 1, rows.end(), [&](const CodePageInfo& a, const CodePageInfo& b) {
        return ascending ? less(a, b) : less(b, a);
    });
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
