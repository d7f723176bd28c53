// The main dialog's toolbar, status bar with its clock, fonts, colours and re-layout.
#include "app/CpellucorDlg.h"

#include "platform/Clock.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabControl.h"

#include <QEvent>
#include <QPalette>
#include <QTabBar>

namespace tarvix {

namespace {

constexpr int StatusTextLength = 134;
constexpr int StatusScrollStep = 5;

// Status bar panes, left to right: the scrolling text, the date, the time.
constexpr int MessagePane = 0;
constexpr int DatePane = 1;
constexpr int TimePane = 2;

struct FontRow {
    const char* face;
    int cellHeight;
    QFont::Weight weight;
    std::initializer_list<int> ids;
};

// Face names as they have always been written; the font system substitutes what it lacks.
const FontRow DialogFonts[] = {
    {"Arialt", 14, QFont::Bold,
     {MainId::ModelGroup, MainId::InfoGroup, MainId::StatusGroup, MainId::ChecksumGroup, MainId::ConnectionGroup}},
    {"微软", 16, QFont::DemiBold,
     {MainId::ModelCombo, MainId::Percentage, MainId::PercentSign, MainId::RomChecksum, MainId::OptionChecksum,
      MainId::TotalChecksum, MainId::CrcEdit, MainId::DataChecksum}},
    {"微软", 14, QFont::DemiBold,
     {MainId::RomLabel, MainId::OptionLabel, MainId::TotalLabel, MainId::CrcLabel, MainId::DataLabel}},
};

struct ColourRow {
    QPalette::ColorRole role;
    QColor colour;
    std::initializer_list<int> ids;
};

const ColourRow ControlColours[] = {
    {QPalette::Text, QColor(125, 15, 12), {MainId::LogList}},
    {QPalette::WindowText, QColor(20, 100, 155),
     {MainId::OptionLabel, MainId::RomLabel, MainId::CrcLabel, MainId::TotalLabel, MainId::DataLabel}},
    {QPalette::Text, QColor(0, 0, 155), {MainId::InfoList}},
    {QPalette::WindowText, QColor(255, 0, 0), {MainId::PercentSign, MainId::Percentage}},
    {QPalette::Window, QColor(255, 0, 0), {MainId::AreaTab}},
};

QString Now(const char* format)
{
    return QString::fromStdString(formatTime(Clock::now(), format));
}

} // namespace

void CpellucorDlg::CreateToolbar()
{
    createToolBar(MainToolbar, QSize(40, 40));
    for (const int id : {Cmd::Download, Cmd::Upload, Cmd::ReadChip})
        enableToolbarButton(id, false);
}

void CpellucorDlg::SetDialogFonts()
{
    for (const FontRow& row : DialogFonts) {
        const QFont font = resourceFont(QString::fromUtf8(row.face), row.cellHeight, row.weight);
        for (const int id : row.ids) {
            if (QWidget* w = item(id))
                w->setFont(font);
        }
    }
}

void CpellucorDlg::SetControlColours()
{
    for (const ColourRow& row : ControlColours) {
        for (const int id : row.ids) {
            QWidget* w = item(id);
            // A tab's colours are its tabs': the area pages inside it keep their own.
            if (auto* tab = qobject_cast<TabControl*>(w))
                w = tab->tabBar();
            if (w) {
                QPalette palette = w->palette();
                palette.setColor(row.role, row.colour);
                w->setPalette(palette);
            }
        }
    }
}

void CpellucorDlg::CreateStatusBar()
{
    StatusBar* bar = createStatusBar({QStringLiteral("状态栏消息"), QStringLiteral("状态栏时间"),
                                      QStringLiteral("状态栏日期")});
    m_TimePaneWidth = bar->paneWidth(1);
    SetStatusPaneWidths();
    bar->setPaneText(DatePane, Now("%Y-%m-%d"));
    bar->setPaneText(TimePane, Now("%H:%M:%S"));
    m_StatusText = QString(StatusTextLength, QLatin1Char(' '));
    bar->setPaneText(MessagePane, m_StatusText);
    setTimer(ClockTimerId, 1000);
}

void CpellucorDlg::SetStatusPaneWidths()
{
    StatusBar* bar = statusBar();
    const int width = clientArea()->width();
    bar->setPaneWidth(MessagePane, width - 2 * m_TimePaneWidth - 40);
    bar->setPaneWidth(DatePane, m_TimePaneWidth + 30);
    bar->setPaneWidth(TimePane, width - m_TimePaneWidth, true);
}

void CpellucorDlg::onSize(QSize size)
{
    // The controls have followed the window (the template's anchors); the pages follow the tab.
    m_ClientRect = size;
    PlaceAreaPages();
    StatusBar* bar = statusBar();
    if (!bar || size.width() == 0)
        return;
    SetStatusPaneWidths();
    const int height = bar->sizeHint().height();
    bar->setGeometry(0, size.height() - height, size.width(), height);
}

void CpellucorDlg::onTimer(int)
{
    OnClockTick();
}

void CpellucorDlg::OnClockTick()
{
    StatusBar* bar = statusBar();
    if (!bar)
        return;
    if (m_ClockCounter < 0)
        m_ClockCounter = static_cast<int>(m_StatusText.size());
    bar->setPaneText(MessagePane, m_StatusText.right(m_ClockCounter));
    m_ClockCounter -= StatusScrollStep;
    bar->setPaneText(DatePane, Now("%Y-%m-%d"));
    bar->setPaneText(TimePane, Now("%H:%M:%S"));
}

} // namespace tarvix
