#pragma once

#include <algorithm>
#include <cctype>
#include <string>

namespace tarvix::test {

// The name of a parameterised test made from its case's name: every character that is not a
// letter or a digit becomes '_'.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const
    {
        std::string name = info.param.name;
        std::ranges::replace_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    }
};

} // namespace tarvix::test
