#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tarvix {

// A text field of the device: its bytes up to the first zero (at most the field's size).
std::string_view FieldBytes(std::span<const char> field);

// The same field for display: the 8-bit characters taken as Latin-1, in UTF-8.
std::string FieldText(std::span<const char> field);

} // namespace tarvix
