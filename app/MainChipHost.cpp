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

MainChipHost::Staging::Staging(MainChipHost& host)
    : m_Host(host)
{
    m_Host.m_Record = &m_Record;
}

MainChipHost::Staging::~Staging()
{
    if (m_Host.m_Record == &m_Record)
        m_Host.m_Record = nullptr;
}

bool MainChipHost::Staging::commit()
{
    if (m_Host.m_Record != &m_Record)
        return false;
    m_Host.m_Record = nullptr;
    m_Record.replay(m_Host);
    return true;
}

// A job's calls from its worker are never staged.
ChipDisplayRecord* MainChipHost::Recording() const
{
    return m_Record && UiThread::isCurrent() ? m_Record : nullptr;
}

void MainChipHost::setField(Field field, std::string_view text)
{
    if (ChipDisplayRecord* record = Recording())
        return record->setField(field, text);
    UiThread::invokeAsync([this, field, text = Utf8(text)] {
        if (QLineEdit* edit = m_Dialog.ChecksumField(field))
            edit->setText(text);
    });
}

void MainChipHost::setLabel(Label label, std::string_view text)
{
    if (ChipDisplayRecord* record = Recording())
        return record->setLabel(label, text);
    UiThread::invokeAsync([this, label, text = Utf8(text)] { m_Dialog.setItemText(LabelId(label), text); });
}

void MainChipHost::setMergedChecksumText(std::string_view text)
{
    if (ChipDisplayRecord* record = Recording())
        return record->setMergedChecksumText(text);
    UiThread::invokeAsync([this, text = std::string(text)] { m_Dialog.m_MergedChecksumText = text; });
}

void MainChipHost::CaptureForWorker()
{
    m_ForWorker.oldAlgorithm = LiveOldAlgorithm();
    m_ForWorker.checksumMode = m_Dialog.m_ChecksumMode;
    m_ForWorker.editMode = m_Dialog.m_EditMode != 0;
    m_ForWorker.chipReadBack = m_Dialog.m_State.ChipReadBack;
    m_ForWorker.projectLoaded = m_Dialog.m_State.ProjectLoaded;
}

bool MainChipHost::LiveOldAlgorithm() const
{
    return m_Dialog.isDlgButtonChecked(MainId::OldAlgorithm) == 1;
}

bool MainChipHost::oldAlgorithm() const
{
    return UiThread::isCurrent() ? LiveOldAlgorithm() : m_ForWorker.oldAlgorithm.load();
}

int MainChipHost::checksumMode() const
{
    return UiThread::isCurrent() ? m_Dialog.m_ChecksumMode : m_ForWorker.checksumMode.load();
}

bool MainChipHost::editMode() const
{
    if (Recording())
        return false;
    return UiThread::isCurrent() ? m_Dialog.m_EditMode != 0 : m_ForWorker.editMode.load();
}

bool MainChipHost::chipReadBack() const
{
    if (Recording())
        return false;
    return UiThread::isCurrent() ? bool(m_Dialog.m_State.ChipReadBack) : m_ForWorker.chipReadBack.load();
}

bool MainChipHost::projectLoaded() const
{
    if (Recording())
        return false;
    return UiThread::isCurrent() ? bool(m_Dialog.m_State.ProjectLoaded) : m_ForWorker.projectLoaded.load();
}

void MainChipHost::setReservedAreaUsed(bool used)
{
    if (ChipDisplayRecord* record = Recording())
        return record->setReservedAreaUsed(used);
    UiThread::invokeAsync([this, used] { m_Dialog.m_RomTailUsed = used ? 1 : 0; });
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
    if (ChipDisplayRecord* record = Recording())
        return record->view(area);
    return m_Dialog.Page(area);
}

IChipDialogs& MainChipHost::dialogs()
{
    return m_Dialog.m_Services.chipDialogs;
}

} // namespace tarvix
