#pragma once

#include "link/CProgrammerLink.h"
#include "link/ConnectionEvents.h"
#include "link/ILinkHost.h"
#include "link/ProgrammerInfo.h"
#include "link/StatusParse.h"
#include "platform/hid/IDeviceWatcher.h"

#include <atomic>
#include <deque>
#include <functional>
#include <string>

namespace tarvix {

// The programmer as the main dialog sees it: found at start-up, followed through removal and
// arrival, identified by its status. The state belongs to the UI thread, where every method
// here runs; the flags are atomic so a worker may test them.
class ProgrammerConnection {
public:
    ProgrammerConnection(IHidBackend& backend, IDeviceWatcher& watcher, ILinkHost& host, LinkTimeouts timeouts = {});
    ~ProgrammerConnection();
    ProgrammerConnection(const ProgrammerConnection&) = delete;
    ProgrammerConnection& operator=(const ProgrammerConnection&) = delete;

    // Start-up: follows device events from now on, then opens and identifies the first programmer.
    void ConnectProgrammer();
    // An arrival or removal from the watcher; one that comes while another is handled waits.
    void OnDeviceEvent(const DeviceEvent& event);
    // Start-up: queries and applies the status in place (the window is not shown yet); false,
    // with nothing changed, when the query failed.
    bool ReadProgrammerStatus();
    // Each programmer opened is a connection of its own; a status reading belongs to the one it
    // was taken on.
    using ConnectionId = CProgrammerLink::ConnectionId;
    ConnectionId Connection() const { return link_.Connection(); }
    // Takes over a status query's outcome, also one a worker read and handed to the UI thread.
    // A reading taken on an earlier connection (the programmer went meanwhile) is dropped:
    // false, nothing changed.
    bool ApplyStatus(const StatusReading& reading, ConnectionId takenOn);
    // Link commands away from the UI thread (ILinkHost::RunLinkCall).
    bool RunLinkCall(const std::function<void()>& call) { return host_.RunLinkCall(call); }
    // Refills the information list from the last status.
    void ShowProgrammerInfo();

    // A job runs (calls nest): it belongs to the connection it started on (CProgrammerLink::
    // BeginJob), and a programmer that arrives meanwhile is taken only once the last job has
    // ended, then as any arrival. A removal is handled at once.
    void BeginJob();
    void EndJob();
    // While on, the running job waits for its programmer to restart into the bootloader: the
    // programmer that arrives is taken at once and becomes the job's, if it is a bootloader.
    void FollowRestart(bool on) { followRestart_ = on; }

    CProgrammerLink& Link() { return link_; }
    // Removals and arrivals of the open programmer and status readings, for a worker that
    // follows the programmer through a restart.
    ConnectionEvents& Events() { return events_; }
    bool DeviceConnected() const { return deviceConnected_; }
    bool DeviceOpen() const { return deviceOpen_; }
    // 0 one-to-one programmer, 1 gang programmer with product 1, 2 gang with product 4.
    std::uint8_t GangMode() const { return gangMode_; }
    bool BootloaderMode() const { return bootloaderMode_; }
    bool StatusReady() const { return statusReady_; }
    const ProgrammerInfo& Info() const { return info_; }
    // The identity and its suffix (UTF-8), as the last successful status query gave it.
    const std::string& IdentityText() const { return identityText_; }
    // Whether the identity text holds `text` ("VIVA-4", "PROGRAMER_3", …).
    bool IdentityContains(std::string_view text) const;
    // The open programmer interface; empty when none is open.
    const DeviceId& Device() const { return device_; }

private:
    enum class ProgrammerKind { Other, Gang, Single };

    void Connect();
    // Handles the device events that came while a handler ran, then ends the handling.
    void HandlePendingEvents();
    // Whether an arrival must wait for the running job to end.
    bool DefersArrival() const;
    // Whether the programmer now open came while a job waited for its restart, and is no
    // bootloader: not the programmer the job restarted.
    bool StrangerToRestartingJob() const;
    void OnArrival(const DeviceId& device);
    void OnRemoval(const DeviceId& device);
    bool Open(const DeviceId& device);
    void Release();
    // The status query of an arrival, on a worker; false when it failed, the programmer went
    // meanwhile or the window is closing.
    bool QueryArrivedStatus();
    // A programmer whose status cannot be read takes no job.
    void RefuseSilentProgrammer();
    ProgrammerKind ShowConnectionKind();
    void TestFirmwareLevel(bool startUp);
    void SetJobCommands(bool enabled);
    // Selects the chosen model again in a reloaded list; false when the list lacks it.
    bool ReselectModel();

    IHidBackend& backend_;
    IDeviceWatcher& watcher_;
    ILinkHost& host_;
    CProgrammerLink link_;
    ConnectionEvents events_;
    bool watching_ = false;
    // A handler's message box runs the event loop, which may deliver the next device event:
    // that event waits here until the handler has ended, so the handler never undoes it.
    bool handling_ = false;
    std::deque<DeviceEvent> pendingEvents_;
    // Arrivals that came while a job ran, in order.
    std::deque<DeviceEvent> deferredArrivals_;
    bool followRestart_ = false;
    DeviceId device_;
    std::atomic<bool> deviceConnected_{false};
    std::atomic<bool> deviceOpen_{false};
    std::atomic<std::uint8_t> gangMode_{0};
    std::atomic<bool> bootloaderMode_{false};
    std::atomic<bool> statusReady_{false};
    ProgrammerInfo info_;
    std::string identityText_;
};

} // namespace tarvix
