// Copying the selection to the clipboard as text, and pasting text at the caret.
#include "hexview/CHexView.h"

#include "hexview/HexViewWnd.h"
#include "platform/ui/MessageBoxService.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <algorithm>

namespace HEXVIEW::INTERNAL {
namespace {

constexpr std::u16string_view kLineBreak = u"\n";

void ShowError(const QString& text)
{
    tarvix::MessageBoxService::show(nullptr, text, QStringLiteral("Error"), tarvix::MsgButtons::Ok,
                                    tarvix::MsgIcon::Error);
}

} // namespace

void CHexView::CopyToClipboard(HexCopyMode mode)
{
    if (!HasData())
        return;
    HexCopyContext ctx;
    ctx.shape = {m_cap, m_group};
    ctx.firstOffset = m_sel.GetFirstOffset();
    ctx.firstRegionSize = m_sel.GetFirstRegionSize();
    ctx.block = IsBlockSelection();
    ctx.layout = &m_layout;
    ctx.ruler = m_ruler;
    ctx.caret = m_caret;
    ctx.codePage = m_codePage;
    ctx.substitute = m_substitute;
    ctx.eol = kLineBreak;

    std::vector<std::uint8_t> bytes;
    if (mode != HexCopyMode::CaretOffset) {
        // A block has no screen layout: the clipboard keeps what it holds.
        if (!m_sel.HasRegions() || (mode == HexCopyMode::PrintScreen && ctx.block))
            return;
        if (RegionBytes(m_sel.Regions()) > kMaxCopyBytes) {
            ShowError(QStringLiteral("Selection size is too big to copy.\r\nTry to select less."));
            return;
        }
        auto read = ReadRegions(m_data, m_sel.Regions());
        if (!read) {
            ShowError(QStringLiteral("The selected bytes could not be read."));
            return;
        }
        bytes = std::move(*read);
    }
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(BuildCopyText(mode, bytes, ctx)));
}

void CHexView::PasteFromClipboard(HexPasteMode mode)
{
    if (!IsWritable())
        return;
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (mime == nullptr || !mime->hasText())
        return;
    const auto bytes = PasteBytes(mode, mime->text().toStdU16String(), m_codePage);
    if (!bytes)
        return;
    // Pasted bytes overwrite from the caret on and stop at the data end; the caret stays.
    const auto size = std::min<std::uint64_t>(bytes->size(), GetDataSize() - m_caret);
    HEXMODIFYREQ req;
    req.mode = ModifyMode::WriteOnce;
    req.data = SpanCByte(bytes->data(), static_cast<std::size_t>(size));
    req.regions = {{m_caret, size, 0}};
    ModifyBytes(req);
    Refresh();
}

} // namespace HEXVIEW::INTERNAL
