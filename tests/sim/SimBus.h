#pragma once

#include "platform/hid/IHidTransport.h"
#include "sim/SimProgrammer.h"
#include "sim/SimWatcher.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tarvix::sim {

// The simulated HID bus: the interfaces plugged in, in enumeration order, their opening, and
// the watcher that reports their coming and going. It must outlive everything it opened.
class SimBus final : public IHidBackend {
public:
    // An interface present from the start (no event). Programmer kinds answer the protocol.
    SimProgrammer& Add(SimKind kind, std::uint16_t productId = 1, std::string path = "/dev/hidraw0",
                       std::uint16_t vendorId = kProgrammerVendorId);
    // Plugs an interface in later: the watcher reports its arrival.
    SimProgrammer& Plug(SimKind kind, std::uint16_t productId, std::string path,
                        std::uint16_t vendorId = kProgrammerVendorId);
    // A device that is not plugged in yet (Replug or ReplaceAfterReplies plugs it).
    SimProgrammer& Spare(SimKind kind, std::uint16_t productId, std::string path);
    // Plugs a device that left in again, under a new node (a new enumeration), with what it
    // had stored; its replies and queued input are gone.
    void Replug(SimProgrammer& device, std::string path);
    // Pulls the interface at `path`: its transports fail at once, the watcher reports its removal.
    void Unplug(const std::string& path);

    SimWatcher& Watcher() { return watcher_; }

    std::vector<DeviceId> enumerate() override;
    std::shared_ptr<IHidTransport> open(const DeviceId& device) override;

private:
    friend class SimProgrammer;
    friend class SimTransport;

    void UnplugLocked(SimProgrammer& device);
    void ReplugLocked(SimProgrammer& device, std::string path);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::unique_ptr<SimProgrammer>> devices_;
    SimWatcher watcher_;
};

} // namespace tarvix::sim
