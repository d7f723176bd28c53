#include "app/ChooseDelete.h"

#include "platform/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBoxService.h"

#include <QPointer>

namespace tarvix {

namespace {

constexpr int ImageCombo = 1439;
constexpr int DeleteButton = 1208;
constexpr int InfoList = 1408;

constexpr std::string_view ImageNumbers[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                             "8", "9", "10", "11", "12", "13", "14", "15"};

constexpr std::uint32_t Tab = Style::TabStop;

constexpr ControlRow Controls[] = {
    {ControlKind::LText, -1, "镜像号", {11, 8, 25, 8}},
    {ControlKind::ComboDropList, ImageCombo, "", {39, 7, 78, 30}, Tab | Style::VScroll, ImageNumbers},
    {ControlKind::PushButton, DeleteButton, "删除", {127, 7, 50, 14}, Tab},
    {ControlKind::GroupBox, -1, "信息区", {11, 25, 164, 96}},
    {ControlKind::ListBox, InfoList, "", {15, 39, 156, 79}, Tab | Style::Border | Style::VScroll},
    {ControlKind::PushButton, IDCANCEL, "关闭", {130, 122, 50, 14}, Tab},
};

constexpr DialogTemplate Template{ChooseDelete::TemplateId, "Dialog", 0, {"MS Shell Dlg", 8}, 187, 143, Controls};

} // namespace

const MessageMapEntry ChooseDelete::MessageMap[] = {
    onNotify(CBN_SELCHANGE, ImageCombo, handlerOf<&ChooseDelete::onSelchangeImage>),
    onNotify(BN_CLICKED, DeleteButton, handlerOf<&ChooseDelete::onDelete>),
};

ChooseDelete::ChooseDelete(StartDelete startDelete, QWidget* parent)
    : DialogBase(Template, MessageMap, parent)
    , startDelete_(std::move(startDelete))
{
}

void ChooseDelete::onSelchangeImage()
{
    ComboBox* images = combo(ImageCombo);
    imageNumber_ = leadingInt(images->getLBText(images->getCurSel()).toStdString());
}

void ChooseDelete::onDelete()
{
    list(InfoList)->addString(QStringLiteral("正在删除..."));
    if (combo(ImageCombo)->getCurSel() < 0) {
        MessageBoxService::show(this, QStringLiteral("请选择要删除的镜像号！"), QStringLiteral("提示"));
        return;
    }
    // One deletion at a time: the button comes back when the programmer has answered.
    const int number = imageNumber_;
    QPointer<ChooseDelete> self(this);
    const auto done = [self, number](bool deleted) {
        if (!self)
            return;
        const QString outcome = deleted ? QStringLiteral("成功") : QStringLiteral("失败");
        self->list(InfoList)->addString(QStringLiteral("删除镜像号%1程序区%2").arg(number).arg(outcome));
        self->enableItem(DeleteButton, true);
    };
    enableItem(DeleteButton, false);
    if (!startDelete_(static_cast<std::uint8_t>(number), done))
        enableItem(DeleteButton, true);
}

} // namespace tarvix
