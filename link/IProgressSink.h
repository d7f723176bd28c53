#pragma once

namespace tarvix {

// The progress bar (1005) and percentage text (1229) that the long transfers drive. The
// transfers call it from their worker thread: an implementation hands the values to the UI
// thread and returns at once, since a reader that waits loses the programmer's reports.
class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    // Shows the bar and empties the percentage text.
    virtual void ShowProgress() = 0;
    // The bar's range becomes 0 .. count - 1.
    virtual void SetProgressRange(int count) = 0;
    // The bar's position and the percentage text (its decimal digits).
    virtual void SetProgress(int position, int percent) = 0;
};

} // namespace tarvix
