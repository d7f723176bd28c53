#pragma once

#include "chips/families/c51/C51ModelTraits.h"

#include <cstdint>
#include <span>

namespace tarvix::c51 {

// Gives the three areas (each exactly its size; an empty span is an area the chip lacks) their
// erased contents. chosen is the fill value for Fill::Chosen.
void blankAreas(const Blanking& blanking, std::span<std::uint8_t> program, std::span<std::uint8_t> option,
                std::span<std::uint8_t> data, std::uint8_t chosen);

} // namespace tarvix::c51
