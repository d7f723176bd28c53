// The main dialog's log, connection line, command states and progress line.
#include "app/CpellucorDlg.h"

#include "platform/Clock.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/UiThread.h"

#include <QProgressBar>

#include <algorithm>
#include <utility>

namespace tarvix {

namespace {

constexpr int MaxLogLines = 200;

QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// Lines, states and labels from a worker are queued in order and never make it wait: it may
// hold the programmer that the UI thread is waiting for. The time stamp is the caller's.
void CpellucorDlg::AddLog(std::string_view text)
{
    UiThread::invokeAsync([this, line = QString::fromStdString(formatTime(Clock::now(), "%H:%M:%S ")) + Utf8(text)] {
        ListBox* log = list(MainId::LogList);
        if (log->getCount() > MaxLogLines)
            log->resetContent();
        log->addStringAndSelect(line);
    });
}

void CpellucorDlg::AppendRawLogLine(std::string_view text)
{
    UiThread::invokeAsync([this, line = Utf8(text)] { list(MainId::LogList)->addStringAndSelect(line); });
}

void CpellucorDlg::SetLog(std::string_view text)
{
    UiThread::invokeAsync([this, line = Utf8(text)] {
        ListBox* connection = list(MainId::ConnectionList);
        connection->resetContent();
        connection->addStringAndSelect(line);
    });
}

void CpellucorDlg::SetToolbarState(int state)
{
    UiThread::invokeAsync([this, state] {
        if (state < 0 || state > 2)
            return;
        // A job keeps everything off until it ends, whatever the link asks for meanwhile.
        const int applied = isBusy() ? 2 : state;
        for (int i = 0; i < Cmd::ToolbarCount; ++i)
            enableToolbarButton(Cmd::FirstToolbar + i, applied == 1 || (applied == 0 && m_EnableFlags[i] != 0));
        enableItem(MainId::ModelCombo, applied != 2);
    });
}

void CpellucorDlg::SetDownloadLabel(const QString& text)
{
    UiThread::invokeAsync([this, text] { setItemText(MainId::DownloadLabel, text); });
}

void CpellucorDlg::ShowProgress()
{
    UiThread::invokeAsync([this] {
        progress(MainId::Progress)->show();
        setItemText(MainId::Percentage, QString());
    });
}

void CpellucorDlg::SetProgressRange(int count)
{
    UiThread::invokeAsync([this, count] { progress(MainId::Progress)->setRange(0, std::max(0, count - 1)); });
}

void CpellucorDlg::SetProgress(int position, int percent)
{
    UiThread::invokeAsync([this, position, percent] {
        progress(MainId::Progress)->setValue(position);
        setItemText(MainId::Percentage, QString::number(percent));
    });
}

void CpellucorDlg::BeginJob()
{
    beginBusy();
    SetToolbarState(2);
}

void CpellucorDlg::EndJob()
{
    endBusy();
    if (isBusy())
        return;
    if (std::exchange(m_DetachViewsPending, false))
        DetachViews();
    if (std::exchange(m_DropModelPending, false))
        DropSelectedModel();
    SetToolbarState(0);
    SetDownloadLabel(QStringLiteral("  Ready  "));
    if (m_CloseRequested) {
        m_CloseRequested = false;
        CloseWindow();
    }
}

} // namespace tarvix
