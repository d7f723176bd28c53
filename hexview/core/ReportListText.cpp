#include "hexview/core/ReportListText.h"

#include "hexview/core/HexNumbers.h"

namespace HEXVIEW::REPORTLIST {
namespace {

constexpr std::u16string_view kLinkOpen = u"<link=";
constexpr std::u16string_view kLinkClose = u"</link>";
constexpr std::u16string_view kTitle = u"title=";
constexpr auto npos = std::u16string_view::npos;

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
    const unsigned base = HasHexPrefix(text.substr(i)) ? 16 : 10;
    if (base == 16)
        i += 2;
    for (; i < text.size() && DigitValue(text[i]) < base; ++i)
        value = value * base + DigitValue(text[i]);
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
