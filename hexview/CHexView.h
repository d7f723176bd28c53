#pragma once

#include "hexview/HexHoverTip.h"
#include "hexview/IHexView.h"
#include "hexview/core/CSpanSelection.h"
#include "hexview/core/HexBookmarks.h"
#include "hexview/core/HexCaretNav.h"
#include "hexview/core/HexChangeMarks.h"
#include "hexview/core/HexClipboardText.h"
#include "hexview/core/HexCommands.h"
#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexKeyBindings.h"
#include "hexview/core/HexLayout.h"
#include "hexview/core/HexModify.h"
#include "hexview/core/HexSelExtend.h"
#include "hexview/core/HexTemplateStore.h"
#include "hexview/core/HexUndo.h"

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class QMenu;
class QPaintDevice;

namespace HEXVIEW::INTERNAL {

class CHexDlgBkmMgr;
class CHexDlgTemplMgr;
class CHexDlgDataInterp;
class CHexDlgEncoding;
class CHexDlgGoTo;
class CHexDlgModify;
class CHexDlgSearch;
class HexViewWnd;

// The view laid out on a printer's page: fonts at the printer's resolution, the page's printable
// rectangle less the margins, and how many lines a page holds.
struct HexPrintLayout {
    HexLayout lay;
    QFont drawFont;
    QRect page;
    std::uint64_t linesPerPage{};
};

// The one implementation of IHexView: the view's state and operations. Its window is a
// HexViewWnd, which the host's widget tree may delete first; the view then counts as not created.
// It owns its bookmark and template stores, which outlive the managers' windows.
class CHexView final : public IHexView, public IHexBookmarkHost, public IHexTemplateHost {
public:
    CHexView();

    // IHexView, in slot order.
    void DetachData() override;
    bool Create(const HEXCREATE& hcs) override;
    bool CreateDialogCtrl(std::uint32_t controlId, QWidget* parent) override;
    void DestroyCtrl() override;
    void RunCommand(HexCommand cmd) override;
    [[nodiscard]] int GetContentWidth() const override;
    [[nodiscard]] IHexBookmarks* GetBookmarkStore() const override;
    [[nodiscard]] std::uint32_t GetCacheSize() const override;
    [[nodiscard]] std::uint32_t GetCapacity() const override { return m_cap; }
    [[nodiscard]] std::uint64_t GetCaretOffset() const override;
    [[nodiscard]] HEXPALETTE GetPalette() const override;
    [[nodiscard]] SpanByte GetDataSpan(const HEXREGION& region) const override;
    [[nodiscard]] std::uint64_t GetDataSize() const override;
    [[nodiscard]] std::pair<std::uint32_t, char16_t> GetDateStyle() const override;
    [[nodiscard]] int GetCodePage() const override;
    [[nodiscard]] QFont GetFontInfo() const override;
    [[nodiscard]] std::uint8_t GetGroupSize() const override;
    [[nodiscard]] QMenu* GetContextMenu() const override;
    [[nodiscard]] std::uint64_t GetPageCount() const override;
    [[nodiscard]] std::uint64_t GetCaretPage() const override;
    [[nodiscard]] std::uint32_t GetPageSize() const override;
    [[nodiscard]] VecRegion GetSelection() const override;
    [[nodiscard]] IHexTemplates* GetTemplateStore() const override;
    [[nodiscard]] char16_t GetSubstituteChar() const override;
    [[nodiscard]] QWidget* GetWindowByKind(HexWindowKind kind) const override;
    void ScrollToOffset(std::uint64_t offset, int mode) override;
    [[nodiscard]] bool HasSelection() const override;
    [[nodiscard]] std::optional<HEXHITRESULT> HitTestPoint(QPoint pt, bool screen) const override;
    [[nodiscard]] bool IsCommandAvailable(HexCommand cmd) const override;
    [[nodiscard]] bool IsCreated() const override { return m_created; }
    [[nodiscard]] bool HasData() const override;
    [[nodiscard]] bool IsWritable() const override;
    [[nodiscard]] bool IsOffsetHex() const override;
    [[nodiscard]] HEXVISIBILITY GetOffsetVisibility(std::uint64_t offset) const override;
    [[nodiscard]] bool UsesDataProvider() const override;
    bool ModifyBytes(const HEXMODIFYREQ& req) override;
    void Refresh() override;
    void SetCapacity(std::uint32_t capacity) override;
    void SetCaretOffset(std::uint64_t offset, bool highDigit, bool repaint) override;
    void SetPalette(const HEXPALETTE& palette) override;
    bool LoadKeyBindings(const QString& path) override;
    void AttachData(const HEXATTACH& hab) override;
    void SetWordWidth(int bits) override { m_wordWidth = bits; }
    void SwapWordBytes() override;
    void ClearChangeMarks() override;
    [[nodiscard]] std::uint16_t SwapBytes16(std::uint16_t value) const override;
    void SetDateStyle(std::uint32_t format, char16_t separator) override;
    void SetCodePage(int codePage) override;
    void SetFontInfo(const QFont& font) override;
    void SetGroupSize(std::uint8_t groupSize) override;
    void SetWritable(bool writable) override;
    void SetOffsetHex(bool hex) override;
    void SetPageSize(std::uint32_t size, const QString& name) override;
    void SetBookmarkSource(IHexBookmarks* bookmarks) override;
    void EnableRedraw(bool redraw) override;
    void SetSelection(const VecRegion& regions, bool repaint, bool changeMarks) override;
    void SetSubstituteChar(char16_t ch) override;
    void SetScrollRatio(double ratio, bool inLines) override;
    void ShowStatusBar(bool show) override;

    // What the bookmark store asks of the view.
    void OnBookmarksChanged(bool repaint) override;
    void GoToBookmarkOffset(std::uint64_t offset) override;
    [[nodiscard]] CHexBookmarks& Bookmarks() const { return *m_bookmarks; }
    // Makes the bookmarks manager at its first use, then shows it.
    void ShowBookmarkManager();
    // Marks the selection, or the caret's byte, as a new bookmark.
    void AddBookmark();
    // Templates: the store, what it tells the view, and the manager made at its first use.
    void OnTemplatesChanged(bool repaint) override;
    [[nodiscard]] CHexTemplates& Templates() const { return *m_templates; }
    void ShowTemplateManager();
    // Applies the manager's chosen template at the caret; it can while its window exists and a
    // template is loaded.
    void ApplyCurrentTemplate();
    [[nodiscard]] bool CanApplyCurrentTemplate() const;

    // What the window, the painter and the view's later parts use.
    void OnCaretMoved(std::uint64_t offset);
    void OnVScroll();
    void OnHScroll();
    void OnClientSize(int height, int width);
    void OnWindowDestroyed();
    void EnsureVisibleHorz(std::uint64_t offset);
    void ChangeFontSize(bool up);
    void CommitProviderData(SpanByte span, const HEXREGION& region) const;
    [[nodiscard]] std::string FormatLinesHex(std::uint64_t firstLine, std::uint64_t lineCount) const;
    [[nodiscard]] const HexLayout& Layout() const { return m_layout; }
    [[nodiscard]] const HEXPALETTE& Palette() const { return m_palette; }
    [[nodiscard]] const CSpanSelection& Selection() const { return m_sel; }
    [[nodiscard]] const HexChangeMarks& ChangeMarkList() const { return m_marks; }
    [[nodiscard]] const HexDataAccess& Data() const { return m_data; }
    [[nodiscard]] const HexUndo& UndoLists() const { return m_undo; }
    [[nodiscard]] const QFont& DrawFont() const { return m_drawFont; }
    [[nodiscard]] const std::string& RulerText() const { return m_ruler; }
    [[nodiscard]] bool IsRedrawEnabled() const { return m_redraw; }
    [[nodiscard]] bool IsCaretHigh() const { return m_caretHigh; }
    [[nodiscard]] bool IsStatusBarShown() const { return m_statusBar; }
    [[nodiscard]] std::uint64_t VPos() const;
    [[nodiscard]] std::uint64_t HPos() const;

    // Input from the window, in virtual-key codes and client coordinates. A key with Alt and
    // without Ctrl is a system key: it runs a binding but types nothing. An automatic repeat of a
    // held key sets key repeating, which the key's release clears.
    void OnKeyDown(std::uint32_t vk, bool ctrl, bool shift, bool alt, bool autoRepeat = false);
    void OnKeyUp();
    [[nodiscard]] bool IsKeyRepeating() const { return m_keyRepeating; }
    // The view acts on the key itself, so no application shortcut may take it.
    [[nodiscard]] bool ClaimsKey(std::uint32_t vk, bool ctrl, bool shift, bool alt) const;
    void OnLButtonDown(QPoint pt, bool shift, bool alt);
    void OnLButtonDblClk(QPoint pt, bool shift, bool alt);
    void OnMouseMove(QPoint pt);
    void OnLButtonUp();
    // buttons: a mouse button is held.
    void OnMouseWheel(int delta, bool ctrl, bool shift, bool buttons);

    // A context-menu item: the command bound to its menu id, or MenuCommand (260) to the owner
    // for an id no command has (a host's own item).
    void OnCommand(std::uint16_t menuId);
    // The view's state as command availability reads it, the clipboard left out.
    [[nodiscard]] HexCommandState CommandState() const;
    // The selection is a block of rows made with Alt (more than one row).
    [[nodiscard]] bool IsBlockSelection() const;

    // Clipboard: a copy of the selection (or the caret offset) in a layout; a paste at the caret.
    void CopyToClipboard(HexCopyMode mode);
    void PasteFromClipboard(HexPasteMode mode);
    // Prints the data, a page range or the selection through the print dialog.
    void Print();
    [[nodiscard]] HexPrintLayout MakePrintLayout(const QPaintDevice& device) const;
    void ShowFontDialog();
    void ShowAboutDialog();
    // The search dialog, made at its first use as a tool window of the view's window; F3 and
    // Shift+F3 search again through it.
    void ShowSearchDialog();
    void SearchAgain(bool forward);

    // The data interpreter's highlight at the caret, in bytes; 0: none.
    [[nodiscard]] std::uint64_t DataInterpHighlightSize() const;

    // Hover tooltips: the source the bookmark and template stores answer through (null: the
    // view's own stores), and the check of a shown tip (timer 1 or 3) with the pointer's screen
    // position.
    void SetHoverSource(const IHexHoverSource* source) { m_hoverSource = source != nullptr ? source : &m_storeHover; }
    void OnTipTimer(HexTipKind kind, QPoint cursorGlobal);

private:
    ~CHexView() = default;
    void RecalcMetrics();
    void Notify(HexNotifyCode code);
    // The nearest widget around the window that takes the view's notifications.
    [[nodiscard]] IHexViewNotify* NotifySink() const;
    void NotifyDataChanged();
    // The template manager's field list shows values of the data: redraw it after a change.
    void RefreshTemplateFields();
    void ExtendSelection(SelStep step);
    void MoveCaret(CaretStep step);
    void JumpCaret(NavJump jump);
    void TypeHexDigit(std::uint32_t vk);
    void SendHexEdited();
    // Modification (CHexViewModify.cpp).
    // Runs a checked request: on the calling thread, or above 1 MiB on a worker behind the
    // progress dialog.
    ModifyOutcome RunModifyWorker(const HEXMODIFYREQ& req, const ModifyPlan& plan);
    void StopModifyWorker();
    // After a job that ran the event loop: true when DestroyCtrl came meanwhile, and the view
    // is then deleted once the callers on the stack have returned.
    bool DestroyIfPending();
    [[nodiscard]] bool JobOnStack() const { return m_modifying || m_searching || m_modals != 0; }
    // Runs one of the view's modal dialogs: false when the view lost its window meanwhile.
    bool RunModal(const std::function<void()>& run);
    void FillZeros();
    void UndoOrRedo(bool redo);
    // The view's dialogs (CHexViewDialogs.cpp), each made at its first use as a window of the
    // view's window.
    void ShowDataInterp();
    void ShowModify(int tab);
    void ShowGoTo();
    void ShowEncoding();
    void RepeatGoTo(bool forward);
    void RefreshDataInterp(std::uint64_t offset);
    void BuildContextMenu();
    void UpdateMenuTexts();
    void GreyMenuItems(QMenu* popup);
    void CheckGroupItem();
    void OnHover(QPoint pt);
    void ShowTip(HexTipKind kind, const HexHoverItem& item, QPoint pt);
    void HideTip(HexTipKind kind, bool keep);

    // A hover tooltip's item and when it was shown, in whole seconds.
    struct HoverState {
        std::optional<std::uint64_t> item;
        std::int64_t shownAt{};
    };
    [[nodiscard]] HoverState& Hover(HexTipKind kind) { return m_hover[kind == HexTipKind::Bookmark ? 0 : 1]; }

    // The hover source of the view's own stores.
    class StoreHover final : public IHexHoverSource {
    public:
        StoreHover(CHexBookmarks& bookmarks, CHexTemplates& templates)
            : m_bookmarks(bookmarks)
            , m_templates(templates)
        {
        }
        [[nodiscard]] std::optional<HexHoverItem> BookmarkAt(std::uint64_t offset) const override;
        [[nodiscard]] std::optional<HexHoverItem> TemplateFieldAt(std::uint64_t offset) const override;

    private:
        CHexBookmarks& m_bookmarks;
        CHexTemplates& m_templates;
    };

    std::unique_ptr<CHexBookmarks> m_bookmarks;
    std::unique_ptr<CHexTemplates> m_templates;
    StoreHover m_storeHover;
    QPointer<CHexDlgTemplMgr> m_templMgr;
    QPointer<HexViewWnd> m_wnd;
    QPointer<QMenu> m_menu;
    QPointer<CHexDlgBkmMgr> m_bkmMgr;
    // The go-to, modify, data-interpreter and encoding dialogs; the host deleting the view's
    // window takes them along.
    QPointer<CHexDlgDataInterp> m_dlgDataInterp;
    QPointer<CHexDlgEncoding> m_dlgEncoding;
    QPointer<CHexDlgModify> m_dlgModify;
    QPointer<CHexDlgGoTo> m_dlgGoTo;
    QPointer<CHexDlgSearch> m_searchDlg; // goes with the view's window
    const IHexHoverSource* m_hoverSource{&m_storeHover};
    std::array<HoverState, 2> m_hover;
    HexDataAccess m_data;
    CSpanSelection m_sel;
    HexChangeMarks m_marks;
    HexLayout m_layout;
    HEXPALETTE m_palette{DefaultHexPalette()};
    QFont m_mainFont;
    QFont m_statusFont;
    QFont m_drawFont; // the main font, spaced so every character advances exactly one cell width
    std::string m_ruler;
    QString m_pageName;
    QString m_codePageName;
    double m_scrollRatio{0.0};
    std::vector<KeyBinding> m_keys;
    HexUndo m_undo;
    // A modification running on a worker behind the progress dialog; joined before the data
    // it writes can go.
    std::thread m_worker;
    std::shared_ptr<ProgressState> m_workerState;
    std::uint64_t m_dataGeneration{}; // counts detaches, so a modification sees its data went
    std::uint64_t m_caret{};
    std::uint64_t m_pointer{};
    std::uint64_t m_anchor{};
    std::uint32_t m_cap{16};
    std::uint32_t m_pageSize{};
    std::uint32_t m_controlId{};
    std::uint32_t m_dateFormat{0xFFFFFFFF};
    int m_codePage{-1};
    int m_wordWidth{};
    int m_wheelRest{}; // wheel movement short of a whole notch
    int m_modals{};    // the view's modal dialogs open (about, font, print)
    char16_t m_dateSeparator{u'/'};
    char16_t m_substitute{u'.'};
    std::uint8_t m_group{1};
    bool m_created{false};
    bool m_statusBar{false};
    bool m_caretHigh{true};
    bool m_pointerHigh{true};
    bool m_mouseSelecting{false};
    bool m_blockSelect{false};
    bool m_offsetHex{true};
    bool m_redraw{true};
    bool m_ratioInLines{false};
    bool m_keyRepeating{false};
    bool m_modifying{false};
    bool m_searching{false}; // F3 or Shift+F3 runs a search, perhaps behind the progress dialog
    bool m_destroyPending{false}; // DestroyCtrl came while a job or a modal dialog ran
};

} // namespace HEXVIEW::INTERNAL
