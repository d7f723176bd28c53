#include "link/TransferProgress.h"

namespace tarvix {

TransferProgress::TransferProgress(IProgressSink& sink, std::size_t count) : sink_(sink), count_(count)
{
    sink_.SetProgressRange(static_cast<int>(count_));
}

void TransferProgress::Step(std::size_t report)
{
    const std::size_t percent = count_ == 0 ? 0 : report * 100 / count_;
    sink_.SetProgress(static_cast<int>(report), static_cast<int>(percent));
}

} // namespace tarvix
