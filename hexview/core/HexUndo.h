#pragma once

#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The view's undo and redo lists. A record holds the bytes one modification overwrote, for all
// its regions at once; undo writes them back after saving what they overwrite as a redo record,
// redo does the reverse. Regions may share bytes (a host's selection keeps its regions as given):
// every entry of a record then holds the bytes of one and the same moment, so the entries can be
// written back in any order. Bytes are read and written through the data (pieces of at most the
// cache size from a provider). Records are kept only for modifications of at most
// kMaxRecordBytes, and at most kMaxRecords of them: when full, the oldest kDropWhenFull go.
// Running out of memory never fails an operation: it costs the lists instead.
class HexUndo {
public:
    // Record bytes are always read over from the data before use: growing them need not zero
    // them first, which for a large modification kept for a cancel is a pass over every byte.
    template <class T>
    struct UnzeroedAllocator : std::allocator<T> {
        template <class U>
        struct rebind {
            using other = UnzeroedAllocator<U>;
        };
        UnzeroedAllocator() = default;
        template <class U>
        UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept
        {
        }
        template <class U>
        void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>)
        {
            ::new (static_cast<void*>(p)) U;
        }
        template <class U, class... Args>
        void construct(U* p, Args&&... args)
        {
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
        }
    };
    using Bytes = std::vector<std::uint8_t, UnzeroedAllocator<std::uint8_t>>;

    // Regions as flat arrays, so a Replace All of a million bytes costs 13 bytes an occurrence:
    // entry i is lengths[i] bytes at offsets[i], its bytes following those of the entries before
    // it in `bytes`. Each entry is one region, whole: an undo record holds at most
    // kMaxRecordBytes and a snapshot kept for a cancel at most 256 MiB, so every length fits.
    struct Record {
        std::vector<std::uint64_t> offsets;
        std::vector<std::uint32_t> lengths;
        Bytes bytes;
    };

    static constexpr std::uint64_t kMaxRecordBytes = 0xA00000;
    static constexpr std::size_t kMaxRecords = 512;
    static constexpr std::size_t kDropWhenFull = 64;

    // The current bytes of regions about to be modified.
    struct Snapshot {
        enum class Kind : std::uint8_t {
            Taken, // the record is the undo record to be
            Kept,  // too large to record: the record holds the bytes only to put back on a cancel
            None,  // nothing saved (memory ran out, or the sizes do not add up)
        } kind{Kind::None};
        Record record;
    };
    [[nodiscard]] static Snapshot Take(const HexDataAccess& data, std::span<const HEXREGION> regions);
    // Writes the snapshot's bytes back where they were read.
    static void PutBack(const HexDataAccess& data, const Snapshot& snapshot);

    // A modification has written: the redo chain ends and the snapshot becomes the newest undo
    // record. Without a record (too large, or memory ran out) both lists are emptied: older
    // records undone under the unrecorded change would make an image that never existed.
    void Commit(Snapshot&& snapshot);
    // Restores the newest undo record and moves it to the redo list as the bytes it overwrote.
    // False, with nothing written, when there is none, or when memory for the redo record ran
    // out (the redo list is emptied then and the undo record kept).
    bool Undo(const HexDataAccess& data);
    // Writes the newest redo record again, saving an undo record first. False when there is none.
    bool Redo(const HexDataAccess& data);
    void Clear();

    [[nodiscard]] bool CanUndo() const { return !m_undo.empty(); }
    [[nodiscard]] bool CanRedo() const { return !m_redo.empty(); }
    [[nodiscard]] std::size_t UndoCount() const { return m_undo.size(); }
    [[nodiscard]] std::size_t RedoCount() const { return m_redo.size(); }

private:
    void PushUndo(Record&& record);

    std::vector<Record> m_undo; // oldest first
    std::vector<Record> m_redo; // oldest first
};

} // namespace HEXVIEW::INTERNAL
