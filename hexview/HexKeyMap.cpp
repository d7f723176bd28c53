#include "hexview/HexKeyMap.h"

#include "hexview/core/HexVirtualKey.h"

#include <QKeyEvent>

namespace HEXVIEW::INTERNAL {
namespace {

struct KeyRow {
    int qtKey;
    std::uint32_t vk;
};

constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, VK::Back},   {Qt::Key_Tab, VK::Tab},         {Qt::Key_Backtab, VK::Tab},
    {Qt::Key_Return, VK::Return},    {Qt::Key_Enter, VK::Return},    {Qt::Key_Escape, VK::Escape},
    {Qt::Key_Space, VK::Space},      {Qt::Key_PageUp, VK::Prior},    {Qt::Key_PageDown, VK::Next},
    {Qt::Key_End, VK::End},          {Qt::Key_Home, VK::Home},       {Qt::Key_Left, VK::Left},
    {Qt::Key_Up, VK::Up},            {Qt::Key_Right, VK::Right},     {Qt::Key_Down, VK::Down},
    {Qt::Key_Insert, VK::Insert},    {Qt::Key_Delete, VK::Delete},
};

// Shift with a digit of the main keyboard, as the usual layout writes it.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

} // namespace

std::uint32_t VirtualKeyOf(const QKeyEvent& event)
{
    const int key = event.key();
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? VK::Numpad0 : VK::Digit0) + static_cast<std::uint32_t>(key - Qt::Key_0);
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return VK::LetterA + static_cast<std::uint32_t>(key - Qt::Key_A);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK::F1 + static_cast<std::uint32_t>(key - Qt::Key_F1);
    if (key == Qt::Key_Plus || key == Qt::Key_Equal)
        return keypad ? VK::Add : VK::OemPlus;
    if (key == Qt::Key_Minus || key == Qt::Key_Underscore)
        return keypad ? VK::Subtract : VK::OemMinus;
    for (const KeyRow& row : kKeys) {
        if (row.qtKey == key)
            return row.vk;
    }
    if (!keypad && key > 0 && key < 0x80) {
        for (int digit = 0; digit < 10; ++digit) {
            if (kShiftedDigits[digit] == key)
                return VK::Digit0 + static_cast<std::uint32_t>(digit);
        }
    }
    return VK::None;
}

} // namespace HEXVIEW::INTERNAL
