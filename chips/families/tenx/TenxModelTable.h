#pragma once

#include "chips/families/tenx/TenxModelTraits.h"
#include "chips/families/tenx/TenxOptionTables.h"

// The traits of every TENX chip class, named after the class.
namespace tarvix::tenx {

namespace parts {
constexpr std::uint32_t bytes(int first, int last)
{
    std::uint32_t mask = 0;
    for (int i = first; i <= last; ++i)
        mask |= 1u << i;
    return mask;
}

// ZK801 .. ZK803L: PROTECT is bit 13 of word 1, set when protected.
inline constexpr ModelTraits ZK801Group = [] {
    ModelTraits t;
    t.rules = Rules::ZK801;
    t.readBackLock = lockedWhenSet(optionByte(3), 5);
    t.storedChecksum = optionByte(12);
    t.storedCheckCode = optionByte(14);
    return t;
}();

// ZK804 .. ZK806: PROTECT is bit 15 of word 1, clear when protected.
inline constexpr ModelTraits ZK804Group = [] {
    ModelTraits t;
    t.optionFields = ZK804OptionFields;
    t.rules = Rules::ZK804;
    t.readBackLock = lockedWhenClear(optionByte(3), 7);
    t.storedChecksum = optionByte(10);
    t.storedCheckCode = optionByte(12);
    t.protectedChecksum = ProtectedRule::First2048;
    return t;
}();

// ZK808, ZK810, ZK811: PROTECT is bit 15 of word 1, set when protected.
inline constexpr ModelTraits ZK808Group = [] {
    ModelTraits t;
    t.optionFields = ZK811OptionFields;
    t.rules = Rules::ZK808;
    t.readBackLock = lockedWhenSet(optionByte(3), 7);
    t.storedChecksum = optionByte(44);
    t.storedCheckCode = optionByte(46);
    return t;
}();

inline constexpr ModelTraits withFields(ModelTraits t, std::span<const OptionField> fields)
{
    t.optionFields = fields;
    return t;
}
} // namespace parts

inline constexpr ModelTraits TENXChipTraits{};

inline constexpr ModelTraits ZK801Traits = parts::withFields(parts::ZK801Group, ZK801OptionFields);
inline constexpr ModelTraits ZK801LTraits = ZK801Traits;
inline constexpr ModelTraits ZK802Traits = parts::withFields(parts::ZK801Group, ZK802OptionFields);
inline constexpr ModelTraits ZK802LTraits = parts::withFields(parts::ZK801Group, ZK802LOptionFields);
inline constexpr ModelTraits ZK803Traits = ZK802Traits;
inline constexpr ModelTraits ZK803LTraits = ZK802LTraits;

inline constexpr ModelTraits ZK804Traits = [] {
    ModelTraits t = parts::ZK804Group;
    t.oldBlankOptionBytes = parts::bytes(7, 7) | parts::bytes(16, 19);
    return t;
}();

inline constexpr ModelTraits ZK805Traits = [] {
    ModelTraits t = parts::ZK804Group;
    t.oldBlankOptionBytes = parts::bytes(7, 7) | parts::bytes(16, 21);
    t.protectedChecksum = ProtectedRule::FirstHalf;
    return t;
}();

inline constexpr ModelTraits ZK806Traits = [] {
    ModelTraits t = parts::ZK804Group;
    t.oldBlankOptionBytes = parts::bytes(7, 7) | parts::bytes(16, 16) | parts::bytes(18, 18);
    return t;
}();

inline constexpr ModelTraits ZK807Traits = [] {
    ModelTraits t;
    t.optionFields = ZK807OptionFields;
    t.optionWordInProgram = true;
    t.blanking = Blanking::ProgramBlank;
    t.fixesTypeElevenByte = true;
    t.rules = Rules::ZK807;
    // READ PROTECT is bit 13 of the last program word, clear when protected.
    t.readBackLock = lockedWhenClear(programByte(-1), 5);
    t.storedChecksum = programByte(-8);
    t.storedCheckCode = programByte(-10);
    t.protectedChecksum = ProtectedRule::First2048WithTail;
    return t;
}();

inline constexpr ModelTraits ZK809Traits = [] {
    ModelTraits t;
    t.optionFields = ZK809OptionFields;
    t.optionWordInProgram = true;
    t.blanking = Blanking::ProgramOptionBlank;
    t.rules = Rules::ZK809;
    // PROTECT is bit 15 of the last program word, set when protected. The stored values lie in
    // the reserved tail, counted from the end so they follow the row's size.
    t.readBackLock = lockedWhenSet(programByte(-1), 7);
    t.storedChecksum = programByte(-16);
    t.storedCheckCode = programByte(-14);
    t.keepsCrcUnderOld = true;
    return t;
}();

inline constexpr ModelTraits ZK810Traits = [] {
    ModelTraits t = parts::withFields(parts::ZK808Group, ZK810OptionFields);
    t.keepsCrcUnderOld = true;
    return t;
}();

inline constexpr ModelTraits ZK811Traits = parts::ZK808Group;

inline constexpr ModelTraits ZK808Traits = [] {
    ModelTraits t = parts::ZK808Group;
    t.keepsCrcUnderOld = true;
    return t;
}();

} // namespace tarvix::tenx
