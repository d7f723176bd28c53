#pragma once
// Opens a document with the desktop's default application, as the shell's "open" verb does, or a
// web address in the browser. Tests install a ShellOpenRecorder, which records the paths
// and addresses and answers with its result.
#include "platform/ui/ScopedSeam.h"

#include <QString>
#include <QStringList>

namespace tarvix {

namespace ShellOpen {
// path is relative to the current directory unless absolute. False when the file does not exist or
// the desktop refused to open it.
bool open(const QString& path);
// A web address in the desktop's browser. False when it is no web address or the desktop refused.
bool openUrl(const QString& url);
} // namespace ShellOpen

class ShellOpenRecorder : public ScopedSeam<ShellOpenRecorder> {
public:
    explicit ShellOpenRecorder(bool result = true)
        : result(result)
    {
    }
    bool result;       // what open() answers
    QStringList paths; // every path and web address asked for, as given
};

} // namespace tarvix
