// The SN option dialog (184) as each model prepares it, driven by control id.
#include "chips/families/sn/SnOptionWords.h"
#include "chips/optiondlg/QtChipDialogs.h"
#include "chips/optiondlg/SnDialogs.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ModalHooks.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace tarvix {
namespace {

using Dlg = Csn_configDlg;

bool run(SnOptionWords& options, std::function<void(DialogBase&)> script)
{
    ModalHooks hooks;
    hooks.on(Dlg::TemplateId, std::move(script));
    QtChipDialogs dialogs;
    const bool confirmed = dialogs.runSnConfig(options);
    EXPECT_TRUE(hooks.unexpected().empty());
    return confirmed;
}

QStringList items(DialogBase& d, int id)
{
    QStringList texts;
    for (int i = 0; i < d.combo(id)->getCount(); ++i)
        texts << d.combo(id)->getLBText(i);
    return texts;
}

QString selected(DialogBase& d, int id)
{
    return d.combo(id)->getLBText(d.combo(id)->getCurSel());
}

TEST(SnConfigDialog, OpensOnBlankWordsForEachModel)
{
    const struct {
        const char* model;
        const sn::ModelTraits& traits;
        const char* resetPin;
        int fcpuCount;
        const char* fcpu;
        int lvdCount;
        bool box1080, box1130, list1087;
    } cases[] = {
        {"SN2501B", sn::SN2501BTraits, "P11", 5, "Fhosc/16", 3, false, false, false},
        {"ZK704", sn::ZK704Traits, "P11", 5, "Fhosc/16", 3, false, false, true},
        {"SN2711B", sn::SN2711BTraits, "P04", 5, "Fhosc/16", 3, false, false, false},
        {"ZK701", sn::ZK701Traits, "P04", 5, "Fhosc/16", 3, true, true, false},
        {"SN2712", sn::SN2712Traits, "P01", 8, "Fhosc/128", 4, true, false, false},
        {"SN2602C", sn::SN2602CTraits, "P15", 8, "Fhosc/128", 4, true, false, true},
        {"SN2614", sn::SN2614Traits, "P02", 3, "Fhosc/16", 3, false, false, false},
        {"SN2722", sn::SN2722Traits, "P03", 3, "Fhosc/16", 3, false, false, false},
        {"ZK705", sn::ZK705Traits, "P03", 3, "Fhosc/16", 3, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        SnOptionWords options(c.traits, c.model, 0xFFFF, 0xFFFF);
        const bool confirmed = run(options, [&](DialogBase& d) {
            EXPECT_EQ(d.windowTitle(), "选项配置");
            EXPECT_EQ(d.itemText(Dlg::TitleId), QString(c.model) + "  Option");
            EXPECT_EQ(d.itemText(Dlg::WordsId), "FFFF FFFF FA5A FFFF");
            EXPECT_EQ(d.itemText(Dlg::ResetPinId), c.resetPin);
            EXPECT_EQ(d.checkedRadioIndex(Dlg::ResetPinId), 1) << "RESET";
            EXPECT_EQ(d.combo(Dlg::FcpuId)->getCount(), c.fcpuCount);
            EXPECT_EQ(selected(d, Dlg::FcpuId), c.fcpu);
            EXPECT_EQ(d.combo(Dlg::LvdId)->getCount(), c.lvdCount);
            EXPECT_EQ(selected(d, Dlg::LvdId), "LVD_L");
            EXPECT_EQ(selected(d, Dlg::WatchdogId), "Always_On");
            EXPECT_EQ(selected(d, Dlg::HighClockId), "4M X'tal");
            EXPECT_EQ(d.isItemShown(Dlg::Box1080Id), c.box1080);
            EXPECT_EQ(d.isItemShown(Dlg::Box1130Id), c.box1130);
            EXPECT_EQ(d.isItemShown(Dlg::List1087Id), c.list1087);
            EXPECT_EQ(d.isItemShown(Dlg::Label1176Id), c.list1087);
            d.button(Dlg::CancelId)->click();
        });
        EXPECT_FALSE(confirmed);
    }
}

TEST(SnConfigDialog, SN2722ChangesAndConfirms)
{
    SnOptionWords options(sn::SN2722Traits, "SN2722", 0xFFFF, 0xFFFF);
    const bool confirmed = run(options, [](DialogBase& d) {
        EXPECT_EQ(items(d, Dlg::FcpuId), (QStringList{"Fhosc/4", "Fhosc/8", "Fhosc/16"}));
        EXPECT_EQ(items(d, Dlg::HighClockId), (QStringList{"IHRC_16M", "IHRC_16M", "IHRC_16M", "IHRC_16M", "RC",
                                                           "32K X'tal", "12M X'tal", "4M X'tal"}));
        EXPECT_EQ(items(d, Dlg::LvdId), (QStringList{"LVD_H", "LVD_M", "LVD_L"}));
        d.button(Dlg::SecurityId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "FFFF FFFF FA5A F0FD") << "the watchdog becomes Always_On";
        d.combo(Dlg::LvdId)->userSelect(0);
        d.combo(Dlg::FcpuId)->userSelect(1);
        d.button(Dlg::ResetPinId)->click();
        EXPECT_EQ(d.itemText(Dlg::WordsId), "FFFF FBFF FA5A E0F5");
        d.button(Dlg::OkId)->click();
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(options.wordA(), 0xE0F5);
    EXPECT_EQ(options.wordB(), 0xFBFF);
}

TEST(SnConfigDialog, ModelExtras)
{
    SnOptionWords zk704(sn::ZK704Traits, "ZK704", 0x0000, 0x0000);
    EXPECT_TRUE(run(zk704, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(Dlg::Label1176Id), "P11 OpenDrain");
        EXPECT_EQ(items(d, Dlg::List1087Id), (QStringList{"Disable", "Enable"}));
        d.combo(Dlg::List1087Id)->userSelect(1);
        d.button(Dlg::OkId)->click();
    }));
    EXPECT_EQ(zk704.wordA() & 0x8000, 0x8000);

    SnOptionWords zk701(sn::ZK701Traits, "ZK701", 0x0000, 0x0000);
    EXPECT_TRUE(run(zk701, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(Dlg::Box1080Id), "P54 Big Drive");
        EXPECT_EQ(d.itemText(Dlg::Box1130Id), "P53 Big Drive");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::SecurityId), 0) << "ticked when bit 1 is set";
        d.button(Dlg::Box1130Id)->click();
        d.button(Dlg::SecurityId)->click();
        d.button(Dlg::OkId)->click();
    }));
    EXPECT_EQ(zk701.wordA() & 0xC002, 0x4002);

    SnOptionWords sn2602c(sn::SN2602CTraits, "SN2602C", 0x4000, 0x1000);
    EXPECT_TRUE(run(sn2602c, [](DialogBase& d) {
        EXPECT_EQ(d.itemText(Dlg::Box1080Id), "Low_Power");
        EXPECT_EQ(d.itemText(Dlg::Label1176Id), "P5_Sink");
        EXPECT_EQ(selected(d, Dlg::List1087Id), "15mA");
        EXPECT_EQ(d.isDlgButtonChecked(Dlg::Box1080Id), 0);
        d.button(Dlg::Box1080Id)->click();
        d.combo(Dlg::List1087Id)->userSelect(0);
        d.combo(Dlg::FcpuId)->userSelect(7);
        d.button(Dlg::OkId)->click();
    }));
    EXPECT_EQ(sn2602c.wordA(), 0x001C);
    EXPECT_EQ(sn2602c.wordB(), 0x0000);
}

TEST(SnConfigDialog, CancelAndEscLeaveTheWords)
{
    SnOptionWords options(sn::SN2501BTraits, "SN2501B", 0x1234, 0x0ABC);
    EXPECT_FALSE(run(options, [](DialogBase& d) {
        d.button(Dlg::NoiseFilterId)->click();
        QTest::keyClick(d.button(Dlg::NoiseFilterId), Qt::Key_Escape);
    }));
    EXPECT_FALSE(run(options, [](DialogBase& d) { d.button(Dlg::CancelId)->click(); }));
}

} // namespace
} // namespace tarvix
