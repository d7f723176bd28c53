#include "chips/families/c51/C51Areas.h"

namespace tarvix::c51 {

std::uint8_t byteAt(const Areas& areas, BytePos pos)
{
    const auto bytes = pos.area == Area::Program ? areas.program
                       : pos.area == Area::Option ? areas.option
                                                  : std::span<const std::uint8_t>{};
    const long long size = static_cast<long long>(bytes.size());
    const long long index = pos.offset < 0 ? size + pos.offset : pos.offset;
    return index >= 0 && index < size ? bytes[static_cast<std::size_t>(index)] : 0xFF;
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

void setByte(std::span<std::uint8_t> area, int index, std::uint8_t value)
{
    if (index >= 0 && static_cast<std::size_t>(index) < area.size()) area[static_cast<std::size_t>(index)] = value;
}

} // namespace tarvix::c51
