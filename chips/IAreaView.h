#pragma once

#include <cstdint>
#include <span>

namespace tarvix {

// What the chip layer needs of one hex page (program, option or data): the chip sets the
// layout and hands over a span into its own buffers. The main dialog implements it over the
// hex view; tests use a fake.
class IAreaView {
public:
    virtual ~IAreaView() = default;

    // Bytes per line, 1..100; the view rounds to its group size.
    virtual void setCapacity(int bytesPerLine) = 0;
    // Bytes per displayed group: 1, 2, 4 or 8.
    virtual void setGroupSize(int groupSize) = 0;
    // Instruction width in bits; 13..15 limit the first digit typed at an even offset.
    virtual void setWordWidth(int bits) = 0;
    // Shows the span (an empty span shows nothing); edits write straight into it when writable.
    virtual void attach(std::span<std::uint8_t> data, bool writable) = 0;
    // Forgets the data, caret, selection and undo history.
    virtual void detach() = 0;
    // Repaints the attached bytes after the chip changed them; caret, selection and undo stay.
    virtual void refresh() = 0;
};

} // namespace tarvix
