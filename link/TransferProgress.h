#pragma once

#include "link/IProgressSink.h"

#include <cstddef>

namespace tarvix {

// One run of the progress bar over `count` reports: after report i the bar stands at i and
// the text reads i * 100 / count.
class TransferProgress {
public:
    TransferProgress(IProgressSink& sink, std::size_t count);
    void Step(std::size_t report);

private:
    IProgressSink& sink_;
    std::size_t count_;
};

} // namespace tarvix
