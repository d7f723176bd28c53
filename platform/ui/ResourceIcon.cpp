#include "platform/ui/ResourceIcon.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace tarvix {

QIcon resourceIcon(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

} // namespace tarvix
