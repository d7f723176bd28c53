#include "chips/optiondlg/ElanDialogs.h"

#include "chips/optiondlg/QtChipDialogs.h"
#include "platform/ui/ComboBox.h"

#include <QString>

#include <array>

namespace tarvix {

namespace {

using Base = ElanOptionsDlg;

constexpr DialogFont Font{"宋体", 9};

// 372: two columns of eight lists, each beside its label. Slot of each list of Elan372Lists
// (fill order): 0..7 down the left column, 8..15 down the right.
constexpr int Elan372Slots[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 13, 14, 15, 8, 12};
static_assert(std::size(Elan372Slots) == Elan372ListCount);
// The right column's lists are as wide as their longest entries (the package and oscillator
// texts) need closed.
constexpr int Elan372ListWidth[] = {74, 148};

constexpr std::size_t Elan372FixedRows = 5;
constexpr auto Elan372Rows = [] {
    std::array<ControlRow, Elan372FixedRows + 2 * Elan372ListCount> rows{};
    rows[0] = {ControlKind::CText, Base::TitleId, "Option", {10, 7, 337, 10}};
    rows[1] = {ControlKind::LText, Base::WordsLabelId, "Option Words", {10, 22, 50, 8}};
    rows[2] = {ControlKind::LText, Base::WordsId, "", {62, 22, 150, 8}};
    for (std::size_t i = 0; i < Elan372ListCount; ++i) {
        const int slot = Elan372Slots[i];
        const int x = slot < 8 ? 8 : 145;
        const int y = 38 + 20 * (slot % 8);
        const Elan372List& list = Elan372Lists[i];
        rows[3 + 2 * i] = {ControlKind::LText, -1, list.label, {x, y, 54, 16}};
        rows[4 + 2 * i] = {ControlKind::ComboDropList, list.id, "", {x + 56, y, Elan372ListWidth[slot / 8], 100},
                           Style::TabStop};
    }
    rows[rows.size() - 2] = {ControlKind::DefPushButton, Elan372Dlg::OkId, "确定", {150, 226, 50, 14},
                             Style::Group | Style::TabStop};
    rows[rows.size() - 1] = {ControlKind::PushButton, Base::CancelId, "取消", {215, 226, 50, 14}, Style::TabStop};
    return rows;
}();

constexpr DialogTemplate Elan372Template{Elan372Dlg::TemplateId, "选项设定", 0, Font, 357, 248, Elan372Rows};

using D468 = Elan468Dlg;
constexpr ControlRow Elan468Rows[] = {
    {ControlKind::CText, Base::TitleId, "Option", {10, 7, 194, 10}},
    {ControlKind::LText, Base::WordsLabelId, "Option Words", {10, 22, 50, 8}},
    {ControlKind::LText, Base::WordsId, "", {62, 22, 140, 8}},
    {ControlKind::CheckBox, D468::ProtectId, "Protect", {15, 38, 70, 10}, Style::TabStop},
    {ControlKind::CheckBox, D468::EnwdtId, "ENWDT", {115, 38, 70, 10}, Style::TabStop},
    {ControlKind::GroupBox, 1120, "HLP", {10, 54, 95, 38}},
    {ControlKind::Radio, D468::HighId, "High", {18, 66, 80, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1150, "Low", {18, 78, 80, 10}},
    {ControlKind::GroupBox, 1081, "Main Oscillator", {110, 54, 95, 50}},
    {ControlKind::Radio, D468::PllId, "PLL type", {118, 66, 80, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1141, "Crystal type", {118, 78, 80, 10}},
    {ControlKind::Radio, 1142, "RC type", {118, 90, 80, 10}},
    {ControlKind::GroupBox, 1102, "Sub Oscillator", {10, 96, 95, 38}},
    {ControlKind::Radio, D468::SubCrystalId, "Crystal type", {18, 108, 80, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1144, "RC type", {18, 120, 80, 10}},
    {ControlKind::GroupBox, 1110, "HLFS", {110, 108, 95, 38}},
    {ControlKind::Radio, D468::MainHlfsId, "main-oscillator", {118, 120, 80, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1148, "sub-oscillator", {118, 132, 80, 10}},
    {ControlKind::GroupBox, 1107, "Cycle select for JMP and CALL", {10, 150, 195, 28}},
    {ControlKind::Radio, D468::TwoCyclesId, "2 cycles", {18, 162, 80, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1146, "1 cycle ", {110, 162, 80, 10}},
    {ControlKind::DefPushButton, D468::OkId, "确定", {50, 192, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, Base::CancelId, "取消", {115, 192, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Elan468Template{D468::TemplateId, "选项设定", 0, Font, 214, 217, Elan468Rows};

// In the order the dialog exchanges them.
constexpr D468::RadioGroup Elan468Groups[] = {
    {D468::HighId, &Elan468Controls::hlp},
    {D468::PllId, &Elan468Controls::mainOscillator},
    {D468::SubCrystalId, &Elan468Controls::subOscillator},
    {D468::MainHlfsId, &Elan468Controls::hlfs},
    {D468::TwoCyclesId, &Elan468Controls::cycles},
};

using D520 = Elan520Dlg;
// The right column's boxes are as wide as its longest caption, the HLFS buttons, needs.
constexpr ControlRow Elan520Rows[] = {
    {ControlKind::CText, Base::TitleId, "Option", {10, 7, 344, 10}},
    {ControlKind::LText, Base::WordsLabelId, "Option Words", {10, 22, 50, 8}},
    {ControlKind::LText, Base::WordsId, "", {62, 22, 150, 8}},
    {ControlKind::CheckBox, D520::ProtectId, "Protect", {15, 36, 60, 10}, Style::TabStop},
    {ControlKind::CheckBox, D520::EnwdtId, "ENWDT", {80, 36, 60, 10}, Style::TabStop},
    {ControlKind::GroupBox, 1114, "HLP", {8, 48, 147, 36}},
    {ControlKind::Radio, D520::HighPowerId, "High power consumption mode", {16, 58, 135, 10},
     Style::Group | Style::TabStop},
    {ControlKind::Radio, 1171, "Low power consumption mode ", {16, 70, 135, 10}},
    {ControlKind::GroupBox, 1102, "Oscillator type", {8, 86, 147, 106}},
    {ControlKind::Radio, D520::OscillatorId, "Crystal(main)/NA(sub)", {16, 96, 135, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1157, "PLL type(main)/Crystal(sub)", {16, 107, 135, 10}},
    {ControlKind::Radio, 1158, "Crystal(main)/Crystal(sub)", {16, 118, 135, 10}},
    {ControlKind::Radio, 1159, "ERIC(main)/Crystal(sub)", {16, 129, 135, 10}},
    {ControlKind::Radio, 1160, "PLL(main)/ERIC(sub)", {16, 140, 135, 10}},
    {ControlKind::Radio, 1161, "PLL(main)/ERIC(sub)", {16, 151, 135, 10}},
    {ControlKind::Radio, 1162, "Crystal(main)/ERIC(sub)", {16, 162, 135, 10}},
    {ControlKind::Radio, 1163, "ERIC(main)/ERIC(sub)", {16, 173, 135, 10}},
    {ControlKind::GroupBox, 1107, "LVR Voltage", {160, 32, 196, 36}},
    {ControlKind::Radio, D520::LvrId, "Disable", {168, 42, 60, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1165, "3.9V", {235, 42, 60, 10}},
    {ControlKind::Radio, 1166, "3.3V", {168, 54, 60, 10}},
    {ControlKind::Radio, 1167, "2.6V", {235, 54, 60, 10}},
    {ControlKind::GroupBox, 1081, "Type Selection ", {160, 70, 196, 26}},
    {ControlKind::Radio, D520::TypeId, "LQFP48", {166, 80, 60, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1153, "LQFP/QFP44", {228, 80, 60, 10}},
    {ControlKind::Radio, 1155, "SDIP/SOP32", {290, 80, 60, 10}},
    {ControlKind::GroupBox, 1176, "RESETENB", {160, 98, 196, 26}},
    {ControlKind::Radio, D520::ResetAsIoId, "P81/RESET作为I/O口", {166, 108, 90, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1178, "P81/RESET作为复位口", {259, 108, 90, 10}},
    {ControlKind::GroupBox, 1120, "Frequency for Crystal(main)", {160, 126, 196, 26}},
    {ControlKind::Radio, D520::FrequencyId, "12M~20M", {166, 136, 45, 10}, Style::Group | Style::TabStop},
    {ControlKind::Radio, 1173, "6M~12M", {212, 136, 45, 10}},
    {ControlKind::Radio, 1174, "1M~6M", {258, 136, 45, 10}},
    {ControlKind::Radio, 1175, "100K~1M", {304, 136, 45, 10}},
    {ControlKind::GroupBox, 1110, "HLFS", {160, 152, 196, 36}},
    {ControlKind::Radio, D520::MainHlfsId, "CPU is selected as main-Oscillatior when a reset occurs", {166, 162, 186, 10},
     Style::Group | Style::TabStop},
    {ControlKind::Radio, 1169, "CPU is selected as sub-Oscillatior when a reset occurs", {166, 174, 186, 10}},
    {ControlKind::DefPushButton, D520::OkId, "确定", {170, 191, 50, 14}, Style::Group | Style::TabStop},
    {ControlKind::PushButton, Base::CancelId, "取消", {240, 191, 50, 14}, Style::TabStop},
};

constexpr DialogTemplate Elan520Template{D520::TemplateId, "选项设定", 0, Font, 364, 207, Elan520Rows};

constexpr D520::RadioGroup Elan520Groups[] = {
    {D520::HighPowerId, &Elan520Controls::hlp},
    {D520::OscillatorId, &Elan520Controls::oscillator},
    {D520::LvrId, &Elan520Controls::lvr},
    {D520::TypeId, &Elan520Controls::type},
    {D520::ResetAsIoId, &Elan520Controls::resetPin},
    {D520::FrequencyId, &Elan520Controls::frequency},
    {D520::MainHlfsId, &Elan520Controls::hlfs},
};

} // namespace

ElanOptionsDlg::ElanOptionsDlg(const DialogTemplate& tpl, std::span<const MessageMapEntry> map, ElanOptionWords& words)
    : DialogBase(tpl, map)
    , words_(words)
{
}

void ElanOptionsDlg::onInitDialog()
{
    setItemText(TitleId, QString::fromStdString(words_.title()));
    showStaged();
    showWords();
}

void ElanOptionsDlg::onChange()
{
    stageControls();
    showWords();
}

void ElanOptionsDlg::showWords()
{
    setItemText(WordsId, QString::fromStdString(words_.wordsText()));
}

template <class Controls>
ElanRadioDlg<Controls>::ElanRadioDlg(const DialogTemplate& tpl, std::span<const MessageMapEntry> map,
                                     ElanOptionWords& words, std::span<const RadioGroup> groups)
    : ElanOptionsDlg(tpl, map, words)
    , groups_(groups)
{
}

template <class Controls>
void ElanRadioDlg<Controls>::doDataExchange(DataExchange& dx)
{
    dx.check(ProtectId, protect_);
    dx.check(EnwdtId, enwdt_);
    for (const RadioGroup& group : groups_)
        dx.radio(group.firstId, controls_.*group.index);
}

template <class Controls>
void ElanRadioDlg<Controls>::show(const Controls& c)
{
    controls_ = c;
    protect_ = c.protect;
    enwdt_ = c.enwdt;
    updateData(false);
}

template <class Controls>
Controls ElanRadioDlg<Controls>::shown()
{
    updateData(true);
    Controls c = controls_;
    c.protect = protect_ != 0;
    c.enwdt = enwdt_ != 0;
    return c;
}

template class ElanRadioDlg<Elan468Controls>;
template class ElanRadioDlg<Elan520Controls>;

// 372

const MessageMapEntry Elan372Dlg::MessageMap[] = {
#define TARVIX_ELAN372_LIST(index) onNotify(CBN_SELCHANGE, Elan372Lists[index].id, handlerOf<&Elan372Dlg::onChange>),
    TARVIX_ELAN372_LIST(0) TARVIX_ELAN372_LIST(1) TARVIX_ELAN372_LIST(2) TARVIX_ELAN372_LIST(3)
    TARVIX_ELAN372_LIST(4) TARVIX_ELAN372_LIST(5) TARVIX_ELAN372_LIST(6) TARVIX_ELAN372_LIST(7)
    TARVIX_ELAN372_LIST(8) TARVIX_ELAN372_LIST(9) TARVIX_ELAN372_LIST(10) TARVIX_ELAN372_LIST(11)
    TARVIX_ELAN372_LIST(12) TARVIX_ELAN372_LIST(13) TARVIX_ELAN372_LIST(14) TARVIX_ELAN372_LIST(15)
#undef TARVIX_ELAN372_LIST
    onNotify(BN_CLICKED, OkId, handlerOf<&Elan372Dlg::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&Elan372Dlg::onCancel>),
};

Elan372Dlg::Elan372Dlg(ElanOptionWords& words)
    : ElanOptionsDlg(Elan372Template, MessageMap, words)
{
}

void Elan372Dlg::onInitDialog()
{
    for (const Elan372List& list : Elan372Lists)
        for (const std::string_view entry : elan372Entries(list, words_.typeCode()))
            combo(list.id)->addString(QString::fromUtf8(entry.data(), static_cast<qsizetype>(entry.size())));
    ElanOptionsDlg::onInitDialog();
}

void Elan372Dlg::showStaged()
{
    const Elan372Controls c = words_.controls372();
    for (std::size_t i = 0; i < Elan372ListCount; ++i)
        combo(Elan372Lists[i].id)->setCurSel(c.selection[i]);
}

void Elan372Dlg::stageControls()
{
    Elan372Controls c;
    for (std::size_t i = 0; i < Elan372ListCount; ++i)
        c.selection[i] = combo(Elan372Lists[i].id)->getCurSel();
    words_.stage(c);
}

// 468

const MessageMapEntry Elan468Dlg::MessageMap[] = {
    onNotify(BN_CLICKED, ProtectId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, EnwdtId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, HighId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1150, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, PllId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1141, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1142, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, SubCrystalId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1144, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, MainHlfsId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1148, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, TwoCyclesId, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, 1146, handlerOf<&D468::onChange>),
    onNotify(BN_CLICKED, OkId, handlerOf<&D468::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&D468::onCancel>),
};

Elan468Dlg::Elan468Dlg(ElanOptionWords& words)
    : ElanRadioDlg(Elan468Template, MessageMap, words, Elan468Groups)
{
}

void Elan468Dlg::showStaged()
{
    show(words_.controls468());
}

void Elan468Dlg::stageControls()
{
    words_.stage(shown());
}

// 520

const MessageMapEntry Elan520Dlg::MessageMap[] = {
    onNotify(BN_CLICKED, ProtectId, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, EnwdtId, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, HighPowerId, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1171, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1156, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1157, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1158, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1159, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1160, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1161, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1162, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1163, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1164, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1165, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1166, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1167, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1152, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1153, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1155, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1177, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1178, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1172, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1173, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1174, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1175, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1168, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, 1169, handlerOf<&D520::onChange>),
    onNotify(BN_CLICKED, OkId, handlerOf<&D520::onOK>),
    onNotify(BN_CLICKED, CancelId, handlerOf<&D520::onCancel>),
};

Elan520Dlg::Elan520Dlg(ElanOptionWords& words)
    : ElanRadioDlg(Elan520Template, MessageMap, words, Elan520Groups)
{
}

void Elan520Dlg::showStaged()
{
    show(words_.controls520());
}

void Elan520Dlg::stageControls()
{
    words_.stage(shown());
    // The oscillator rule may have moved the crystal frequency: show the staged state.
    showStaged();
}

bool QtChipDialogs::runElan372(ElanOptionWords& words)
{
    return runConfirmed<Elan372Dlg>(words);
}

bool QtChipDialogs::runElan468(ElanOptionWords& words)
{
    return runConfirmed<Elan468Dlg>(words);
}

bool QtChipDialogs::runElan520(ElanOptionWords& words)
{
    return runConfirmed<Elan520Dlg>(words);
}

} // namespace tarvix
