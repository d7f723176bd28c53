#pragma once

#include "link/CProgrammerLink.h"

namespace tarvix {

// One command in progress: waits for the command before it, then holds the device and the
// layout that were current when it started. Commands build on it inside link/.
class LinkCommand {
public:
    explicit LinkCommand(CProgrammerLink& link);

    PacketLayout Layout() const { return layout_; }
    // The identity copy as it was when the command started.
    const std::string& Identity() const { return identity_; }
    const LinkTimeouts& Timeouts() const { return link_.timeouts_; }

    // Drops the input still queued (replies nobody waits for), then writes one report.
    bool Write(const Report& report);
    // One whole report within `timeout`; silence, a gone device, an error or a report cut
    // short give false.
    bool Read(Report& report, std::chrono::milliseconds timeout);
    bool Read(Report& report) { return Read(report, timeout_); }

    ReportPair& Main() { return link_.main_; }
    ReportPair& Option() { return link_.option_; }
    ReportPair& Data() { return link_.data_; }

private:
    CProgrammerLink& link_;
    std::unique_lock<std::mutex> lock_;
    std::shared_ptr<IHidTransport> device_;
    PacketLayout layout_ = PacketLayout::Common;
    std::string identity_;
    std::chrono::milliseconds timeout_;
};

} // namespace tarvix
