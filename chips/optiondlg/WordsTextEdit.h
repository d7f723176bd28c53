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

} // namespace tarvix
