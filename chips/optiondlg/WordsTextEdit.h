#pragma once

#include <string_view>

class QPlainTextEdit;

namespace tarvix {

class DialogBase;

// The option dialogs show their option words in a read-only multi-line edit. The template
// holds a placeholder under id; this puts the edit in its place.
QPlainTextEdit* installWordsEdit(DialogBase& dialog, int id);

// Replaces the edit's text; "\r\n" separates lines.
void setWordsText(DialogBase& dialog, int id, std::string_view text);

// Makes the edit as high as every line of its text needs, so none hides behind a scroll bar;
// returns the pixels it grew by (0 when it is high enough). The lines a model's words take do
// not change while its dialog is open.
int fitWordsEdit(DialogBase& dialog, int id);

} // namespace tarvix
