#include "res/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function in the global namespace.
static void initTarvixResources()
{
    Q_INIT_RESOURCE(tarvix);
}

namespace tarvix {

void InitResources()
{
    initTarvixResources();
}

} // namespace tarvix
