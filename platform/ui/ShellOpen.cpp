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

bool ShellOpen::openUrl(const QString& url)
{
    if (ShellOpenRecorder* recorder = ShellOpenRecorder::current()) {
        recorder->paths << url;
        return recorder->result;
    }
    const QUrl address(url, QUrl::StrictMode);
    // Only web pages: a link must not start a program or open a local file.
    if (!address.isValid() || (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(address);
}

} // namespace tarvix
