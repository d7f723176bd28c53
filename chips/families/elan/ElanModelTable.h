#pragma once

#include "chips/families/elan/ElanModelTraits.h"

// The traits of every ELAN chip class, named after the class.
namespace tarvix::elan {

inline constexpr WordPreset Word2Preset[] = {{2, 0x16FF}};
inline constexpr WordPreset ZK203Preset[] = {{12, 0x16FF}}; // word 2 of its block
inline constexpr WordPreset ZK201Preset[] = {{0, 0x18FB}, {1, 0x1FBF}};

inline constexpr ModelTraits ELANChipTraits = [] {
    ModelTraits t;
    t.presets = Word2Preset;
    return t;
}();

inline constexpr ModelTraits ZK202Traits = [] {
    ModelTraits t = ELANChipTraits;
    t.option = OptionRule::MaskedBlock;
    return t;
}();

inline constexpr ModelTraits ZK203Traits = [] {
    ModelTraits t = ZK202Traits;
    t.blockOffset = 20;
    t.minimums.optionBytes = 36; // up to the stored checksum's high byte, 34
    t.presets = ZK203Preset;
    t.readBack = {20, ProtectedWhen::AllZeros, 32, 34};
    t.display = Display::Sums;
    return t;
}();

inline constexpr ModelTraits ZK204Traits = [] {
    ModelTraits t;
    t.editedWords = 2;
    t.option = OptionRule::Block;
    t.dialog = Dialog::Elan468;
    return t;
}();

inline constexpr ModelTraits ZK201Traits = [] {
    ModelTraits t;
    t.presets = ZK201Preset;
    t.option = OptionRule::Block;
    t.dialog = Dialog::Elan520;
    return t;
}();

} // namespace tarvix::elan
