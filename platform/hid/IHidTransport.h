#pragma once

#include "platform/hid/HidIds.h"
#include "platform/hid/HidReport.h"

#include <chrono>
#include <memory>
#include <vector>

namespace tarvix {

// Outcome of one report write or read. Short: a report came, but with fewer bytes than the
// device's reports have (it is stored zero-filled); no reply of the protocol is that short.
enum class HidIo { Ok, Timeout, Disconnected, Error, Short };

// One open programmer interface. Safe for one thread doing I/O while another calls close():
// close() makes a running and every later read or write return Disconnected at once.
class IHidTransport {
public:
    virtual ~IHidTransport() = default;
    virtual const DeviceId& id() const = 0;
    virtual std::size_t inputReportLength() const = 0;
    virtual std::size_t outputReportLength() const = 0;
    // Drops every input report still queued.
    virtual void flushInput() = 0;
    // Writes one whole report; report[0] must be 0.
    virtual HidIo write(const Report& report) = 0;
    // Reads one report into `report` (byte 0 = 0). Timeout only once `timeout` has passed on
    // the monotonic clock; Disconnected as soon as the device leaves or close() is called.
    virtual HidIo read(Report& report, std::chrono::milliseconds timeout) = 0;
    // Idempotent; the device is released once no I/O is running on it.
    virtual void close() = 0;
};

// Listing and opening of HID interfaces. Called on the UI thread only.
class IHidBackend {
public:
    virtual ~IHidBackend() = default;
    // The present interfaces of the programmer's vendor, in enumeration order.
    virtual std::vector<DeviceId> enumerate() = 0;
    // Opens an interface for reading and writing; null when that fails.
    virtual std::shared_ptr<IHidTransport> open(const DeviceId& device) = 0;
};

} // namespace tarvix
