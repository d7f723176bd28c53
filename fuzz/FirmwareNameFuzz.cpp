// The firmware file-name matcher against a plain reference matcher that tries every way a '*'
// can stretch: the input is a name and a pattern. Both see characters alike (an ASCII byte, or
// a byte with the UTF-8 continuation bytes after it) and fold ASCII letters.
#include "FuzzSupport.h"

#include "link/FirmwareSelection.h"

namespace tarvix::fuzz {
namespace {

std::vector<std::string_view> characters(std::string_view text)
{
    std::vector<std::string_view> all;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = at + 1;
        if (static_cast<unsigned char>(text[at]) >= 0x80)
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        all.push_back(text.substr(at, end - at));
        at = end;
    }
    return all;
}

std::string folded(std::string_view c)
{
    std::string f(c);
    for (char& x : f)
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    return f;
}

// matches[n][p]: name characters from n on match pattern characters from p on.
bool referenceMatch(std::string_view name, std::string_view pattern)
{
    const auto n = characters(name);
    const auto p = characters(pattern);
    std::vector<std::vector<char>> matches(n.size() + 1, std::vector<char>(p.size() + 1, 0));
    matches[n.size()][p.size()] = 1;
    for (std::size_t i = n.size() + 1; i-- > 0;) {
        for (std::size_t j = p.size(); j-- > 0;) {
            if (p[j] == "*")
                matches[i][j] = matches[i][j + 1] || (i < n.size() && matches[i + 1][j]);
            else if (i < n.size() && (p[j] == "?" || folded(p[j]) == folded(n[i])))
                matches[i][j] = matches[i + 1][j + 1];
        }
    }
    return matches[0][0];
}

} // namespace
} // namespace tarvix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvix::fuzz;
    Input input(data, std::min<std::size_t>(size, 512));
    const std::string_view name = input.field();
    const std::string_view pattern = input.restText();
    FUZZ_CHECK(tarvix::MatchesFirmwarePattern(name, pattern) == referenceMatch(name, pattern));
    return 0;
}
