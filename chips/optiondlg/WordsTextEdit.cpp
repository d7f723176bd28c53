#include "chips/optiondlg/WordsTextEdit.h"

#include "platform/ui/DialogBase.h"
#include "platform/ui/Utf8Text.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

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

int fitWordsEdit(DialogBase& dialog, int id)
{
    auto* edit = dialog.itemAs<QPlainTextEdit>(id);
    if (!edit)
        return 0;
    const QTextDocument* document = edit->document();
    qreal lines = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines += document->documentLayout()->blockBoundingRect(block).height();
    // The last block's height holds the document's margin below the lines; the one above them
    // and the pixel the edit keeps free under its last line come on top, and the frame around.
    const int frame = edit->height() - edit->maximumViewportSize().height();
    const int needs = static_cast<int>(std::ceil(lines + document->documentMargin() + 1)) + frame;
    const int grow = std::max(0, needs - edit->height());
    edit->resize(edit->width(), edit->height() + grow);
    // Every line is in view: a scroll bar could only take room from the widest one. One set
    // while the dialog was hidden would otherwise stay.
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grow;
}

} // namespace tarvix
