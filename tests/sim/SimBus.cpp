#include "sim/SimBus.h"

#include <algorithm>
#include <utility>

namespace tarvix::sim {

// The host's end of one opened interface; it lives for one plug-in of its device.
class SimTransport final : public IHidTransport {
public:
    SimTransport(SimBus& bus, SimProgrammer& device)
        : bus_(bus), device_(device), id_(device.id_), generation_(device.generation_)
    {
    }

    const DeviceId& id() const override { return id_; }
    std::size_t inputReportLength() const override { return kReportSize; }
    std::size_t outputReportLength() const override { return kReportSize; }

    void flushInput() override
    {
        std::lock_guard lock(bus_.mutex_);
        if (!Live())
            return;
        device_.DeliverLateCopy();
        device_.input_.clear();
    }

    HidIo write(const Report& report) override
    {
        std::lock_guard lock(bus_.mutex_);
        if (!Live())
            return HidIo::Disconnected;
        device_.DeliverLateCopy();
        device_.Receive(report);
        bus_.changed_.notify_all();
        return HidIo::Ok;
    }

    // The device answers a request as it takes it in: whatever it will say is queued by now,
    // or held back until the test releases or withholds it. So the simulator decides a
    // time-out, not the clock: a read waits for a held reply however long that takes, and one
    // with nothing to come times out at once, as the host's would once its time ran out. The
    // time-out the host gave is only recorded (SimProgrammer::Reads).
    HidIo read(Report& report, std::chrono::milliseconds timeout) override
    {
        std::unique_lock lock(bus_.mutex_);
        device_.reads_.push_back({device_.lastRequest_[0], device_.lastRequest_[1], timeout});
        bus_.changed_.wait(lock, [&] { return !Live() || !device_.input_.empty() || device_.held_.empty(); });
        if (!Live())
            return HidIo::Disconnected;
        if (device_.input_.empty())
            return HidIo::Timeout;
        const SimProgrammer::Reply reply = device_.input_.front();
        device_.input_.pop_front();
        SimProgrammer* successor = nullptr;
        if (device_.unplugAfterReplies_ > 0 && --device_.unplugAfterReplies_ == 0) {
            device_.faultHit_ = true;
            bus_.UnplugLocked(device_);
            successor = std::exchange(device_.successor_, nullptr);
            if (successor)
                bus_.ReplugLocked(*successor, successor->id_.path);
        }
        if (device_.restartPending_ && device_.input_.empty())
            device_.Restart();
        StoreInputReport(std::span(reply.bytes).subspan(1, reply.payload), report);
        if (successor) {
            // The reader goes on only once the window has handled the swap, or has opened the
            // newcomer in the middle of handling it.
            const int opens = successor->opens_;
            lock.unlock();
            bus_.watcher_.AwaitHandled([&] { return successor->opens_ > opens; });
        }
        return reply.payload < kReportPayload ? HidIo::Short : HidIo::Ok;
    }

    void close() override
    {
        std::lock_guard lock(bus_.mutex_);
        closed_ = true;
        bus_.changed_.notify_all();
    }

private:
    bool Live() const { return !closed_ && device_.present_ && device_.generation_ == generation_; }

    SimBus& bus_;
    SimProgrammer& device_;
    const DeviceId id_;
    const std::uint64_t generation_;
    bool closed_ = false;
};

SimProgrammer& SimBus::Add(SimKind kind, std::uint16_t productId, std::string path, std::uint16_t vendorId)
{
    std::lock_guard lock(mutex_);
    devices_.push_back(std::make_unique<SimProgrammer>(*this, kind, DeviceId{std::move(path), vendorId, productId}));
    return *devices_.back();
}

SimProgrammer& SimBus::Plug(SimKind kind, std::uint16_t productId, std::string path, std::uint16_t vendorId)
{
    SimProgrammer& device = Add(kind, productId, std::move(path), vendorId);
    watcher_.Post({DeviceEvent::Kind::Arrived, device.Id()});
    return device;
}

SimProgrammer& SimBus::Spare(SimKind kind, std::uint16_t productId, std::string path)
{
    std::lock_guard lock(mutex_);
    devices_.push_back(std::make_unique<SimProgrammer>(*this, kind, DeviceId{std::move(path), kProgrammerVendorId, productId}));
    devices_.back()->present_ = false;
    return *devices_.back();
}

void SimBus::Replug(SimProgrammer& device, std::string path)
{
    std::lock_guard lock(mutex_);
    ReplugLocked(device, std::move(path));
}

void SimBus::ReplugLocked(SimProgrammer& device, std::string path)
{
    device.id_.path = std::move(path);
    device.present_ = true;
    ++device.generation_;
    device.input_.clear();
    changed_.notify_all();
    watcher_.Post({DeviceEvent::Kind::Arrived, device.id_});
}

void SimBus::Unplug(const std::string& path)
{
    std::lock_guard lock(mutex_);
    const auto it = std::find_if(devices_.begin(), devices_.end(),
                                 [&](const auto& d) { return d->present_ && d->id_.path == path; });
    if (it != devices_.end())
        UnplugLocked(**it);
}

void SimBus::UnplugLocked(SimProgrammer& device)
{
    // Whatever it was in the middle of goes with it.
    device.present_ = false;
    device.input_.clear();
    device.held_.clear();
    device.inbound_.reset();
    device.restartPending_ = false;
    changed_.notify_all();
    // A removal names only the node: the ids went with the device.
    watcher_.Post({DeviceEvent::Kind::Removed, DeviceId{device.id_.path, 0, 0}});
}

std::vector<DeviceId> SimBus::enumerate()
{
    std::lock_guard lock(mutex_);
    std::vector<DeviceId> ids;
    for (const auto& d : devices_) {
        if (d->present_ && d->id_.vendorId == kProgrammerVendorId)
            ids.push_back(d->id_);
    }
    return ids;
}

std::shared_ptr<IHidTransport> SimBus::open(const DeviceId& device)
{
    std::lock_guard lock(mutex_);
    for (const auto& d : devices_) {
        if (d->id_.path == device.path && d->Opens()) {
            ++d->opens_;
            watcher_.Nudge();
            return std::make_shared<SimTransport>(*this, *d);
        }
    }
    return nullptr;
}

} // namespace tarvix::sim
