#pragma once
// The print dialog. Tests install a PrintDialogScript: it records every dialog (what it offered and
// preselected) and answers from its queue, printing into a PDF file so no printer is needed; a
// dialog with no queued answer is cancelled and recorded as unexpected.
//
//   PrintDialogScript print;
//   print.answer(PrintAnswer{dir.filePath("out.pdf"), QPrinter::AllPages});
//   view.RunCommand(CMD_PRINT_DLG);
#include "platform/ui/ScopedSeam.h"

#include <QPrinter>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace tarvix {

struct PrintDialogSetup {
    bool selection{false}; // offer "selection", preselected; otherwise page ranges are preselected
    int minPage{1};
    int maxPage{1};
};

namespace PrintDialogService {

// Runs the print dialog for the printer, which starts with one page range, pages 1 to 1. True
// when the user chose to print: the printer then holds the chosen device, range and pages.
bool exec(QWidget* owner, QPrinter& printer, const PrintDialogSetup& setup);

} // namespace PrintDialogService

struct PrintAnswer {
    QString pdfPath; // empty: the system's printer, as the dialog chose it
    QPrinter::PrintRange range{QPrinter::AllPages};
    int fromPage{1};
    int toPage{1};
};

struct PrintDialogCall {
    PrintDialogSetup setup;
    QPrinter::PrintRange preselected;
    int fromPage;
    int toPage;
    bool unexpected;
};

class PrintDialogScript : public ScopedSeam<PrintDialogScript> {
public:
    PrintDialogScript() = default;

    // Queues the answer to the next dialog; std::nullopt cancels it.
    void answer(std::optional<PrintAnswer> a) { m_answers.push_back(std::move(a)); }
    // Runs once, inside the next dialog, before it answers (the owner acting meanwhile).
    void whileShown(std::function<void()> action) { m_whileShown = std::move(action); }
    const std::vector<PrintDialogCall>& calls() const { return m_calls; }

    // Called by PrintDialogService.
    bool respond(QPrinter& printer, const PrintDialogSetup& setup);

private:
    std::deque<std::optional<PrintAnswer>> m_answers;
    std::vector<PrintDialogCall> m_calls;
    std::function<void()> m_whileShown;
};

} // namespace tarvix
