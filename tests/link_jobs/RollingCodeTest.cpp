#include "JobTestSupport.h"

#include "link/ProgResult.h"
#include "link/RollingCode.h"

#include <functional>

namespace tarvix {
namespace {

using sim::ReplyFault;

class RollingCode : public JobTest {
protected:
    RollingCode()
    {
        config.addressCount = 3;
        config.startAddress = 0x00012345;
        config.startUnits = {0xABCD1234, 0x0056, 0x0078, 0};
        config.endUnits = {0xFFFF, 0x0102, 0, 0x0304};
        config.increment = -3;
    }

    RollingCodeConfig config;
};

TEST_F(RollingCode, EachLayoutPutsTheFieldsInItsPlaces)
{
    Report v30 = ReportOf({0, 0xF5, 0x33, 0, 0, 0, 0, 0, 0, 1, 3, 0x23, 0x45,
                           0x12, 0x34, 0x00, 0x56, 0x00, 0x78, 0x00, 0x00,
                           0xFF, 0xFF, 0x01, 0x02, 0x00, 0x00, 0x03, 0x04});
    v30[32] = 0x00;
    v30[33] = 0x01;
    v30[37] = 0xFD;
    Report common = ReportOf({0, 0xF5, 0x33, 0x1C, 3, 0x23, 0x45,
                              0x12, 0x34, 0x00, 0x56, 0x00, 0x78, 0x00, 0x00,
                              0xFF, 0xFF, 0x01, 0x02, 0x00, 0x00, 0x03, 0x04});
    common[31] = 0xFD;
    common[32] = 0x00;
    common[33] = 0x01;

    for (const auto& [programmer, expected] : {std::pair{kV30, v30}, std::pair{kCommon, common}}) {
        sim::SimProgrammer& device = Open(programmer);
        EXPECT_EQ(SetRollingCode(link, config), PROG_OK) << programmer.name;
        EXPECT_EQ(device.Received(), std::vector<Report>{expected}) << programmer.name;
    }
}

TEST_F(RollingCode, OnlyTheEchoOfTheRequestCountsAsAccepted)
{
    const struct {
        const char* name;
        Programmer programmer;
        std::function<void(sim::SimProgrammer&)> fault;
        int result;
    } cases[] = {
        {"accepted", kCommon, [](auto&) {}, PROG_OK},
        {"refused", kV30, [](auto& d) { d.FailCommands(true); }, PROG_FAIL},
        {"wrong echo", kCommon, [](auto& d) { d.SpoilNextReply(ReplyFault::WrongEcho); }, PROG_FAIL},
        {"wrong class", kV30, [](auto& d) { d.SpoilNextReply(ReplyFault::WrongClass); }, PROG_FAIL},
        {"silence", kCommon, [](auto& d) { d.DropReplies(1); }, PROG_COMM_ERROR},
    };
    for (const auto& c : cases) {
        sim::SimProgrammer& device = Open(c.programmer);
        c.fault(device);
        EXPECT_EQ(SetRollingCode(link, config), c.result) << c.name;
    }
    link.Detach();
    EXPECT_EQ(SetRollingCode(link, config), PROG_COMM_ERROR);
}

} // namespace
} // namespace tarvix
