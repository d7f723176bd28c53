#pragma once
// The three area pages of the main dialog's tab: each a borderless child dialog whose only
// control is a hex view that fills it.
#include "chips/IAreaView.h"
#include "hexview/HexAreaView.h"
#include "hexview/IHexView.h"
#include "platform/ui/DialogBase.h"

#include <functional>
#include <memory>

namespace tarvix {

// One page. The chip layer reaches its view through IAreaView, from any thread: each call is
// carried to the UI thread. Every change of the view's data (typed digits, and whatever else
// edits it) is passed on to the data-changed handler.
//
// A page is built (its controls and view created in its tab) the first time it is shown or
// its view is used, so start-up builds only the page it shows.
class AreaPage : public DialogBase, public IAreaView, public HEXVIEW::IHexViewNotify {
    Q_OBJECT
public:
    AreaPage(const DialogTemplate& tpl, int hexViewId);
    ~AreaPage() override;

    // Where the page goes when it is built, a child of tab at area, or goes now when it stands.
    void PlaceIn(QWidget* tab, QRect area);
    // Builds the page now, on the UI thread, unless it stands already. The view's font is then
    // sized for whole lines to fit the page (HexAreaView::fitLines).
    void Build();
    bool IsBuilt() const { return m_Built; }

    HEXVIEW::IHexView& View();
    void SetDataChangedHandler(std::function<void()> handler) { m_OnDataChanged = std::move(handler); }
    void setVisible(bool visible) override;

    void setCapacity(int bytesPerLine) override;
    void setGroupSize(int groupSize) override;
    void setWordWidth(int bits) override;
    void attach(std::span<std::uint8_t> data, bool writable) override;
    void detach() override;
    void refresh() override;

    void onInitDialog() override;

protected:
    void onSize(QSize clientSize) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void OnHexNotify(const HEXVIEW::HEXNMHDR& hdr) override;

    const int m_HexViewId;
    QWidget* m_Tab = nullptr;
    QRect m_Place;
    bool m_Built = false;
    HEXVIEW::IHexViewPtr m_View;
    HexAreaView m_Area;
    QSize m_ClientSize; // the size the controls were last laid out for
    std::function<void()> m_OnDataChanged;
};

class CProGram2 final : public AreaPage {
    Q_OBJECT
public:
    static constexpr int HexViewId = 1045;
    CProGram2();
};

class COptionDlg2 final : public AreaPage {
    Q_OBJECT
public:
    static constexpr int HexViewId = 1046;
    COptionDlg2();
};

class CEepromDlg2 final : public AreaPage {
    Q_OBJECT
public:
    static constexpr int HexViewId = 1047;
    CEepromDlg2();
};

} // namespace tarvix
