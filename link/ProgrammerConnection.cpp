#include "link/ProgrammerConnection.h"

#include "link/DeviceText.h"
#include "link/JobTexts.h"
#include "link/ProgrammerInfoLines.h"
#include "link/StatusQuery.h"

namespace tarvix {

namespace {

constexpr std::string_view kErrorCaption = "错误！";

} // namespace

ProgrammerConnection::ProgrammerConnection(IHidBackend& backend, IDeviceWatcher& watcher, ILinkHost& host,
                                           LinkTimeouts timeouts)
    : backend_(backend), watcher_(watcher), host_(host), link_(timeouts)
{
}

ProgrammerConnection::~ProgrammerConnection()
{
    watcher_.stop();
    events_.Cancel();
    link_.Detach();
}

void ProgrammerConnection::ConnectProgrammer()
{
    // Watch before the search, so a programmer plugged in meanwhile is not missed; a second
    // arrival of the one found is ignored as connected.
    watching_ = watcher_.start([this](const DeviceEvent& event) { OnDeviceEvent(event); });
    handling_ = true;
    Connect();
    HandlePendingEvents();
}

void ProgrammerConnection::Connect()
{
    const auto found = FindProgrammer(backend_.enumerate());
    if (!found || !Open(*found)) {
        host_.AddLog("设备未找到！");
        if (!watching_)
            host_.AddLog("注册设备未成功！");
        host_.EnableToolbarButton(kCommandDeleteProgram, true);
        SetJobCommands(false);
        host_.SetToolbarState(0);
        return;
    }
    gangMode_ = found->productId == 1 ? 1 : 0;
    const bool answered = ReadProgrammerStatus();
    if (!watching_)
        host_.AddLog("注册设备未成功！");
    host_.AddLog("设备已连接！");
    link_.SetIdentity(identityText_);
    ShowConnectionKind();
    if (answered) {
        TestFirmwareLevel(true);
        return;
    }
    RefuseSilentProgrammer();
    host_.SetToolbarState(0);
}

void ProgrammerConnection::OnDeviceEvent(const DeviceEvent& event)
{
    pendingEvents_.push_back(event);
    if (handling_)
        return;
    handling_ = true;
    HandlePendingEvents();
}

void ProgrammerConnection::HandlePendingEvents()
{
    while (!pendingEvents_.empty()) {
        const DeviceEvent event = std::move(pendingEvents_.front());
        pendingEvents_.pop_front();
        if (event.kind == DeviceEvent::Kind::Arrived) {
            if (DefersArrival())
                deferredArrivals_.push_back(event);
            else
                OnArrival(event.device);
        } else {
            // A programmer gone before its turn is never opened.
            std::erase_if(deferredArrivals_, [&](const DeviceEvent& e) { return e.device.path == event.device.path; });
            OnRemoval(event.device);
        }
    }
    handling_ = false;
}

bool ProgrammerConnection::DefersArrival() const
{
    return link_.JobRunning() && !followRestart_;
}

bool ProgrammerConnection::StrangerToRestartingJob() const
{
    return followRestart_ && link_.JobRunning() && !bootloaderMode_;
}

void ProgrammerConnection::BeginJob()
{
    link_.BeginJob();
}

void ProgrammerConnection::EndJob()
{
    link_.EndJob();
    if (link_.JobRunning() || deferredArrivals_.empty())
        return;
    pendingEvents_.insert(pendingEvents_.begin(), deferredArrivals_.begin(), deferredArrivals_.end());
    deferredArrivals_.clear();
    // Inside a handler (its own status query was a job) the handler's loop takes them.
    if (handling_)
        return;
    handling_ = true;
    HandlePendingEvents();
}

void ProgrammerConnection::OnArrival(const DeviceId& device)
{
    if (deviceConnected_ || !IsProgrammerId(device.vendorId, device.productId))
        return;
    if (!Open(device)) {
        host_.AddLog("无法打开设备！");
        return;
    }
    events_.Notify(ConnectionEvents::Kind::Arrival);
    // A programmer that does not answer is never taken for the one before it.
    const bool answered = QueryArrivedStatus();
    if (!answered) {
        info_ = ProgrammerInfo{};
        identityText_.clear();
        events_.Notify(ConnectionEvents::Kind::NoStatus);
    }
    host_.AddLog("设备已连接！");
    link_.SetIdentity(identityText_);
    const ProgrammerKind kind = ShowConnectionKind();
    if (kind != ProgrammerKind::Other) {
        host_.ReloadTypeList(kind == ProgrammerKind::Gang);
        // Now the firmware's model can be found in the list.
        QueryArrivedStatus();
    }
    if (!ReselectModel()) {
        host_.Message("所选MCU与当前已连接烧录器不匹配！", kErrorCaption);
        host_.DetachViews();
        host_.ClearAreaSizes();
        host_.DropSelectedModel();
    }
    if (answered)
        TestFirmwareLevel(false);
    else
        RefuseSilentProgrammer();
    // Taken as any arrival, but none of the job's commands reaches it.
    if (StrangerToRestartingJob())
        link_.LeaveJobConnection();
}

bool ProgrammerConnection::QueryArrivedStatus()
{
    const ConnectionId takenOn = Connection();
    std::optional<StatusReading> reading;
    const bool open = host_.RunLinkCall([&] { reading = FetchProgrammerStatus(link_); });
    return open && reading && ApplyStatus(*reading, takenOn);
}

void ProgrammerConnection::RefuseSilentProgrammer()
{
    // Its handle stays open, as for a programmer of level 0: a later arrival is taken again.
    deviceConnected_ = false;
    host_.AddLog(kNotConnectedText);
    SetJobCommands(false);
}

void ProgrammerConnection::OnRemoval(const DeviceId& device)
{
    // Every hidraw removal arrives here; only the node we opened is ours.
    if (!deviceOpen_ || device.path != device_.path)
        return;
    Release();
    events_.Notify(ConnectionEvents::Kind::Removal);
    if (!deviceConnected_)
        return;
    deviceConnected_ = false;
    host_.ShowInfoLines({});
    host_.AddLog("设备已拔出！");
    if (IdentityContains("VIVA-4")) {
        host_.SetLog("一拖四烧录器已拔出！！");
        host_.EnableToolbarButton(kCommandDeleteProgram, true);
    } else if (IdentityContains("PROGRAMER")) {
        host_.SetLog("一拖一烧录器已拔出！！");
        host_.EnableToolbarButton(kCommandDeleteProgram, true);
    }
    host_.ReloadTypeList(false);
    host_.ClearAreaSizes();
    ReselectModel();
    SetJobCommands(false);
    host_.SetToolbarState(0);
}

bool ProgrammerConnection::ReselectModel()
{
    if (!host_.McuSelected())
        return true;
    const int row = host_.FindModel(host_.SelectedMcuName(), -1);
    if (row < 0)
        return false;
    host_.ReselectModel(row);
    host_.ShowAreaSizes();
    return true;
}

bool ProgrammerConnection::Open(const DeviceId& device)
{
    // A programmer left open (level 0) is closed before another open takes its place.
    Release();
    auto transport = backend_.open(device);
    if (!transport)
        return false;
    link_.Attach(std::move(transport), followRestart_);
    device_ = device;
    deviceOpen_ = true;
    deviceConnected_ = true;
    return true;
}

void ProgrammerConnection::Release()
{
    link_.Detach();
    device_ = DeviceId{};
    deviceOpen_ = false;
}

bool ProgrammerConnection::ReadProgrammerStatus()
{
    const auto reading = FetchProgrammerStatus(link_);
    return reading && ApplyStatus(*reading, Connection());
}

bool ProgrammerConnection::ApplyStatus(const StatusReading& reading, ConnectionId takenOn)
{
    if (takenOn != Connection())
        return false;
    info_ = reading.info;
    if (reading.bootloaderMode)
        bootloaderMode_ = *reading.bootloaderMode;
    if (reading.rollingCodeOff)
        host_.SetCommandEnable(kCommandRollingCode, false);
    // An empty name would match any item: a programmer without a model preselects nothing.
    const std::string model = FieldText(info_.FirmwareMcuName);
    const int row = model.empty() ? -1 : host_.FindModel(model, 0);
    if (row >= 0) {
        const McuTypeCodes codes = host_.TypeCodes(row);
        info_.FwFamily = codes.family;
        info_.FwType = codes.type;
        info_.FwThird = codes.third;
        info_.FwRomSize = codes.romSize;
        info_.FwOptionSize = codes.optionSize;
        info_.FwEepromSize = codes.eepromSize;
        info_.FwInsWidth = codes.insWidth;
        if (!host_.McuSelected()) {
            host_.PreselectModel(row);
            host_.ShowAreaSizes();
        }
    }
    statusReady_ = true;
    identityText_ = tarvix::IdentityText(info_);
    ShowProgrammerInfo();
    // Not the bootloader a restarting job waits for: its wait ends as for a silent programmer.
    events_.Notify(StrangerToRestartingJob() ? ConnectionEvents::Kind::NoStatus : ConnectionEvents::Kind::Status);
    return true;
}

void ProgrammerConnection::ShowProgrammerInfo()
{
    host_.ShowInfoLines(ProgrammerInfoLines(info_, identityText_, bootloaderMode_));
}

ProgrammerConnection::ProgrammerKind ProgrammerConnection::ShowConnectionKind()
{
    if (IdentityContains("VIVA-4")) {
        host_.SetLog("一拖四烧录器已连接！！");
        host_.EnableToolbarButton(kCommandDeleteProgram, false);
        gangMode_ = device_.productId == 1 ? 1 : device_.productId == 4 ? 2 : 0;
        return ProgrammerKind::Gang;
    }
    if (IdentityContains("PROGRAMER")) {
        host_.SetLog("一拖一烧录器已连接！！");
        host_.EnableToolbarButton(kCommandDeleteProgram, true);
        gangMode_ = 0;
        return ProgrammerKind::Single;
    }
    return ProgrammerKind::Other;
}

void ProgrammerConnection::TestFirmwareLevel(bool startUp)
{
    const std::uint32_t level = info_.FirmwareVersion;
    if (level == 0) {
        deviceConnected_ = false;
        host_.AddLog("烧录器硬件版本过低！");
        host_.Message("烧录器硬件版本过低！", kErrorCaption);
        SetJobCommands(false);
    } else if (level == 1) {
        host_.AddLog("烧录器固件版本低，无法更新后续固件，请及时联系供应商更换！");
        host_.Message("烧录器固件版本低，无法更新后续固件，\r\n请及时联系供应商更换！", "提示！");
        // A programmer without identity is a bootloader: it takes no job.
        SetJobCommands(!bootloaderMode_);
    } else if (bootloaderMode_) {
        host_.AddLog("烧录器处于Bootloader模式！");
        host_.EnableToolbarButton(kCommandDeleteProgram, true);
        SetJobCommands(false);
    } else {
        SetJobCommands(true);
    }
    // On arrival a bootloader may be serving a running firmware update: its toolbar stays busy.
    if (startUp || (level != 0 && !bootloaderMode_))
        host_.SetToolbarState(0);
}

void ProgrammerConnection::SetJobCommands(bool enabled)
{
    host_.SetCommandEnable(kCommandDownload, enabled);
    host_.SetCommandEnable(kCommandUpload, enabled);
    host_.SetCommandEnable(kCommandReadChip, enabled);
}

bool ProgrammerConnection::IdentityContains(std::string_view text) const
{
    return identityText_.find(text) != std::string::npos;
}

} // namespace tarvix
