#pragma once
// Qt's own texts (the standard buttons of message boxes, the file dialogs) in Chinese, like the
// rest of the program, whatever the locale.

class QTranslator;

namespace tarvix {

// Installs Qt's Chinese translation from Qt's translations folder; the application owns it.
// Null when it is not installed (the standard texts stay English).
QTranslator* installQtChineseTexts();

} // namespace tarvix
