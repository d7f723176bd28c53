#include "platform/ui/ShellOpen.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace tarvix {

bool ShellOpen::open(const QString& path)
{
    if (ShellOpenRecorder* recorder = ShellOpenRecorder::current()) {
        recorder->paths << path;
        return recorder->result;
    }
    const QFileInfo file(QDir::current(), path);
    // The desktop launcher reports success even for a missing file; the program must know.
    if (!file.isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

} // namespace tarvix
