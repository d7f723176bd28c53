#pragma once
// Opens a document with the desktop's default application, as the shell's "open" verb does.
// Tests install a ShellOpenRecorder, which records the paths and answers with its result.
#include "platform/ui/ScopedSeam.h"

#include <QString>
#include <QStringList>

namespace tarvix {

namespace ShellOpen {
// path is relative to the current directory unless absolute. False when the file does not exist or
// the desktop refused to open it.
bool open(const QString& path);
} // namespace ShellOpen

class ShellOpenRecorder : public ScopedSeam<ShellOpenRecorder> {
public:
    explicit ShellOpenRecorder(bool result = true)
        : result(result)
    {
    }
    bool result;       // what open() answers
    QStringList paths; // every path asked for, as given
};

} // namespace tarvix
