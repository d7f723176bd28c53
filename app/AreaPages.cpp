#include "app/AreaPages.h"

#include "app/ScaleControls.h"
#include "platform/ui/UiThread.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace tarvix {

namespace {

// The controls a page scales when it is resized.
constexpr int FirstScaledId = 1044;
constexpr int LastScaledId = 1047;

constexpr ControlRow ProgramControls[] = {{ControlKind::Custom, CProGram2::HexViewId, "", {0, 0, 612, 340}}};
constexpr ControlRow OptionControls[] = {{ControlKind::Custom, COptionDlg2::HexViewId, "", {0, 0, 623, 272}}};
constexpr ControlRow DataControls[] = {{ControlKind::Custom, CEepromDlg2::HexViewId, "", {0, 0, 526, 269}}};

constexpr DialogTemplate ProgramPage{241, "", 0, {"MS Shell Dlg", 8}, 612, 340, ProgramControls};
constexpr DialogTemplate OptionPage{236, "", 0, {"MS Shell Dlg", 8}, 623, 272, OptionControls};
constexpr DialogTemplate DataPage{239, "", 0, {"MS Shell Dlg", 8}, 526, 269, DataControls};

} // namespace

AreaPage::AreaPage(const DialogTemplate& tpl, int hexViewId)
    : DialogBase(tpl)
    , m_HexViewId(hexViewId)
    , m_View(HEXVIEW::NewHexView())
    , m_Area(*m_View)
{
}

AreaPage::~AreaPage() = default;

void AreaPage::PlaceIn(QWidget* tab, QRect area)
{
    m_Tab = tab;
    m_Place = area;
    if (m_Built)
        setGeometry(area);
}

void AreaPage::Build()
{
    UiThread::invokeSync([this] {
        if (m_Built || !m_Tab)
            return;
        m_Built = true;
        createChild(m_Tab);
        setGeometry(m_Place);
        // Lines are read whole: the offset column must never scroll out of sight.
        m_Area.fitLines(m_Place.width());
        DialogBase::setVisible(false); // until it is shown
    });
}

HEXVIEW::IHexView& AreaPage::View()
{
    Build();
    return *m_View;
}

void AreaPage::setVisible(bool visible)
{
    // Hiding a page that was never built leaves nothing to hide.
    if (visible)
        Build();
    else if (!m_Built)
        return;
    DialogBase::setVisible(visible);
}

void AreaPage::onInitDialog()
{
    DialogBase::onInitDialog();
    // The view takes the place of the template's placeholder, under the same id.
    HEXVIEW::HEXCREATE hcs;
    hcs.parent = clientArea();
    hcs.rect = itemRectPx(m_HexViewId);
    hcs.controlId = static_cast<std::uint32_t>(m_HexViewId);
    hcs.statusBar = true;
    if (m_View->Create(hcs))
        replaceItem(m_HexViewId, m_View->GetWindowByKind(HEXVIEW::HexWindowKind::View));
    m_ClientSize = clientArea()->size();
}

void AreaPage::onSize(QSize size)
{
    ScaleControls(*this, FirstScaledId, LastScaledId, m_ClientSize, size);
    m_ClientSize = size;
}

void AreaPage::contextMenuEvent(QContextMenuEvent* event)
{
    // The view never opens its menu itself. Shown with the view as its owner, the menu greys
    // and checks its items by the view's rules and hands the choice to the view.
    QMenu* menu = m_View->GetContextMenu();
    const QWidget* view = m_View->GetWindowByKind(HEXVIEW::HexWindowKind::View);
    if (!menu || !view)
        return;
    // From the key, the pointer may be anywhere: the menu opens at the view's corner.
    const bool mouse = event->reason() == QContextMenuEvent::Mouse;
    menu->popup(mouse ? event->globalPos() : view->mapToGlobal(QPoint(0, 0)));
    event->accept();
}

void AreaPage::OnHexNotify(const HEXVIEW::HEXNMHDR& hdr)
{
    if (hdr.code == static_cast<std::uint32_t>(HEXVIEW::HexNotifyCode::DataChanged) && m_OnDataChanged)
        m_OnDataChanged();
}

void AreaPage::setCapacity(int bytesPerLine)
{
    UiThread::invokeSync([&] {
        Build();
        m_Area.setCapacity(bytesPerLine);
    });
}

void AreaPage::setGroupSize(int groupSize)
{
    UiThread::invokeSync([&] {
        Build();
        m_Area.setGroupSize(groupSize);
    });
}

void AreaPage::setWordWidth(int bits)
{
    UiThread::invokeSync([&] {
        Build();
        m_Area.setWordWidth(bits);
    });
}

void AreaPage::attach(std::span<std::uint8_t> data, bool writable)
{
    UiThread::invokeSync([&] {
        Build();
        m_Area.attach(data, writable);
    });
}

void AreaPage::detach()
{
    UiThread::invokeSync([&] {
        Build();
        m_Area.detach();
    });
}

void AreaPage::refresh()
{
    UiThread::invokeSync([&] {
        // A page never built shows nothing yet.
        if (m_Built)
            m_Area.refresh();
    });
}

CProGram2::CProGram2()
    : AreaPage(ProgramPage, HexViewId)
{
}

COptionDlg2::COptionDlg2()
    : AreaPage(OptionPage, HexViewId)
{
}

CEepromDlg2::CEepromDlg2()
    : AreaPage(DataPage, HexViewId)
{
}

} // namespace tarvix
