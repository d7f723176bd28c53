#pragma once

#include "hexview/core/HexTypes.h"

#include <cstdint>

namespace HEXVIEW::INTERNAL {

// The attached data: either the host's buffer, read and written in place, or a data provider
// asked for pieces of at most the cache size. Every byte the view touches goes through here.
class HexDataAccess {
public:
    // Below the minimum or not a multiple of 8 gives the minimum.
    [[nodiscard]] static std::uint32_t NormalizeCacheSize(std::uint32_t size);

    // Takes the record; an empty span leaves the data detached.
    void Attach(const HEXATTACH& hab);
    void Detach();
    // Header the provider requests carry (the view and its control id).
    void SetRequestHeader(IHexView* view, std::uint32_t controlId);

    [[nodiscard]] bool HasData() const { return m_attached; }
    [[nodiscard]] std::uint64_t GetDataSize() const { return m_attached ? m_data.size() : 0; }
    [[nodiscard]] std::uint32_t GetCacheSize() const { return m_attached ? m_cacheSize : 0; }
    [[nodiscard]] bool IsWritable() const { return m_attached && m_writable; }
    void SetWritable(bool writable) { m_writable = writable; }
    [[nodiscard]] bool IsDeferredScroll() const { return m_attached && m_deferredScroll; }
    [[nodiscard]] IHexDataProvider* DataProvider() const { return m_dataProvider; }
    [[nodiscard]] IHexColorProvider* ColorProvider() const { return m_colorProvider; }

    // The bytes of a region: direct data only when the whole region lies inside it; a provider
    // is asked for at most the cache size (size 0 asks the cache size), cut at the data end, and
    // its answer is never taken longer than asked. May be shorter than asked, or empty.
    [[nodiscard]] SpanByte GetDataSpan(const HEXREGION& region) const;
    // Hands modified bytes back to a provider; direct data was written in place.
    void CommitProviderData(SpanByte span, const HEXREGION& region) const;
    // Writes the bytes at the offset (in cache-sized pieces through a provider). Returns the
    // number of bytes written: 0 when they do not fit the data or the provider gives no span.
    std::uint64_t WriteBytes(std::uint64_t offset, SpanCByte bytes) const;
    // Visits the bytes of [offset, offset + size) in order: direct data as one span, a provider's
    // in pieces of at most the cache size. visit(span, position of the span in the range) may
    // change the bytes; with `commit` each span is handed back afterwards. A short span is taken
    // as far as it goes and the next piece starts after it; a piece the provider leaves empty
    // is skipped. The part of the range past the data end is left out.
    template <class Visit>
    void VisitPieces(std::uint64_t offset, std::uint64_t size, bool commit, Visit&& visit) const;
    // The host's colours for one byte, or null.
    [[nodiscard]] const HEXCOLOR* GetColor(std::uint64_t offset) const;

private:
    SpanByte m_data;
    IHexDataProvider* m_dataProvider{};
    IHexColorProvider* m_colorProvider{};
    IHexView* m_view{};
    std::uint32_t m_controlId{};
    std::uint32_t m_cacheSize{};
    bool m_attached{false};
    bool m_writable{false};
    bool m_deferredScroll{false};
};

template <class Visit>
void HexDataAccess::VisitPieces(std::uint64_t offset, std::uint64_t size, bool commit, Visit&& visit) const
{
    const std::uint64_t total = GetDataSize();
    if (offset >= total)
        return;
    size = size < total - offset ? size : total - offset;
    if (m_dataProvider == nullptr) {
        // Direct data in one span, without a call per region: a Replace All visits a million.
        if (size != 0)
            visit(m_data.subspan(offset, size), std::uint64_t{0});
        return;
    }
    for (std::uint64_t done = 0; done < size;) {
        const HEXREGION where{offset + done, size - done < m_cacheSize ? size - done : m_cacheSize, 0};
        const SpanByte span = GetDataSpan(where);
        if (span.empty()) {
            done += where.size;
            continue;
        }
        visit(span, done);
        if (commit)
            CommitProviderData(span, {where.offset, span.size(), 0});
        done += span.size();
    }
}

// True when [offset, offset + size) lies inside [0, total); written so it cannot wrap.
[[nodiscard]] constexpr bool FitsInside(std::uint64_t offset, std::uint64_t size, std::uint64_t total)
{
    return size <= total && offset <= total - size;
}

} // namespace HEXVIEW::INTERNAL
