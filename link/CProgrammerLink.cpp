#include "link/CProgrammerLink.h"

#include "link/LinkCommand.h"
#include "link/ProgCommands.h"
#include "link/ProgResult.h"

#include <algorithm>
#include <utility>

namespace tarvix {

namespace {

constexpr std::string_view kV30Identity = "MCUPROGRAMER_3.0";

} // namespace

LinkCommand::LinkCommand(CProgrammerLink& link)
    : link_(link), lock_(link.commandMutex_), timeout_(link.timeouts_.reply)
{
    std::lock_guard state(link.stateMutex_);
    // A command of a job whose programmer went has nothing to talk to.
    if (link.jobDepth_ == 0 || link.jobConnection_ == link.connection_)
        device_ = link.device_;
    identity_ = link.identity_;
    layout_ = CProgrammerLink::LayoutFor(identity_);
}

bool LinkCommand::Write(const Report& report)
{
    if (!device_)
        return false;
    device_->flushInput();
    return device_->write(report) == HidIo::Ok;
}

bool LinkCommand::Read(Report& report, std::chrono::milliseconds timeout)
{
    return device_ && device_->read(report, timeout) == HidIo::Ok;
}

CProgrammerLink::CProgrammerLink(LinkTimeouts timeouts) : timeouts_(timeouts) {}

void CProgrammerLink::Attach(std::shared_ptr<IHidTransport> device, bool joinsJob)
{
    std::shared_ptr<IHidTransport> previous;
    {
        std::lock_guard state(stateMutex_);
        previous = std::exchange(device_, std::move(device));
        ++connection_;
        if (joinsJob && jobDepth_ > 0)
            jobConnection_ = connection_;
    }
    if (previous)
        previous->close();
}

void CProgrammerLink::Detach()
{
    Attach(nullptr);
}

CProgrammerLink::ConnectionId CProgrammerLink::Connection() const
{
    std::lock_guard state(stateMutex_);
    return connection_;
}

void CProgrammerLink::BeginJob()
{
    std::lock_guard state(stateMutex_);
    if (jobDepth_++ == 0)
        jobConnection_ = connection_;
}

void CProgrammerLink::EndJob()
{
    std::lock_guard state(stateMutex_);
    if (jobDepth_ > 0)
        --jobDepth_;
}

bool CProgrammerLink::JobRunning() const
{
    std::lock_guard state(stateMutex_);
    return jobDepth_ > 0;
}

void CProgrammerLink::LeaveJobConnection()
{
    std::lock_guard state(stateMutex_);
    // Connection numbers start at 1 with the first Attach: 0 is none.
    jobConnection_ = 0;
}

void CProgrammerLink::SetIdentity(std::string identity)
{
    std::lock_guard state(stateMutex_);
    identity_ = std::move(identity);
}

std::string CProgrammerLink::Identity() const
{
    std::lock_guard state(stateMutex_);
    return identity_;
}

PacketLayout CProgrammerLink::LayoutFor(std::string_view identity)
{
    return identity == kV30Identity ? PacketLayout::V30 : PacketLayout::Common;
}

int CProgrammerLink::ReadStatusBlock(StatusBlock& block)
{
    block.fill(0);
    LinkCommand command(*this);
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_READ_STATUS);
    pair.in.fill(0);
    if (!command.Write(pair.out) || !command.Read(pair.in) || !IsReplyTo(pair.in, PROG_READ_STATUS))
        return PROG_COMM_ERROR;
    const auto copyReport = [&](std::size_t offset) {
        std::copy(pair.in.begin() + 1, pair.in.end(), block.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    if (command.Layout() == PacketLayout::V30) {
        // The first report only acknowledges; the block follows in one report, under the same
        // header. Anything else is not a status block.
        if (!command.Read(pair.in) || !IsReplyTo(pair.in, PROG_READ_STATUS))
            return PROG_COMM_ERROR;
        copyReport(0);
        return PROG_OK;
    }
    copyReport(0);
    const std::size_t reports = ReportCount(block[2]);
    for (std::size_t k = 1; k < reports; ++k) {
        if (!command.Read(pair.in))
            return PROG_COMM_ERROR;
        copyReport(k * kReportPayload);
    }
    return PROG_OK;
}

int CProgrammerLink::ReadFirmwareVersion(std::array<char, 16>& text)
{
    LinkCommand command(*this);
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_READ_VERSION);
    pair.in.fill(0);
    if (!command.Write(pair.out) || !command.Read(pair.in) || !IsReplyTo(pair.in, PROG_READ_VERSION))
        return PROG_COMM_ERROR;
    if (command.Layout() == PacketLayout::V30) {
        // Byte 9 tells whether the text came along.
        if (pair.in[9] != 0)
            std::copy_n(pair.in.begin() + 10, text.size(), text.begin());
    } else {
        std::copy_n(pair.in.begin() + 4, text.size(), text.begin());
    }
    return PROG_OK;
}

int CProgrammerLink::ReadFirmwareChip(std::array<char, 16>& text)
{
    LinkCommand command(*this);
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_READ_FWCHIP);
    pair.in.fill(0);
    if (!command.Write(pair.out) || !command.Read(pair.in) || !IsReplyTo(pair.in, PROG_READ_FWCHIP))
        return PROG_COMM_ERROR;
    std::copy_n(pair.in.begin() + 4, text.size(), text.begin());
    return PROG_OK;
}

int CProgrammerLink::ReadExtraStatus(std::array<std::uint32_t, 4>& values)
{
    LinkCommand command(*this);
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_READ_EXTRA);
    pair.in.fill(0);
    const bool v30 = command.Layout() == PacketLayout::V30;
    if (!v30)
        pair.out[3] = 0x04;
    if (!command.Write(pair.out) || !command.Read(pair.in))
        return PROG_COMM_ERROR;
    if (!IsReplyTo(pair.in, PROG_READ_EXTRA))
        return v30 ? PROG_UNEXPECTED : PROG_COMM_ERROR;
    if (v30 && pair.in[9] == 0)
        return PROG_OK;
    std::copy_n(pair.in.begin() + (v30 ? 10 : 4), values.size(), values.begin());
    return PROG_OK;
}

int CProgrammerLink::DeleteImage(std::uint8_t number)
{
    LinkCommand command(*this);
    ReportPair& pair = command.Main();
    pair.out = MakeRequest(PROG_DELETE_IMAGE);
    pair.out[3] = number;
    pair.in.fill(0);
    // Only a reply read now counts: a failed exchange is a failed deletion.
    if (!command.Write(pair.out) || !command.Read(pair.in))
        return PROG_COMM_ERROR;
    constexpr std::array<std::uint8_t, 4> kDeleted{0x01, 0xFE, 0x00, 0x00};
    return std::equal(kDeleted.begin(), kDeleted.end(), pair.in.begin() + 3) ? PROG_OK : PROG_FAIL;
}

} // namespace tarvix
