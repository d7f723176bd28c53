#pragma once

#include "chips/families/tenx/TenxModelTraits.h"

#include <cstdint>
#include <optional>

// The TENX checksum, check code, protected checksum and CRC rules as pure functions of the
// areas and of what the main dialog says (algorithm, read-back). The chip applies their results.
namespace tarvix::tenx {

// Read from the host on every call.
struct ChecksumContext {
    bool oldAlgorithm = false;
    bool chipReadBack = false;
};

RomChecksum romChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);
std::uint16_t optionChecksum(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);
// The program checksum a protected chip reports (models with a protected rule; else 0).
std::uint16_t protectedChecksum(const ModelTraits& traits, const Areas& areas);
// The model's image CRC: program, option and data parts from copies in which the rules blank
// or mask bytes; the areas themselves never change.
std::uint32_t imageCrc(const ModelTraits& traits, const Areas& areas);

// The model's own display (every rule but Family).
ChecksumDisplay checksumDisplay(const ModelTraits& traits, const Areas& areas, const ChecksumContext& context);

} // namespace tarvix::tenx
