#pragma once

#include "app/OfflineSettingsContext.h"
#include "app/PackageList.h"
#include "platform/ui/DialogBase.h"

namespace tarvix {

// "脱机烧录设置" (228): how the programmer programs chips on its own once the job is stored in
// it: the package, the programming steps, the beeper and the kind of erase and, on a gang
// programmer, the image slot, stations, mode, channel count, voltage and speed. Layout and
// rules follow the programmer's identity and gang mode. The selection handlers, the erase
// boxes and the operation-area button write their records at once, so Cancel keeps what they
// changed; OK checks and stores the rest, one message box per failing check.
class CWriterConfigDlg final : public DialogBase {
    Q_OBJECT
public:
    static constexpr int TemplateId = 228;

    // Every record the context names must outlive the dialog.
    explicit CWriterConfigDlg(WriterConfigContext context, QWidget* parent = nullptr);

    void onInitDialog() override;

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    void onConfirm();
    void onSelchangePackage();
    void onSelchangeImageNumber();
    void onSelchangeMode();
    void onKillfocusMode();
    void onSelchangeChannels();
    void onSelchangeVoltage();
    void onSelchangeSpeed();
    void onClickedErase();
    void onClickedPageErase();
    void onAreaSettings();

    void showDescription(int position);
    void fillModeAndSpeed();
    void arrangeStationBoxes();
    void arrangeGangControls();
    void showGangControls(bool show);
    std::uint16_t checkedStepBits() const;
    bool confirmGangSettings();

    static const MessageMapEntry MessageMap[];

    WriterConfigContext ctx_;
    PackageList packages_;
    int beeper_ = 0;
    int erase_ = 0;
    int pageErase_ = 0;
    int site1_ = 0;
    int site2_ = 0;
    int site3_ = 0;
    int site4_ = 0;
};

} // namespace tarvix
