#pragma once

#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace hextest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Text(std::string_view s)
{
    return {s.begin(), s.end()};
}

// A data provider over a buffer of its own, as a host would have one: each request is answered
// with a copy of the bytes asked for, and handed-back bytes are copied into the buffer. It
// records what was asked and handed back; onGet runs at every request (on the caller's thread).
class BackedProvider final : public HEXVIEW::IHexDataProvider {
public:
    explicit BackedProvider(std::vector<std::uint8_t> bytes)
        : backing(std::move(bytes))
    {
    }

    void OnHexGetData(HEXVIEW::HEXDATAREQUEST& req) override
    {
        asked.push_back(req.region);
        if (onGet)
            onGet(req.region);
        const std::uint64_t end = std::min<std::uint64_t>(req.region.offset + req.region.size, backing.size());
        if (req.region.offset >= end)
            return;
        m_copy.assign(backing.begin() + static_cast<std::ptrdiff_t>(req.region.offset),
                      backing.begin() + static_cast<std::ptrdiff_t>(end));
        req.data = m_copy;
    }
    void OnHexSetData(const HEXVIEW::HEXDATAREQUEST& req) override
    {
        committed.push_back(req.region);
        std::memcpy(backing.data() + req.region.offset, req.data.data(), req.data.size());
    }

    HEXVIEW::HEXATTACH Attach(std::uint32_t cacheSize, bool writable = true)
    {
        HEXVIEW::HEXATTACH hab;
        hab.data = HEXVIEW::SpanByte(backing.data(), backing.size()); // only the size counts
        hab.dataProvider = this;
        hab.cacheSize = cacheSize;
        hab.writable = writable;
        return hab;
    }

    std::vector<std::uint8_t> backing;
    std::vector<HEXVIEW::HEXREGION> asked;
    std::vector<HEXVIEW::HEXREGION> committed;
    std::function<void(const HEXVIEW::HEXREGION&)> onGet;

private:
    std::vector<std::uint8_t> m_copy;
};

// Writable data access over a buffer of the test's, or through a provider.
inline HEXVIEW::INTERNAL::HexDataAccess Direct(std::vector<std::uint8_t>& buf)
{
    HEXVIEW::INTERNAL::HexDataAccess data;
    HEXVIEW::HEXATTACH hab;
    hab.data = buf;
    hab.writable = true;
    data.Attach(hab);
    return data;
}

inline HEXVIEW::INTERNAL::HexDataAccess Provided(BackedProvider& provider, std::uint32_t cacheSize)
{
    HEXVIEW::INTERNAL::HexDataAccess data;
    data.Attach(provider.Attach(cacheSize));
    return data;
}

} // namespace hextest
