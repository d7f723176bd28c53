#pragma once

#include "platform/hid/IHidTransport.h"
#include "sim/SimState.h"

#include <chrono>
#include <cstdint>
#include <deque>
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
// a command may run on a worker while the test thread looks on.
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
    void SpoilNextReply(ReplyFault fault);       // wrong class or wrong echo
    void ShortenNextReply(std::size_t payload);  // only that many payload bytes arrive
    void FailCommands(bool fail);                // the device reports failure where it can
    void QueueStray(const Report& report);       // an unrequested report, waiting in the queue now
    void UnplugAfterReports(int count);          // leaves the bus once it has received that many more
    void FailOpen(bool fail);                    // the interface cannot be opened

    // Reports the host wrote, in order.
    std::vector<Report> Received() const;
    void ClearReceived();
    // Waits until `count` reports have been received in all; false on time-out.
    bool WaitReceived(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    friend class SimBus;
    friend class SimTransport;

    struct Reply {
        Report bytes{};
        std::size_t payload = kReportPayload;
    };

    // The rest runs with the bus's mutex held.
    void Receive(const Report& report);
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

    // Command handlers; see SimCommands.cpp.
    void OnReadStatus(const Report& request);
    void OnReadVersion(const Report& request);
    void OnReadFirmwareChip(const Report& request);
    void OnReadExtra(const Report& request);
    void OnDeleteImage(const Report& request);
    std::array<std::uint8_t, 256> StatusBlock() const;

    SimBus& bus_;
    const SimKind kind_;
    DeviceId id_;
    bool present_ = true;
    std::uint64_t generation_ = 0;  // counts plug-ins; a transport lives for one
    bool failOpen_ = false;
    std::deque<Reply> input_;
    std::vector<Report> received_;
    int dropReplies_ = 0;
    int dropAfter_ = 0;
    std::optional<ReplyFault> spoil_;
    std::size_t shortenNext_ = 0;
    bool fail_ = false;
    int unplugAfter_ = 0;
};

} // namespace tarvix::sim
