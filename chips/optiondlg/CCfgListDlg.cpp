#include "chips/optiondlg/CCfgListDlg.h"

#include "chips/BaseChip.h"
#include "chips/optiondlg/WordsTextEdit.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ReportList.h"
#include "platform/ui/Utf8Text.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <string>

namespace tarvix {

namespace {

// The value column, two thirds of the list, is as wide as the longest choice needs in the
// closed drop-down; the words box and the buttons keep to the list's right edge.
constexpr ControlRow Controls[] = {
    {ControlKind::CText, CCfgListDlg::TitleId, "", {11, 13, 51, 16}},
    {ControlKind::Custom, CCfgListDlg::WordsId, "", {64, 7, 249, 16}},
    {ControlKind::DefPushButton, 1, "确定", {208, 194, 49, 16}, Style::TabStop},
    {ControlKind::PushButton, 2, "取消", {264, 194, 49, 16}, Style::TabStop},
    // Placed over the client area and over a value cell when the dialog opens.
    {ControlKind::ListReport, CCfgListDlg::ListId, "", {}, Style::Border},
    {ControlKind::ComboDropList, CCfgListDlg::DropDownId, "", {}, Style::Hidden},
};

constexpr DialogTemplate Template{CCfgListDlg::TemplateId, "选项配置", 0, {"宋体", 10}, 320, 217, Controls};

// Margins of the list inside the client area, in pixels.
constexpr int ListSideMargin = 10;
constexpr int ListTopMargin = 65;
constexpr int ListBottomMargin = 50;
constexpr int DropDownVisibleItems = 10;

std::span<const OptionField> fieldsOf(const BaseChip& chip)
{
    const OptionField* fields = chip.GetOptionFields();
    const int count = chip.GetOptionFieldCount();
    if (!fields || count <= 0)
        return {};
    return {fields, static_cast<std::size_t>(count)};
}

} // namespace

const MessageMapEntry CCfgListDlg::MessageMap[] = {
    onNotify(CBN_SELCHANGE, DropDownId, handlerOf<&CCfgListDlg::onDropDownChange>),
};

CCfgListDlg::CCfgListDlg(BaseChip& chip, OptionWords words)
    : DialogBase(Template, MessageMap)
    , chip_(chip)
    , fields_(fieldsOf(chip))
    , words_(std::move(words))
{
}

bool CCfgListDlg::run(BaseChip& chip, OptionWords& words)
{
    CCfgListDlg dialog(chip, words);
    if (dialog.doModal() != IDOK)
        return false;
    words = dialog.workingWords();
    return true;
}

void CCfgListDlg::onInitDialog()
{
    DialogBase::onInitDialog();
    dropDownShown_ = false;
    dropDownRow_.reset();
    installWordsEdit(*this, WordsId);
    showOptionWords(optionListWordsText(words_.bytes(), words_.count(), words_.wide()));
    setItemText(TitleId, fromUtf8(chip_.GetModelName() + "\r\nOption"));
    placeList(fitWordsEdit(*this, WordsId));

    ReportList* list = report(ListId);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const int row = list->insertItem(-1, fromUtf8(fields_[i].name));
        list->setItemText(row, 1, fromUtf8(optionFieldText(fields_[i], words_)));
    }
    list->viewport()->installEventFilter(this);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeDropDown(); });

    chip_.InitOptionDialog(static_cast<IOptionListView&>(*this));
}

void CCfgListDlg::placeList(int wordsGrowth)
{
    ReportList* list = report(ListId);
    // The list starts below the words box, however far that grew.
    const QSize client = clientArea()->size();
    const QRect rect(ListSideMargin, ListTopMargin + wordsGrowth, client.width() - 2 * ListSideMargin,
                     client.height() - ListTopMargin - ListBottomMargin);
    list->setGeometry(rect);
    const int third = list->clientWidth() / 3;
    list->insertColumn(0, QStringLiteral("配置名称"), third);
    list->insertColumn(1, QStringLiteral("配置选项"), 2 * third);

    // A table with more fields than the list shows makes the list grow, so every field stays in
    // view.
    const int rowHeight = list->verticalHeader()->defaultSectionSize();
    const int fieldCount = static_cast<int>(fields_.size());
    int listGrowth = 0;
    if (rowHeight > 0 && rect.height() / rowHeight - 1 < fieldCount) {
        listGrowth = rowHeight * (fieldCount + 2) - rect.height();
        list->setGeometry(rect.adjusted(0, 0, 0, listGrowth));
    }
    // The buttons move down, and the dialog grows, as far as the words box and the list grew.
    if (const int grow = wordsGrowth + listGrowth; grow > 0) {
        clientArea()->setFixedSize(client + QSize(0, grow));
        for (const int id : {1, 2})
            moveItemPx(id, itemRectPx(id).translated(0, grow));
    }
    ComboBox* dropDown = combo(DropDownId);
    dropDown->setMaxVisibleItems(DropDownVisibleItems);
    dropDown->raise();
}

bool CCfgListDlg::eventFilter(QObject* watched, QEvent* event)
{
    ReportList* list = report(ListId);
    if (list && watched == list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton) {
            const QModelIndex index = list->indexAt(press->position().toPoint());
            onListClick(index.isValid() ? index.row() : -1);
        }
    }
    return DialogBase::eventFilter(watched, event);
}

void CCfgListDlg::onListClick(int row)
{
    if (row < 0 || row >= static_cast<int>(fields_.size())) {
        if (dropDownShown_)
            dismissDropDown(true);
        return;
    }
    if (dropDownShown_) {
        if (dropDownRow_ == row)
            return;
        dismissDropDown(false);
    }
    ComboBox* dropDown = combo(DropDownId);
    const OptionField& field = fields_[static_cast<std::size_t>(row)];
    dropDown->resetContent();
    for (const OptionChoice& choice : field.choices)
        dropDown->addString(fromUtf8(choice.text));
    const std::string cellText = report(ListId)->itemText(row, 1).toStdString();
    dropDown->setCurSel(choiceStartingWith(field, cellText).value_or(-1));
    dropDownShown_ = true;
    dropDownRow_ = row;
    placeDropDown();
}

void CCfgListDlg::dismissDropDown(bool hide)
{
    ComboBox* dropDown = combo(DropDownId);
    if (dropDownRow_)
        report(ListId)->setItemText(*dropDownRow_, 1, dropDown->getLBText(dropDown->getCurSel()));
    dropDown->resetContent();
    if (hide) {
        dropDown->hide();
        dropDownShown_ = false;
    }
}

void CCfgListDlg::placeDropDown()
{
    ComboBox* dropDown = combo(DropDownId);
    ReportList* list = report(ListId);
    if (!dropDownShown_ || !dropDownRow_)
        return;
    const QTableWidgetItem* cell = list->item(*dropDownRow_, 1);
    const QRect cellRect = cell ? list->visualItemRect(cell) : QRect();
    // Shown only while its row is in view.
    const QRect view = list->viewport()->rect();
    if (!cell || cellRect.top() < view.top() || cellRect.bottom() > view.bottom()) {
        dropDown->hide();
        return;
    }
    const QPoint topLeft = list->viewport()->mapTo(clientArea(), cellRect.topLeft());
    dropDown->setGeometry(QRect(topLeft, cellRect.size()));
    dropDown->show();
}

void CCfgListDlg::onDropDownChange()
{
    chip_.OnOptionChanged(static_cast<IOptionListView&>(*this), 0);
}

std::optional<int> CCfgListDlg::currentRow() const
{
    return dropDownRow_;
}

std::optional<int> CCfgListDlg::selectedChoice() const
{
    const ComboBox* dropDown = combo(DropDownId);
    const int index = dropDown ? dropDown->getCurSel() : -1;
    if (index < 0)
        return std::nullopt;
    return index;
}

void CCfgListDlg::showOptionWords(std::string_view text)
{
    setWordsText(*this, WordsId, text);
}

} // namespace tarvix
