#pragma once

#include "chips/OptionTable.h"

// Choice lists that the option tables of several families share, texts as shown.
namespace tarvix::family::choices {

inline constexpr OptionChoice EnableDisable[] = {{"Enable", 0}, {"Disable", 1}};
inline constexpr OptionChoice DisableEnable[] = {{"Disable", 0}, {"Enable", 1}};

} // namespace tarvix::family::choices
