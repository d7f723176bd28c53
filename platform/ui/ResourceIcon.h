#pragma once
// Icons of the pictures built into the program.
#include <QIcon>
#include <QString>

namespace tarvix {

// The picture at path (":/toolbar/open.xpm"), read in the format its suffix names. Named, the
// format goes straight to its reader; a bare file name makes Qt sniff the content with every
// image plugin installed, loading each of them, which start-up pays for no picture it shows.
QIcon resourceIcon(const QString& path);

} // namespace tarvix
