// The programmer's store of images and the settings commands: their refusals, the deletion of a
// stored image on the worker, and the dialogs they open.
#include "JobsRig.h"

#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>

namespace tarvix::test {
namespace {

using sim::SimKind;

QStringList Lines(const DialogBase& d, int id)
{
    QStringList lines;
    for (int i = 0; i < d.list(id)->getCount(); ++i)
        lines << d.list(id)->getText(i);
    return lines;
}

// The query runs on the worker: while the programmer holds its reply back the window handles
// a posted event with the commands off; an answer is taken over, silence changes nothing.
TEST(StatusCommand, TheWindowKeepsWorkingWhileTheProgrammerIsSilent)
{
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "answered" : "silent");
        JobsRig rig(SimKind::V21);
        rig.Device().state.status.modelName = "ZK104";
        rig.StartUp();
        rig.Device().state.status.modelName = "ZK101";
        bool checked = false;
        rig.WhenHeld(rig.Device(), 0, [&] {
            checked = true;
            EXPECT_TRUE(rig.dialog->isBusy());
            EXPECT_FALSE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
            if (answers)
                rig.Device().ReleaseReplies();
            else
                rig.Device().WithholdReplies();
        });
        const int mark = rig.LogCount();
        rig.Run(Cmd::ReadStatus);
        EXPECT_TRUE(checked);
        // A query that brought nothing says so.
        EXPECT_EQ(rig.LogSince(mark), answers ? QStringList{} : StampedLines({"请检查设备是否连接！"}));
        EXPECT_FALSE(rig.dialog->isBusy());
        EXPECT_TRUE(rig.dialog->isToolbarButtonEnabled(Cmd::Download));
        // The model chosen at start-up stays; the information list shows the answer only.
        EXPECT_EQ(rig.dialog->combo(MainId::ModelCombo)->getCurSel(), rig.dialog->FindModel("ZK104", -1));
        EXPECT_EQ(rig.ListLines(MainId::InfoList).join(' ').contains("ZK101"), answers);
    }
}

TEST(DeleteProgram, OldFirmwareIsRefused)
{
    struct Case {
        std::uint32_t version;
        bool opens;
    };
    for (const Case c : {Case{100100400, false}, Case{210301501, false}, Case{100100401, true}}) {
        SCOPED_TRACE(c.version);
        JobsRig rig(SimKind::V21);
        rig.Device().state.status.firmwareVersion = c.version;
        rig.StartUp();
        if (c.opens)
            rig.modals.on(DeleteTemplate, [](DialogBase& d) { d.button(IDCANCEL)->click(); });
        rig.Run(Cmd::DeleteProgram);
        EXPECT_EQ(rig.modals.pending(), 0);
        EXPECT_TRUE(rig.modals.unexpected().empty());
        EXPECT_EQ(rig.BoxTexts(), c.opens ? std::vector<std::string>{}
                                          : std::vector<std::string>{"固件版本过低，请更新新版本固件！"});
    }
}

TEST(DeleteProgram, EachDeletionIsListedWithItsOutcome)
{
    JobsRig rig(SimKind::V21); // images 0 and 1 stored
    rig.StartUp();
    CpellucorDlg& main = *rig.dialog;
    rig.modals.on(DeleteTemplate, [&](DialogBase& d) {
        d.button(JobId::DeleteButton)->click();
        EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"请选择要删除的镜像号！"});
        EXPECT_FALSE(main.isBusy());

        for (const int number : {1, 3}) {
            d.combo(JobId::DeleteImage)->userSelect(number);
            d.button(JobId::DeleteButton)->click();
            EXPECT_TRUE(main.isBusy());
            EXPECT_FALSE(d.isItemEnabled(JobId::DeleteButton));
            JobsRig::WaitIdle(main);
            EXPECT_TRUE(d.isItemEnabled(JobId::DeleteButton));
        }
        EXPECT_EQ(Lines(d, JobId::DeleteList), (QStringList{"正在删除...", "正在删除...", "删除镜像号1程序区成功",
                                                            "正在删除...", "删除镜像号3程序区失败"}));
        d.button(IDCANCEL)->click();
    });
    rig.Run(Cmd::DeleteProgram);
    EXPECT_TRUE(rig.modals.unexpected().empty());
    EXPECT_EQ(rig.Device().state.storedImages, 0x0001);
}

// A script of a modal runs in a call queued to the UI thread, and its wait for the job sees the
// job's end also when that end was queued before the script's call ran.
TEST(JobsRigWait, SeesAJobEndQueuedBeforeTheCallItRunsIn)
{
    JobsRig rig(SimKind::V21);
    rig.StartUp();
    CpellucorDlg& main = *rig.dialog;
    main.beginBusy();
    bool waited = false;
    QMetaObject::invokeMethod(&main, [&] {
        JobsRig::WaitIdle(main);
        waited = true;
    }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(&main, [&] { main.endBusy(); }, Qt::QueuedConnection);
    while (!waited)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(main.isBusy());
}

TEST(SettingsCommands, RefusedWithoutAModelOrAnImage)
{
    struct Case {
        int command;
        const char* text;
        const char* caption;
    };
    const Case cases[] = {
        {Cmd::WriterConfig, "请选择MCU类型！", "错误"},
        {Cmd::RollingCode, "请打开文件后配置！", "提示！"},
        {Cmd::Download, "请先选择MCU类型！", "提示"},
        {Cmd::ReadChip, "请选择MCU类型！", "提示"},
        {Cmd::Upload, "没有选择MCU,请选择MCU !", "错误"},
    };
    JobsRig rig(SimKind::V21);
    rig.StartUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rig.boxes.clear();
        rig.Run(c.command);
        ASSERT_EQ(rig.boxes.calls().size(), 1u);
        EXPECT_EQ(rig.boxes.calls()[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(rig.boxes.calls()[0].caption, QString::fromUtf8(c.caption));
    }
    rig.Choose("ZK104");
    rig.boxes.clear();
    rig.Run(Cmd::RollingCode); // a model, but no image
    EXPECT_EQ(rig.BoxTexts(), std::vector<std::string>{"请打开文件后配置！"});
    EXPECT_TRUE(rig.modals.unexpected().empty());
}

// Each settings command opens its dialog; what the offline settings store goes with the next
// download.
TEST(SettingsCommands, OfflineSettingsReachTheNextDownload)
{
    JobsRig rig(SimKind::V21);
    rig.Device().state.status.driverChipCode = 5106;
    rig.StartUp();
    rig.OpenImage("ZK104", Ramp(64, 1, 1));
    rig.AnswerWriterConfig(1);
    rig.Run(Cmd::WriterConfig);
    rig.modals.on(OfflineAreaTemplate, [](DialogBase& d) { d.button(IDOK)->click(); });
    rig.Run(Cmd::OfflineAreaConfig);
    EXPECT_EQ(rig.modals.pending(), 0);

    // The settings dialog opens again with the package chosen before.
    rig.modals.on(WriterConfigTemplate, [](DialogBase& d) {
        EXPECT_EQ(d.combo(JobId::WriterPackage)->getCurSel(), 1);
        d.button(IDOK)->click();
    });
    rig.Run(Cmd::Download);
    EXPECT_TRUE(rig.modals.unexpected().empty());
    const sim::SimJob& job = rig.Device().state.job;
    ASSERT_EQ(job.chipParams.size(), 128u);
    EXPECT_EQ(std::string(job.chipParams.begin() + 32, job.chipParams.begin() + 38), "ISP-5P");
}

} // namespace
} // namespace tarvix::test
