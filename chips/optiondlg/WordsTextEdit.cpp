#include "chips/optiondlg/WordsTextEdit.h"

#include "platform/ui/DialogBase.h"
#include "platform/ui/Utf8Text.h"

#include <QPlainTextEdit>

namespace tarvix {

QPlainTextEdit* installWordsEdit(DialogBase& dialog, int id)
{
    auto* edit = new QPlainTextEdit;
    edit->setReadOnly(true);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    dialog.replaceItem(id, edit);
    return edit;
}

void setWordsText(DialogBase& dialog, int id, std::string_view text)
{
    if (auto* edit = dialog.itemAs<QPlainTextEdit>(id)) {
        QString lines = fromUtf8(text);
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        edit->setPlainText(lines);
    }
}

} // namespace tarvix
