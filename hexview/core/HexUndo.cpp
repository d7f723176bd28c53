#include "hexview/core/HexUndo.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace HEXVIEW::INTERNAL {
namespace {

// Above this many bytes a modification keeps nothing to put back on a cancel: the areas this
// program edits are at most 16 MiB, and a copy of any size would only trade a half-done change
// for running out of memory.
constexpr std::uint64_t kMaxKeptBytes = 0x10000000;

// Calls f(offset, length, bytes) for each entry of the record, bytes pointing into its bytes.
template <class Record, class F>
void ForEachEntry(Record& record, F&& f)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < record.offsets.size(); ++i) {
        f(record.offsets[i], record.lengths[i], record.bytes.data() + at);
        at += record.lengths[i];
    }
}

// Reads the entry's bytes from the data; bytes the data does not serve read as zero.
void ReadEntry(const HexDataAccess& data, std::uint64_t offset, std::uint32_t length, std::uint8_t* into)
{
    std::uint64_t filled = 0;
    data.VisitPieces(offset, length, false, [&](SpanByte span, std::uint64_t at) {
        std::memset(into + filled, 0, at - filled);
        std::memcpy(into + at, span.data(), span.size());
        filled = at + span.size();
    });
    std::memset(into + filled, 0, length - filled);
}

// Writes `from` back where it was read, first saving the bytes it replaces into `save`.
void SwapEntry(const HexDataAccess& data, std::uint64_t offset, std::uint32_t length, const std::uint8_t* from,
               std::uint8_t* save)
{
    data.VisitPieces(offset, length, true, [&](SpanByte span, std::uint64_t at) {
        if (save != nullptr)
            std::memcpy(save + at, span.data(), span.size());
        std::memcpy(span.data(), from + at, span.size());
    });
}

void WriteBack(const HexDataAccess& data, const HexUndo::Record& record)
{
    ForEachEntry(record, [&](std::uint64_t offset, std::uint32_t length, const std::uint8_t* bytes) {
        SwapEntry(data, offset, length, bytes, nullptr);
    });
}

} // namespace

HexUndo::Snapshot HexUndo::Take(const HexDataAccess& data, const VecRegion& regions)
{
    std::uint64_t total = 0;
    for (const HEXREGION& region : regions) {
        if (__builtin_add_overflow(total, region.size, &total) || total > kMaxKeptBytes)
            return {};
    }
    // Every length fits in an entry: the whole is at most kMaxKeptBytes.
    Snapshot snapshot;
    try {
        Record& record = snapshot.record;
        record.offsets.resize(regions.size());
        record.lengths.resize(regions.size());
        record.bytes.resize(static_cast<std::size_t>(total));
        for (std::size_t i = 0; i < regions.size(); ++i) {
            record.offsets[i] = regions[i].offset;
            record.lengths[i] = static_cast<std::uint32_t>(regions[i].size);
        }
        ForEachEntry(record, [&](std::uint64_t offset, std::uint32_t length, std::uint8_t* bytes) {
            ReadEntry(data, offset, length, bytes);
        });
    } catch (const std::bad_alloc&) {
        return {};
    }
    snapshot.kind = total <= kMaxRecordBytes ? Snapshot::Kind::Taken : Snapshot::Kind::Kept;
    return snapshot;
}

void HexUndo::PutBack(const HexDataAccess& data, const Snapshot& snapshot)
{
    WriteBack(data, snapshot.record);
}

void HexUndo::Commit(Snapshot&& snapshot)
{
    m_redo.clear();
    switch (snapshot.kind) {
    case Snapshot::Kind::Taken: PushUndo(std::move(snapshot.record)); break;
    case Snapshot::Kind::Kept:
    case Snapshot::Kind::None: Clear(); break;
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
        m_redo.push_back({record.offsets, record.lengths, Bytes(record.bytes.size(), 0)});
    } catch (const std::bad_alloc&) {
        m_redo.clear();
        return false;
    }
    Record& redo = m_redo.back();
    std::size_t at = 0;
    for (std::size_t i = 0; i < record.offsets.size(); ++i) {
        SwapEntry(data, record.offsets[i], record.lengths[i], record.bytes.data() + at, redo.bytes.data() + at);
        at += record.lengths[i];
    }
    m_undo.pop_back();
    return true;
}

bool HexUndo::Redo(const HexDataAccess& data)
{
    if (m_redo.empty())
        return false;
    VecRegion regions;
    try {
        regions.reserve(m_redo.back().offsets.size());
    } catch (const std::bad_alloc&) {
        Clear();
        return false;
    }
    const Record& last = m_redo.back();
    for (std::size_t i = 0; i < last.offsets.size(); ++i)
        regions.push_back({last.offsets[i], last.lengths[i], 0});
    const Record record = std::move(m_redo.back());
    m_redo.pop_back();
    Snapshot snapshot = Take(data, regions);
    if (snapshot.kind == Snapshot::Kind::Taken)
        PushUndo(std::move(snapshot.record));
    else
        Clear();
    WriteBack(data, record);
    return true;
}

void HexUndo::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace HEXVIEW::INTERNAL
