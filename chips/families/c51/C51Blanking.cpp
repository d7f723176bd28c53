#include "chips/families/c51/C51Blanking.h"

#include <algorithm>
#include <array>

namespace tarvix::c51 {

namespace {

using Pattern = std::array<std::uint8_t, 16>;
constexpr Pattern PatternA = {0x00, 0x15, 0x2A, 0x3F, 0x07, 0x12, 0x2D, 0x38,
                              0x38, 0x2D, 0x12, 0x07, 0x3F, 0x2A, 0x15, 0x00};
constexpr Pattern PatternB1 = {0xFF, 0xFF, 0x00, 0x06, 0x07, 0x12, 0x2D, 0x00,
                               0xFF, 0x7F, 0x12, 0x07, 0xF7, 0xFF, 0xFF, 0x7F};
constexpr Pattern PatternB2 = {0xFF, 0xFF, 0xE0, 0xFB, 0xFF, 0xFF, 0xFF, 0xF0,
                               0xFF, 0xFF, 0xE0, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F};

void fill(Fill how, std::span<std::uint8_t> area, std::uint8_t chosen)
{
    switch (how) {
    case Fill::Keep: return;
    case Fill::Zero: std::ranges::fill(area, 0x00); return;
    case Fill::Blank: std::ranges::fill(area, 0xFF); return;
    case Fill::Chosen: std::ranges::fill(area, chosen); return;
    }
}

// Bytes 0..15 and 16..31 after clearing the area; a shorter area takes what it holds.
void patterns(std::span<std::uint8_t> option, const Pattern& first, const Pattern& second)
{
    std::ranges::fill(option, 0x00);
    std::size_t i = 0;
    for (const Pattern* p : {&first, &second})
        for (const std::uint8_t b : *p) {
            if (i >= option.size()) return;
            option[i++] = b;
        }
}

void fillOption(OptionFill how, std::span<std::uint8_t> option)
{
    switch (how) {
    case OptionFill::Keep: return;
    case OptionFill::Zero: std::ranges::fill(option, 0x00); return;
    case OptionFill::Blank: std::ranges::fill(option, 0xFF); return;
    case OptionFill::PatternsAA: patterns(option, PatternA, PatternA); return;
    case OptionFill::PatternsAB1: patterns(option, PatternA, PatternB1); return;
    case OptionFill::PatternsAB2: patterns(option, PatternA, PatternB2); return;
    case OptionFill::AiP8F3116:
        // The only choice of "XTAL mode" in byte 1, and the default of byte 4.
        std::ranges::fill(option, 0xFF);
        setByte(option, 1, 0xBF);
        setByte(option, 4, 0xCF);
        return;
    }
}

} // namespace

void blankAreas(const Blanking& blanking, std::span<std::uint8_t> program, std::span<std::uint8_t> option,
                std::span<std::uint8_t> data, std::uint8_t chosen)
{
    fill(blanking.program, program, chosen);
    fillOption(blanking.option, option);
    fill(blanking.data, data, chosen);
}

} // namespace tarvix::c51
