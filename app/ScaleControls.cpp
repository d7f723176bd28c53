#include "app/ScaleControls.h"

#include "platform/ui/DialogBase.h"

namespace tarvix {

void ScaleControls(DialogBase& dialog, int firstId, int lastId, QSize from, QSize to)
{
    if (from.width() <= 0 || from.height() <= 0)
        return;
    const auto scaleX = [&](int x) { return static_cast<int>(static_cast<long long>(x) * to.width() / from.width()); };
    const auto scaleY = [&](int y) {
        return static_cast<int>(static_cast<long long>(y) * to.height() / from.height());
    };
    for (int id = firstId; id <= lastId; ++id) {
        if (!dialog.item(id))
            continue;
        const QRect r = dialog.itemRectPx(id);
        const int left = scaleX(r.x());
        const int top = scaleY(r.y());
        const int right = scaleX(r.x() + r.width());
        const int bottom = scaleY(r.y() + r.height());
        dialog.moveItemPx(id, QRect(left, top, right - left, bottom - top));
    }
}

} // namespace tarvix
