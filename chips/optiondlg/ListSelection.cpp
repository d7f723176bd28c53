#include "chips/optiondlg/ListSelection.h"

#include "platform/ui/ListBox.h"

#include <QEvent>

namespace tarvix {

namespace {

// Lives as a child of the list; remembers whether the current mouse press changed the
// selection, so a press on the selected item notifies once, like any other.
class SelectionWatcher final : public QObject {
public:
    SelectionWatcher(ListBox& list, std::function<void()> notify)
        : QObject(&list), notify_(std::move(notify))
    {
        list.viewport()->installEventFilter(this);
        connect(&list, &QListWidget::itemSelectionChanged, this, [this] {
            changedByPress_ = true;
            notify_();
        });
        connect(&list, &QAbstractItemView::pressed, this, [this] {
            if (!changedByPress_)
                notify_();
        });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            changedByPress_ = false;
        return false;
    }

private:
    std::function<void()> notify_;
    bool changedByPress_ = false;
};

} // namespace

void notifyUserSelection(ListBox& list, std::function<void()> notify)
{
    new SelectionWatcher(list, std::move(notify));
}

} // namespace tarvix
