#pragma once
// The kinds of file whose folders the file dialogs remember apart.
#include <QString>

namespace tarvix::FolderKey {

inline const QString Image = QStringLiteral("image");     // program images, the multi-HEX files too
inline const QString Data = QStringLiteral("data");       // data-area files
inline const QString Project = QStringLiteral("project"); // ibj project files

} // namespace tarvix::FolderKey
