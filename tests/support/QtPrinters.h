#pragma once
// How GoogleTest prints Qt's small value types in a failure: as the values, not their bytes.
// Qt's types live in the global namespace, where GoogleTest looks for these.
#include <QPoint>

#include <ostream>

inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << "(" << point.x() << ", " << point.y() << ")";
}
