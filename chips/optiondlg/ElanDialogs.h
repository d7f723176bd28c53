#pragma once

#include "chips/families/elan/ElanOptionWords.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// What the three ELAN option dialogs share: the title (model and "  Option"), the five words
// of the staged block in static 1077, and Cancel 1097. Every change re-stages the words in
// the ElanOptionWords the dialog edits; the chip writes them back only on OK.
class ElanOptionsDlg : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TitleId = 1083;
    static constexpr int WordsLabelId = 1076;
    static constexpr int WordsId = 1077;
    static constexpr int CancelId = 1097;

    // Title, controls from the staged words, and the words.
    void onInitDialog() override;

protected:
    ElanOptionsDlg(const DialogTemplate& tpl, std::span<const MessageMapEntry> map, ElanOptionWords& words);

    // Sets the controls from the staged words.
    virtual void showStaged() = 0;
    // Stages the words from the controls.
    virtual void stageControls() = 0;
    // Every change of a control: the words are staged again and shown.
    void onChange();

    ElanOptionWords& words_;

private:
    void showWords();
};

// Celan372_configDlg (208), for ELANChip, ZK202 and ZK203: sixteen drop-down lists
// (Elan372Lists), OK 1208.
class Elan372Dlg final : public ElanOptionsDlg {
    Q_OBJECT
public:
    static constexpr int TemplateId = 208;
    static constexpr int OkId = 1208;

    explicit Elan372Dlg(ElanOptionWords& words);

    // Fills the lists first.
    void onInitDialog() override;

private:
    void showStaged() override;
    void stageControls() override;

    static const MessageMapEntry MessageMap[];
};

// What the 468 and 520 dialogs share: boxes Protect 1078 and ENWDT 1079, then groups of radio
// buttons, each box and group a field of the dialog's Controls.
template <class Controls>
class ElanRadioDlg : public ElanOptionsDlg {
public:
    static constexpr int ProtectId = 1078;
    static constexpr int EnwdtId = 1079;

    // A radio group: its first button and the field that holds its index.
    struct RadioGroup {
        int firstId;
        int Controls::*index;
    };

protected:
    ElanRadioDlg(const DialogTemplate& tpl, std::span<const MessageMapEntry> map, ElanOptionWords& words,
                 std::span<const RadioGroup> groups);

    void doDataExchange(DataExchange& dx) override;
    // Sets the controls to c.
    void show(const Controls& c);
    // The controls as they stand.
    Controls shown();

private:
    std::span<const RadioGroup> groups_;
    Controls controls_{};
    int protect_ = 0;
    int enwdt_ = 0;
};

// Celan468_configDlg (186), for ZK204: the boxes and five radio groups over word 0, OK 1151.
class Elan468Dlg final : public ElanRadioDlg<Elan468Controls> {
    Q_OBJECT
public:
    static constexpr int TemplateId = 186;
    static constexpr int HighId = 1149;       // HLP: 1149, 1150
    static constexpr int PllId = 1140;        // main oscillator: 1140..1142
    static constexpr int SubCrystalId = 1143; // sub oscillator: 1143, 1144
    static constexpr int MainHlfsId = 1147;   // HLFS: 1147, 1148
    static constexpr int TwoCyclesId = 1145;  // cycles: 1145, 1146
    static constexpr int OkId = 1151;

    explicit Elan468Dlg(ElanOptionWords& words);

private:
    void showStaged() override;
    void stageControls() override;

    static const MessageMapEntry MessageMap[];
};

// Celan520_configDlg (187), for ZK201: the boxes and seven radio groups over words 0 and 1,
// OK 1179. A field whose bits no button stands for shows no button.
class Elan520Dlg final : public ElanRadioDlg<Elan520Controls> {
    Q_OBJECT
public:
    static constexpr int TemplateId = 187;
    static constexpr int HighPowerId = 1170;   // HLP: 1170, 1171
    static constexpr int OscillatorId = 1156;  // 1156..1163
    static constexpr int LvrId = 1164;         // 1164..1167
    static constexpr int TypeId = 1152;        // 1152, 1153, 1155
    static constexpr int ResetAsIoId = 1177;   // 1177, 1178
    static constexpr int FrequencyId = 1172;   // 1172..1175
    static constexpr int MainHlfsId = 1168;    // 1168, 1169
    static constexpr int OkId = 1179;

    explicit Elan520Dlg(ElanOptionWords& words);

private:
    void showStaged() override;
    void stageControls() override;

    static const MessageMapEntry MessageMap[];
};

} // namespace tarvix
