#include "hexview/core/ReportListText.h"

namespace HEXVIEW::REPORTLIST {
namespace {

constexpr std::u16string_view kLinkOpen = u"<link=";
constexpr std::u16string_view kLinkClose = u"</link>";
constexpr std::u16string_view kTitle = u"title=";
constexpr auto npos = std::u16string_view::npos;

int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

std::vector<TextPiece> SplitLinks(std::u16string_view text)
{
    std::vector<TextPiece> pieces;
    const auto plain = [&](std::u16string_view s) {
        if (!s.empty())
            pieces.push_back({std::u16string(s), {}, {}, false, false});
    };
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t open = text.find(kLinkOpen, pos);
        const std::size_t q1 = open == npos ? npos : text.find(u'"', open + kLinkOpen.size());
        const std::size_t q2 = q1 == npos ? npos : text.find(u'"', q1 + 1);
        const std::size_t gt = q2 == npos ? npos : text.find(u'>', q2 + 1);
        const std::size_t close = gt == npos ? npos : text.find(kLinkClose, gt + 1);
        if (close == npos) {
            plain(text.substr(pos));
            break;
        }
        plain(text.substr(pos, open - pos));
        TextPiece link;
        link.isLink = true;
        link.target = text.substr(q1 + 1, q2 - q1 - 1);
        // The title, when its marker and both quotes lie inside the link's opening tag.
        const std::size_t t = text.find(kTitle, q2 + 1);
        const std::size_t t1 = t == npos ? npos : text.find(u'"', t + kTitle.size());
        const std::size_t t2 = t1 == npos ? npos : text.find(u'"', t1 + 1);
        if (t2 != npos && t2 < gt) {
            link.title = text.substr(t1 + 1, t2 - t1 - 1);
            link.hasTitle = true;
        }
        link.text = text.substr(gt + 1, close - gt - 1);
        pieces.push_back(std::move(link));
        pos = close + kLinkClose.size();
    }
    return pieces;
}

std::int64_t ReadSortNumber(std::u16string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    std::uint64_t value = 0;
    if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        for (i += 2; i < text.size() && HexDigit(text[i]) >= 0; ++i)
            value = value * 16 + static_cast<std::uint64_t>(HexDigit(text[i]));
    } else {
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            value = value * 10 + static_cast<std::uint64_t>(text[i] - u'0');
    }
    if (negative)
        value = ~value + 1;
    return static_cast<std::int64_t>(value);
}

int CompareCells(std::u16string_view a, std::u16string_view b, SortMode mode)
{
    if (mode == SortMode::Numeric) {
        const std::int64_t x = ReadSortNumber(a);
        const std::int64_t y = ReadSortNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace HEXVIEW::REPORTLIST
