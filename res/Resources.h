#pragma once

namespace tarvix {

// Registers the program's compiled-in resources (toolbar images, icon). A static library's
// resources stay unlinked until something calls this.
void InitResources();

} // namespace tarvix
