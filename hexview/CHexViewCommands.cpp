// The view's context menu and the commands behind it: menu texts with their keys, greying of
// what is not available, menu ids to commands, and the font and about dialogs.
#include "hexview/CHexView.h"

#include "hexview/CHexDlgAbout.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "hexview/HexColor.h"
#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgGoTo.h"
#include "platform/ui/FontDialogService.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <span>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr std::uint16_t kSep = 0;

struct MenuPopupDef {
    std::string_view title; // empty: a separator of the top menu
    std::span<const std::uint16_t> items;
};

constexpr std::uint16_t kSearchItems[] = {33001, kSep, 33002, 33003};
constexpr std::uint16_t kGroupItems[] = {33004, 33005, 33006, 33007};
constexpr std::uint16_t kNavItems[] = {33008, kSep, 33009, 33010, kSep, 33011, 33012,
                                       kSep,  33013, 33014, kSep, 33015, 33016};
constexpr std::uint16_t kBookmarkItems[] = {33017, 33018, kSep, 33019, 33020, kSep, 33021, kSep, 33022};
constexpr std::uint16_t kClipboardItems[] = {33023, 33024, 33025, kSep,  33026, 33027, 33028, 33029,
                                             33030, kSep,  33031, kSep,  33032, 33033, 33034};
constexpr std::uint16_t kModifyItems[] = {33035, 33036, 33037, kSep, 33038, 33039};
constexpr std::uint16_t kSelectionItems[] = {33040, 33041, kSep, 33042};
constexpr std::uint16_t kTemplateItems[] = {33043, 33044, kSep, 33045, kSep, 33046};
constexpr std::uint16_t kDataViewItems[] = {33047, 33048};
constexpr std::uint16_t kAppearanceItems[] = {33049, 33050, 33051, kSep, 33052, 33053};
constexpr std::uint16_t kOtherItems[] = {33054, kSep, 33055};

// The menu's thirteen positions.
constexpr MenuPopupDef kContextMenu[] = {
    {"Search and Replace", kSearchItems},
    {{}, {}},
    {"Group Data", kGroupItems},
    {"Navigation", kNavItems},
    {"Bookmarks", kBookmarkItems},
    {"Clipboard", kClipboardItems},
    {"Modify", kModifyItems},
    {"Selection", kSelectionItems},
    {"Templates", kTemplateItems},
    {"Data View", kDataViewItems},
    {"Appearance", kAppearanceItems},
    {{}, {}},
    {"Other", kOtherItems},
};

constexpr std::uint16_t kGroupSizeItems[][2] = {{1, 33004}, {2, 33005}, {4, 33006}, {8, 33007}};

QString Latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The menu id an item carries; 0 for separators, sub-menus and items without one.
std::uint16_t MenuIdOf(const QAction* action)
{
    bool ok = false;
    const uint id = action->data().toUInt(&ok);
    return (ok && id <= 0xFFFF) ? static_cast<std::uint16_t>(id) : 0;
}

} // namespace

void CHexView::BuildContextMenu()
{
    delete m_menu.data();
    m_menu = new QMenu(m_wnd);
    for (const MenuPopupDef& def : kContextMenu) {
        if (def.title.empty()) {
            m_menu->addSeparator();
            continue;
        }
        QMenu* popup = m_menu->addMenu(Latin1(def.title));
        for (const std::uint16_t id : def.items) {
            if (id == kSep) {
                popup->addSeparator();
                continue;
            }
            const HexCommandInfo* info = CommandByMenuId(id);
            QAction* action = popup->addAction(Latin1(info->menuText));
            action->setData(id);
            action->setCheckable(def.items.data() == std::data(kGroupItems)); // SetGroupSize checks one
        }
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { GreyMenuItems(popup); });
    }
    // A sub-menu's item reaches the top menu too; so does an item a host adds.
    QObject::connect(m_menu, &QMenu::triggered, m_menu, [this](QAction* action) {
        if (const std::uint16_t id = MenuIdOf(action); id != 0)
            OnCommand(id);
    });
}

void CHexView::UpdateMenuTexts()
{
    if (!m_menu)
        return;
    for (QAction* action : m_menu->findChildren<QAction*>()) {
        const HexCommandInfo* info = CommandByMenuId(MenuIdOf(action));
        if (info != nullptr)
            action->setText(QString::fromStdString(MenuItemText(info->menuText, MenuBinding(m_keys, info->menuId))));
    }
}

void CHexView::GreyMenuItems(QMenu* popup)
{
    for (QAction* action : popup->actions()) {
        if (const HexCommandInfo* info = CommandByMenuId(MenuIdOf(action)))
            action->setEnabled(IsCommandAvailable(info->cmd));
    }
}

void CHexView::CheckGroupItem()
{
    if (!m_menu)
        return;
    for (QAction* action : m_menu->findChildren<QAction*>()) {
        const std::uint16_t id = MenuIdOf(action);
        for (const auto& [size, itemId] : kGroupSizeItems) {
            if (itemId == id)
                action->setChecked(size == m_group);
        }
    }
}

void CHexView::OnCommand(std::uint16_t menuId)
{
    if (const auto cmd = FindMenuCommand(m_keys, menuId)) {
        RunCommand(*cmd);
        return;
    }
    if (IHexViewNotify* sink = NotifySink()) {
        const HEXMENUINFO info{{this, m_controlId, static_cast<std::uint32_t>(HexNotifyCode::MenuCommand)},
                               0, 0, menuId, true};
        sink->OnHexNotify(info.hdr);
    }
}

HexCommandState CHexView::CommandState() const
{
    HexCommandState s;
    s.created = m_created;
    s.hasData = HasData();
    s.writable = IsWritable();
    s.hasSelection = HasSelection();
    s.hasPages = GetPageCount() > 0;
    s.blockSelection = IsBlockSelection();
    s.canUndo = !m_modifying && m_undo.CanUndo();
    s.canRedo = !m_modifying && m_undo.CanRedo();
    s.hasBookmarks = m_created && m_bookmarks->HasBookmarks();
    s.bookmarkAtCaret = s.hasBookmarks && m_bookmarks->FindAtOffset(GetCaretOffset()) != nullptr;
    s.canApplyTemplate = CanApplyCurrentTemplate();
    s.templateApplied = m_templates->HasApplied();
    s.templateFieldAtCaret = s.templateApplied && s.hasData && m_templates->FieldAtOffset(m_caret).has_value();
    s.canRepeat = m_dlgGoTo && m_dlgGoTo->CanRepeat();
    s.canSearchAgain = !m_modifying && !m_searching && m_searchDlg && m_searchDlg->CanSearchAgain();
    return s;
}


bool CHexView::IsBlockSelection() const
{
    // The Alt flag stays from the last press; only a selection of several rows is a block.
    return m_blockSelect && m_sel.Regions().size() > 1;
}

void CHexView::ShowFontDialog()
{
    if (!m_created)
        return;
    std::optional<tarvix::FontChoice> choice;
    const bool alive = RunModal([&] {
        choice = tarvix::FontDialogService::chooseFixedFont(m_wnd, m_mainFont, ToQColor(m_palette[HexClr::HexText]));
    });
    if (!alive || !choice)
        return;
    SetFontInfo(choice->font);
    HEXPALETTE palette = m_palette;
    palette[HexClr::HexText] = palette[HexClr::HexTextAlt] = ToColorRef(choice->color);
    SetPalette(palette);
}

void CHexView::ShowAboutDialog()
{
    if (!m_created)
        return;
    // The box goes with the view's window, should the owner let go of the view meanwhile.
    QPointer<CHexDlgAbout> about = new CHexDlgAbout(m_wnd);
    RunModal([&] { about->doModal(); });
    delete about.data();
}

} // namespace HEXVIEW::INTERNAL
