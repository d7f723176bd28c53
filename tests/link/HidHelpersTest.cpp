#include "platform/hid/HidIds.h"
#include "platform/hid/HidReport.h"
#include "platform/hid/UdevEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvix {
namespace {

TEST(HidReport, InputPayloadBecomesAWholeReportWithIdZero)
{
    Report report;
    report.fill(0xAA);
    std::vector<std::uint8_t> payload(64);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i + 1);
    StoreInputReport(payload, report);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(report[1], 1);
    EXPECT_EQ(report[64], 64);

    // A short report is zero-filled: nothing of the report before it remains.
    report.fill(0xAA);
    const std::vector<std::uint8_t> shortPayload{0xE5, 0x42, 0x07};
    StoreInputReport(shortPayload, report);
    EXPECT_EQ(report[0], 0);
    EXPECT_EQ(report[3], 0x07);
    EXPECT_EQ(report[4], 0);
    EXPECT_EQ(report[64], 0);

    // Bytes beyond the report are not taken.
    const std::vector<std::uint8_t> longPayload(80, 0x11);
    StoreInputReport(longPayload, report);
    EXPECT_EQ(report[64], 0x11);
}

TEST(HidIds, ProgrammerIsVendor1D7FWithProductOneOrFour)
{
    EXPECT_TRUE(IsProgrammerId(0x1D7F, 1));
    EXPECT_TRUE(IsProgrammerId(0x1D7F, 4));
    EXPECT_FALSE(IsProgrammerId(0x1D7F, 2));
    EXPECT_FALSE(IsProgrammerId(0x046D, 1));

    const std::vector<DeviceId> devices{
        {"/dev/hidraw0", 0x1D7F, 2}, {"/dev/hidraw1", 0x1D7F, 4}, {"/dev/hidraw2", 0x1D7F, 1}};
    EXPECT_EQ(FindProgrammer(devices)->path, "/dev/hidraw1");
    EXPECT_FALSE(FindProgrammer({{"/dev/hidraw0", 0x1D7F, 2}}));
}

TEST(HidIds, HidIdPropertyGivesVendorAndProduct)
{
    const auto ids = ParseHidId("0003:00001D7F:00000004");
    ASSERT_TRUE(ids);
    EXPECT_EQ(ids->vendorId, 0x1D7F);
    EXPECT_EQ(ids->productId, 4);

    for (const char* bad : {"", "0003:00001D7F", "0003:00001D7F:", "0003:1D7F:zz01", "0003:00011D7F:00000001",
                            "xx:00001D7F:00000001"})
        EXPECT_FALSE(ParseHidId(bad)) << bad;
}

TEST(HidIds, UsbIdAttributeIsFourHexDigits)
{
    EXPECT_EQ(ParseUsbIdAttribute("1d7f"), 0x1D7F);
    EXPECT_EQ(ParseUsbIdAttribute("0004\n"), 4);
    EXPECT_FALSE(ParseUsbIdAttribute(""));
    EXPECT_FALSE(ParseUsbIdAttribute("1d7g"));
    EXPECT_FALSE(ParseUsbIdAttribute("12345"));
}

TEST(UdevEvent, ArrivalCarriesIdsAndRemovalOnlyTheNode)
{
    auto event = DeviceEventFromUdev({"add", "/dev/hidraw3", "0003:00001D7F:00000001", "", ""});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, DeviceEvent::Kind::Arrived);
    EXPECT_EQ(event->device, (DeviceId{"/dev/hidraw3", 0x1D7F, 1}));

    // Without HID_ID the USB device's attributes serve.
    event = DeviceEventFromUdev({"add", "/dev/hidraw4", "", "1d7f", "0004"});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->device, (DeviceId{"/dev/hidraw4", 0x1D7F, 4}));

    // Ids that cannot be read are no programmer's.
    event = DeviceEventFromUdev({"add", "/dev/hidraw5", "garbage", "", ""});
    ASSERT_TRUE(event);
    EXPECT_FALSE(IsProgrammerId(event->device.vendorId, event->device.productId));

    event = DeviceEventFromUdev({"remove", "/dev/hidraw3", "", "", ""});
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, DeviceEvent::Kind::Removed);
    EXPECT_EQ(event->device.path, "/dev/hidraw3");

    EXPECT_FALSE(DeviceEventFromUdev({"change", "/dev/hidraw3", "0003:00001D7F:00000001", "", ""}));
    EXPECT_FALSE(DeviceEventFromUdev({"bind", "/dev/hidraw3", "", "", ""}));
    EXPECT_FALSE(DeviceEventFromUdev({"add", "", "0003:00001D7F:00000001", "", ""}));
}

} // namespace
} // namespace tarvix
