#pragma once

#include <cstdint>

// Key codes the view's bindings and digit entry are written in: the classic virtual-key numbers,
// which the key-binding texts and their tables name. The window translates its key events into them.
namespace HEXVIEW::INTERNAL::VK {

inline constexpr std::uint32_t None = 0;
inline constexpr std::uint32_t Back = 8;
inline constexpr std::uint32_t Tab = 9;
inline constexpr std::uint32_t Return = 13;
inline constexpr std::uint32_t Shift = 16;
inline constexpr std::uint32_t Control = 17;
inline constexpr std::uint32_t Menu = 18; // Alt
inline constexpr std::uint32_t Escape = 27;
inline constexpr std::uint32_t Space = 32;
inline constexpr std::uint32_t Prior = 33; // Page Up
inline constexpr std::uint32_t Next = 34;  // Page Down
inline constexpr std::uint32_t End = 35;
inline constexpr std::uint32_t Home = 36;
inline constexpr std::uint32_t Left = 37;
inline constexpr std::uint32_t Up = 38;
inline constexpr std::uint32_t Right = 39;
inline constexpr std::uint32_t Down = 40;
inline constexpr std::uint32_t Insert = 45;
inline constexpr std::uint32_t Delete = 46;
inline constexpr std::uint32_t Digit0 = 0x30; // '0'..'9' follow
inline constexpr std::uint32_t LetterA = 0x41; // 'A'..'Z' follow
inline constexpr std::uint32_t Numpad0 = 0x60; // numeric pad 0..9 follow
inline constexpr std::uint32_t Add = 107;
inline constexpr std::uint32_t Subtract = 109;
inline constexpr std::uint32_t F1 = 112; // F2..F24 follow
inline constexpr std::uint32_t OemPlus = 187;
inline constexpr std::uint32_t OemMinus = 189;

} // namespace HEXVIEW::INTERNAL::VK
