#pragma once
// A small dialog built from a template, with handlers that record what reached them.
#include "platform/ui/DialogBase.h"

#include <functional>
#include <utility>
#include <vector>

namespace tarvix::test {

inline constexpr int kTestTemplateId = 900;

class TestDialog : public DialogBase {
public:
    explicit TestDialog(QWidget* parent = nullptr);

    std::vector<std::pair<int, int>> notes; // (id, code) of every handled notification or command
    int algorithm = 0;    // radios 1468/1469
    int addressCount = 0; // radios 1224/1049/1050
    int checkId = 0;      // check box 1401
    QString description;  // static 1400
    int ends = 0;
    std::vector<int> ticks;
    std::function<void()> onDeleteClicked; // extra action of button 1208
    std::function<void()> onTick;

    void onTimer(int id) override;
    void onEnd() override { ++ends; }

protected:
    void doDataExchange(DataExchange& dx) override;

private:
    static const MessageMapEntry kMessageMap[];

    void clickedDelete();
    void clickedCheckId();
    void clickedAddress();
    void selImage();
    void editModel();
    void dropModel();
    void killFocusImage();
    void selTab();
    void commandOpen();
    void commandDownload();
    void commandAbout();
    LResult hexEdited(WParam wp, LParam lp);
    LResult hotKey(WParam id, LParam);
    void closing();
};

} // namespace tarvix::test
