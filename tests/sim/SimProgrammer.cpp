#include "sim/SimProgrammer.h"

#include "sim/SimBus.h"

#include <algorithm>

namespace tarvix::sim {

SimProgrammer::SimProgrammer(SimBus& bus, SimKind kind, DeviceId id)
    : state(Preset(kind)), bus_(bus), kind_(kind), id_(std::move(id))
{
}

DeviceId SimProgrammer::Id() const
{
    std::lock_guard lock(bus_.mutex_);
    return id_;
}

bool SimProgrammer::Present() const
{
    std::lock_guard lock(bus_.mutex_);
    return present_;
}

void SimProgrammer::DropReplies(int count, int after)
{
    std::lock_guard lock(bus_.mutex_);
    dropReplies_ = count;
    dropAfter_ = after;
}

void SimProgrammer::SpoilNextReply(ReplyFault fault, int after)
{
    std::lock_guard lock(bus_.mutex_);
    spoil_ = fault;
    spoilAfter_ = after;
}

void SimProgrammer::ShortenNextReply(std::size_t payload)
{
    std::lock_guard lock(bus_.mutex_);
    shortenNext_ = payload;
}

void SimProgrammer::FailCommands(bool fail)
{
    std::lock_guard lock(bus_.mutex_);
    fail_ = fail;
}

void SimProgrammer::FailCommand(std::uint8_t sub)
{
    std::lock_guard lock(bus_.mutex_);
    failSub_ = sub;
}

void SimProgrammer::QueueStray(const Report& report)
{
    std::lock_guard lock(bus_.mutex_);
    input_.push_back({report, kReportPayload});
    bus_.changed_.notify_all();
}

void SimProgrammer::UnplugAfterReports(int count)
{
    std::lock_guard lock(bus_.mutex_);
    unplugAfter_ = count;
}

void SimProgrammer::UnplugAfterReplies(int count)
{
    std::lock_guard lock(bus_.mutex_);
    unplugAfterReplies_ = count;
    successor_ = nullptr;
}

void SimProgrammer::ReplaceAfterReplies(int count, SimProgrammer& successor)
{
    std::lock_guard lock(bus_.mutex_);
    unplugAfterReplies_ = count;
    successor_ = &successor;
}

void SimProgrammer::LateCopy(int after)
{
    std::lock_guard lock(bus_.mutex_);
    lateAfter_ = after;
}

void SimProgrammer::DeliverLateCopy()
{
    if (lateAfter_ != 0 || !lastReply_)
        return;
    lateAfter_ = -1;
    input_.push_back(*lastReply_);
    faultHit_ = true;
}

void SimProgrammer::GarbleReply(int after)
{
    std::lock_guard lock(bus_.mutex_);
    garbleAfter_ = after;
}

void SimProgrammer::RefuseReport(int after)
{
    std::lock_guard lock(bus_.mutex_);
    refuseAfter_ = after;
}

void SimProgrammer::Behave()
{
    std::lock_guard lock(bus_.mutex_);
    dropReplies_ = 0;
    dropAfter_ = 0;
    spoil_.reset();
    spoilAfter_ = 0;
    shortenNext_ = 0;
    fail_ = false;
    failSub_ = 0;
    unplugAfter_ = 0;
    unplugAfterReplies_ = 0;
    successor_ = nullptr;
    lateAfter_ = -1;
    garbleAfter_ = -1;
    refuseAfter_ = -1;
    refused_.reset();
    faultHit_ = false;
}

bool SimProgrammer::FaultHit() const
{
    std::lock_guard lock(bus_.mutex_);
    return faultHit_;
}

int SimProgrammer::RepliesSent() const
{
    std::lock_guard lock(bus_.mutex_);
    return repliesSent_;
}

bool SimProgrammer::Refuses(const Report& request) const
{
    return (failSub_ != 0 && request[2] == failSub_) || RefusesWhole(request);
}

bool SimProgrammer::RefusesWhole(const Report& request) const
{
    const bool refuses = fail_ || (refused_ && *refused_ == request);
    faultHit_ = faultHit_ || refuses;
    return refuses;
}

void SimProgrammer::FailOpen(bool fail)
{
    std::lock_guard lock(bus_.mutex_);
    failOpen_ = fail;
}

void SimProgrammer::HoldReplies(int after, std::function<void()> onHeld)
{
    std::lock_guard lock(bus_.mutex_);
    hold_ = true;
    withheld_ = false;
    holdAfter_ = after;
    onHeld_ = std::move(onHeld);
}

void SimProgrammer::ReleaseReplies()
{
    std::lock_guard lock(bus_.mutex_);
    hold_ = false;
    withheld_ = false;
    onHeld_ = nullptr;
    input_.insert(input_.end(), held_.begin(), held_.end());
    held_.clear();
    bus_.changed_.notify_all();
}

void SimProgrammer::WithholdReplies()
{
    std::lock_guard lock(bus_.mutex_);
    hold_ = true;
    holdAfter_ = 0;
    withheld_ = true;
    onHeld_ = nullptr;
    held_.clear();
    bus_.changed_.notify_all();
}

void SimProgrammer::WaitHolding() const
{
    std::unique_lock lock(bus_.mutex_);
    bus_.changed_.wait(lock, [&] { return !held_.empty(); });
}

bool SimProgrammer::Holding() const
{
    std::lock_guard lock(bus_.mutex_);
    return !held_.empty();
}

std::vector<Report> SimProgrammer::Received() const
{
    std::lock_guard lock(bus_.mutex_);
    return received_;
}

void SimProgrammer::ClearReceived()
{
    std::lock_guard lock(bus_.mutex_);
    received_.clear();
    requests_.clear();
    reads_.clear();
}

std::vector<SimProgrammer::Read> SimProgrammer::Reads() const
{
    std::lock_guard lock(bus_.mutex_);
    return reads_;
}

std::vector<SimProgrammer::Request> SimProgrammer::Requests() const
{
    std::lock_guard lock(bus_.mutex_);
    return requests_;
}

int SimProgrammer::RepliesBefore(std::uint8_t cls, std::uint8_t sub) const
{
    std::lock_guard lock(bus_.mutex_);
    for (const Request& request : requests_) {
        if (request.report[1] == cls && request.report[2] == sub)
            return request.repliesBefore;
    }
    return -1;
}

void SimProgrammer::WaitReceived(std::size_t count) const
{
    std::unique_lock lock(bus_.mutex_);
    bus_.changed_.wait(lock, [&] { return received_.size() >= count; });
}

void SimProgrammer::Receive(const Report& report)
{
    received_.push_back(report);
    if (lateAfter_ > 0)
        --lateAfter_;
    if (unplugAfter_ > 0 && --unplugAfter_ == 0) {
        faultHit_ = true;
        bus_.UnplugLocked(*this);
        return;
    }
    if (kind_ == SimKind::Other)
        return;
    const bool picked = refuseAfter_ >= 0 && refuseAfter_-- == 0;
    if (inbound_) {
        TakeData(report);
        return;
    }
    requests_.push_back({report, static_cast<int>(received_.size()) - 1, repliesSent_});
    lastRequest_ = {report[1], report[2]};
    if (picked)
        refused_ = report;
    for (const CommandRow& row : Commands()) {
        if (row.cls == report[1] && row.sub == report[2]) {
            (this->*row.handler)(report);
            return;
        }
    }
}

void SimProgrammer::Send(const Report& reply)
{
    ++repliesSent_;
    if (dropReplies_ > 0) {
        if (dropAfter_ == 0) {
            --dropReplies_;
            faultHit_ = true;
            return;
        }
        --dropAfter_;
    }
    Reply r{reply, kReportPayload};
    if (garbleAfter_ >= 0 && garbleAfter_-- == 0) {
        // Noise: no class, no echo, and fewer bytes than a report of the device has.
        r.bytes.fill(0x5A);
        r.bytes[0] = 0;
        r.payload = 16;
        faultHit_ = true;
    }
    if (spoil_ && spoilAfter_ > 0) {
        --spoilAfter_;
    } else if (spoil_) {
        r.bytes[*spoil_ == ReplyFault::WrongClass ? 1 : 2] ^= 0x01;
        spoil_.reset();
        faultHit_ = true;
    }
    if (shortenNext_ != 0) {
        r.payload = std::min(shortenNext_, kReportPayload);
        shortenNext_ = 0;
        faultHit_ = true;
    }
    lastReply_ = r;
    if (hold_ && holdAfter_ > 0) {
        --holdAfter_;
    } else if (hold_) {
        if (withheld_)
            return;
        held_.push_back(r);
        bus_.changed_.notify_all();
        if (held_.size() == 1 && onHeld_)
            onHeld_();
        return;
    }
    input_.push_back(r);
}

bool SimProgrammer::RepliesV30() const
{
    if (state.replyLayout == ReplyLayout::Auto)
        return state.status.identity == "MCUPROGRAMER_3.0";
    return state.replyLayout == ReplyLayout::V30;
}

} // namespace tarvix::sim
