#include "hexview/core/HexUndo.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace HEXVIEW::INTERNAL {
namespace {

// Reads the entry's bytes from the data; bytes the data does not serve stay zero.
void ReadEntry(const HexDataAccess& data, HexUndo::Entry& entry)
{
    data.VisitPieces(entry.offset, entry.bytes.size(), false, [&](SpanByte span, std::uint64_t at) {
        std::memcpy(entry.bytes.data() + at, span.data(), span.size());
    });
}

// Writes `from` back where it was read, first saving the bytes it replaces into `save`.
void SwapEntry(const HexDataAccess& data, const HexUndo::Entry& from, HexUndo::Entry* save)
{
    data.VisitPieces(from.offset, from.bytes.size(), true, [&](SpanByte span, std::uint64_t at) {
        if (save != nullptr)
            std::memcpy(save->bytes.data() + at, span.data(), span.size());
        std::memcpy(span.data(), from.bytes.data() + at, span.size());
    });
}

// An empty record shaped like `like`: the entries' offsets and sizes, zero bytes.
HexUndo::Record ShapedLike(const HexUndo::Record& like)
{
    HexUndo::Record record;
    record.reserve(like.size());
    for (const HexUndo::Entry& entry : like)
        record.push_back({entry.offset, std::vector<std::uint8_t>(entry.bytes.size())});
    return record;
}

} // namespace

HexUndo::Snapshot HexUndo::Take(const HexDataAccess& data, const VecRegion& regions)
{
    std::uint64_t total = 0;
    for (const HEXREGION& region : regions) {
        if (__builtin_add_overflow(total, region.size, &total) || total > kMaxRecordBytes)
            return {};
    }
    Snapshot snapshot;
    try {
        snapshot.record.reserve(regions.size());
        for (const HEXREGION& region : regions) {
            Entry& entry = snapshot.record.emplace_back(Entry{region.offset, {}});
            entry.bytes.resize(region.size);
            ReadEntry(data, entry);
        }
        snapshot.kind = Snapshot::Kind::Taken;
    } catch (const std::bad_alloc&) {
        snapshot.record = {};
        snapshot.kind = Snapshot::Kind::OutOfMemory;
    }
    return snapshot;
}

void HexUndo::Commit(Snapshot&& snapshot)
{
    m_redo.clear();
    switch (snapshot.kind) {
    case Snapshot::Kind::Taken: PushUndo(std::move(snapshot.record)); break;
    case Snapshot::Kind::TooLarge:
    case Snapshot::Kind::OutOfMemory: Clear(); break;
    }
}

void HexUndo::PushUndo(Record&& record)
{
    if (m_undo.size() >= kMaxRecords)
        m_undo.erase(m_undo.begin(), m_undo.begin() + kDropWhenFull);
    try {
        m_undo.push_back(std::move(record));
    } catch (const std::bad_alloc&) {
        Clear();
    }
}

bool HexUndo::Undo(const HexDataAccess& data)
{
    if (m_undo.empty())
        return false;
    const Record& record = m_undo.back();
    // The redo record is made whole before anything is written, so running out of memory
    // leaves the data as it was.
    try {
        m_redo.push_back(ShapedLike(record));
    } catch (const std::bad_alloc&) {
        m_redo.clear();
        return false;
    }
    Record& redo = m_redo.back();
    for (std::size_t i = 0; i < record.size(); ++i)
        SwapEntry(data, record[i], &redo[i]);
    m_undo.pop_back();
    return true;
}

bool HexUndo::Redo(const HexDataAccess& data)
{
    if (m_redo.empty())
        return false;
    VecRegion regions;
    try {
        regions.reserve(m_redo.back().size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    for (const Entry& entry : m_redo.back())
        regions.push_back({entry.offset, entry.bytes.size(), 0});
    const Record record = std::move(m_redo.back());
    m_redo.pop_back();
    Snapshot snapshot = Take(data, regions);
    if (snapshot.kind == Snapshot::Kind::Taken)
        PushUndo(std::move(snapshot.record));
    else if (snapshot.kind == Snapshot::Kind::OutOfMemory)
        Clear();
    for (const Entry& entry : record)
        SwapEntry(data, entry, nullptr);
    return true;
}

void HexUndo::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace HEXVIEW::INTERNAL
