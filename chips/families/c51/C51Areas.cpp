#include "chips/families/c51/C51Areas.h"

namespace tarvix::c51 {

std::uint8_t byteAt(const Areas& areas, BytePos pos)
{
    const auto bytes = pos.area == Area::Program ? areas.program
                       : pos.area == Area::Option ? areas.option
                                                  : std::span<const std::uint8_t>{};
    const long long size = static_cast<long long>(bytes.size());
    return tarvix::byteAt(bytes, pos.offset < 0 ? size + pos.offset : pos.offset);
}

std::uint16_t wordAt(const Areas& areas, BytePos pos)
{
    return static_cast<std::uint16_t>(byteAt(areas, pos) << 8 | byteAt(areas, {pos.area, pos.offset + 1}));
}

bool isLocked(const Areas& areas, const LockBit& lock)
{
    if (lock.byte.area == Area::None) return false;
    const bool set = (byteAt(areas, lock.byte) >> lock.bit & 1) != 0;
    return set == lock.lockedWhenSet;
}

} // namespace tarvix::c51
