#pragma once

#include <string_view>

namespace tarvix {

// Button sets of a message box, numbered as the boxes of the chip layer expect them.
inline constexpr int kMessageOk = 0;
inline constexpr int kMessageOkCancel = 1;

// Where the window-free chip code shows its message boxes. The main dialog implements it with
// an ownerless modal box; tests record the boxes. Returns the button the user pressed.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;
    virtual int message(std::string_view text, std::string_view caption, int buttons) = 0;
};

} // namespace tarvix
