#pragma once

#include "chips/families/c51/C51ModelTraits.h"

#include <cstdint>
#include <optional>
#include <string>

// The C51 checksum, check code and reserved-area rules as pure functions of the areas and of
// what the main dialog says (algorithm, read-back, project). The chip applies their results.
namespace tarvix::c51 {

// Read from the host on every call.
struct ChecksumContext {
    bool oldAlgorithm = false;
    bool chipReadBack = false;
    bool projectLoaded = false;
};

std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);
RomChecksum romChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);
// The CRC of the tail or option-byte rule (not the plain image CRC, which the chip takes from
// its base).
std::uint32_t ownImageCrc(const ModelTraits& traits, const Areas& areas);

// Display rules T, F, Z and Y (traits.display is not Base).
ChecksumDisplay checksumDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);

} // namespace tarvix::c51
