#pragma once
// Numbers that dialogs, their controls and their callers exchange. They keep the values the
// program has always used, so handlers and tests can be written straight from its tables.
#include <cstdint>

namespace tarvix {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

// Dialog and message-box results.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Control notification codes carried by dispatchCommand(id, code).
inline constexpr int BN_CLICKED = 0;
inline constexpr int CBN_SELCHANGE = 1;
inline constexpr int CBN_KILLFOCUS = 4;
inline constexpr int CBN_EDITCHANGE = 5;
inline constexpr int CBN_DROPDOWN = 7;
inline constexpr int TCN_SELCHANGE = -551;

// Window messages with a meaning in the layer itself.
inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_TIMER = 0x0113;
inline constexpr unsigned WM_HOTKEY = 0x0312;

// The program's own messages between the main dialog, its dialogs and the hex views.
inline constexpr unsigned WM_DEVICE_UNREGISTER = 0x401;
inline constexpr unsigned WM_INIT_DONE = 0x403;
inline constexpr unsigned WM_RESERVED_NOTIFY = 0x404;
inline constexpr unsigned WM_MULTIHEX_MERGED = 0x405;
inline constexpr unsigned WM_SHOW_CONFIG_CHOOSER = 0x464;
inline constexpr unsigned WM_HEX_EDITED = 0x478;

// Pointer arguments travel in an LParam, as they always have; these keep the casts in one place.
template <class T>
LParam toLParam(T* p)
{
    return reinterpret_cast<LParam>(p);
}
template <class T>
T* fromLParam(LParam lp)
{
    return reinterpret_cast<T*>(lp);
}

} // namespace tarvix
