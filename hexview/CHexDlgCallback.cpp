#include "hexview/CHexDlgCallback.h"

#include <QProgressBar>

namespace HEXVIEW::INTERNAL {
namespace {

using tarvix::ControlKind;
using tarvix::ControlRow;

constexpr ControlRow kControls[] = {
    {ControlKind::CText, CHexDlgCallback::TextId, "Static", {16, 12, 172, 8}},
    {ControlKind::Progress, CHexDlgCallback::ProgressId, "", {16, 26, 172, 14}, tarvix::Style::Border},
    {ControlKind::PushButton, tarvix::IDCANCEL, "Cancel", {77, 47, 50, 14}, tarvix::Style::TabStop},
};

constexpr tarvix::DialogTemplate kTemplate{
    CHexDlgCallback::TemplateId, "Callback dialog", 0, {"MS Shell Dlg", 8}, 203, 74, kControls};

} // namespace

CHexDlgCallback::CHexDlgCallback(const QString& name, std::uint64_t min, std::uint64_t max, QWidget* parent)
    : DialogBase(kTemplate, {}, parent)
    , m_name(name)
    , m_state(std::make_shared<ProgressState>(min, max))
{
}

void CHexDlgCallback::onInitDialog()
{
    DialogBase::onInitDialog();
    setWindowTitle(m_name);
    setItemText(TextId, m_name);
    setTimer(TimerId, TickMs);
    m_ticksPerSecond = 1000 / TickMs;
    m_ticks = 0;
    QProgressBar* bar = progress(ProgressId);
    bar->setRange(0, kProgressBarEnd);
    bar->setValue(0);
    m_step = ProgressStep(m_state->Min(), m_state->Max());
}

void CHexDlgCallback::onCancel()
{
    m_state->RequestClose();
}

void CHexDlgCallback::onTimer(int id)
{
    if (id == TimerId && m_state->CancelRequested()) {
        killTimer(TimerId);
        endDialog(tarvix::IDCANCEL);
    }
    const std::uint64_t current = m_state->Current();
    const std::uint64_t done = current > m_state->Min() ? current - m_state->Min() : 0;
    progress(ProgressId)->setValue(ProgressBarPos(done, m_step));
    ++m_ticks;
    setItemText(TextId, QString::fromStdString(ProgressSpeedText(ProgressMBps(done, m_ticks, m_ticksPerSecond))));
}

} // namespace HEXVIEW::INTERNAL
