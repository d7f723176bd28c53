// DialogBase: controls built from the template rows, and the item helpers.
#include "platform/ui/DialogBase.h"

#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/ReportList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Utf8Text.h"
#include "platform/ui/TabControl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace tarvix {

namespace {

// A static shows "\r\n" or a lone "\r" as a line break; itemText gives back the text as it was set.
constexpr const char* kRawTextProperty = "rawText";
// The style flags of the row a control was made from.
constexpr const char* kStyleProperty = "ctrlStyle";

} // namespace

void DialogBase::createControls()
{
    if (m_created)
        return;
    m_created = true;
    m_baseUnits = {};
    m_firstFrameSeen = false;
    setWindowTitle(fromUtf8(m_template.caption));
    setFont(dialogFont(m_template.font));
    if (!m_child) {
        const bool mainWindow = (m_template.style & DialogStyle::MainWindow) == DialogStyle::MainWindow;
        const bool toolWindow = (m_template.style & DialogStyle::ToolWindow) != 0;
        Qt::WindowFlags flags = (mainWindow ? Qt::Window : toolWindow ? Qt::Tool : Qt::Dialog)
                                | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (m_template.style & DialogStyle::MinimizeBox)
            flags |= Qt::WindowMinimizeButtonHint;
        if (mainWindow)
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
    }

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    buildMenu();
    m_client = new QWidget(this);
    m_layout->addWidget(m_client, 1);

    m_groupPending = true;
    m_anchored.clear();
    for (const ControlRow& row : m_template.controls) {
        QWidget* widget = createControl(row);
        // An anchor applies to every row with its id, unnamed frames (-1) included.
        for (const ControlAnchor& anchor : m_template.anchors) {
            if (anchor.id == row.id)
                m_anchored.push_back({widget, widget->geometry(), anchor});
        }
    }

    QSize size = duToPx({0, 0, m_template.cx, m_template.cy}).size();
    // A top-level dialog is wide enough for the title bar to show its whole caption.
    if (!m_child)
        size.setWidth(std::max(size.width(), widthForCaption(windowTitle())));
    m_designClient = size;
    m_client->installEventFilter(this);
    if (!m_child && !(m_template.style & DialogStyle::Resizable)) {
        m_client->setFixedSize(size);
        m_layout->setSizeConstraint(QLayout::SetFixedSize);
    } else {
        if (!m_child)
            m_client->setMinimumSize(size);
        m_client->resize(size);
        resize(size.width(), size.height() + (m_menuBar ? m_menuBar->sizeHint().height() : 0));
    }
}

void DialogBase::destroyControls()
{
    if (!m_created)
        return;
    m_created = false;
    qDeleteAll(m_timers);
    m_timers.clear();
    m_items.clear();
    m_anchored.clear();
    qDeleteAll(m_radioGroups);
    m_radioGroups.clear();
    m_popups.clear();
    m_menuActions.clear();
    m_menuDisabled.clear();
    m_toolActions.clear();
    delete m_menuBar;
    delete m_toolBar;
    delete m_client; // its children: every control and the status bar
    delete m_layout;
    m_menuBar = nullptr;
    m_toolBar = nullptr;
    m_statusBar = nullptr;
    m_client = nullptr;
    m_layout = nullptr;
}

QWidget* DialogBase::createControl(const ControlRow& row)
{
    if (row.style & Style::Group)
        m_groupPending = true;
    const QString text = fromUtf8(row.text);
    const int id = row.id;
    QWidget* widget = nullptr;

    switch (row.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefPushButton: {
        auto* button = new QPushButton(text, m_client);
        button->setAutoDefault(false); // the dialog's own key handling decides what Enter does
        button->setDefault(row.kind == ControlKind::DefPushButton);
        connect(button, &QPushButton::clicked, this, [this, id] { dispatchCommand(id, BN_CLICKED); });
        widget = button;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, m_client);
        connect(box, &QCheckBox::clicked, this, [this, id] { dispatchCommand(id, BN_CLICKED); });
        widget = box;
        break;
    }
    case ControlKind::Radio: {
        auto* radio = new QRadioButton(text, m_client);
        addToRadioGroup(radio, m_groupPending);
        m_groupPending = false;
        connect(radio, &QRadioButton::clicked, this, [this, id] { dispatchCommand(id, BN_CLICKED); });
        widget = radio;
        break;
    }
    case ControlKind::GroupBox:
        widget = new QGroupBox(text, m_client);
        break;
    case ControlKind::LText:
    case ControlKind::CText:
    case ControlKind::RText: {
        auto* label = new QLabel(m_client);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        const Qt::Alignment h = row.kind == ControlKind::LText   ? Qt::AlignLeft
                                : row.kind == ControlKind::CText ? Qt::AlignHCenter
                                                                 : Qt::AlignRight;
        label->setAlignment(h | Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::Edit: {
        auto* edit = new QLineEdit(m_client);
        edit->setReadOnly(row.style & Style::ReadOnly);
        widget = edit;
        break;
    }
    case ControlKind::ComboDropList:
    case ControlKind::ComboDropDown: {
        auto* combo = new ComboBox(row.kind == ControlKind::ComboDropDown, m_client);
        for (std::string_view item : row.items)
            combo->addString(fromUtf8(item));
        connect(combo, &ComboBox::selChange, this, [this, id] { dispatchCommand(id, CBN_SELCHANGE); });
        connect(combo, &ComboBox::killFocus, this, [this, id] { dispatchCommand(id, CBN_KILLFOCUS); });
        connect(combo, &ComboBox::editChange, this, [this, id] { dispatchCommand(id, CBN_EDITCHANGE); });
        connect(combo, &ComboBox::dropDown, this, [this, id] { dispatchCommand(id, CBN_DROPDOWN); });
        widget = combo;
        break;
    }
    case ControlKind::ListBox: {
        auto* list = new ListBox(row.style & Style::NoSel, m_client);
        for (std::string_view item : row.items)
            list->addString(fromUtf8(item));
        list->setHorizontalScrollBarPolicy((row.style & Style::HScroll) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
        widget = list;
        break;
    }
    case ControlKind::ListReport:
        widget = new ReportList(m_client);
        break;
    case ControlKind::Tab: {
        auto* tab = new TabControl(m_client);
        connect(tab, &TabControl::selChange, this, [this, id] { dispatchCommand(id, TCN_SELCHANGE); });
        widget = tab;
        break;
    }
    case ControlKind::Progress: {
        auto* bar = new QProgressBar(m_client);
        bar->setTextVisible(false);
        bar->setRange(0, 100);
        bar->setValue(0);
        widget = bar;
        break;
    }
    case ControlKind::Custom:
        widget = new QWidget(m_client);
        break;
    }

    QRect rect = duToPx(row.rect);
    if (auto* combo = qobject_cast<ComboBox*>(widget)) {
        // The template's height is that of the open list; the closed combo keeps its own height.
        const int closed = combo->sizeHint().height();
        combo->setMaxVisibleItems(std::max(1, (rect.height() - closed) / combo->fontMetrics().height()));
        rect.setHeight(closed);
    }
    widget->setGeometry(rect);
    if (row.kind == ControlKind::GroupBox)
        widget->lower(); // a frame never covers the controls it surrounds
    if (row.style & Style::Disabled)
        widget->setEnabled(false);
    if (row.style & Style::Hidden)
        widget->setHidden(true);
    if (!text.isEmpty() && qobject_cast<QLabel*>(widget))
        setItemTextOf(widget, text);
    widget->setProperty(kStyleProperty, row.style);
    registerItem(id, widget);
    return widget;
}

void DialogBase::addToRadioGroup(QRadioButton* radio, bool startsGroup)
{
    if (startsGroup || m_radioGroups.empty()) {
        auto* group = new QButtonGroup(this);
        group->setExclusive(true);
        m_radioGroups.push_back(group);
    }
    m_radioGroups.back()->addButton(radio);
}

void DialogBase::registerItem(int id, QWidget* widget)
{
    widget->setProperty("ctrlId", id);
    widget->setObjectName(QStringLiteral("id_%1").arg(id));
    if (id != -1 && !m_items.contains(id))
        m_items.insert(id, widget);
}

void DialogBase::replaceItem(int id, QWidget* widget)
{
    QWidget* old = item(id);
    if (!old || !widget || old == widget)
        return;
    widget->setParent(old->parentWidget());
    widget->setGeometry(old->geometry());
    widget->setHidden(old->isHidden());
    widget->setEnabled(old->isEnabledTo(old->parentWidget()));
    widget->stackUnder(old);
    widget->setProperty(kStyleProperty, old->property(kStyleProperty));
    for (AnchoredItem& anchored : m_anchored) {
        if (anchored.widget == old)
            anchored.widget = widget;
    }
    m_items.remove(id);
    registerItem(id, widget);
    delete old;
}

// ---- item access ---------------------------------------------------------------------------

QWidget* DialogBase::item(int id) const
{
    return m_items.value(id, nullptr);
}

std::uint32_t DialogBase::itemStyle(int id) const
{
    const QWidget* w = item(id);
    return w ? w->property(kStyleProperty).toUInt() : 0;
}

QAbstractButton* DialogBase::button(int id) const
{
    return itemAs<QAbstractButton>(id);
}
ComboBox* DialogBase::combo(int id) const
{
    return itemAs<ComboBox>(id);
}
ListBox* DialogBase::list(int id) const
{
    return itemAs<ListBox>(id);
}
ReportList* DialogBase::report(int id) const
{
    return itemAs<ReportList>(id);
}
QLineEdit* DialogBase::edit(int id) const
{
    return itemAs<QLineEdit>(id);
}
QLabel* DialogBase::label(int id) const
{
    return itemAs<QLabel>(id);
}
TabControl* DialogBase::tab(int id) const
{
    return itemAs<TabControl>(id);
}
QProgressBar* DialogBase::progress(int id) const
{
    return itemAs<QProgressBar>(id);
}

void DialogBase::setItemTextOf(QWidget* widget, const QString& text)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setProperty(kRawTextProperty, text);
        QString shown = text;
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        label->setText(shown);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else if (auto* combo = qobject_cast<ComboBox*>(widget)) {
        combo->setEditTextSilently(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    }
}

void DialogBase::setItemText(int id, const QString& text)
{
    if (QWidget* w = item(id))
        setItemTextOf(w, text);
}

QString DialogBase::itemText(int id) const
{
    QWidget* w = item(id);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        const QVariant raw = label->property(kRawTextProperty);
        return raw.isValid() ? raw.toString() : label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* combo = qobject_cast<ComboBox*>(w))
        return combo->currentText();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return {};
}

void DialogBase::checkDlgButton(int id, int state)
{
    auto* b = button(id);
    if (!b || !b->isCheckable())
        return;
    QButtonGroup* group = b->group();
    // An exclusive group refuses to uncheck its checked radio; clearing needs exclusivity off.
    if (group && state != 1 && group->exclusive()) {
        group->setExclusive(false);
        b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    b->setChecked(state == 1);
}

int DialogBase::isDlgButtonChecked(int id) const
{
    const auto* b = button(id);
    return b && b->isChecked() ? 1 : 0;
}

void DialogBase::enableItem(int id, bool enable)
{
    if (QWidget* w = item(id))
        w->setEnabled(enable);
}

bool DialogBase::isItemEnabled(int id) const
{
    const QWidget* w = item(id);
    return w && w->isEnabledTo(w->parentWidget());
}

void DialogBase::showItem(int id, bool show)
{
    if (QWidget* w = item(id))
        w->setVisible(show);
}

bool DialogBase::isItemShown(int id) const
{
    const QWidget* w = item(id);
    return w && !w->isHidden();
}

QRect DialogBase::itemRectPx(int id) const
{
    const QWidget* w = item(id);
    return w ? w->geometry() : QRect();
}

void DialogBase::moveItemPx(int id, const QRect& rect)
{
    if (QWidget* w = item(id))
        w->setGeometry(rect);
}

std::vector<QRadioButton*> DialogBase::radioGroup(int radioId) const
{
    std::vector<QRadioButton*> radios;
    auto* b = qobject_cast<QRadioButton*>(item(radioId));
    if (b && b->group()) {
        for (QAbstractButton* member : b->group()->buttons())
            radios.push_back(static_cast<QRadioButton*>(member));
    }
    return radios;
}

int DialogBase::checkedRadioIndex(int radioId) const
{
    const auto radios = radioGroup(radioId);
    for (size_t i = 0; i < radios.size(); ++i) {
        if (radios[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void DialogBase::checkRadioIndex(int radioId, int index)
{
    const auto radios = radioGroup(radioId);
    if (radios.empty())
        return;
    if (index >= 0 && index < static_cast<int>(radios.size())) {
        radios[static_cast<size_t>(index)]->setChecked(true);
        return;
    }
    QButtonGroup* group = radios.front()->group();
    group->setExclusive(false);
    for (QRadioButton* r : radios)
        r->setChecked(false);
    group->setExclusive(true);
}

} // namespace tarvix
