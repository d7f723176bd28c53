#include "chips/ImageFileFilter.h"

#include <algorithm>
#include <array>

namespace tarvix {

namespace {

struct FamilyFilter {
    int family;
    std::string_view filter;
};

constexpr std::array<FamilyFilter, 13> kFamilyFilters{{
    {10, "sn8文件(*.sn8)|*.sn8||"},
    {11, "ftc文件(*.ftc)|*.ftc|lst文件(*.lst)|*.lst|bin文件(*.bin)|*.bin||"},
    {12, "otp/mtp文件(*.otp;*.mtp)|*.otp;*.mtp||"},
    {13, "hex文件(*.hex)|*.hex|bin文件(*.bin)|*.bin||"},
    {14, "hex文件(*.hex)|*.hex|bin文件(*.bin)|*.bin||"},
    {15, "cmx文件(*.cmx)|*.cmx||"},
    {16, "cds文件(*.cds)|*.cds||"},
    {17, "iBin文件(*.iBin)|*iBin||"},
    {18, "hex文件(*.hex)|*.hex|"},
    {19, "hex文件(*.hex)|*.hex|bin文件|*.bin||"},
    {32, "hex文件|*.hex|bin文件|*.bin||"},
    {51, "hex文件|*.hex|bin文件|*.bin||"},
    {100, "bin文件(*.bin)|*.bin|"},
}};

} // namespace

std::string_view GetImageFileFilter(int familyCode)
{
    const auto it = std::find_if(kFamilyFilters.begin(), kFamilyFilters.end(),
                                 [familyCode](const FamilyFilter& f) { return f.family == familyCode; });
    return it == kFamilyFilters.end() ? std::string_view{} : it->filter;
}

} // namespace tarvix
