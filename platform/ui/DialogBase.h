#pragma once
// Base of every dialog: builds its controls from a DialogTemplate, finds them by id, routes control
// notifications, commands and window messages through the class's message map, and emulates the
// classic dialog rules: Enter clicks the focused push button or sends the default button's id (1 when
// there is none), Esc sends 2, the close box sends WM_CLOSE, which sends 2; ids 1 and 2 without a
// handler run onOK() and onCancel(). Programmatic changes of controls notify nobody.
#include "platform/ui/DialogCodes.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <span>
#include <vector>

class QAbstractButton;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class QRadioButton;
class QTimer;
class QToolBar;
class QToolButton;
class QVBoxLayout;

namespace tarvix {

class ComboBox;
class DataExchange;
class ListBox;
class ReportList;
class StatusBar;
class TabControl;

class DialogBase : public QDialog {
    Q_OBJECT
public:
    // tpl and map are static tables; they must outlive the dialog.
    explicit DialogBase(const DialogTemplate& tpl, std::span<const MessageMapEntry> map = {},
                        QWidget* parent = nullptr);
    ~DialogBase() override;

    int templateId() const { return m_template.id; }

    // Life cycle. doModal runs onInitDialog, then a test's modal hook if one is installed, then the
    // dialog's own loop, and returns IDOK, IDCANCEL or the value given to endDialog.
    int doModal();
    // The application's window (DialogStyle::MainWindow): runs onInitDialog, sizes the window to
    // the screen's free area, shows it as a normal top-level window, runs a test's modal hook if
    // one is installed, and returns when it ends.
    int runAsMainWindow();
    void createChild(QWidget* parent); // a page inside another window; the caller shows it
    void createModeless();             // controls built and initialised; the caller shows it
    void endDialog(int result);
    bool isEnded() const { return m_ended; } // endDialog has run since the dialog was opened

    // Items.
    QWidget* item(int id) const;
    // The style flags (Style::...) of the row the item was made from; 0 without such an item.
    std::uint32_t itemStyle(int id) const;
    template <class T>
    T* itemAs(int id) const
    {
        return qobject_cast<T*>(item(id));
    }
    QAbstractButton* button(int id) const;
    ComboBox* combo(int id) const;
    ListBox* list(int id) const;
    ReportList* report(int id) const;
    QLineEdit* edit(int id) const;
    QLabel* label(int id) const;
    TabControl* tab(int id) const;
    QProgressBar* progress(int id) const;
    // Puts widget in the place of item id (the custom placeholder) and deletes the old item.
    void replaceItem(int id, QWidget* widget);

    void setItemText(int id, const QString& text);
    QString itemText(int id) const;
    void checkDlgButton(int id, int state); // 1 checks, anything else clears
    int isDlgButtonChecked(int id) const;
    void enableItem(int id, bool enable);
    bool isItemEnabled(int id) const;
    void showItem(int id, bool show);
    bool isItemShown(int id) const; // set visible, even before the dialog itself is shown
    QRect itemRectPx(int id) const; // in client coordinates
    void moveItemPx(int id, const QRect& rect);

    // Radio groups: the radios from a row with Style::Group up to the next such row.
    std::vector<QRadioButton*> radioGroup(int radioId) const;
    int checkedRadioIndex(int radioId) const; // index within the group, -1 when none
    void checkRadioIndex(int radioId, int index); // -1 or a bad index clears the group

    // Dialog units come from one dialog font for every dialog, whatever the locale and the
    // template's Windows face, so a layout is the same everywhere; at 9 points its units come
    // close to those the templates were drawn with.
    static inline const QString DialogFontFamily = QStringLiteral("WenQuanYi Micro Hei");
    static constexpr int DialogFontPointSize = 9;
    static QFont dialogFont(const DialogFont& font);
    // A font as the program's resources name it: the face as written (the dialog font's family
    // where the system lacks it, so it too is the same in every locale), as tall as a Windows
    // font of that cell height: its lines are at most cellHeight pixels apart.
    static QFont resourceFont(const QString& face, int cellHeight, QFont::Weight weight = QFont::Normal);
    QRect duToPx(const DuRect& r) const;
    QSize baseUnits() const;
    // A resizable dialog's client area: the template's size, and the smallest it may get (the
    // template's size unless set).
    QSize designClientSize() const { return m_designClient; }
    void setMinimumClientSize(QSize size);
    static void setBaseUnitsForTest(int baseX, int baseY); // 0, 0 returns to the font's units
    QWidget* clientArea() const { return m_client; }

    // Routing. dispatchCommand and sendMessage run on the UI thread (sendMessage from another thread
    // waits for the UI thread); postMessage queues from any thread.
    bool dispatchCommand(int id, int code = BN_CLICKED);
    LResult sendMessage(unsigned message, WParam wp = 0, LParam lp = 0);
    void postMessage(unsigned message, WParam wp = 0, LParam lp = 0);
    bool handlesMessage(unsigned message) const;
    // The nearest dialog around from (itself included) whose map handles message.
    static DialogBase* ancestorHandling(const QWidget* from, unsigned message);

    // Data exchange between controls and members.
    void updateData(bool save);

    // Timers: each tick sends WM_TIMER with the id, which calls onTimer unless the map handles it.
    void setTimer(int id, int ms);
    void killTimer(int id);
    virtual void onTimer(int id);

    // Owner and parent.
    void setOwner(DialogBase* owner) { m_owner = owner; }
    DialogBase* owner() const { return m_owner; }
    // The dialog around the parent widget, else the owner, else the main dialog.
    DialogBase* parentDialog() const;

    static DialogBase* activeModal(); // innermost dialog in doModal
    static DialogBase* mainDialog();
    static void setMainDialog(DialogBase* dialog);

    // Menu and toolbar. The menu comes from the template; each item and each toolbar button sends
    // its id through dispatchCommand. Toolbar buttons are independent of the menu's items.
    QMenuBar* menuBar() const { return m_menuBar; }
    QAction* menuAction(int id) const;
    // A pop-up menu of the dialog's own (a context menu) from rows, kSeparator a separator. Its
    // items carry their ids as data and send them through dispatchCommand, as the menu's do.
    QMenu* createPopupMenu(std::span<const MenuItemRow> items);
    void enableMenuItem(int id, bool enable);
    bool isMenuItemEnabled(int id) const;
    void checkMenuItem(int id, bool check);
    bool isMenuItemChecked(int id) const;
    QStringList menuItemTexts(int popupIndex) const; // separators as empty texts
    bool removeMenuItemByPosition(int popupIndex, int position);

    QToolBar* createToolBar(std::span<const ToolbarRow> rows, QSize buttonSize); // buttons at least that big
    QToolButton* toolbarButton(int id) const;
    void enableToolbarButton(int id, bool enable);
    bool isToolbarButtonEnabled(int id) const;

    StatusBar* createStatusBar(const QStringList& indicators); // at the bottom of the client area
    StatusBar* statusBar() const { return m_statusBar; }

    // Busy guard: while busy, the commands named here are refused by dispatchCommand and their menu
    // items are greyed; leaving the busy state restores the items' own enable states. Busy states
    // nest.
    void setBusyRefusedCommands(std::span<const int> ids);
    void beginBusy();
    void endBusy();
    bool isBusy() const { return m_busyDepth > 0; }

    // Handlers. onInitDialog's default moves the members into the controls (updateData(false));
    // onOK saves them and ends with IDOK; onCancel ends with IDCANCEL; onClose sends id 2.
    // onEnd runs after every ending, however the dialog ends.
    virtual void onInitDialog();
    virtual void onOK();
    virtual void onCancel();
    virtual void onClose();
    virtual void onEnd() {}
    virtual void onInitMenuPopup(int popupIndex) { (void)popupIndex; }

    void done(int result) override;
    void accept() override;
    void reject() override;

signals:
    // Once each time a window of its own opens, queued behind the painting of its first frame,
    // before onFirstFrame.
    void firstFrameDrawn();

protected:
    // Work the window's first frame does not show waits for it here.
    virtual void onFirstFrame() {}
    void showEvent(QShowEvent* e) override;
    virtual void doDataExchange(DataExchange& dx) { (void)dx; }
    // After the client area got a new size and its anchored controls and toolbar followed.
    virtual void onSize(QSize clientSize) { (void)clientSize; }
    bool eventFilter(QObject* watched, QEvent* event) override;

    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void destroyControls();
    QWidget* createControl(const ControlRow& row);
    void addToRadioGroup(QRadioButton* radio, bool startsGroup);
    void registerItem(int id, QWidget* widget);
    static void setItemTextOf(QWidget* widget, const QString& text);
    // Builds the controls afresh and runs onInitDialog; false when that already ended the dialog.
    bool openFresh();
    void layoutClient();
    void fitToScreen();
    void buildMenu();
    void addMenuItems(QMenu* menu, std::span<const MenuItemRow> items);
    void refreshMenuItem(int id);
    int defaultButtonId(bool& enabled) const;
    const MessageMapEntry* findEntry(MapKind kind, int code, int id) const;

    const DialogTemplate& m_template;
    std::span<const MessageMapEntry> m_map;
    bool m_created = false;
    bool m_child = false;
    bool m_ended = false;
    bool m_firstFrameSeen = false;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_client = nullptr;
    QHash<int, QWidget*> m_items;
    QSize m_designClient;
    mutable QSize m_baseUnits; // measured on first use after each building of the controls
    struct AnchoredItem {
        QPointer<QWidget> widget;
        QRect design; // at the template's size
        ControlAnchor anchor;
    };
    std::vector<AnchoredItem> m_anchored;
    std::vector<QButtonGroup*> m_radioGroups;
    bool m_groupPending = true;
    QHash<int, QTimer*> m_timers;
    QPointer<DialogBase> m_owner;

    QMenuBar* m_menuBar = nullptr;
    std::vector<QMenu*> m_popups;
    QHash<int, QAction*> m_menuActions;
    QSet<int> m_menuDisabled;
    QToolBar* m_toolBar = nullptr;
    QHash<int, QAction*> m_toolActions;
    StatusBar* m_statusBar = nullptr;

    QSet<int> m_busyRefused;
    int m_busyDepth = 0;
};

// Explicit data exchange, run by updateData: save true copies controls into members, false the
// reverse.
class DataExchange {
public:
    DataExchange(DialogBase& dialog, bool save)
        : m_dialog(dialog)
        , m_save(save)
    {
    }
    bool saving() const { return m_save; }

    void check(int id, int& value);
    void radio(int firstId, int& index); // index within the group, -1 = none
    void text(int id, QString& value);
    template <class T>
    void control(int id, T*& ptr)
    {
        ptr = m_dialog.itemAs<T>(id);
    }

private:
    DialogBase& m_dialog;
    bool m_save;
};

} // namespace tarvix
