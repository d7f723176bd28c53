#pragma once

#include "chips/IAreaView.h"
#include "chips/IMessageSink.h"

#include <string_view>

namespace tarvix {

class IChipDialogs;

enum class ChipArea { Program, Option, Data };

// What a chip needs of the main dialog: the checksum group, the algorithm radios, the
// selection and load state, the log, message boxes (message() of IMessageSink, answering
// IDOK, IDCANCEL, IDYES or IDNO) and the three area pages. The chip gets it at construction.
// Calls may come from a worker thread: the main dialog's implementation carries them to the
// UI thread in order; texts are UTF-8.
class IChipHost : public IMessageSink {
public:
    // Checksum fields: program, option and data checksum, total, CRC.
    enum class Field { Rom, Option, Data, Total, Crc };
    // Labels beside the total, the CRC and the option checksum.
    enum class Label { Total, Crc, OptionArea };
    // Answers of message().
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int IDYES = 6;
    static constexpr int IDNO = 7;

    // Replaces a field's whole text; "" empties it.
    virtual void setField(Field field, std::string_view text) = 0;
    virtual void setLabel(Label label, std::string_view text) = 0;
    // The program checksum text the multi-HEX merge shows after a merge.
    virtual void setMergedChecksumText(std::string_view text) = 0;

    // The "旧算法" radio is on (else "新算法").
    virtual bool oldAlgorithm() const = 0;
    // 0 program only, 1 program and option, 2 program, option and data.
    virtual int checksumMode() const = 0;
    // The hex pages accept edits.
    virtual bool editMode() const = 0;
    // The buffers hold a chip read back through the programmer.
    virtual bool chipReadBack() const = 0;
    // The buffers come from a project file.
    virtual bool projectLoaded() const = 0;
    // Marks the program's reserved tail as used (the download then refuses).
    virtual void setReservedAreaUsed(bool used) = 0;

    // A time-stamped log line.
    virtual void addLog(std::string_view text) = 0;
    // A log line as it is, without time stamp or line limit.
    virtual void appendRawLogLine(std::string_view text) = 0;
    virtual IAreaView& view(ChipArea area) = 0;
    // The modal dialogs; only called on the UI thread.
    virtual IChipDialogs& dialogs() = 0;
};

} // namespace tarvix
