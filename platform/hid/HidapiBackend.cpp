#include "platform/hid/HidapiBackend.h"

#include "platform/Deadline.h"

#include <hidapi/hidapi.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cwchar>
#include <mutex>

namespace tarvix {

namespace {

using Clock = std::chrono::steady_clock;

// A blocked read wakes this often to notice close(); hidapi's poll cannot be interrupted.
constexpr std::chrono::milliseconds kReadSlice{50};

class HidapiTransport final : public IHidTransport {
public:
    HidapiTransport(DeviceId id, hid_device* device) : id_(std::move(id)), device_(device) {}
    ~HidapiTransport() override { release(); }

    const DeviceId& id() const override { return id_; }
    std::size_t inputReportLength() const override { return kReportSize; }
    std::size_t outputReportLength() const override { return kReportSize; }

    void flushInput() override
    {
        std::lock_guard lock(io_);
        if (!usable())
            return;
        std::array<unsigned char, kReportPayload> scratch{};
        while (hid_read_timeout(device_, scratch.data(), scratch.size(), 0) > 0) {
        }
    }

    HidIo write(const Report& report) override
    {
        std::lock_guard lock(io_);
        if (!usable())
            return HidIo::Disconnected;
        // hidraw takes the report id in front; the kernel drops it for unnumbered reports.
        const int written = hid_write(device_, report.data(), report.size());
        return written == static_cast<int>(report.size()) ? HidIo::Ok : HidIo::Error;
    }

    HidIo read(Report& report, std::chrono::milliseconds timeout) override
    {
        // hidraw hands over unnumbered reports without their id byte: 64 payload bytes.
        std::array<unsigned char, kReportPayload> payload{};
        // The wait ends at a point on the monotonic clock: slices that come back late under
        // load, or early for a signal, neither stretch nor shorten it.
        const auto deadline = DeadlineAfter(timeout);
        for (;;) {
            std::lock_guard lock(io_);
            if (!usable())
                return HidIo::Disconnected;
            errno = 0;
            const int n = hid_read_timeout(device_, payload.data(), payload.size(), MillisecondsLeft(deadline, kReadSlice));
            const int error = errno;
            if (n > 0) {
                StoreInputReport(std::span(payload.data(), static_cast<std::size_t>(n)), report);
                return static_cast<std::size_t>(n) < payload.size() ? HidIo::Short : HidIo::Ok;
            }
            if (n < 0 && Gone())
                return HidIo::Disconnected;
            // A signal only cut the slice short; the wait goes on to its deadline.
            if (n < 0 && error != EINTR)
                return HidIo::Error;
            if (Clock::now() >= deadline)
                return HidIo::Timeout;
        }
    }

    void close() override
    {
        closed_ = true;
        // A reader holding the lock notices the flag within one slice and releases then.
        std::unique_lock lock(io_, std::try_to_lock);
        if (lock.owns_lock())
            release();
    }

private:
    // Called with io_ held. Closing only here keeps the descriptor alive under running I/O,
    // so a descriptor number reused by another open is never written to.
    bool usable()
    {
        if (closed_)
            release();
        return device_ != nullptr;
    }

    // Called with io_ held, after a failed read. hidapi tells a device that left the bus only
    // by its error text, its own and never translated.
    bool Gone() const
    {
        const wchar_t* text = hid_error(device_);
        return text && std::wcsstr(text, L"disconnected");
    }

    void release()
    {
        if (device_) {
            hid_close(device_);
            device_ = nullptr;
        }
    }

    DeviceId id_;
    hid_device* device_;
    std::mutex io_;
    std::atomic<bool> closed_{false};
};

} // namespace

HidapiBackend::HidapiBackend()
{
    hid_init();
}

std::vector<DeviceId> HidapiBackend::enumerate()
{
    std::vector<DeviceId> devices;
    hid_device_info* list = hid_enumerate(kProgrammerVendorId, 0);
    for (const hid_device_info* info = list; info; info = info->next)
        devices.push_back({info->path ? info->path : "", info->vendor_id, info->product_id});
    hid_free_enumeration(list);
    return devices;
}

std::shared_ptr<IHidTransport> HidapiBackend::open(const DeviceId& device)
{
    hid_device* handle = hid_open_path(device.path.c_str());
    if (!handle)
        return nullptr;
    return std::make_shared<HidapiTransport>(device, handle);
}

} // namespace tarvix
