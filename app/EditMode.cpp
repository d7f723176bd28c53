// The area tab, edit mode and its chooser, the multi-HEX merge, and edits travelling from the
// pages back into the chip's buffers.
#include "app/CpellucorDlg.h"

#include "app/AreaPages.h"
#include "app/ChooseConfig.h"
#include "app/MainChipHost.h"
#include "app/OpenMutiHexDlg.h"
#include "chips/ImageFileFilter.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/TabControl.h"

#include <QLineEdit>
#include <QTabBar>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace tarvix {

namespace {

const QString EditCaption = QStringLiteral("提示！");

// The pages of a chip wider than 8 bits show each word high byte first: byte i of the chip is
// shown at i ^ 1. Those bytes that a page shows differently from the chip, as (index, value).
std::vector<std::pair<std::size_t, std::uint8_t>> EditsOf(std::span<const std::uint8_t> chipBytes,
                                                          std::span<const std::uint8_t> shown, int areaBytes)
{
    const std::size_t size = std::min({chipBytes.size(), shown.size(), static_cast<std::size_t>(std::max(areaBytes, 0))});
    std::vector<std::pair<std::size_t, std::uint8_t>> edits;
    for (std::size_t i = 0; i < size / 2 * 2; ++i)
        if (chipBytes[i] != shown[i ^ 1])
            edits.emplace_back(i, shown[i ^ 1]);
    return edits;
}

void ShowAgain(std::span<const std::uint8_t> chipBytes, std::span<std::uint8_t> shown, int areaBytes)
{
    const std::size_t size = std::min({chipBytes.size(), shown.size(), static_cast<std::size_t>(std::max(areaBytes, 0))});
    for (std::size_t i = 0; i < size / 2 * 2; ++i)
        shown[i ^ 1] = chipBytes[i];
}

bool Overlap(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b)
{
    const auto before = std::less<const std::uint8_t*>();
    return !a.empty() && !b.empty() && before(a.data(), b.data() + b.size()) && before(b.data(), a.data() + a.size());
}

} // namespace

void CpellucorDlg::CreateAreaPages()
{
    // The CRC tables are compile-time constants, ready before any chip exists.
    TabControl* tab = this->tab(MainId::AreaTab);
    tab->insertItem(0, QStringLiteral("程序区"));
    tab->insertItem(1, QStringLiteral("选项区"));
    tab->insertItem(2, QStringLiteral("数据区"));
    for (const auto& page : m_Pages)
        page->SetDataChangedHandler([this] { CopyEditsToChip(); });
    PlaceAreaPages();
    m_Pages[0]->show();
    m_Pages[1]->hide();
    m_Pages[2]->hide();
    m_CurrentPage = 0;
}

void CpellucorDlg::onFirstFrame()
{
    // The hidden pages are built once the window is on the screen; anything that needs one
    // sooner builds it then.
    for (const auto& page : m_Pages)
        page->Build();
}

void CpellucorDlg::PlaceAreaPages()
{
    TabControl* tab = this->tab(MainId::AreaTab);
    QRect area = tab->rect();
    area.setTop(std::max(static_cast<int>(20.0 * m_DpiFactor), tab->tabBar()->sizeHint().height()));
    for (const auto& page : m_Pages) {
        if (page)
            page->PlaceIn(tab, area);
    }
}

void CpellucorDlg::OnSelchangeAreaTab()
{
    m_Pages[static_cast<std::size_t>(m_CurrentPage)]->hide();
    m_CurrentPage = std::clamp(tab(MainId::AreaTab)->getCurSel(), 0, 2);
    AreaPage& page = *m_Pages[static_cast<std::size_t>(m_CurrentPage)];
    page.show();
    if (const BaseChip* chip = CurrentChip()) {
        if (m_CurrentPage == 1)
            page.setVisible(m_ShowInfoArea == 1);
        else if (m_CurrentPage == 2 && chip->GetEepromSize() == 0)
            page.hide();
    }
}

void CpellucorDlg::OnAllowEdit()
{
    if (!ChipOrBox(QStringLiteral("未选择MCU型号！"), EditCaption))
        return;
    HEXVIEW::IHexView& program = Page(ChipArea::Program).View();
    if (m_EditMode != 0) {
        m_EditMode = 0;
        program.SetWritable(false);
    } else if (program.HasData()) {
        m_EditMode = 1;
        program.SetWritable(true);
        MessageBoxService::show(this, QStringLiteral("已开启烧录文件编辑功能！"), EditCaption);
    } else {
        MessageBoxService::show(this, QStringLiteral("编辑功能打开失败，程序区无数据！"), EditCaption);
    }
    checkMenuItem(Cmd::AllowEdit, m_EditMode == 1);
    for (const auto area : {ChipArea::Option, ChipArea::Data}) {
        HEXVIEW::IHexView& view = Page(area).View();
        if (view.HasData())
            view.SetWritable(m_EditMode == 1);
    }
}

void CpellucorDlg::onInitMenuPopup(int popupIndex)
{
    if (popupIndex == EditPopupIndex)
        checkMenuItem(Cmd::AllowEdit, m_EditMode == 1);
}

LResult CpellucorDlg::OnHexEdited()
{
    if (m_EditMode != 0)
        CopyEditsToChip();
    return 0;
}

void CpellucorDlg::CopyEditsToChip()
{
    BaseChip* chip = CurrentChip();
    if (!chip)
        return;
    if (chip->GetInsWidth() > 8) {
        // A family may keep its option area inside the program, so that both pages show those
        // bytes: only what a page changed goes back, each page measured against the chip as it
        // was, and both pages then show the chip again. Otherwise the page not edited would put
        // its old bytes back over the edit.
        const auto program = chip->GetRomBuffer();
        const auto option = chip->GetOptionBuffer();
        const auto programEdits = EditsOf(program, chip->GetSwappedRomBuffer(), chip->GetRomByteSize());
        const auto optionEdits = EditsOf(option, chip->GetSwappedOptionBuffer(), chip->GetOptionByteSize());
        for (const auto& [index, value] : programEdits)
            program[index] = value;
        for (const auto& [index, value] : optionEdits)
            option[index] = value;
        if (Overlap(program, option) && !(programEdits.empty() && optionEdits.empty())) {
            ShowAgain(program, chip->GetSwappedRomBuffer(), chip->GetRomByteSize());
            ShowAgain(option, chip->GetSwappedOptionBuffer(), chip->GetOptionByteSize());
            Page(ChipArea::Program).View().Refresh();
            Page(ChipArea::Option).View().Refresh();
        }
    }
    chip->UpdateChecksums(0);
}

LResult CpellucorDlg::OnMultiHexMerged(WParam, LParam lp)
{
    // The merge is taken only into the chip it was made for.
    const auto* image = fromLParam<const std::span<const std::uint8_t>>(lp);
    BaseChip* chip = CurrentChip();
    if (!image || !chip || image->size() != static_cast<std::size_t>(chip->GetRomByteSize()))
        return 0;
    std::copy(image->begin(), image->end(), chip->GetRomBuffer().begin());
    m_State.ImageLoaded = true;
    m_State.ChipReadBack = false;
    m_State.ImageUploaded = false;
    m_State.ProjectLoaded = false;
    chip->AttachHexViews(0);
    // The total, the CRC and the reserved-tail check follow the merged image; the program
    // field shows the merge's own sum, which the chip's update would replace.
    const QString mergedText = QString::fromStdString(m_MergedChecksumText);
    chip->UpdateChecksums(0);
    edit(MainId::RomChecksum)->setText(mergedText);
    return 0;
}

void CpellucorDlg::OnOpenMultiHex()
{
    const std::shared_ptr<BaseChip> chip = ChipOrBox(QStringLiteral("请选择MCU类型！"), QStringLiteral("提示"));
    if (!chip)
        return;
    // Edit mode goes before the merge, which attaches the pages with the edit mode of the
    // moment: a writable page beside a switched-off edit mode would take edits that never
    // reach the chip.
    m_EditMode = 0;
    SetViewsWritable(false);
    // The merge is for this chip; a device event that drops or replaces it ends adding and merging.
    OpenMutiHexDlg merge(*m_ChipHost, [this, chip] { return ChipForCommand() == chip; }, this);
    merge.SetImageSize(chip->GetRomByteSize());
    const std::string_view filter = GetImageFileFilter(chip->GetClass());
    merge.SetFileFilter(QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())));
    merge.doModal();
    if (!KeepsChip(chip))
        return;
    Page(ChipArea::Program).setFocus();
    ClearChangeMarks();
}

LResult CpellucorDlg::OnHotKey(WParam wp, LParam)
{
    if (wp == static_cast<WParam>(HotKeyId))
        ShowConfigChooser();
    return 1;
}

LResult CpellucorDlg::OnShowConfigChooser()
{
    ShowConfigChooser();
    return 1;
}

void CpellucorDlg::ShowConfigChooser()
{
    // A running job holds the pages' buffers and the settings it started with.
    if (isBusy())
        return;
    ChooseConfig chooser;
    chooser.setOwner(this);
    chooser.doModal();
}

void CpellucorDlg::SetViewsWritable(bool writable)
{
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data}) {
        HEXVIEW::IHexView& view = Page(area).View();
        if (view.HasData())
            view.SetWritable(writable);
    }
}

void CpellucorDlg::ClearChangeMarks()
{
    for (const auto area : {ChipArea::Program, ChipArea::Option, ChipArea::Data})
        Page(area).View().ClearChangeMarks();
}

} // namespace tarvix
