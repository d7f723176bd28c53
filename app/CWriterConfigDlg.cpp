#include "app/CWriterConfigDlg.h"

#include "app/OfflineConfigDlg.h"
#include "chips/BaseChip.h"
#include "chips/TypeDatabase.h"
#include "platform/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageBoxService.h"
#include "platform/ui/Utf8Text.h"

#include <algorithm>
#include <span>

namespace tarvix {

namespace {

constexpr int BeeperBox = 1414;
constexpr int FirstStepBox = 1401; // 1401..1407: the steps bits 0x02..0x80
constexpr int CheckIdBox = 1401;
constexpr int EraseBox = 1402;
constexpr int RollingCodeBox = 1406;
constexpr int LockBox = 1407;
constexpr int PageEraseBox = 1423;
constexpr int AreaButton = 1467;
constexpr int PackageGroup = 1431;
constexpr int PackageCombo = 1399;
constexpr int DescriptionLabel = 1400;
constexpr int ImageGroup = 1432;
constexpr int ImageCombo = 1424;
constexpr int StationGroup = 1438;
constexpr int Site1Box = 1429;
constexpr int Site2Box = 1430;
constexpr int Site3Box = 1182;
constexpr int Site4Box = 1422;
constexpr int ConditionGroup = 1437;
constexpr int ModeLabel = 1433;
constexpr int ModeCombo = 1425;
constexpr int ChannelLabel = 1434;
constexpr int ChannelCombo = 1426;
constexpr int VoltageLabel = 1435;
constexpr int VoltageCombo = 1427;
constexpr int SpeedLabel = 1436;
constexpr int SpeedCombo = 1428;

constexpr int StepBoxCount = 7;

constexpr std::string_view ImageNumbers[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                             "8", "9", "10", "11", "12", "13", "14", "15"};
constexpr std::string_view ChannelCounts[] = {"1", "2", "3", "4"};
constexpr std::string_view Voltages[] = {"5v", "3.3v"};

constexpr std::uint32_t Tab = Style::TabStop;
constexpr std::uint32_t List = Style::TabStop | Style::VScroll;

constexpr ControlRow Controls[] = {
    {ControlKind::DefPushButton, IDOK, "确定", {190, 151, 41, 14}, Tab},
    {ControlKind::PushButton, IDCANCEL, "取消", {243, 150, 41, 14}, Tab},
    {ControlKind::GroupBox, -1, "烧录器设置", {7, 7, 155, 69}},
    {ControlKind::CheckBox, BeeperBox, "开启蜂鸣器", {78, 58, 53, 10}, Tab},
    {ControlKind::GroupBox, -1, "烧录步骤设置", {7, 81, 155, 69}},
    {ControlKind::CheckBox, 1401, "检查ID", {17, 98, 40, 10}, Tab},
    {ControlKind::CheckBox, 1402, "擦除", {65, 98, 40, 10}, Tab},
    {ControlKind::CheckBox, 1403, "查空", {107, 98, 40, 10}, Tab},
    {ControlKind::CheckBox, 1404, "烧录", {17, 115, 40, 10}, Tab},
    {ControlKind::CheckBox, 1405, "校验", {65, 115, 40, 10}, Tab},
    {ControlKind::CheckBox, 1406, "滚动码", {107, 115, 40, 10}, Tab},
    {ControlKind::CheckBox, 1407, "锁芯片", {17, 132, 40, 10}, Tab},
    {ControlKind::CheckBox, PageEraseBox, "页擦", {65, 133, 31, 10}, Tab},
    {ControlKind::PushButton, AreaButton, "操作区域设置", {103, 130, 50, 14}, Tab},
    {ControlKind::GroupBox, PackageGroup, "芯片封装选择", {164, 7, 94, 31}},
    {ControlKind::ComboDropList, PackageCombo, "", {169, 19, 87, 30}, List},
    {ControlKind::LText, DescriptionLabel, "", {198, 40, 56, 8}},
    {ControlKind::GroupBox, ImageGroup, "镜像号", {165, 49, 94, 30}},
    {ControlKind::ComboDropList, ImageCombo, "", {170, 61, 86, 30}, List, ImageNumbers},
    {ControlKind::GroupBox, StationGroup, "通道选择", {263, 7, 57, 71}},
    {ControlKind::CheckBox, Site1Box, "SITE1", {274, 19, 40, 10}, Tab},
    {ControlKind::CheckBox, Site2Box, "SITE2", {274, 33, 40, 10}, Tab},
    {ControlKind::CheckBox, Site3Box, "SITE3", {274, 48, 40, 10}, Tab},
    {ControlKind::CheckBox, Site4Box, "SITE4", {274, 62, 40, 10}, Tab},
    {ControlKind::GroupBox, ConditionGroup, "烧录条件配置", {166, 82, 154, 67}},
    {ControlKind::LText, ModeLabel, "烧录方式", {172, 94, 34, 8}},
    {ControlKind::ComboDropList, ModeCombo, "", {207, 94, 106, 30}, List | Style::Sorted},
    {ControlKind::LText, ChannelLabel, "通道个数", {171, 111, 34, 8}},
    {ControlKind::ComboDropList, ChannelCombo, "", {207, 111, 106, 30}, List, ChannelCounts},
    {ControlKind::LText, VoltageLabel, "烧录电压", {171, 129, 34, 8}},
    {ControlKind::ComboDropList, VoltageCombo, "", {207, 128, 34, 30}, List, Voltages},
    {ControlKind::LText, SpeedLabel, "烧录速度", {249, 130, 32, 8}},
    {ControlKind::ComboDropList, SpeedCombo, "", {282, 129, 34, 30}, List},
};

constexpr DialogTemplate Template{CWriterConfigDlg::TemplateId, "脱机烧录设置", 0, {"宋体", 9}, 327, 174, Controls};

// Everything the gang programmer alone uses.
constexpr int GangControls[] = {ImageCombo, ModeCombo,    ChannelCombo, VoltageCombo, SpeedCombo,   ImageGroup,
                                ConditionGroup, ModeLabel, ChannelLabel, VoltageLabel, SpeedLabel, PageEraseBox};

constexpr std::string_view ModesGang1[] = {"自动烧录", "机台/手动烧录"};
constexpr std::string_view ModesGang2[] = {"自动烧录", "手动烧录", "机台烧录"};
constexpr std::string_view Speeds[] = {"正常", "低速"};

// Types whose programmer supplies no 3.3 V: {family, type}.
constexpr int FiveVoltOnly[][2] = {{51, 15}, {51, 19}, {51, 21}, {51, 22}, {51, 23}, {51, 26}, {51, 29}, {12, 15}};

// Family 51 type 22 chooses its operation areas.
constexpr int AreaFamily = 51;
constexpr int AreaType = 22;

// With gang mode 2 the channel row goes; the voltage and speed rows close up. The moves were
// drawn at two pixels per dialog unit (30 px up, 140 px left, 60 px wider) and are kept in
// units so they land in the same places at any font.
constexpr DuRect GangMode2Shift{70, 15, 30, 0};

const QString PromptCaption = QStringLiteral("提示");

} // namespace

const MessageMapEntry CWriterConfigDlg::MessageMap[] = {
    onNotify(BN_CLICKED, IDOK, handlerOf<&CWriterConfigDlg::onConfirm>),
    onNotify(CBN_SELCHANGE, PackageCombo, handlerOf<&CWriterConfigDlg::onSelchangePackage>),
    onNotify(CBN_SELCHANGE, ImageCombo, handlerOf<&CWriterConfigDlg::onSelchangeImageNumber>),
    onNotify(CBN_SELCHANGE, ModeCombo, handlerOf<&CWriterConfigDlg::onSelchangeMode>),
    onNotify(CBN_KILLFOCUS, ModeCombo, handlerOf<&CWriterConfigDlg::onKillfocusMode>),
    onNotify(CBN_SELCHANGE, ChannelCombo, handlerOf<&CWriterConfigDlg::onSelchangeChannels>),
    onNotify(CBN_SELCHANGE, VoltageCombo, handlerOf<&CWriterConfigDlg::onSelchangeVoltage>),
    onNotify(CBN_SELCHANGE, SpeedCombo, handlerOf<&CWriterConfigDlg::onSelchangeSpeed>),
    onNotify(BN_CLICKED, EraseBox, handlerOf<&CWriterConfigDlg::onClickedErase>),
    onNotify(BN_CLICKED, PageEraseBox, handlerOf<&CWriterConfigDlg::onClickedPageErase>),
    onNotify(BN_CLICKED, AreaButton, handlerOf<&CWriterConfigDlg::onAreaSettings>),
};

CWriterConfigDlg::CWriterConfigDlg(WriterConfigContext context, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , ctx_(std::move(context))
{
}

void CWriterConfigDlg::doDataExchange(DataExchange& dx)
{
    dx.check(BeeperBox, beeper_);
    dx.check(EraseBox, erase_);
    dx.check(Site1Box, site1_);
    dx.check(Site2Box, site2_);
    dx.check(Site3Box, site3_);
    dx.check(Site4Box, site4_);
    dx.check(PageEraseBox, pageErase_);
}

void CWriterConfigDlg::onInitDialog()
{
    const PackageSource& source = ctx_.source;
    WriterSettings& writer = ctx_.writer;
    BaseChip& chip = *ctx_.chip;

    combo(VoltageCombo)->setCurSel(0);

    if (!source.identityHas("PROGRAMER")) {
        showItem(AreaButton, false);
    } else if (chip.GetClass() == AreaFamily && chip.GetSubClass() == AreaType) {
        enableItem(AreaButton, true);
    } else {
        showItem(AreaButton, false);
        writer.areaBytes = {};
    }

    packages_ = ReadPackageList(source.types, source.row, source.mcuName, source.gangList());
    StorePackageTables(packages_, ctx_.job);
    ComboBox* packages = combo(PackageCombo);
    for (const Package& package : packages_)
        packages->addString(fromUtf8(package.name));
    if (packages->getCount() == 1)
        packages->setCurSel(0);
    else if (!writer.packageName.empty()) // an empty stored name is no earlier choice
        packages->selectString(-1, fromUtf8(writer.packageName));
    ctx_.job.selectedPackageIndex = packages->getCurSel();
    if (ctx_.job.selectedPackageIndex != -1)
        showDescription(ctx_.job.selectedPackageIndex);

    fillModeAndSpeed();

    const OfflineDialogMemory& memory = ctx_.memory;
    combo(ImageCombo)->setCurSel(ctx_.job.imageNumber);
    if (memory.selectedChannelIndex != -1)
        combo(ChannelCombo)->setCurSel(memory.selectedChannelIndex);
    if (memory.selectedVoltageIndex != -1)
        combo(VoltageCombo)->setCurSel(memory.selectedVoltageIndex);
    if (memory.selectedSpeedIndex != -1)
        combo(SpeedCombo)->setCurSel(memory.selectedSpeedIndex);

    if (source.gangList() && memory.selectedModeIndex != -1
        && memory.selectedModeIndex < combo(ModeCombo)->getCount())
        enableItem(ChannelCombo, combo(ModeCombo)->getCurSel() == 0);

    beeper_ = (ctx_.programmerFlags & FLAG_BEEPER) ? 1 : 0;
    erase_ = (writer.writerFlags & STEP_ERASE) ? 1 : 0;
    pageErase_ = (writer.writerFlags & FLAG_PAGE_ERASE) ? 1 : 0;
    if (!erase_ && !pageErase_) {
        checkDlgButton(EraseBox, 1);
        erase_ = 1;
        writer.writerFlags = static_cast<std::uint16_t>((writer.writerFlags & ~FLAG_PAGE_ERASE) | STEP_ERASE);
    }
    site1_ = (writer.stations & 0x08) ? 1 : 0;
    site2_ = (writer.stations & 0x04) ? 1 : 0;
    site3_ = (writer.stations & 0x02) ? 1 : 0;
    site4_ = (writer.stations & 0x01) ? 1 : 0;

    // The step boxes show the chip's steps; the rolling code step follows the rolling code.
    const std::uint16_t mask = chip.GetStepMask();
    std::uint16_t steps = chip.GetSteps();
    if (ctx_.rollingCode.addressCount != 0)
        steps |= STEP_ROLLING_CODE;
    else
        steps &= static_cast<std::uint16_t>(~STEP_ROLLING_CODE);
    for (int i = 0; i < StepBoxCount; ++i) {
        const unsigned bit = 1u << (i + 1);
        enableItem(FirstStepBox + i, (mask & bit) != 0);
        checkDlgButton(FirstStepBox + i, (steps & bit) ? 1 : 0);
    }

    if (const TypeRow* row = source.types.rowAt(source.row)) {
        const int family = row->number(TypeColumn::Class);
        const int type = row->number(TypeColumn::SubClass);
        const bool fiveVoltOnly = std::any_of(std::begin(FiveVoltOnly), std::end(FiveVoltOnly),
                                              [&](const int(&t)[2]) { return t[0] == family && t[1] == type; });
        if (fiveVoltOnly)
            combo(VoltageCombo)->deleteString(1);
    }

    // These show the chip's own values.
    enableItem(CheckIdBox, false);
    enableItem(RollingCodeBox, false);
    enableItem(LockBox, false);

    arrangeStationBoxes();
    arrangeGangControls();
    updateData(false);
}

void CWriterConfigDlg::fillModeAndSpeed()
{
    ComboBox* modes = combo(ModeCombo);
    ComboBox* speeds = combo(SpeedCombo);
    const int kept = ctx_.memory.selectedModeIndex;
    std::span<const std::string_view> items;
    if (ctx_.gangMode == 1)
        items = ModesGang1;
    else if (ctx_.gangMode == 2)
        items = ModesGang2;
    else
        return;
    modes->resetContent();
    for (std::size_t i = 0; i < items.size(); ++i)
        modes->insertString(static_cast<int>(i), fromUtf8(items[i]));
    if (kept != -1)
        modes->setCurSel(kept); // an index the list does not hold selects nothing
    for (std::size_t i = 0; i < std::size(Speeds); ++i)
        speeds->insertString(static_cast<int>(i), fromUtf8(Speeds[i]));
}

void CWriterConfigDlg::arrangeStationBoxes()
{
    const PackageSource& source = ctx_.source;
    bool show = true;
    if (ctx_.gangMode == 1)
        show = false;
    else if (ctx_.gangMode == 0 && (source.identityHas("PROGRAMER_2") || source.identityHas("PROGRAMER_3")))
        show = false;
    for (int id : {Site1Box, Site2Box, Site3Box, Site4Box, StationGroup})
        showItem(id, show);
}

void CWriterConfigDlg::showGangControls(bool show)
{
    for (int id : GangControls)
        showItem(id, show);
}

void CWriterConfigDlg::arrangeGangControls()
{
    const PackageSource& source = ctx_.source;
    if (source.gangList()) {
        showGangControls(true);
        if (ctx_.gangMode == 1) {
            showItem(ChannelCombo, true);
            showItem(ChannelLabel, true);
        } else if (ctx_.gangMode == 2) {
            showItem(ChannelCombo, false);
            showItem(ChannelLabel, false);
            const QRect shift = duToPx(GangMode2Shift);
            QRect voltage = itemRectPx(VoltageCombo);
            voltage.translate(0, -shift.y());
            voltage.setWidth(voltage.width() + shift.width());
            moveItemPx(VoltageCombo, voltage);
            moveItemPx(VoltageLabel, itemRectPx(VoltageLabel).translated(0, -shift.y()));
            QRect speed = itemRectPx(SpeedCombo);
            speed.translate(-shift.x(), 0);
            speed.setWidth(speed.width() + shift.width());
            moveItemPx(SpeedCombo, speed);
            moveItemPx(SpeedLabel, itemRectPx(SpeedLabel).translated(-shift.x(), 0));
        }
    } else if (source.identityHas("PROGRAMER_2")) {
        showGangControls(false);
    } else if (source.identityHas("PROGRAMER_3")) {
        showGangControls(false);
        for (int id : {VoltageCombo, VoltageLabel, ImageCombo, ImageGroup})
            showItem(id, true);
    }
}

void CWriterConfigDlg::showDescription(int position)
{
    if (position >= 0 && position < static_cast<int>(packages_.size()))
        setItemText(DescriptionLabel, fromUtf8(PackageDescription(packages_[static_cast<std::size_t>(position)])));
}

std::uint16_t CWriterConfigDlg::checkedStepBits() const
{
    // Box 1401 + i gives bit i + 1; a disabled box counts with its state.
    std::uint16_t bits = 0;
    for (int i = 0; i < StepBoxCount; ++i) {
        bits >>= 1;
        if (isDlgButtonChecked(FirstStepBox + i) == 1)
            bits += 0x80;
    }
    return bits;
}

void CWriterConfigDlg::onConfirm()
{
    const int selection = combo(PackageCombo)->getCurSel();
    if (selection < 0) {
        MessageBoxService::show(this, QStringLiteral("请选择芯片封装！"), PromptCaption);
        return;
    }
    ctx_.job.selectedPackageIndex = selection;
    const Package& package = packages_[static_cast<std::size_t>(selection)];
    WriterSettings& writer = ctx_.writer;
    writer.packageName = package.name;
    writer.pinList = package.pinList;

    updateData(true);
    auto setFlag = [&](std::uint16_t bit, bool on) {
        writer.writerFlags = static_cast<std::uint16_t>(on ? (writer.writerFlags | bit) : (writer.writerFlags & ~bit));
    };
    setFlag(FLAG_BEEPER, beeper_ == 1);
    setFlag(STEP_ERASE, erase_ == 1);
    setFlag(FLAG_PAGE_ERASE, pageErase_ == 1);

    const std::uint16_t steps = static_cast<std::uint16_t>((ctx_.chip->GetSteps() & 0xFF01) | checkedStepBits());
    ctx_.chip->SetSteps(steps);
    writer.writerFlags = static_cast<std::uint16_t>((writer.writerFlags & 0xFF01) | steps);

    if (!ctx_.source.gangList()) {
        endDialog(IDOK);
        return;
    }
    if (confirmGangSettings())
        endDialog(IDOK);
}

bool CWriterConfigDlg::confirmGangSettings()
{
    WriterSettings& writer = ctx_.writer;
    if (ctx_.gangMode == 1)
        writer.stations = 0x0F;
    else if (ctx_.gangMode == 2)
        writer.stations = static_cast<std::uint8_t>((site1_ == 1 ? 0x08 : 0) | (site2_ == 1 ? 0x04 : 0)
                                                    | (site3_ == 1 ? 0x02 : 0) | (site4_ == 1 ? 0x01 : 0));

    const char* refusal = nullptr;
    if (writer.stations == 0)
        refusal = "请选择烧录工位！";
    else if (combo(ModeCombo)->getCurSel() < 0)
        refusal = "请选择烧录方式！";
    else if (ctx_.gangMode == 1 && combo(ChannelCombo)->getCurSel() < 0 && combo(ModeCombo)->getCurSel() == 0)
        refusal = "请选择自动烧录的通道个数！";
    else if (combo(VoltageCombo)->getCurSel() < 0)
        refusal = "请选择烧录电压！";
    else if (combo(SpeedCombo)->getCurSel() < 0)
        refusal = "请选择烧录速度！";
    if (!refusal)
        return true;
    MessageBoxService::show(this, QString::fromUtf8(refusal), PromptCaption);
    return false;
}

void CWriterConfigDlg::onSelchangePackage()
{
    ctx_.job.selectedPackageIndex = combo(PackageCombo)->getCurSel();
    showDescription(ctx_.job.selectedPackageIndex);
}

void CWriterConfigDlg::onSelchangeImageNumber()
{
    ComboBox* images = combo(ImageCombo);
    ctx_.job.imageNumber = leadingInt(images->getLBText(images->getCurSel()).toStdString());
}

void CWriterConfigDlg::onSelchangeMode()
{
    const int selection = combo(ModeCombo)->getCurSel();
    WriterSettings& writer = ctx_.writer;
    if (ctx_.gangMode == 1) {
        if (selection == 0) {
            writer.modeCode = WriterModeAutomatic;
            enableItem(ChannelCombo, true);
        } else if (selection == 1) {
            writer.modeCode = WriterModeManual;
            enableItem(ChannelCombo, false);
        }
    } else if (ctx_.gangMode == 2) {
        writer.modeCode = selection == 0 ? WriterModeAutomatic : selection == 1 ? WriterModeManual : WriterModeMachine;
    }
}

void CWriterConfigDlg::onKillfocusMode()
{
    ctx_.memory.selectedModeIndex = combo(ModeCombo)->getCurSel();
    if (ctx_.gangMode == 1) {
        showItem(ChannelCombo, true);
        onSelchangeMode();
    } else if (ctx_.gangMode == 2) {
        showItem(ChannelCombo, false);
        onSelchangeMode();
    }
}

void CWriterConfigDlg::onSelchangeChannels()
{
    ComboBox* channels = combo(ChannelCombo);
    ctx_.memory.selectedChannelIndex = channels->getCurSel();
    ctx_.writer.channelCount = leadingInt(channels->getLBText(channels->getCurSel()).toStdString());
}

void CWriterConfigDlg::onSelchangeVoltage()
{
    const int selection = combo(VoltageCombo)->getCurSel();
    ctx_.memory.selectedVoltageIndex = selection;
    if (selection == 0 || selection == 1)
        ctx_.writer.voltage = static_cast<std::uint8_t>(selection);
}

void CWriterConfigDlg::onSelchangeSpeed()
{
    const int selection = combo(SpeedCombo)->getCurSel();
    ctx_.memory.selectedSpeedIndex = selection;
    if (selection == 0 || selection == 1)
        ctx_.writer.speed = static_cast<std::uint8_t>(selection);
}

// Erase and page erase exclude each other: a click on one sets the other to the opposite
// state, here and in the flags word the programmer reported.
void CWriterConfigDlg::onClickedErase()
{
    const bool erase = isDlgButtonChecked(EraseBox) == 1;
    checkDlgButton(PageEraseBox, erase ? 0 : 1);
    std::uint16_t& flags = ctx_.programmerFlags;
    flags = static_cast<std::uint16_t>(erase ? ((flags & ~FLAG_PAGE_ERASE) | STEP_ERASE)
                                             : ((flags | FLAG_PAGE_ERASE) & ~STEP_ERASE));
}

void CWriterConfigDlg::onClickedPageErase()
{
    const bool pageErase = isDlgButtonChecked(PageEraseBox) == 1;
    checkDlgButton(EraseBox, pageErase ? 0 : 1);
    std::uint16_t& flags = ctx_.programmerFlags;
    flags = static_cast<std::uint16_t>(pageErase ? ((flags & ~STEP_ERASE) | FLAG_PAGE_ERASE)
                                                 : ((flags | STEP_ERASE) & ~FLAG_PAGE_ERASE));
}

void CWriterConfigDlg::onAreaSettings()
{
    updateData(true);
    ctx_.memory.areaStepBits = checkedStepBits();
    OfflineConfigDlg areas(ctx_.writer, ctx_.memory, this);
    areas.doModal();
}

} // namespace tarvix
