#pragma once

#include "chips/families/c51/C51ModelTraits.h"
#include "chips/families/c51/C51OptionTables.h"

// The traits of every C51 chip class, named after the class.
namespace tarvix::c51 {

namespace parts {
// The 0x3E mask (no lock step offered) of ZK101, ZK103 and the classes built on them.
inline constexpr std::uint16_t NoLockMask = 0x3E;

inline constexpr LockBit LastByteClear = lockedWhenClear(programByte(-1), 0);
inline constexpr LockBit Byte8FClear = lockedWhenClear(programByte(0x8F), 0);
inline constexpr LockBit Option31Set = lockedWhenSet(optionByte(31), 7);

inline constexpr BytePos LastByte = programByte(-1);
inline constexpr BytePos TailChecksum = programByte(-4);
inline constexpr BytePos TailCheckCode = programByte(-6);

inline constexpr Blanking ProgramBlank{Fill::Blank, OptionFill::Keep, Fill::Keep};
inline constexpr Blanking ProgramOptionBlank{Fill::Blank, OptionFill::Blank, Fill::Keep};
inline constexpr Blanking ProgramDataBlank{Fill::Blank, OptionFill::Keep, Fill::Blank};
inline constexpr Blanking AllBlank{Fill::Blank, OptionFill::Blank, Fill::Blank};
inline constexpr Blanking PatternsAA{Fill::Blank, OptionFill::PatternsAA, Fill::Blank};
inline constexpr Blanking PatternsAB1{Fill::Blank, OptionFill::PatternsAB1, Fill::Blank};
inline constexpr Blanking PatternsAB2{Fill::Blank, OptionFill::PatternsAB2, Fill::Blank};
inline constexpr Blanking FillDialog{Fill::Chosen, OptionFill::Zero, Fill::Keep};
} // namespace parts

inline constexpr ModelTraits C51ChipTraits{};

inline constexpr ModelTraits ZK101Traits = [] {
    ModelTraits t;
    t.stepMask = parts::NoLockMask;
    t.stepsLock = parts::LastByteClear;
    t.blanking = parts::ProgramBlank;
    return t;
}();

inline constexpr ModelTraits ZK105Traits = [] {
    ModelTraits t;
    t.stepMask = parts::NoLockMask;
    t.stepsLock = parts::Byte8FClear;
    t.blanking = parts::ProgramBlank;
    return t;
}();

inline constexpr ModelTraits ZK116Traits = ZK105Traits;

inline constexpr ModelTraits ZK107Traits = [] {
    ModelTraits t;
    t.stepMask = parts::NoLockMask;
    t.stepsLock = parts::Byte8FClear;
    t.editor = Editor::OptionList;
    t.optionFields = ZK107OptionFields;
    t.optionAddress = programByte(0x8F);
    t.optionByteCount = 1;
    t.attachBeforeChecksums = true;
    t.blanking = parts::ProgramOptionBlank;
    return t;
}();

inline constexpr ModelTraits ZK103Traits = [] {
    ModelTraits t;
    t.stepMask = parts::NoLockMask;
    t.stepsLock = parts::Option31Set;
    t.editor = Editor::ZK103Dialog;
    t.blanking = parts::FillDialog;
    t.option = OptionRule::Bytes30And31;
    return t;
}();

inline constexpr ModelTraits ZK104Traits = [] {
    ModelTraits t;
    t.stepMask = parts::NoLockMask;
    t.stepsLock = parts::Option31Set;
    t.editor = Editor::ZK104Dialog;
    t.blanking = parts::FillDialog;
    t.rom = RomRule::ReadBack;
    t.option = OptionRule::Bytes30And31;
    t.readBackLock = parts::Option31Set;
    t.storedChecksum = optionByte(28);
    return t;
}();

inline constexpr ModelTraits TX3729Traits = [] {
    ModelTraits t;
    t.stepMask = 0x3C;
    t.steps = 0x34;
    t.stepsLock = lockedWhenSet(optionByte(3), 7);
    t.editor = Editor::OptionBits;
    t.optionFields = TX3729OptionItems;
    t.blanking = {Fill::Zero, OptionFill::Zero, Fill::Blank};
    t.emptyRangeFirst = 0x1FF0;
    t.emptyRangeCount = 16;
    return t;
}();

inline constexpr ModelTraits AiP8F3116Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = AiP8F3116OptionFields;
    t.optionWriteBack = 4;
    t.blanking = {Fill::Blank, OptionFill::AiP8F3116, Fill::Blank};
    return t;
}();

inline constexpr ModelTraits ZK106Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK106OptionFields;
    t.optionWriteBack = -1;
    t.blanking = parts::ProgramOptionBlank;
    t.rom = RomRule::ReadBack;
    t.option = OptionRule::Bytes20And27;
    t.readBackLock = lockedWhenClear(optionByte(20), 0);
    t.storedChecksum = optionByte(30);
    return t;
}();

inline constexpr ModelTraits ZK114Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK114OptionFields;
    t.optionByteCount = 1;
    t.optionWriteBack = 1;
    t.attachBeforeChecksums = true;
    t.blanking = parts::AllBlank;
    t.rom = RomRule::ReadBack;
    t.option = OptionRule::FirstByteOrSum;
    t.crc = CrcRule::OptionByte;
    t.display = Display::Y;
    t.readBackLock = lockedWhenClear(optionByte(0), 1);
    t.storedChecksum = optionByte(12);
    t.storedCheckCode = optionByte(14);
    return t;
}();

inline constexpr ModelTraits ZK102Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK102OptionFields;
    t.optionAddress = programByte(0x7FFF);
    t.optionByteCount = 1;
    t.blanking = parts::ProgramOptionBlank;
    return t;
}();

inline constexpr ModelTraits ZK110Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK110OptionFields;
    t.optionAddress = programByte(0x7FFF);
    t.optionByteCount = 1;
    t.blanking = parts::ProgramOptionBlank;
    return t;
}();

inline constexpr ModelTraits ZK112Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK112OptionFields;
    t.optionAddress = programByte(0x7FF0);
    t.optionByteCount = 16;
    t.blanking = parts::ProgramBlank;
    return t;
}();

inline constexpr ModelTraits ZK115Traits = [] {
    ModelTraits t;
    t.blanking = parts::ProgramBlank;
    return t;
}();

inline constexpr ModelTraits ZK109Traits = [] {
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = ZK109OptionFields;
    t.optionAddress = programByte(0xFFFF);
    t.optionByteCount = 1;
    t.blanking = parts::ProgramDataBlank;
    t.rom = RomRule::ReadBack;
    t.crc = CrcRule::Tail;
    t.display = Display::Z;
    t.readBackLock = parts::LastByteClear;
    t.storedChecksum = optionByte(28);
    t.storedCheckCode = optionByte(30);
    return t;
}();

// The models with a reserved program tail: one option byte in the program, the tail checksum
// and CRC, the checksum and check code stored in the tail.
namespace parts {
constexpr ModelTraits tailModel(std::span<const OptionField> fields, BytePos optionAt, Blanking blanking,
                                RomRule rom, BytePos oldAddress, Display display, bool attachFirst)
{
    ModelTraits t;
    t.editor = Editor::OptionList;
    t.optionFields = fields;
    t.optionAddress = optionAt;
    t.optionByteCount = 1;
    t.attachBeforeChecksums = attachFirst;
    t.blanking = blanking;
    t.rom = rom;
    t.oldAlgorithmAddress = oldAddress;
    t.crc = CrcRule::Tail;
    t.display = display;
    t.readBackLock = LastByteClear;
    t.storedChecksum = TailChecksum;
    t.storedCheckCode = TailCheckCode;
    return t;
}
inline constexpr bool AttachFirst = true;
inline constexpr bool ChecksumsFirst = false;
} // namespace parts

inline constexpr ModelTraits ZK108Traits = parts::tailModel(
    ZK108OptionFields, parts::LastByte, parts::PatternsAA, RomRule::Tail, programByte(0x1FFC), Display::T,
    parts::ChecksumsFirst);
inline constexpr ModelTraits AiP8F5008Traits = parts::tailModel(
    AiP8F5008OptionFields, parts::LastByte, parts::PatternsAA, RomRule::Tail, programByte(0x1FFC), Display::T,
    parts::ChecksumsFirst);
inline constexpr ModelTraits ZK119Traits = parts::tailModel(
    ZK119OptionFields, parts::LastByte, parts::ProgramDataBlank, RomRule::Tail, programByte(0x7FFC), Display::F,
    parts::ChecksumsFirst);
inline constexpr ModelTraits ZK111Traits = parts::tailModel(
    ZK111OptionFields, parts::LastByte, parts::PatternsAB1, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::ChecksumsFirst);
inline constexpr ModelTraits AiP8F0011Traits = parts::tailModel(
    AiP8F0011OptionFields, parts::LastByte, parts::PatternsAB1, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::ChecksumsFirst);
inline constexpr ModelTraits AiP8F5016Traits = parts::tailModel(
    AiP8F5016OptionFields, parts::LastByte, parts::PatternsAB1, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::ChecksumsFirst);
inline constexpr ModelTraits ZK117Traits = ZK111Traits;
inline constexpr ModelTraits ZK113Traits = parts::tailModel(
    ZK113OptionFields, programByte(0x3FFF), {Fill::Blank, OptionFill::Zero, Fill::Blank}, RomRule::Tail,
    programByte(-4), Display::T, parts::ChecksumsFirst);
inline constexpr ModelTraits ZK120Traits = parts::tailModel(
    ZK120OptionFields, parts::LastByte, parts::PatternsAB2, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::AttachFirst);
inline constexpr ModelTraits ZK118Traits = parts::tailModel(
    ZK118OptionFields, programByte(0x1FFF), parts::PatternsAB2, RomRule::Tail, programByte(0x1FFC), Display::T,
    parts::AttachFirst);
inline constexpr ModelTraits ZK122Traits = parts::tailModel(
    ZK122OptionFields, programByte(0xFFFF), parts::AllBlank, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::AttachFirst);
inline constexpr ModelTraits ZK123Traits = parts::tailModel(
    ZK123OptionFields, parts::LastByte, parts::AllBlank, RomRule::FixedTail, {}, Display::F, parts::AttachFirst);
inline constexpr ModelTraits ZK124Traits = parts::tailModel(
    ZK124OptionFields, programByte(0x3FFF), parts::AllBlank, RomRule::Tail, programByte(0x3FFC), Display::T,
    parts::AttachFirst);
inline constexpr ModelTraits ZK125Traits = parts::tailModel(
    ZK125OptionFields, programByte(0x7FFF), parts::AllBlank, RomRule::FixedTail, {}, Display::F,
    parts::AttachFirst);
inline constexpr ModelTraits ZK121Traits = parts::tailModel(
    ZK121OptionFields, parts::LastByte, parts::AllBlank, RomRule::Tail, programByte(-4), Display::T,
    parts::AttachFirst);

// The display rules show the tail or option-byte CRC, never the plain image CRC.
constexpr bool displayCrcIsOwn(const ModelTraits& t)
{
    return t.display == Display::Base || t.crc != CrcRule::Image;
}
static_assert(displayCrcIsOwn(ZK108Traits) && displayCrcIsOwn(AiP8F5008Traits) && displayCrcIsOwn(ZK109Traits)
              && displayCrcIsOwn(ZK119Traits) && displayCrcIsOwn(ZK111Traits) && displayCrcIsOwn(AiP8F0011Traits)
              && displayCrcIsOwn(AiP8F5016Traits) && displayCrcIsOwn(ZK113Traits) && displayCrcIsOwn(ZK114Traits)
              && displayCrcIsOwn(ZK120Traits) && displayCrcIsOwn(ZK118Traits) && displayCrcIsOwn(ZK122Traits)
              && displayCrcIsOwn(ZK123Traits) && displayCrcIsOwn(ZK124Traits) && displayCrcIsOwn(ZK125Traits)
              && displayCrcIsOwn(ZK121Traits));

} // namespace tarvix::c51
