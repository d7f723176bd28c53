#include "hexview/CHexView.h"

#include "hexview/HexColor.h"
#include "hexview/HexPainter.h"
#include "hexview/HexViewWnd.h"
#include "hexview/dialogs/CHexDlgBkmMgr.h"
#include "hexview/dialogs/CHexDlgTemplMgr.h"
#include "hexview/core/HexCodePage.h"
#include "hexview/core/HexDateStyle.h"
#include "hexview/core/HexLineText.h"
#include "hexview/core/HexNumbers.h"
#include "hexview/dialogs/CHexDlgSearch.h"
#include "platform/ui/DialogBase.h"
#include "platform/ui/MessageBoxService.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QToolTip>
#include <QVariant>

#include <algorithm>
#include <new>

namespace HEXVIEW {

HEXPALETTE DefaultHexPalette()
{
    const QPalette pal = QGuiApplication::palette();
    return MakeDefaultPalette(ToColorRef(pal.color(QPalette::Text)), ToColorRef(pal.color(QPalette::Base)),
                              ToColorRef(pal.color(QPalette::Button)));
}

IHexViewPtr NewHexView()
{
    return IHexViewPtr(new (std::nothrow) INTERNAL::CHexView());
}

} // namespace HEXVIEW

namespace HEXVIEW::INTERNAL {
namespace {

constexpr int kDefaultPointSize = 11;
constexpr int kMinPointSize = 4;
constexpr int kMaxPointSize = 64;
const char* const kIdProperty = "ctrlId";

QFont DefaultFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(kDefaultPointSize);
    return font;
}

QString IdName(std::uint32_t id)
{
    return QStringLiteral("id_%1").arg(id);
}

// A creation failure goes to the log and to the user.
void ReportCreateFailure(QWidget* parent, const QString& text)
{
    qWarning("%s", qUtf8Printable(text));
    tarvix::MessageBoxService::show(parent, text, QStringLiteral("Error"), tarvix::MsgButtons::Ok,
                                    tarvix::MsgIcon::Error);
}

// The dialog item with the id, marked the way dialogs built from control tables mark them.
QWidget* FindDialogItem(QWidget* parent, std::uint32_t id)
{
    if (parent == nullptr)
        return nullptr;
    for (auto* w : parent->findChildren<QWidget*>()) {
        const QVariant v = w->property(kIdProperty);
        if ((v.isValid() && v.toUInt() == id) || w->objectName() == IdName(id))
            return w;
    }
    return nullptr;
}

} // namespace

CHexView::CHexView()
    : m_bookmarks(std::make_unique<CHexBookmarks>(*this))
    , m_templates(std::make_unique<CHexTemplates>(*this))
    , m_storeHover(*m_bookmarks, *m_templates)
{
}

//
// Creation and destruction.
//

bool CHexView::Create(const HEXCREATE& hcs)
{
    if (m_created || m_wnd)
        return false;

    HexViewWnd* wnd = nullptr;
    if (hcs.onDialogItem) {
        QWidget* item = FindDialogItem(hcs.parent, hcs.controlId);
        if (item == nullptr) {
            ReportCreateFailure(hcs.parent, QStringLiteral("HexView (ID: %1) SubclassDlgItem failed.\r\nCheck HEXCREATE "
                                                           "or CreateDialogCtrl parameters.")
                                                .arg(hcs.controlId));
            return false;
        }
        // The view takes the item's place: same parent, geometry, layout slot and id.
        wnd = new HexViewWnd(*this, item->parentWidget());
        wnd->setGeometry(item->geometry());
        wnd->setSizePolicy(item->sizePolicy());
        if (QLayout* layout = item->parentWidget()->layout(); layout != nullptr)
            delete layout->replaceWidget(item, wnd);
        wnd->setVisible(!item->isHidden());
        // A dialog built from a control table keeps its items by id: it must know the view instead.
        const int id = static_cast<int>(hcs.controlId);
        if (auto* dialog = qobject_cast<tarvix::DialogBase*>(hcs.parent); dialog != nullptr && dialog->item(id) == item)
            dialog->replaceItem(id, wnd);
        else
            delete item;
    } else {
        if (hcs.parent == nullptr) {
            ReportCreateFailure(hcs.parent,
                                QStringLiteral("HexView (ID: %1) CreateWindowExW failed.\r\nCheck HEXCREATE struct parameters.")
                                    .arg(hcs.controlId));
            return false;
        }
        wnd = new HexViewWnd(*this, hcs.parent);
        wnd->setGeometry(hcs.rect);
        wnd->show();
    }
    wnd->setProperty(kIdProperty, hcs.controlId);
    wnd->setObjectName(IdName(hcs.controlId));
    m_wnd = wnd;
    m_controlId = hcs.controlId;

    m_palette = hcs.palette;
    m_scrollRatio = hcs.scrollRatio;
    m_ratioInLines = hcs.ratioInLines;
    m_statusBar = hcs.statusBar;
    m_mainFont = hcs.font != nullptr ? *hcs.font : DefaultFont();
    m_statusFont = DefaultFont();
    m_statusFont.setPixelSize(std::max(QFontInfo(m_statusFont).pixelSize() - 1, 1));
    m_data.SetRequestHeader(this, m_controlId);
    BuildContextMenu();
    m_created = true;

    SetGroupSize(m_group);
    SetCodePage(-1);
    LoadKeyBindings({});
    SetDateStyle(kDateStyleFromLocale, u'/');
    return true;
}

bool CHexView::CreateDialogCtrl(std::uint32_t controlId, QWidget* parent)
{
    if (m_created)
        return false;
    HEXCREATE hcs;
    hcs.parent = parent;
    hcs.controlId = controlId;
    hcs.scrollRatio = 1.0;
    hcs.statusBar = true;
    hcs.onDialogItem = true;
    return Create(hcs);
}

void CHexView::DestroyCtrl()
{
    // Deleting the window detaches the data, which stops a running modification first.
    delete m_wnd.data(); // a window its parent already deleted is gone from the pointer
    if (JobOnStack()) {
        m_destroyPending = true; // the job still on the stack deletes the view
        return;
    }
    delete this;
}

bool CHexView::DestroyIfPending()
{
    if (!m_destroyPending)
        return false;
    if (JobOnStack())
        return true; // the outermost one deletes the view
    // DestroyCtrl came from a progress dialog's loop: the view goes once every caller on the
    // stack has returned; until then it is a view without a window.
    if (QCoreApplication* app = QCoreApplication::instance(); app != nullptr)
        QMetaObject::invokeMethod(app, [this] { delete this; }, Qt::QueuedConnection);
    return true;
}

bool CHexView::RunModal(const std::function<void()>& run)
{
    // The owner may let go of the view in the dialog's loop.
    ++m_modals;
    run();
    --m_modals;
    return !DestroyIfPending() && m_created;
}

void CHexView::OnWindowDestroyed()
{
    // The window's children (scroll bars, menu, tooltips) still live while it is destroyed.
    DetachData();
    delete m_menu.data();
    m_keys.clear();
    m_templates->UnloadAll();
    m_hover = {};
    m_keyRepeating = false;
    m_cap = 16;
    m_created = false;
    Notify(HexNotifyCode::ViewDestroyed); // the owner hears of it last
    m_wnd = nullptr;
}

//
// Data.
//

void CHexView::AttachData(const HEXATTACH& hab)
{
    if (!m_created)
        return;
    DetachData();
    m_data.Attach(hab);
    if (m_data.HasData())
        RecalcMetrics();
}

void CHexView::DetachData()
{
    StopModifyWorker(); // the host may free the data once this returns
    if (m_searchDlg)
        m_searchDlg->StopSearch();
    if (!m_created)
        return;
    ++m_dataGeneration;
    m_data.Detach();
    m_undo.Clear();
    m_caret = 0;
    m_pointer = 0;
    m_anchor = 0;
    m_mouseSelecting = false;
    m_wnd->VBar().SetScrollPos(0);
    m_wnd->HBar().SetScrollPos(0);
    m_wnd->VBar().SetSizes(0, 0, 0);
    m_bookmarks->RemoveAll();
    m_sel.Reset(); // the change-mark list stays until ClearChangeMarks
    Refresh();
}

SpanByte CHexView::GetDataSpan(const HEXREGION& region) const
{
    return HasData() ? m_data.GetDataSpan(region) : SpanByte{};
}

void CHexView::CommitProviderData(SpanByte span, const HEXREGION& region) const
{
    m_data.CommitProviderData(span, region);
}

std::string CHexView::FormatLinesHex(std::uint64_t firstLine, std::uint64_t lineCount) const
{
    if (!HasData())
        return {};
    const std::uint64_t size = GetDataSize();
    std::uint64_t start = 0;
    std::uint64_t want = 0;
    if (__builtin_mul_overflow(firstLine, std::uint64_t{m_cap}, &start) || start >= size)
        return {};
    if (__builtin_mul_overflow(lineCount, std::uint64_t{m_cap}, &want) || want > size - start)
        want = size - start;
    return FormatHex(m_data.GetDataSpan({start, want, 0}));
}

std::uint16_t CHexView::SwapBytes16(std::uint16_t value) const
{
    return SwapByteOrder(value);
}

void CHexView::ClearChangeMarks()
{
    m_sel.DetachChangeMarkList(); // the marks shown so far stay until the next write replaces them
    m_marks.Clear();
}

//
// Getters.
//

int CHexView::GetContentWidth() const
{
    return m_created ? m_layout.ContentWidth() : -1;
}

IHexBookmarks* CHexView::GetBookmarkStore() const
{
    return m_created ? m_bookmarks.get() : nullptr;
}

IHexTemplates* CHexView::GetTemplateStore() const
{
    return m_templates.get(); // templates load and apply without a window too
}

void CHexView::SetBookmarkSource(IHexBookmarks* bookmarks)
{
    if (m_created)
        m_bookmarks->SetBookmarkSource(bookmarks);
}

std::uint32_t CHexView::GetCacheSize() const
{
    return HasData() ? m_data.GetCacheSize() : 0;
}

std::uint64_t CHexView::GetCaretOffset() const
{
    return HasData() ? m_caret : 0;
}

HEXPALETTE CHexView::GetPalette() const
{
    return m_created ? m_palette : DefaultHexPalette();
}

std::uint64_t CHexView::GetDataSize() const
{
    return m_created ? m_data.GetDataSize() : 0;
}

std::pair<std::uint32_t, char16_t> CHexView::GetDateStyle() const
{
    return {m_dateFormat, m_dateSeparator};
}

int CHexView::GetCodePage() const
{
    return m_created ? m_codePage : 0;
}

QFont CHexView::GetFontInfo() const
{
    return m_created ? m_mainFont : QFont();
}

std::uint8_t CHexView::GetGroupSize() const
{
    return m_created ? m_group : 0;
}

QMenu* CHexView::GetContextMenu() const
{
    return m_created ? m_menu.data() : nullptr;
}

std::uint64_t CHexView::GetPageCount() const
{
    if (!HasData() || m_pageSize == 0)
        return 0;
    const std::uint64_t size = GetDataSize();
    return size / m_pageSize + (size % m_pageSize != 0 ? 1 : 0);
}

std::uint64_t CHexView::GetCaretPage() const
{
    return (HasData() && m_pageSize != 0) ? m_caret / m_pageSize : 0;
}

std::uint32_t CHexView::GetPageSize() const
{
    return m_created ? m_pageSize : 0;
}

VecRegion CHexView::GetSelection() const
{
    return HasData() ? m_sel.GetRegions() : VecRegion{};
}

char16_t CHexView::GetSubstituteChar() const
{
    return m_created ? m_substitute : u'\0';
}

bool CHexView::HasSelection() const
{
    return m_created && m_sel.HasRegions();
}

bool CHexView::HasData() const
{
    return m_created && m_data.HasData();
}

bool CHexView::IsWritable() const
{
    return HasData() && m_data.IsWritable();
}

bool CHexView::IsOffsetHex() const
{
    return m_created && m_offsetHex;
}

bool CHexView::UsesDataProvider() const
{
    return HasData() && m_data.DataProvider() != nullptr;
}

std::uint64_t CHexView::VPos() const
{
    return m_wnd ? m_wnd->VBar().GetScrollPos() : 0;
}

std::uint64_t CHexView::HPos() const
{
    return m_wnd ? m_wnd->HBar().GetScrollPos() : 0;
}

//
// Layout and scrolling.
//

void CHexView::RecalcMetrics()
{
    if (!m_created)
        return;
    const std::uint64_t firstLine = m_layout.FirstVisibleLine(VPos());

    const HexFontMetrics fm = MeasureFonts(m_mainFont, m_statusFont, nullptr, m_drawFont);
    m_layout.Recalc(fm, {m_cap, m_group, m_data.GetDataSize(), m_offsetHex, m_statusBar});
    const QRect client = m_wnd->ClientRect();
    m_layout.UpdateClientSize(client.height(), client.width());
    m_wnd->VBar().SetSizes(static_cast<std::uint64_t>(m_layout.LineHeight()),
                           m_layout.PageStep(m_scrollRatio, m_ratioInLines), m_layout.VerticalTotal());
    m_wnd->HBar().SetSizes(static_cast<std::uint64_t>(m_layout.CharWidth()),
                           static_cast<std::uint64_t>(std::max(m_layout.ClientWidth(), 0)),
                           static_cast<std::uint64_t>(m_layout.ContentWidth()));
    // The line at the top stays at the top whatever the new line height.
    std::uint64_t top = 0;
    if (__builtin_mul_overflow(firstLine, static_cast<std::uint64_t>(m_layout.LineHeight()), &top))
        top = ~std::uint64_t{0};
    m_wnd->VBar().SetScrollPos(top);
    Refresh();
}

void CHexView::OnClientSize(int height, int width)
{
    if (!m_created)
        return;
    m_layout.UpdateClientSize(height, width);
    if (!m_ratioInLines)
        m_wnd->VBar().SetPageStep(m_layout.PageStep(m_scrollRatio, false));
    // A page sideways is the client's width, which a bar coming or going changes too.
    m_wnd->HBar().SetPageStep(static_cast<std::uint64_t>(std::max(width, 0)));
    Refresh();
}

void CHexView::OnVScroll()
{
    if (!m_created)
        return;
    if (m_data.IsDeferredScroll() && !m_wnd->VBar().IsNotTracking()) {
        // While the thumb is dragged only the tooltip follows; the view repaints on release.
        const QString text = QStringLiteral("Offset: ")
            + QString::fromStdString(m_layout.FormatOffset(m_layout.FirstVisibleLine(VPos()) * m_cap));
        QToolTip::showText(QCursor::pos() - QPoint(5, 20), text, m_wnd);
        return;
    }
    if (m_data.IsDeferredScroll())
        QToolTip::hideText();
    Refresh();
}

void CHexView::OnHScroll()
{
    Refresh();
}

void CHexView::ScrollToOffset(std::uint64_t offset, int mode)
{
    if (!HasData() || offset >= GetDataSize())
        return;
    m_wnd->VBar().SetScrollPos(m_layout.ScrollTargetVert(offset, mode, VPos()));
    if (m_wnd->HBar().IsShown())
        m_wnd->HBar().SetScrollPos(m_layout.ScrollTargetHorz(offset));
}

void CHexView::EnsureVisibleHorz(std::uint64_t offset)
{
    if (!m_created || !m_wnd->HBar().IsShown())
        return;
    if (const auto target = m_layout.EnsureVisibleHorzTarget(offset, VPos(), HPos()))
        m_wnd->HBar().SetScrollPos(*target);
}

std::optional<HEXHITRESULT> CHexView::HitTestPoint(QPoint pt, bool screen) const
{
    if (!HasData())
        return std::nullopt;
    const QPoint client = screen ? m_wnd->mapFromGlobal(pt) : pt;
    return m_layout.HitTest(client.x(), client.y(), VPos(), HPos());
}

HEXVISIBILITY CHexView::GetOffsetVisibility(std::uint64_t offset) const
{
    if (!HasData())
        return {};
    return m_layout.OffsetVisibility(offset, VPos(), HPos());
}

void CHexView::ChangeFontSize(bool up)
{
    if (!m_created)
        return;
    const int current = m_mainFont.pointSize() > 0
        ? m_mainFont.pointSize()
        : qRound(QFontInfo(m_mainFont).pixelSize() * 72.0 / std::max(m_wnd->logicalDpiY(), 1));
    const int size = current + (up ? 1 : -1);
    if (size < kMinPointSize || size > kMaxPointSize)
        return;
    QFont font = m_mainFont;
    font.setPointSize(size);
    SetFontInfo(font);
}

//
// Setters.
//

void CHexView::Refresh()
{
    if (m_created)
        m_wnd->update();
}

void CHexView::SetCapacity(std::uint32_t capacity)
{
    if (!m_created || capacity == 0 || capacity > 100)
        return;
    const std::uint32_t g = m_group;
    const std::uint32_t rest = capacity % g;
    if (capacity < m_cap)
        capacity -= rest;
    else if (rest > 0)
        capacity += g - rest;
    capacity = capacity < g ? g : std::min<std::uint32_t>(capacity, 100);
    m_cap = capacity;
    m_ruler = BuildRulerText({m_cap, m_group}, m_offsetHex);
    RecalcMetrics();
}

void CHexView::SetGroupSize(std::uint8_t groupSize)
{
    if (!m_created || groupSize == 0 || groupSize > 8)
        return;
    m_group = groupSize;
    CheckGroupItem();
    SetCapacity(m_cap);
}

void CHexView::SetCaretOffset(std::uint64_t offset, bool highDigit, bool repaint)
{
    if (!HasData() || offset >= GetDataSize())
        return;
    m_caret = offset;
    m_caretHigh = highDigit;
    if (repaint)
        Refresh();
    OnCaretMoved(offset);
}

void CHexView::OnCaretMoved(std::uint64_t offset)
{
    // A held key refreshes the data interpreter once, when it is released.
    if (!m_keyRepeating)
        RefreshDataInterp(offset);
    if (const HEXBOOKMARK* bookmark = m_bookmarks->FindAtOffset(offset)) {
        if (IHexViewNotify* sink = NotifySink()) {
            const HEXBKMINFO info{{this, m_controlId, static_cast<std::uint32_t>(HexNotifyCode::BookmarkAtCaret)},
                                  bookmark};
            sink->OnHexNotify(info.hdr);
        }
    }
    Notify(HexNotifyCode::CaretChanged);
}

void CHexView::SetPalette(const HEXPALETTE& palette)
{
    if (!m_created)
        return;
    m_palette = palette;
    Refresh();
}

bool CHexView::LoadKeyBindings(const QString& path)
{
    if (!m_created)
        return false;
    std::optional<std::vector<KeyBinding>> keys;
    if (path.isEmpty()) {
        const auto builtIn = BuiltInKeyBindings();
        keys.emplace(builtIn.begin(), builtIn.end());
    } else {
        keys = LoadKeyBindingsFile(QFile::encodeName(path).toStdString());
    }
    if (!keys)
        return false; // a file that cannot be read or parsed leaves the keys as they are
    m_keys = std::move(*keys);
    UpdateMenuTexts();
    return true;
}

void CHexView::SetDateStyle(std::uint32_t format, char16_t separator)
{
    if (!m_created || (format > 2 && format != kDateStyleFromLocale))
        return;
    if (format == kDateStyleFromLocale)
        format = DateStyleFromPattern(QLocale::system().dateFormat(QLocale::ShortFormat).toStdU16String());
    m_dateFormat = format;
    m_dateSeparator = separator == u'\0' ? u'/' : separator;
}

void CHexView::SetCodePage(int codePage)
{
    if (!m_created)
        return;
    const auto name = CodePageName(codePage);
    if (!name)
        return;
    m_codePage = codePage;
    m_codePageName = QString::fromStdString(*name);
    Refresh();
}

void CHexView::SetFontInfo(const QFont& font)
{
    if (!m_created)
        return;
    m_mainFont = font;
    RecalcMetrics();
}

void CHexView::SetWritable(bool writable)
{
    if (!HasData())
        return;
    m_data.SetWritable(writable);
    Refresh();
}

void CHexView::SetOffsetHex(bool hex)
{
    if (!m_created)
        return;
    m_offsetHex = hex;
    m_ruler = BuildRulerText({m_cap, m_group}, m_offsetHex);
    RecalcMetrics();
}

void CHexView::SetPageSize(std::uint32_t size, const QString& name)
{
    if (!m_created)
        return;
    m_pageSize = size;
    m_pageName = name;
    if (HasData())
        Refresh();
}

void CHexView::EnableRedraw(bool redraw)
{
    if (m_created)
        m_redraw = redraw;
}

void CHexView::SetSelection(const VecRegion& regions, bool repaint, bool changeMarks)
{
    if (!HasData())
        return;
    m_sel.SetRegions(regions, changeMarks);
    if (repaint)
        Refresh();
    Notify(HexNotifyCode::SelectionChanged);
}

void CHexView::SetSubstituteChar(char16_t ch)
{
    if (m_created)
        m_substitute = ch;
}

void CHexView::SetScrollRatio(double ratio, bool inLines)
{
    if (!m_created)
        return;
    m_scrollRatio = ratio;
    m_ratioInLines = inLines;
    m_wnd->VBar().SetPageStep(m_layout.PageStep(ratio, inLines));
}

void CHexView::ShowStatusBar(bool show)
{
    if (!m_created)
        return;
    m_statusBar = show;
    RecalcMetrics();
}

//
// Commands.
//

bool CHexView::IsCommandAvailable(HexCommand cmd) const
{
    HexCommandState s = CommandState();
    // Only a paste asks the clipboard, which may mean a round trip to another program.
    if (const HexCommandInfo* info = CommandInfo(cmd); info != nullptr && info->need == HexCmdNeed::PasteText) {
        const QMimeData* mime = s.writable ? QGuiApplication::clipboard()->mimeData() : nullptr;
        s.clipboardHasText = mime != nullptr && mime->hasText();
    }
    return CommandAvailable(cmd, s);
}

void CHexView::RunCommand(HexCommand cmd)
{
    if (!IsCommandAvailable(cmd))
        return;
    using enum HexCommand;
    switch (cmd) {
    case CMD_SEL_MARKSTART:
    case CMD_SEL_MARKEND:
        m_sel.SetMark(m_caret, cmd == CMD_SEL_MARKSTART);
        Refresh();
        break;
    case CMD_SEL_ALL:
        SetSelection({{0, GetDataSize(), 0}}, true, false);
        break;
    case CMD_SEL_ADDLEFT: ExtendSelection(SelStep::Left); break;
    case CMD_SEL_ADDRIGHT: ExtendSelection(SelStep::Right); break;
    case CMD_SEL_ADDUP: ExtendSelection(SelStep::Up); break;
    case CMD_SEL_ADDDOWN: ExtendSelection(SelStep::Down); break;
    case CMD_GROUPBY_BYTE: SetGroupSize(1); break;
    case CMD_GROUPBY_WORD: SetGroupSize(2); break;
    case CMD_GROUPBY_DWORD: SetGroupSize(4); break;
    case CMD_GROUPBY_QWORD: SetGroupSize(8); break;
    case CMD_APPEAR_FONTINC: ChangeFontSize(true); break;
    case CMD_APPEAR_FONTDEC: ChangeFontSize(false); break;
    case CMD_APPEAR_CAPACINC: SetCapacity(m_cap + 1); break;
    case CMD_APPEAR_CAPACDEC: SetCapacity(m_cap - 1); break;
    case CMD_SCROLL_PAGEUP: m_wnd->VBar().ScrollPageUp(); break;
    case CMD_SCROLL_PAGEDOWN: m_wnd->VBar().ScrollPageDown(); break;
    case CMD_CARET_LEFT: MoveCaret(CaretStep::Left); break;
    case CMD_CARET_RIGHT: MoveCaret(CaretStep::Right); break;
    case CMD_CARET_UP: MoveCaret(CaretStep::Up); break;
    case CMD_CARET_DOWN: MoveCaret(CaretStep::Down); break;
    case CMD_NAV_DATABEG: JumpCaret(NavJump::DataBeg); break;
    case CMD_NAV_DATAEND: JumpCaret(NavJump::DataEnd); break;
    case CMD_NAV_LINEBEG: JumpCaret(NavJump::LineBeg); break;
    case CMD_NAV_LINEEND: JumpCaret(NavJump::LineEnd); break;
    case CMD_NAV_PAGEBEG: JumpCaret(NavJump::PageBeg); break;
    case CMD_NAV_PAGEEND: JumpCaret(NavJump::PageEnd); break;
    // Clipboard, font, print and about.
    case CMD_CLPBRD_COPY_HEX: CopyToClipboard(HexCopyMode::Hex); break;
    case CMD_CLPBRD_COPY_HEXLE: CopyToClipboard(HexCopyMode::HexReversed); break;
    case CMD_CLPBRD_COPY_HEXFMT: CopyToClipboard(HexCopyMode::HexFormatted); break;
    case CMD_CLPBRD_COPY_TEXTCP: CopyToClipboard(HexCopyMode::TextCodePage); break;
    case CMD_CLPBRD_COPY_BASE64: CopyToClipboard(HexCopyMode::Base64); break;
    case CMD_CLPBRD_COPY_CARR: CopyToClipboard(HexCopyMode::CArray); break;
    case CMD_CLPBRD_COPY_GREPHEX: CopyToClipboard(HexCopyMode::GrepHex); break;
    case CMD_CLPBRD_COPY_PRNTSCRN: CopyToClipboard(HexCopyMode::PrintScreen); break;
    case CMD_CLPBRD_COPY_OFFSET: CopyToClipboard(HexCopyMode::CaretOffset); break;
    case CMD_CLPBRD_PASTE_HEX: PasteFromClipboard(HexPasteMode::Hex); break;
    case CMD_CLPBRD_PASTE_TEXTUTF16: PasteFromClipboard(HexPasteMode::Utf16); break;
    case CMD_CLPBRD_PASTE_TEXTCP: PasteFromClipboard(HexPasteMode::CodePage); break;
    case CMD_APPEAR_FONT_DLG: ShowFontDialog(); break;
    case CMD_PRINT_DLG: Print(); break;
    case CMD_ABOUT_DLG: ShowAboutDialog(); break;
    // Search.
    case CMD_SEARCH_DLG: ShowSearchDialog(); break;
    case CMD_SEARCH_NEXT: SearchAgain(true); break;
    case CMD_SEARCH_PREV: SearchAgain(false); break;
    // Modification.
    case CMD_MODIFY_FILLZEROS: FillZeros(); break;
    case CMD_MODIFY_UNDO: UndoOrRedo(false); break;
    case CMD_MODIFY_REDO: UndoOrRedo(true); break;
    // Bookmarks.
    case CMD_BKM_ADD: AddBookmark(); break;
    case CMD_BKM_REMOVE: m_bookmarks->RemoveAtOffset(GetCaretOffset()); break;
    case CMD_BKM_NEXT: m_bookmarks->NextBookmark(); break;
    case CMD_BKM_PREV: m_bookmarks->PrevBookmark(); break;
    case CMD_BKM_REMOVEALL: m_bookmarks->RemoveAll(); break;
    case CMD_BKM_DLG_MGR: ShowBookmarkManager(); break;
    // Templates.
    case CMD_TEMPL_APPLYCURR: ApplyCurrentTemplate(); break;
    case CMD_TEMPL_DISAPPLY: m_templates->DisapplyAtOffset(m_caret); break;
    case CMD_TEMPL_DISAPPALL: m_templates->DisapplyAll(); break;
    case CMD_TEMPL_DLG_MGR: ShowTemplateManager(); break;
    // Go to, modify, data interpreter and encoding dialogs.
    case CMD_NAV_GOTO_DLG: ShowGoTo(); break;
    case CMD_NAV_REPFWD: RepeatGoTo(true); break;
    case CMD_NAV_REPBKW: RepeatGoTo(false); break;
    case CMD_MODIFY_OPERS_DLG: ShowModify(0); break;
    case CMD_MODIFY_FILLDATA_DLG: ShowModify(1); break;
    case CMD_DATAINTERP_DLG: ShowDataInterp(); break;
    case CMD_ENCODING_DLG: ShowEncoding(); break;
    default: break;
    }
}

void CHexView::ExtendSelection(SelStep step)
{
    if (!HasData())
        return;
    const SelExtendFrom from{m_sel.HasRegions(), m_sel.GetFirstOffset(), m_sel.GetByteCount(),
                             m_sel.GetLastOffset(), m_anchor, m_caret, m_cap, GetDataSize()};
    const auto to = INTERNAL::ExtendSelection(step, from);
    if (!to)
        return;
    m_caret = to->start;
    m_anchor = to->anchor;
    SetSelection({{to->start, to->size, 0}}, false, false);

    // Keep the moving edge in view.
    const bool forward = step == SelStep::Right || step == SelStep::Down;
    if (GetOffsetVisibility(to->oldEdge).vert == 0 && GetOffsetVisibility(to->newEdge).vert != 0) {
        if (forward)
            m_wnd->VBar().ScrollLineDown();
        else
            m_wnd->VBar().ScrollLineUp();
    } else if ((step == SelStep::Left || step == SelStep::Right) && GetOffsetVisibility(to->newEdge).horz != 0) {
        EnsureVisibleHorz(to->newEdge);
    }
    Refresh();
    OnCaretMoved(m_caret);
}

//
// Notifications.
//

IHexViewNotify* CHexView::NotifySink() const
{
    if (!m_wnd)
        return nullptr;
    for (QWidget* w = m_wnd->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* sink = dynamic_cast<IHexViewNotify*>(w))
            return sink;
    }
    return nullptr;
}

void CHexView::Notify(HexNotifyCode code)
{
    if (IHexViewNotify* sink = NotifySink())
        sink->OnHexNotify({this, m_controlId, static_cast<std::uint32_t>(code)});
}

void CHexView::NotifyDataChanged()
{
    Notify(HexNotifyCode::DataChanged);
    RefreshTemplateFields();
}

} // namespace HEXVIEW::INTERNAL
