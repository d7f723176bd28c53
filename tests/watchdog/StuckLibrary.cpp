// A library whose constructor never returns: the thread that loads it holds the loader's lock
// for ever (StuckTest.cpp).
#include <unistd.h>

namespace {

[[gnu::constructor]] void WaitsWhileLoaded()
{
    for (;;)
        ::pause(); // a signal's handler ends a pause, not the wait
}

} // namespace
