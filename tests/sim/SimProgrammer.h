#pragma once

#include "platform/hid/IHidTransport.h"
#include "sim/SimState.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace tarvix::sim {

class SimBus;

// How the next reply is spoilt.
enum class ReplyFault { WrongClass, WrongEcho };

// The device side of one HID interface on a SimBus: a programmer of some kind, or another
// device that never answers. It answers each report the host writes at once, by queueing its
// replies, and records every report it received. All of it is guarded by the bus's mutex, so
// a command may run on a worker while the test thread looks on. The host's read time-outs are
// the simulator's to decide, never the clock's: a reply the device has not sent (silence, a
// device that never answers) times out at once, and a reply held back is waited for until the
// test releases or withholds it, however slow the machine.
class SimProgrammer {
public:
    SimProgrammer(SimBus& bus, SimKind kind, DeviceId id);

    SimKind Kind() const { return kind_; }
    DeviceId Id() const;
    bool Present() const;

    // What the device answers from; change it only while no command runs.
    SimState state;

    // Fault hooks, each for the replies or reports that follow.
    void DropReplies(int count, int after = 0);  // silence: `count` replies, after `after` sent ones, never come
    void SpoilNextReply(ReplyFault fault, int after = 0);  // wrong class or echo, after `after` sent ones
    void ShortenNextReply(std::size_t payload);  // only that many payload bytes arrive
    void FailCommands(bool fail);                // the device reports failure where it can
    void FailCommand(std::uint8_t sub);          // the same, for the requests with this sub-command only
    void QueueStray(const Report& report);       // an unrequested report, waiting in the queue now
    void UnplugAfterReports(int count);          // leaves the bus once it has received that many more
    void UnplugAfterReplies(int count);          // leaves the bus once the host has read that many more
    // The same, and `successor` (a spare, or a device that left) arrives under its path at that
    // moment; the read that took the last reply returns once the UI thread has seen both events
    // (SimWatcher::AwaitUiTurn), so the host's next command starts after the window saw the swap.
    void ReplaceAfterReplies(int count, SimProgrammer& successor);
    // A late copy of the last reply sent arrives before the report after `after` received ones:
    // it waits in the queue when the host next drains its input or writes.
    void LateCopy(int after);
    void GarbleReply(int after);                 // the reply after `after` sent ones is noise, cut short
    void RefuseReport(int after);                // the request after `after` received reports is refused
    void FailOpen(bool fail);                    // the interface cannot be opened
    // Every fault hook above is off again (an interface that cannot be opened stays so).
    void Behave();
    // Whether a fault hook has acted on a report or reply since the last Behave().
    bool FaultHit() const;
    // Replies sent so far, dropped ones included: the positions of the reply faults.
    int RepliesSent() const;

    // A gate: the replies from the one after `after` sent ones on are held back, in order,
    // until ReleaseReplies() or WithholdReplies(); the host's read waits for them meanwhile.
    // `onHeld` runs once, when the first reply is held, on the thread that wrote the request
    // and with the bus locked: it may only hand the news on (post it).
    void HoldReplies(int after = 0, std::function<void()> onHeld = {});
    // The held replies arrive now and nothing more is held.
    void ReleaseReplies();
    // The held replies never come, nor any later one: the device falls silent, and the read
    // waiting for a held reply times out now.
    void WithholdReplies();
    // Waits until a reply is held.
    void WaitHolding() const;
    bool Holding() const;

    // Reports the host wrote, in order.
    std::vector<Report> Received() const;
    void ClearReceived();
    // A report received since ClearReceived that the device took as a request (not as data):
    // its place among the received reports and how many replies had been sent (RepliesSent)
    // when it came.
    struct Request {
        Report report;
        int position = 0;
        int repliesBefore = 0;
    };
    std::vector<Request> Requests() const;
    // A read the host made: the time-out it gave, and the request it waited on (class and
    // sub-command of the last request the device took; 0 and 0 before any). The simulator
    // decides when a read times out, so only this shows the time-out each read was given.
    struct Read {
        std::uint8_t cls = 0;
        std::uint8_t sub = 0;
        std::chrono::milliseconds timeout{};
        bool operator==(const Read&) const = default;
    };
    // The host's reads since ClearReceived, in order, through any transport of this device.
    std::vector<Read> Reads() const;
    // RepliesBefore of the first request of class `cls` and sub-command `sub`; -1 when none came.
    int RepliesBefore(std::uint8_t cls, std::uint8_t sub) const;
    // Waits until `count` reports have been received in all.
    void WaitReceived(std::size_t count) const;

private:
    friend class SimBus;
    friend class SimTransport;

    struct Reply {
        Report bytes{};
        std::size_t payload = kReportPayload;
    };

    // The rest runs with the bus's mutex held.
    void Receive(const Report& report);
    void DeliverLateCopy();
    void Send(const Report& reply);
    bool Opens() const { return !failOpen_ && present_; }
    bool RepliesV30() const;

    // The requests the device knows, by class and sub-command; others go unanswered.
    struct CommandRow {
        std::uint8_t cls;
        std::uint8_t sub;
        void (SimProgrammer::*handler)(const Report&);
    };
    static std::span<const CommandRow> Commands();

    // A transfer the device is taking in: the next `reports` reports are data, whatever their
    // bytes; then `done` gets the header and their payloads (64 bytes each).
    using TransferDone = void (SimProgrammer::*)(const Report& header, std::span<const std::uint8_t> payload);
    struct Inbound {
        Report header;
        std::size_t reports;
        std::vector<std::uint8_t> payload;
        TransferDone done;
    };
    void ExpectData(const Report& header, std::size_t reports, TransferDone done);
    void TakeData(const Report& report);
    // Sends the first `length` bytes of `area` (zero past its end) in data reports.
    void SendArea(std::span<const std::uint8_t> area, std::size_t length);

    // Command handlers; see SimCommands.cpp and SimJobs.cpp.
    void OnReadStatus(const Report& request);
    void OnReadVersion(const Report& request);
    void OnReadFirmwareChip(const Report& request);
    void OnReadExtra(const Report& request);
    void OnDeleteImage(const Report& request);
    void OnSetRollingCode(const Report& request);
    void OnSetChipParams(const Report& request);
    void OnDownloadProgram(const Report& request);
    void OnDownloadOption(const Report& request);
    void OnDownloadData(const Report& request);
    void OnUploadProgram(const Report& request);
    void OnUploadOption(const Report& request);
    void OnUploadData(const Report& request);
    void OnReadChipProgram(const Report& request);
    void OnReadChipOption(const Report& request);
    void OnReadChipData(const Report& request);
    void ChipParamsDone(const Report& header, std::span<const std::uint8_t> payload);
    void ProgramDone(const Report& header, std::span<const std::uint8_t> payload);
    void OptionDone(const Report& header, std::span<const std::uint8_t> payload);
    void DataDone(const Report& header, std::span<const std::uint8_t> payload);
    // Firmware: bootloader entry, the image sent to a running programmer, the image sent
    // through the bootloader; see SimFirmware.cpp.
    void OnEnterBootloader(const Report& request);
    void OnFirmwareImage(const Report& request);
    void OnBootloaderImage(const Report& request);
    void FirmwareImageDone(const Report& header, std::span<const std::uint8_t> payload);
    void BootloaderImageDone(const Report& header, std::span<const std::uint8_t> payload);
    bool InBootloader() const;
    // The host has read the reply before the restart: leave the bus, come back as bootloader.
    void Restart();
    // Whether the device reports failure for this request.
    bool Refuses(const Report& request) const;
    // The same for the commands that fail only as a whole (FailCommands) or when picked.
    bool RefusesWhole(const Report& request) const;
    // The one reply that ends a download: status and sum, or a failure.
    void SendTransferReply(const Report& header, std::uint16_t sum, bool accepted);
    // The area downloads: the data reports a header announces, after `headers` further header
    // reports (a length past what the device takes is refused at once); for the option and
    // data areas the length their header names and the area kept when its sum holds.
    void ExpectArea(const Report& request, std::size_t length, TransferDone done, std::size_t headers = 0);
    std::size_t OptionLength(const Report& header) const;
    std::size_t DataLength(const Report& header) const;
    void StoreArea(const Report& header, std::span<const std::uint8_t> payload, std::size_t length,
                   std::vector<std::uint8_t>& area);
    std::array<std::uint8_t, 256> StatusBlock() const;

    SimBus& bus_;
    const SimKind kind_;
    DeviceId id_;
    bool present_ = true;
    std::uint64_t generation_ = 0;  // counts plug-ins; a transport lives for one
    bool failOpen_ = false;
    std::deque<Reply> input_;
    std::vector<Report> received_;
    std::vector<Request> requests_;
    std::vector<Read> reads_;
    std::array<std::uint8_t, 2> lastRequest_{};
    int dropReplies_ = 0;
    int dropAfter_ = 0;
    bool hold_ = false;
    bool withheld_ = false;  // what the gate holds is dropped
    int holdAfter_ = 0;
    std::function<void()> onHeld_;
    std::deque<Reply> held_;
    std::optional<ReplyFault> spoil_;
    int spoilAfter_ = 0;
    std::size_t shortenNext_ = 0;
    bool fail_ = false;
    std::uint8_t failSub_ = 0;
    int unplugAfter_ = 0;
    int unplugAfterReplies_ = 0;
    SimProgrammer* successor_ = nullptr;
    std::atomic<int> opens_{0};
    int lateAfter_ = -1;
    std::optional<Reply> lastReply_;
    int garbleAfter_ = -1;
    int refuseAfter_ = -1;
    std::optional<Report> refused_;  // the request RefuseReport picked
    mutable bool faultHit_ = false;
    int repliesSent_ = 0;
    std::optional<Inbound> inbound_;
    bool restartPending_ = false;
};

} // namespace tarvix::sim
