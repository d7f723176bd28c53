#include "hexview/core/HexDataAccess.h"

#include <algorithm>
#include <cstring>

namespace HEXVIEW::INTERNAL {

std::uint32_t HexDataAccess::NormalizeCacheSize(std::uint32_t size)
{
    return (size < kMinCacheSize || size % 8 != 0) ? kMinCacheSize : size;
}

void HexDataAccess::Attach(const HEXATTACH& hab)
{
    Detach();
    if (hab.data.empty())
        return;
    m_attached = true;
    m_data = hab.data;
    m_writable = hab.writable;
    m_dataProvider = hab.dataProvider;
    m_colorProvider = hab.colorProvider;
    m_deferredScroll = hab.deferredScroll;
    m_cacheSize = NormalizeCacheSize(hab.cacheSize);
}

void HexDataAccess::Detach()
{
    m_data = {};
    m_dataProvider = nullptr;
    m_colorProvider = nullptr;
    m_attached = false;
    m_writable = false;
    m_deferredScroll = false;
}

void HexDataAccess::SetRequestHeader(IHexView* view, std::uint32_t controlId)
{
    m_view = view;
    m_controlId = controlId;
}

SpanByte HexDataAccess::GetDataSpan(const HEXREGION& region) const
{
    if (!m_attached)
        return {};
    const auto total = GetDataSize();
    if (m_dataProvider == nullptr) {
        if (!FitsInside(region.offset, region.size, total))
            return {};
        return m_data.subspan(region.offset, region.size);
    }

    if (region.offset >= total)
        return {};
    std::uint64_t asked = (region.size == 0 || region.size > m_cacheSize) ? m_cacheSize : region.size;
    asked = std::min(asked, total - region.offset);
    HEXDATAREQUEST req{{m_view, m_controlId, 0}, {region.offset, asked, region.flag}, {}};
    m_dataProvider->OnHexGetData(req);
    if (req.data.data() == nullptr)
        return {};
    return req.data.first(std::min<std::uint64_t>(req.data.size(), asked));
}

void HexDataAccess::CommitProviderData(SpanByte span, const HEXREGION& region) const
{
    if (!m_attached || m_dataProvider == nullptr)
        return;
    const HEXDATAREQUEST req{{m_view, m_controlId, 0}, region, span};
    m_dataProvider->OnHexSetData(req);
}

std::uint64_t HexDataAccess::WriteBytes(std::uint64_t offset, SpanCByte bytes) const
{
    if (!m_attached || bytes.empty() || !FitsInside(offset, bytes.size(), GetDataSize()))
        return 0;
    std::uint64_t written = 0;
    VisitPieces(offset, bytes.size(), true, [&](SpanByte span, std::uint64_t at) {
        std::memcpy(span.data(), bytes.data() + at, span.size());
        written += span.size();
    });
    return written;
}

const HEXCOLOR* HexDataAccess::GetColor(std::uint64_t offset) const
{
    if (!m_attached || m_colorProvider == nullptr)
        return nullptr;
    HEXCOLORINFO info{{m_view, m_controlId, 0}, offset, nullptr};
    m_colorProvider->OnHexGetColor(info);
    return info.pClr;
}

} // namespace HEXVIEW::INTERNAL
