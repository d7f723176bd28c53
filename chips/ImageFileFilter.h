#pragma once

#include <string_view>

namespace tarvix {

// The open-file filter of a chip family, in the "description|patterns|...||" form that the
// file dialog service of platform/ui turns into name filters. Unknown families (20 included)
// give the empty text, which offers every file.
std::string_view GetImageFileFilter(int familyCode);

} // namespace tarvix
