// DialogBase: menu, toolbar and status bar built from tables, their enable and check states, and
// the busy guard that refuses chosen commands while a job runs.
#include "platform/ui/DialogBase.h"

#include "platform/ui/ResourceIcon.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Utf8Text.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tarvix {

void DialogBase::buildMenu()
{
    if (m_template.menu.empty())
        return;
    m_menuBar = new QMenuBar(this);
    m_menuBar->setNativeMenuBar(false); // the menu belongs to the dialog's own frame
    m_layout->setMenuBar(m_menuBar);
    for (const MenuPopupRow& popupRow : m_template.menu) {
        QMenu* popup = m_menuBar->addMenu(fromUtf8(popupRow.text));
        const int popupIndex = static_cast<int>(m_popups.size());
        m_popups.push_back(popup);
        connect(popup, &QMenu::aboutToShow, this, [this, popupIndex] { onInitMenuPopup(popupIndex); });
        addMenuItems(popup, popupRow.items);
        for (QAction* action : popup->actions()) {
            const int id = action->data().toInt();
            if (!action->isSeparator() && !m_menuActions.contains(id))
                m_menuActions.insert(id, action);
        }
    }
}

void DialogBase::addMenuItems(QMenu* menu, std::span<const MenuItemRow> items)
{
    for (const MenuItemRow& row : items) {
        if (row.id == kSeparator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(fromUtf8(row.text));
        const int id = row.id;
        action->setData(id);
        connect(action, &QAction::triggered, this, [this, id] { dispatchCommand(id); });
    }
}

QMenu* DialogBase::createPopupMenu(std::span<const MenuItemRow> items)
{
    auto* menu = new QMenu(this);
    addMenuItems(menu, items);
    return menu;
}

QAction* DialogBase::menuAction(int id) const
{
    return m_menuActions.value(id, nullptr);
}

void DialogBase::refreshMenuItem(int id)
{
    if (QAction* action = menuAction(id))
        action->setEnabled(!m_menuDisabled.contains(id) && !(isBusy() && m_busyRefused.contains(id)));
}

void DialogBase::enableMenuItem(int id, bool enable)
{
    if (enable)
        m_menuDisabled.remove(id);
    else
        m_menuDisabled.insert(id);
    refreshMenuItem(id);
}

bool DialogBase::isMenuItemEnabled(int id) const
{
    const QAction* action = menuAction(id);
    return action && action->isEnabled();
}

void DialogBase::checkMenuItem(int id, bool check)
{
    if (QAction* action = menuAction(id)) {
        action->setCheckable(true);
        action->setChecked(check);
    }
}

bool DialogBase::isMenuItemChecked(int id) const
{
    const QAction* action = menuAction(id);
    return action && action->isChecked();
}

QStringList DialogBase::menuItemTexts(int popupIndex) const
{
    QStringList texts;
    if (popupIndex < 0 || popupIndex >= static_cast<int>(m_popups.size()))
        return texts;
    for (const QAction* action : m_popups[static_cast<size_t>(popupIndex)]->actions())
        texts << (action->isSeparator() ? QString() : action->text());
    return texts;
}

bool DialogBase::removeMenuItemByPosition(int popupIndex, int position)
{
    if (popupIndex < 0 || popupIndex >= static_cast<int>(m_popups.size()))
        return false;
    QMenu* popup = m_popups[static_cast<size_t>(popupIndex)];
    const auto actions = popup->actions();
    if (position < 0 || position >= actions.size())
        return false;
    QAction* action = actions[position];
    for (auto it = m_menuActions.begin(); it != m_menuActions.end(); ++it) {
        if (it.value() == action) {
            m_menuActions.erase(it);
            break;
        }
    }
    popup->removeAction(action);
    delete action;
    return true;
}

QToolBar* DialogBase::createToolBar(std::span<const ToolbarRow> rows, QSize buttonSize)
{
    createControls();
    delete m_toolBar;
    m_toolActions.clear();
    // The toolbar lies over the top of the client area, in the band the template leaves free.
    m_toolBar = new QToolBar(m_client);
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(16, 16));
    for (const ToolbarRow& row : rows) {
        if (row.id == kSeparator) {
            m_toolBar->addSeparator();
            continue;
        }
        const QIcon icon = row.icon.empty() ? QIcon() : resourceIcon(fromUtf8(row.icon));
        auto* action = new QAction(icon, fromUtf8(row.text), m_toolBar);
        const int id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { dispatchCommand(id); });
        m_toolBar->addAction(action);
        if (QWidget* button = m_toolBar->widgetForAction(action))
            button->setMinimumSize(buttonSize); // wider where the text needs it
        m_toolActions.insert(id, action);
    }
    layoutClient();
    m_toolBar->raise();
    m_toolBar->show();
    return m_toolBar;
}

QToolButton* DialogBase::toolbarButton(int id) const
{
    QAction* action = m_toolActions.value(id, nullptr);
    return action ? qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)) : nullptr;
}

void DialogBase::enableToolbarButton(int id, bool enable)
{
    if (QAction* action = m_toolActions.value(id, nullptr))
        action->setEnabled(enable);
}

bool DialogBase::isToolbarButtonEnabled(int id) const
{
    const QAction* action = m_toolActions.value(id, nullptr);
    return action && action->isEnabled();
}

StatusBar* DialogBase::createStatusBar(const QStringList& indicators)
{
    createControls();
    delete m_statusBar;
    m_statusBar = new StatusBar(indicators, m_client);
    const int height = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, m_client->height() - height, m_client->width(), height);
    return m_statusBar;
}

void DialogBase::setBusyRefusedCommands(std::span<const int> ids)
{
    m_busyRefused = QSet<int>(ids.begin(), ids.end());
    for (auto it = m_menuActions.cbegin(); it != m_menuActions.cend(); ++it)
        refreshMenuItem(it.key());
}

void DialogBase::beginBusy()
{
    if (++m_busyDepth == 1) {
        for (int id : std::as_const(m_busyRefused))
            refreshMenuItem(id);
    }
}

void DialogBase::endBusy()
{
    if (m_busyDepth == 0)
        return;
    if (--m_busyDepth == 0) {
        for (int id : std::as_const(m_busyRefused))
            refreshMenuItem(id);
    }
}

} // namespace tarvix
