#include "app/MainChipHost.h"

#include "app/AreaPages.h"
#include "app/CpellucorDlg.h"
#include "app/MainDialogTemplate.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/UiThread.h"

#include <QLineEdit>

namespace tarvix {

namespace {

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int LabelId(IChipHost::Label label)
{
    switch (label) {
    case IChipHost::Label::Total:
        return MainId::TotalLabel;
    case IChipHost::Label::Crc:
        return MainId::CrcLabel;
    case IChipHost::Label::OptionArea:
        return MainId::OptionLabel;
    }
    return -1;
}

} // namespace

int MainChipHost::message(std::string_view text, std::string_view caption, int buttons)
{
    return MessageBoxService::show(&m_Dialog, Utf8(text), Utf8(caption),
                                   buttons == kMessageOkCancel ? MsgButtons::OkCancel : MsgButtons::Ok);
}

void MainChipHost::setField(Field field, std::string_view text)
{
    UiThread::invokeSync([&] {
        if (QLineEdit* edit = m_Dialog.ChecksumField(field))
            edit->setText(Utf8(text));
    });
}

void MainChipHost::setLabel(Label label, std::string_view text)
{
    UiThread::invokeSync([&] { m_Dialog.setItemText(LabelId(label), Utf8(text)); });
}

void MainChipHost::setMergedChecksumText(std::string_view text)
{
    UiThread::invokeSync([&] { m_Dialog.m_MergedChecksumText = std::string(text); });
}

bool MainChipHost::oldAlgorithm() const
{
    return UiThread::invokeSync([&] { return m_Dialog.isDlgButtonChecked(MainId::OldAlgorithm) == 1; });
}

int MainChipHost::checksumMode() const
{
    return UiThread::invokeSync([&] { return m_Dialog.m_ChecksumMode; });
}

bool MainChipHost::editMode() const
{
    return UiThread::invokeSync([&] { return m_Dialog.m_EditMode != 0; });
}

bool MainChipHost::chipReadBack() const
{
    return UiThread::invokeSync([&] { return m_Dialog.m_State.ChipReadBack; });
}

bool MainChipHost::projectLoaded() const
{
    return UiThread::invokeSync([&] { return m_Dialog.m_State.ProjectLoaded; });
}

void MainChipHost::setReservedAreaUsed(bool used)
{
    UiThread::invokeSync([&] { m_Dialog.m_RomTailUsed = used ? 1 : 0; });
}

void MainChipHost::addLog(std::string_view text)
{
    m_Dialog.AddLog(text);
}

void MainChipHost::appendRawLogLine(std::string_view text)
{
    m_Dialog.AppendRawLogLine(text);
}

IAreaView& MainChipHost::view(ChipArea area)
{
    return m_Dialog.Page(area);
}

IChipDialogs& MainChipHost::dialogs()
{
    return m_Dialog.m_Services.chipDialogs;
}

} // namespace tarvix
