// Message boxes, file dialogs, shell open and hot keys through their test seams.
#include "TestDialog.h"

#include "platform/AppProfile.h"
#include "platform/ui/FileDialogService.h"
#include "platform/ui/HotKeys.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/QtChineseTexts.h"
#include "platform/ui/ShellOpen.h"
#include "platform/ui/Worker.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace tarvix {
namespace {

TEST(MessageBoxTest, ResponderAnswersFromItsQueueAndRecordsEveryBox)
{
    MessageBoxResponder boxes;
    boxes.answer(IDCANCEL);
    boxes.answer(IDNO);
    EXPECT_EQ(MessageBoxService::show(nullptr, "是否打开EEPROM数据文件？", "提示", MsgButtons::OkCancel), IDCANCEL);
    EXPECT_EQ(MessageBoxService::show(nullptr, "q", "提示", MsgButtons::YesNo, MsgIcon::Question), IDNO);
    EXPECT_EQ(MessageBoxService::show(nullptr, "未找到芯片驱动配置文件！"), IDOK);

    ASSERT_EQ(boxes.calls().size(), 3u);
    EXPECT_EQ(boxes.calls()[0].caption, "提示");
    EXPECT_EQ(boxes.calls()[1].icon, MsgIcon::Question);
    EXPECT_EQ(boxes.calls()[2].caption, "TarvixPro"); // the default caption
    EXPECT_EQ(boxes.calls()[2].buttons, MsgButtons::Ok);
    ASSERT_EQ(boxes.unexpected().size(), 1u); // nothing was queued for the third box
    EXPECT_EQ(boxes.unexpected()[0].text, "未找到芯片驱动配置文件！");
}

TEST(MessageBoxTest, AnAnswerThatIsNoButtonOfTheBoxGetsTheFirstButton)
{
    MessageBoxResponder boxes;
    boxes.answer(IDYES);
    EXPECT_EQ(MessageBoxService::show(nullptr, "t", "c", MsgButtons::OkCancel), IDOK);
    EXPECT_EQ(MessageBoxService::show(nullptr, "t", "c", MsgButtons::YesNo), IDYES);
    EXPECT_EQ(boxes.unexpected().size(), 2u);
}

TEST(MessageBoxTest, AWorkerAsksAndWaitsForTheAnswerOnTheUiThread)
{
    MessageBoxResponder boxes;
    boxes.answer(IDCANCEL);
    int answer = 0;
    Worker worker;
    worker.start([&] { answer = MessageBoxService::show(nullptr, "选择型号与烧录器中不同，是否更新固件！", "提示", MsgButtons::OkCancel); });
    waitForThread(worker);
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_FALSE(boxes.calls()[0].unexpected);
}

TEST(FileDialogTest, ProgramFiltersBecomeQtFilters)
{
    const std::pair<QString, QString> cases[] = {
        {"hex文件|*.hex|bin文件|*.bin||", "hex文件 (*.hex *.HEX);;bin文件 (*.bin *.BIN)"},
        {"otp/mtp文件(*.otp;*.mtp)|*.otp;*.mtp||", "otp/mtp文件(*.otp;*.mtp) (*.otp *.OTP *.mtp *.MTP)"},
        {"iBin文件(*.iBin)|*iBin||", "iBin文件(*.iBin) (*iBin *ibin *IBIN)"}, // kept as written
        {"hex文件(*.hex)|*.hex|", "hex文件(*.hex) (*.hex *.HEX)"},            // single closing bar
        {"bin文件(*.bin)|*.bin|文本文件(*.txt)|*.txt||", "bin文件(*.bin) (*.bin *.BIN);;文本文件(*.txt) (*.txt *.TXT)"},
        {"Template files (*.json)|*.json|All files (*.*)|*.*||", "Template files (*.json) (*.json *.JSON);;All files (*.*) (*.*)"},
        {"a|*.a; *.b |b", "a (*.a *.A *.b *.B)"}, // blanks trimmed, a description without patterns dropped
        {"", ""},
    };
    for (const auto& [mfc, qt] : cases)
        EXPECT_EQ(qtFileFilter(mfc), qt) << mfc.toStdString();
}

TEST(FileDialogTest, ScriptAnswersAndRecordsTheFilter)
{
    FileDialogScript files;
    files.answer("/tmp/a.hex");
    files.answer("/tmp/data");
    files.answer("/tmp/data.bin");
    files.answer(std::nullopt);

    EXPECT_EQ(FileDialogService::open(nullptr, "hex文件|*.hex||"), QString("/tmp/a.hex"));
    EXPECT_EQ(FileDialogService::save(nullptr, "bin文件(*.bin)|*.bin||", "txt"), QString("/tmp/data.txt"));
    EXPECT_EQ(FileDialogService::save(nullptr, "bin文件(*.bin)|*.bin||", "txt"), QString("/tmp/data.bin"));
    EXPECT_EQ(FileDialogService::open(nullptr, "x|*.x||"), std::nullopt);
    EXPECT_EQ(FileDialogService::open(nullptr, "y|*.y||"), std::nullopt); // nothing queued: cancelled

    ASSERT_EQ(files.calls().size(), 5u);
    EXPECT_FALSE(files.calls()[0].save);
    EXPECT_EQ(files.calls()[0].filter, "hex文件|*.hex||");
    EXPECT_EQ(files.calls()[0].qtFilter, "hex文件 (*.hex *.HEX)");
    EXPECT_EQ(files.calls()[1].defaultExt, "txt");
    ASSERT_EQ(files.unexpected().size(), 1u);
    EXPECT_EQ(files.unexpected()[0].filter, "y|*.y||");
}

TEST(FileDialogTest, ADialogOfSeveralFilesTakesThemAllOrNone)
{
    FileDialogScript files;
    files.answerMany({"/tmp/a.json", "/tmp/b.json"});
    files.answer("/tmp/one.json");
    files.answer(std::nullopt);

    const QString filter = "Template files (*.json)|*.json|All files (*.*)|*.*||";
    EXPECT_EQ(FileDialogService::openMany(nullptr, filter), (QStringList{"/tmp/a.json", "/tmp/b.json"}));
    EXPECT_EQ(FileDialogService::openMany(nullptr, filter), QStringList{"/tmp/one.json"});
    EXPECT_TRUE(FileDialogService::openMany(nullptr, filter).isEmpty());
    EXPECT_TRUE(FileDialogService::openMany(nullptr, filter).isEmpty()); // nothing queued

    ASSERT_EQ(files.calls().size(), 4u);
    EXPECT_TRUE(files.calls()[0].multiple);
    EXPECT_EQ(files.calls()[0].answers.size(), 2);
    EXPECT_EQ(files.calls()[0].answer, QString("/tmp/a.json"));
    EXPECT_EQ(files.calls()[0].qtFilter, "Template files (*.json) (*.json *.JSON);;All files (*.*) (*.*)");
    EXPECT_EQ(files.unexpected().size(), 1u);
}

// Each kind of file has its own folder, kept in the program's profile; a dialog named by its
// filter alone remembers by the filter. The keys are this test's own.
TEST(FileDialogTest, EachKindOfFileStartsInTheFolderLastUsedForIt)
{
    QTemporaryDir images;
    QTemporaryDir projects;
    auto gone = std::make_unique<QTemporaryDir>();
    FileDialogScript files;
    files.answer(images.filePath("a.hex"));
    files.answer(projects.filePath("p.ibj"));
    files.answer(std::nullopt);
    files.answer(std::nullopt);
    files.answer(gone->filePath("x.hex"));
    files.answer(std::nullopt);

    FileDialogService::open(nullptr, "hex|*.hex||", "test-image");
    FileDialogService::save(nullptr, "ibj|*.ibj||", "ibj", "ZK/101", "test-project");
    FileDialogService::open(nullptr, "hex|*.hex||", "test-image");   // cancelled: remembers nothing
    FileDialogService::open(nullptr, "ibj|*.ibj||", "test-project");
    FileDialogService::open(nullptr, "test x|*.x||");
    gone.reset();
    FileDialogService::open(nullptr, "test x|*.x||");

    const auto& calls = files.calls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].startFolder, QDir::homePath());
    EXPECT_EQ(calls[1].startFolder, QDir::homePath());
    EXPECT_EQ(calls[1].proposedName, "ZK_101.ibj");
    EXPECT_TRUE(calls[0].proposedName.isEmpty());
    EXPECT_EQ(calls[2].startFolder, images.path());
    EXPECT_EQ(calls[3].startFolder, projects.path());
    EXPECT_EQ(calls[4].startFolder, QDir::homePath());
    EXPECT_EQ(calls[5].startFolder, QDir::homePath()); // its folder is gone

    const QSettings profile(QSettings::IniFormat, QSettings::UserScope, AppProfile::ProfileKey, "TarvixPro");
    EXPECT_EQ(profile.value("Folders/test-image").toString(), images.path());
    EXPECT_EQ(profile.value("Folders/test-project").toString(), projects.path());
}

TEST(QtChineseTextsTest, StandardButtonsAndFileDialogsSpeakChinese)
{
    const std::unique_ptr<QTranslator> texts(installQtChineseTexts());
    ASSERT_NE(texts, nullptr) << "Qt's translations (qt6-translations-l10n) are not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "OK"), "确定");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), "是(&Y)");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), "否(&N)");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "打开(&O)");
}

TEST(ShellOpenTest, AMissingDocumentFailsAndTheRecorderStandsIn)
{
    QTemporaryDir dir;
    EXPECT_FALSE(ShellOpen::open(dir.filePath("Manual/none.pdf")));
    ShellOpenRecorder shell(false);
    EXPECT_FALSE(ShellOpen::open("Manual/ISP烧录连线说明.xlsx"));
    EXPECT_EQ(shell.paths, QStringList{"Manual/ISP烧录连线说明.xlsx"});
}

TEST(ShellOpenTest, OnlyWebAddressesOpenInTheBrowserAndTheRecorderSeesThem)
{
    // Without a recorder: what is no web page is refused before the desktop is asked.
    EXPECT_FALSE(ShellOpen::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(ShellOpen::openUrl("/usr/bin/xterm"));
    EXPECT_FALSE(ShellOpen::openUrl(""));
    ShellOpenRecorder shell;
    EXPECT_TRUE(ShellOpen::openUrl("https://en.wikipedia.org/wiki/ASCII"));
    EXPECT_EQ(shell.paths, QStringList{"https://en.wikipedia.org/wiki/ASCII"});
}

TEST(HotKeyTest, RecorderRegistersAndPressesKeys)
{
    test::TestDialog dlg;
    dlg.createModeless();
    const QKeySequence ctrlQ(Qt::CTRL | Qt::Key_Q);
    {
        HotKeyRecorder refused(false);
        EXPECT_FALSE(HotKeys::registerHotKey(dlg, 200, ctrlQ));
        EXPECT_FALSE(HotKeys::isRegistered(ctrlQ));
        EXPECT_FALSE(refused.press(200));
    }
    {
        test::TestDialog owner;
        EXPECT_TRUE(HotKeys::registerHotKey(owner, 200, ctrlQ)); // an application shortcut
        EXPECT_TRUE(HotKeys::isRegistered(ctrlQ));
    }
    EXPECT_FALSE(HotKeys::isRegistered(ctrlQ)); // gone with its owner

    HotKeyRecorder keys;
    EXPECT_TRUE(HotKeys::registerHotKey(dlg, 200, ctrlQ));
    EXPECT_TRUE(HotKeys::isRegistered(ctrlQ));
    EXPECT_TRUE(keys.press(200));
    EXPECT_FALSE(keys.press(201));
    EXPECT_EQ(dlg.notes, (std::vector<std::pair<int, int>>{{200, static_cast<int>(WM_HOTKEY)}}));
}

} // namespace
} // namespace tarvix
