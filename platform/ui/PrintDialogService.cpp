#include "platform/ui/PrintDialogService.h"

#include <QPrintDialog>

#include <utility>

namespace tarvix {

bool PrintDialogService::exec(QWidget* owner, QPrinter& printer, const PrintDialogSetup& setup)
{
    printer.setFromTo(1, 1);
    printer.setPrintRange(setup.selection ? QPrinter::Selection : QPrinter::PageRange);
    if (PrintDialogScript* script = PrintDialogScript::current())
        return script->respond(printer, setup);
    QPrintDialog dialog(&printer, owner);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange
        | QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize;
    if (setup.selection)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setMinMax(setup.minPage, setup.maxPage);
    return dialog.exec() == QDialog::Accepted;
}

bool PrintDialogScript::respond(QPrinter& printer, const PrintDialogSetup& setup)
{
    if (auto action = std::exchange(m_whileShown, {}))
        action();
    PrintDialogCall call{setup, printer.printRange(), printer.fromPage(), printer.toPage(), true};
    const std::optional<PrintAnswer> a = takeAnswer(m_answers, call.unexpected);
    m_calls.push_back(call);
    if (!a)
        return false;
    if (!a->pdfPath.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(a->pdfPath);
    }
    printer.setPrintRange(a->range);
    printer.setFromTo(a->fromPage, a->toPage);
    return true;
}

} // namespace tarvix
