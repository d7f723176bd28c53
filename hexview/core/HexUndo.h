#pragma once

#include "hexview/core/HexDataAccess.h"
#include "hexview/core/HexTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace HEXVIEW::INTERNAL {

// The view's undo and redo lists. A record holds the bytes one modification overwrote, one
// entry per region; undo writes them back after saving what they overwrite as a redo record,
// redo does the reverse. Bytes are read and written through the data (pieces of at most the
// cache size from a provider). Records are kept only for modifications of at most
// kMaxRecordBytes, and at most kMaxRecords of them: when full, the oldest kDropWhenFull go.
// Running out of memory never fails an operation: it costs the lists instead.
class HexUndo {
public:
    struct Entry {
        std::uint64_t offset{};
        std::vector<std::uint8_t> bytes;
    };
    using Record = std::vector<Entry>;

    static constexpr std::uint64_t kMaxRecordBytes = 0xA00000;
    static constexpr std::size_t kMaxRecords = 512;
    static constexpr std::size_t kDropWhenFull = 64;

    // The current bytes of regions about to be modified.
    struct Snapshot {
        enum class Kind : std::uint8_t { Taken, TooLarge, OutOfMemory } kind{Kind::TooLarge};
        Record record;
    };
    [[nodiscard]] static Snapshot Take(const HexDataAccess& data, const VecRegion& regions);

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
