#include "HexViewFixture.h"

#include "hexview/HexAreaView.h"

#include <gtest/gtest.h>

using namespace HEXVIEW;
using namespace hextest;

TEST(HexAreaView, ForwardsTheChipLayerCalls)
{
    NotifyHost host;
    auto view = MakeView(host);
    tarvix::HexAreaView area(*view);

    area.setGroupSize(2);
    area.setCapacity(32);
    EXPECT_EQ(view->GetGroupSize(), 2u);
    EXPECT_EQ(view->GetCapacity(), 32u);
    area.setCapacity(-16);
    area.setGroupSize(258); // not cut down to a valid byte (2)
    area.setGroupSize(1);
    area.setGroupSize(-1);
    EXPECT_EQ(view->GetCapacity(), 32u);
    EXPECT_EQ(view->GetGroupSize(), 1u);

    std::vector<std::uint8_t> buf(0x40);
    area.attach(buf, true);
    EXPECT_TRUE(view->HasData());
    EXPECT_TRUE(view->IsWritable());
    EXPECT_EQ(view->GetDataSize(), 0x40u);
    EXPECT_EQ(view->GetCacheSize(), kDefaultCacheSize);
    EXPECT_FALSE(view->UsesDataProvider());
    EXPECT_EQ(view->GetDataSpan({0, 1, 0}).data(), buf.data()); // shown in place, not copied

    area.attach(buf, false);
    EXPECT_FALSE(view->IsWritable());
    area.attach({}, true);
    EXPECT_FALSE(view->HasData());
    area.attach(buf, true);
    area.detach();
    EXPECT_FALSE(view->HasData());
}
