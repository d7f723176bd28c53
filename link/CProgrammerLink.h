#pragma once

#include "platform/hid/IHidTransport.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace tarvix {

// The two packet layouts: the 3.0 firmware's own, and the common one of every other programmer.
enum class PacketLayout { Common, V30 };

// How long a command waits for the programmer before it gives up with a communication error.
struct LinkTimeouts {
    std::chrono::milliseconds reply{3000};          // acknowledgements, status and data reports
    std::chrono::milliseconds areaReply{30000};     // final reply of an area download
    std::chrono::milliseconds firmwareReply{60000}; // final reply after a firmware image (flash write)
};

// The raw status block: the longest the common layout can deliver (length byte 255, four
// reports) plus the zero byte that follows each report.
using StatusBlock = std::array<std::uint8_t, 259>;

// One output and one input report; requests are built from zero.
struct ReportPair {
    Report out{};
    Report in{};
};

// The programmer's command set. Commands run one at a time on the device: a command from a
// worker and one from the UI thread never interleave their reports. Each command takes the
// device and its packet layout once, when it starts. Results are ProgResult values.
class CProgrammerLink {
public:
    // Every Attach and Detach starts a connection of its own.
    using ConnectionId = std::uint64_t;

    explicit CProgrammerLink(LinkTimeouts timeouts = {});

    // UI thread: the opened programmer, or none. Detach() closes the device, so a command
    // running on a worker fails at once instead of waiting for its time-out. `joinsJob`: the
    // running job takes the new connection as its own (the programmer it restarted came back).
    void Attach(std::shared_ptr<IHidTransport> device, bool joinsJob = false);
    void Detach();
    ConnectionId Connection() const;

    // UI thread: a job belongs to the connection it started on. While one runs (calls nest),
    // every command fails as a communication failure once that connection has gone, whatever
    // programmer has been attached since, so no programmer gets the rest of another's job.
    void BeginJob();
    void EndJob();
    bool JobRunning() const;
    // The running job belongs to no connection any more: each command of it fails.
    void LeaveJobConnection();

    // The identity copy that picks the packet layout; set at connection and arrival only.
    void SetIdentity(std::string identity);
    std::string Identity() const;
    static PacketLayout LayoutFor(std::string_view identity);

    // The status block into `block`, zeroed first so no byte of an earlier query remains.
    int ReadStatusBlock(StatusBlock& block);
    // The 16-character firmware version text (PROG_READ_VERSION).
    int ReadFirmwareVersion(std::array<char, 16>& text);
    // The 16-character firmware chip text (PROG_READ_FWCHIP).
    int ReadFirmwareChip(std::array<char, 16>& text);
    // The four extra status values (PROG_READ_EXTRA).
    int ReadExtraStatus(std::array<std::uint32_t, 4>& values);
    // Deletes stored image `number`; PROG_FAIL when the programmer does not confirm it.
    int DeleteImage(std::uint8_t number);

    // The reports that one progress run covers when a program download and the firmware
    // transfer after it share the bar; 0 when no shared run is open.
    int ProgressTotal() const { return progressTotal_; }
    void SetProgressTotal(int total) { progressTotal_ = total; }

private:
    friend class LinkCommand;

    const LinkTimeouts timeouts_;
    std::mutex commandMutex_;       // held for the whole of one command
    mutable std::mutex stateMutex_; // guards device_, identity_ and the connection and job fields
    std::shared_ptr<IHidTransport> device_;
    std::string identity_;
    ConnectionId connection_ = 0;
    ConnectionId jobConnection_ = 0;
    int jobDepth_ = 0;
    ReportPair main_;
    ReportPair option_;
    ReportPair data_;
    std::atomic<int> progressTotal_{0};
};

} // namespace tarvix
