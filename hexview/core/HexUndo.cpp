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

HexUndo::Snapshot HexUndo::Take(const HexDataAccess& data, std::span<const HEXREGION> regions)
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
    Record& record = m_undo.back();
    // The redo record is made whole before anything is written, so running out of memory
    // leaves the data as it was. It takes over the undo record's regions, which go with it.
    Bytes saved;
    try {
        saved.resize(record.bytes.size(), 0);
        m_redo.reserve(m_redo.size() + 1);
    } catch (const std::bad_alloc&) {
        m_redo.clear();
        return false;
    }
    Record& redo = m_redo.emplace_back(Record{std::move(record.offsets), std::move(record.lengths), std::move(saved)});
    const std::size_t count = redo.offsets.size();
    // Entries in order and apart, as every modification of the view's own makes them, are
    // swapped in one pass.
    std::size_t i = 0;
    std::size_t at = 0;
    for (; i < count; ++i) {
        const std::uint64_t offset = redo.offsets[i];
        if (i != 0 && (offset < redo.offsets[i - 1] || offset - redo.offsets[i - 1] < redo.lengths[i - 1]))
            break;
        SwapEntry(data, offset, redo.lengths[i], record.bytes.data() + at, redo.bytes.data() + at);
        at += redo.lengths[i];
    }
    if (i != count) {
        // Entry i starts before the end of the one before it, so it may share bytes with any
        // earlier entry (a host's selection keeps its regions as given). Swapped one after
        // another, an entry would save bytes an earlier one had already put back, and redo would
        // write those old bytes again. So the entries swapped so far get the modification's
        // bytes back, every entry is saved from the data as the modification left it, and only
        // then is each put back.
        for (std::size_t j = 0, done = 0; j < i; done += redo.lengths[j++])
            SwapEntry(data, redo.offsets[j], redo.lengths[j], redo.bytes.data() + done, nullptr);
        ForEachEntry(redo, [&](std::uint64_t offset, std::uint32_t length, std::uint8_t* bytes) {
            ReadEntry(data, offset, length, bytes);
        });
        at = 0;
        for (std::size_t j = 0; j < count; at += redo.lengths[j++])
            SwapEntry(data, redo.offsets[j], redo.lengths[j], record.bytes.data() + at, nullptr);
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
