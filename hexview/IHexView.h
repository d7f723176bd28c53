#pragma once

#include "hexview/core/HexTypes.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

class QMenu;
class QWidget;

namespace HEXVIEW {

class IHexBookmarks;
class IHexTemplates;

// The look the host's style gives the view: window text, window and button colours.
[[nodiscard]] HEXPALETTE DefaultHexPalette();

struct HEXCREATE {
    HEXPALETTE palette{DefaultHexPalette()};
    QWidget* parent{};      // for a dialog item, the dialog holding it
    const QFont* font{};    // null: the default fixed-pitch font
    QRect rect;             // of a window of the view's own
    std::uint32_t controlId{};
    double scrollRatio{1.0};
    bool ratioInLines{false};
    bool statusBar{false};
    bool onDialogItem{false}; // take the place of the dialog item with controlId
};

// The hex view control. Made by NewHexView, kept in an IHexViewPtr (whose deleter calls
// DestroyCtrl), turned into a window by Create or CreateDialogCtrl, and given data by AttachData.
// Notifications (HexNotifyCode) go to the nearest ancestor widget implementing IHexViewNotify;
// DataChanged follows every change of the data.
class IHexView {
public:
    virtual void DetachData() = 0;
    virtual bool Create(const HEXCREATE& hcs) = 0;
    virtual bool CreateDialogCtrl(std::uint32_t controlId, QWidget* parent) = 0;
    virtual void DestroyCtrl() = 0;
    virtual void RunCommand(HexCommand cmd) = 0;
    [[nodiscard]] virtual int GetContentWidth() const = 0;
    [[nodiscard]] virtual IHexBookmarks* GetBookmarkStore() const = 0;
    [[nodiscard]] virtual std::uint32_t GetCacheSize() const = 0;
    [[nodiscard]] virtual std::uint32_t GetCapacity() const = 0;
    [[nodiscard]] virtual std::uint64_t GetCaretOffset() const = 0;
    [[nodiscard]] virtual HEXPALETTE GetPalette() const = 0;
    [[nodiscard]] virtual SpanByte GetDataSpan(const HEXREGION& region) const = 0;
    [[nodiscard]] virtual std::uint64_t GetDataSize() const = 0;
    [[nodiscard]] virtual std::pair<std::uint32_t, char16_t> GetDateStyle() const = 0;
    [[nodiscard]] virtual int GetCodePage() const = 0;
    [[nodiscard]] virtual QFont GetFontInfo() const = 0;
    [[nodiscard]] virtual std::uint8_t GetGroupSize() const = 0;
    // The view's context menu, for a host to show; the view shows it nowhere itself. Its items
    // carry their menu id as data and run their command; an item a host adds with an id as data
    // that no command has reaches the owner as MenuCommand (HEXMENUINFO).
    [[nodiscard]] virtual QMenu* GetContextMenu() const = 0;
    [[nodiscard]] virtual std::uint64_t GetPageCount() const = 0;
    [[nodiscard]] virtual std::uint64_t GetCaretPage() const = 0;
    [[nodiscard]] virtual std::uint32_t GetPageSize() const = 0;
    [[nodiscard]] virtual VecRegion GetSelection() const = 0;
    [[nodiscard]] virtual IHexTemplates* GetTemplateStore() const = 0;
    [[nodiscard]] virtual char16_t GetSubstituteChar() const = 0;
    [[nodiscard]] virtual QWidget* GetWindowByKind(HexWindowKind kind) const = 0;
    virtual void ScrollToOffset(std::uint64_t offset, int mode) = 0;
    [[nodiscard]] virtual bool HasSelection() const = 0;
    [[nodiscard]] virtual std::optional<HEXHITRESULT> HitTestPoint(QPoint pt, bool screen) const = 0;
    [[nodiscard]] virtual bool IsCommandAvailable(HexCommand cmd) const = 0;
    [[nodiscard]] virtual bool IsCreated() const = 0;
    [[nodiscard]] virtual bool HasData() const = 0;
    [[nodiscard]] virtual bool IsWritable() const = 0;
    [[nodiscard]] virtual bool IsOffsetHex() const = 0;
    [[nodiscard]] virtual HEXVISIBILITY GetOffsetVisibility(std::uint64_t offset) const = 0;
    [[nodiscard]] virtual bool UsesDataProvider() const = 0;
    // Every change of the data goes through here (see HEXMODIFYREQ and hexview/core/HexModify.h).
    // UI thread only. Writable data only; a request that would change nothing (no regions, an
    // unknown mode, a region outside the data, an empty pattern ...) is refused untouched.
    // Otherwise the bytes to be overwritten are saved for undo, the redo list is emptied, the
    // request is carried out - above 1 MiB on a worker behind the modal progress dialog, which
    // the call waits for - and DataChanged is sent; write-once regions become change marks.
    // True when the whole request was carried out; false when it was refused, cancelled, or
    // the data gave out part way (bytes written until then stay, and undo restores them).
    virtual bool ModifyBytes(const HEXMODIFYREQ& req) = 0;
    virtual void Refresh() = 0;
    virtual void SetCapacity(std::uint32_t capacity) = 0;
    virtual void SetCaretOffset(std::uint64_t offset, bool highDigit, bool repaint) = 0;
    virtual void SetPalette(const HEXPALETTE& palette) = 0;
    // The key-binding JSON of a file, or the built-in one for an empty path. False, and the keys
    // stay as they were, when the file cannot be read or is no JSON object.
    virtual bool LoadKeyBindings(const QString& path) = 0;
    virtual void AttachData(const HEXATTACH& hab) = 0;
    virtual void SetWordWidth(int bits) = 0;
    // Exchanges the two bytes of every 16-bit word of the data (a modification of its own,
    // made even on read-only data, which stays read-only).
    virtual void SwapWordBytes() = 0;
    virtual void ClearChangeMarks() = 0;
    [[nodiscard]] virtual std::uint16_t SwapBytes16(std::uint16_t value) const = 0;
    virtual void SetDateStyle(std::uint32_t format, char16_t separator) = 0;
    virtual void SetCodePage(int codePage) = 0;
    virtual void SetFontInfo(const QFont& font) = 0;
    virtual void SetGroupSize(std::uint8_t groupSize) = 0;
    virtual void SetWritable(bool writable) = 0;
    virtual void SetOffsetHex(bool hex) = 0;
    virtual void SetPageSize(std::uint32_t size, const QString& name) = 0;
    virtual void SetBookmarkSource(IHexBookmarks* bookmarks) = 0;
    virtual void EnableRedraw(bool redraw) = 0;
    virtual void SetSelection(const VecRegion& regions, bool repaint, bool changeMarks) = 0;
    virtual void SetSubstituteChar(char16_t ch) = 0;
    virtual void SetScrollRatio(double ratio, bool inLines) = 0;
    virtual void ShowStatusBar(bool show) = 0;

protected:
    ~IHexView() = default;
};

struct HexViewDeleter {
    void operator()(IHexView* view) const
    {
        if (view != nullptr)
            view->DestroyCtrl();
    }
};
using IHexViewPtr = std::unique_ptr<IHexView, HexViewDeleter>;

[[nodiscard]] IHexViewPtr NewHexView();

} // namespace HEXVIEW
