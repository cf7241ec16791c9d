/*
 * Implements the machinery the dialog's pages share: helpers that create labelled controls and
 * enter them in the binding table, and the cycle of loading from and applying to a target object.
 * InitializeFrame builds the controls, connects the table and does the first load; a later change
 * runs ApplyPage, which writes the target, tells the host and reloads. The object pages add a list
 * whose entries carry pointers to chart objects, and the selected entry is the target. Selection
 * changes made by code are signal-blocked and followed by an explicit refresh where one is wanted.
 */
#include "addins/plot/props/PropsFrame.h"

#include "addins/plot/chart/PlotChartStyle.h"
#include "addins/plot/props/DlgProps.h"
#include "addins/plot/props/PropsHost.h"
#include "addins/plot/props/PropsDropList.h"
#include "addins/plot/props/PropsFontPicker.h"
#include "addins/plot/props/PropsTexts.h"
#include "common/AfxMessageBox.h"
#include "common/controls/ZentColorBox.h"
#include "common/controls/ZentListBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSpinBox>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace plotprops;

// --- TPropsFrame ----------------------------------------------------------------

TPlotChart &TPropsFrame::chart() const { return m_dialog->Chart(); }
IPropsHost &TPropsFrame::host() const { return m_dialog->Host(); }
QString TPropsFrame::text(const TResStringRec &record) const { return ZentGetResourceString(record); }

QWidget *TPropsFrame::named(QWidget *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QTabWidget *TPropsFrame::tabs(QWidget *parent)
{
    auto *t = new QTabWidget(parent);
    // Every tab caption whole: the dialog grows to the widest tab row
    // rather than clipping long (German) captions behind scroll arrows.
    t->setUsesScrollButtons(false);
    t->tabBar()->setElideMode(Qt::ElideNone);
    return t;
}

QFormLayout *TPropsFrame::addTab(QTabWidget *t, const TResStringRec &caption)
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    t->addTab(page, text(caption));
    return form;
}

QLineEdit *TPropsFrame::edit(QFormLayout *form, const TResStringRec &caption, const char *property, TPropsKind kind)
{
    auto *w = new QLineEdit;
    w->setObjectName(controlName(property));
    auto *label = new QLabel(text(caption));
    // The buddy link does more than give a keyboard shortcut: refused() searches for it to find
    // the caption to show in its message.
    label->setBuddy(w);
    form->addRow(label, w);
    m_binding.Add(w, property, kind);
    return w;
}

QSpinBox *TPropsFrame::spin(QFormLayout *form, const TResStringRec &caption, const char *property, int min, int max,
                            int step)
{
    auto *w = new QSpinBox;
    w->setObjectName(controlName(property));
    w->setRange(min, max);
    w->setSingleStep(step);
    auto *label = new QLabel(text(caption));
    label->setBuddy(w);
    form->addRow(label, w);
    m_binding.Add(w, property, TPropsKind::Spin);
    return w;
}

QCheckBox *TPropsFrame::check(QFormLayout *form, const TResStringRec &caption, const char *property)
{
    auto *w = new QCheckBox(text(caption));
    w->setObjectName(controlName(property));
    form->addRow(w);
    // An empty property leaves the control out of the table, so the page has to load and apply it
    // itself.
    if (property[0])
        m_binding.Add(w, property, TPropsKind::Check);
    return w;
}

QComboBox *TPropsFrame::list(QFormLayout *form, const TResStringRec &caption, const char *property,
                             std::initializer_list<const TResStringRec *> items, std::vector<int> values, int fallback)
{
    // Made as a TPropsDropList so that a page can cast the result and set BeforePopup to refill
    // the entries.
    auto *w = new TPropsDropList;
    w->setObjectName(controlName(property));
    for (const TResStringRec *item : items)
        w->addItem(text(*item));
    auto *label = new QLabel(text(caption));
    label->setBuddy(w);
    form->addRow(label, w);
    if (property[0])
        m_binding.Add(w, property, TPropsKind::Index, std::move(values), fallback);
    return w;
}

TzentColorBox *TPropsFrame::color(QFormLayout *form, const TResStringRec &caption, const char *property)
{
    auto *w = new TzentColorBox;
    w->setObjectName(controlName(property));
    w->SetLanguage(m_dialog->Language());
    w->SetSystemColors(true);  // the chart stores window colours as system colours
    auto *label = new QLabel(text(caption));
    label->setBuddy(w);
    form->addRow(label, w);
    m_binding.Add(w, property, TPropsKind::Color);
    return w;
}

TPropsFontPicker *TPropsFrame::font(QFormLayout *form, const char *property, bool description)
{
    auto *w = new TPropsFontPicker;
    w->SetLanguage(m_dialog->Language());
    w->setObjectName(controlName(property));
    if (description) {
        auto *label = new QLabel;
        label->setObjectName(controlName(property) + QStringLiteral("Label"));
        // The button takes the label column of the row and the description the field column.
        form->addRow(w, label);
        m_fontLabels.emplace_back(w, label);
    } else {
        form->addRow(w);
    }
    m_binding.Add(w, property, TPropsKind::Font);
    return w;
}

QComboBox *TPropsFrame::dateTimeFormat(QFormLayout *form, const TResStringRec &caption, const char *property)
{
    auto *w = new QComboBox;
    w->setObjectName(controlName(property));
    // Editable, so a format outside the offered ones can be typed; the binding works on the text,
    // not the index.
    w->setEditable(true);
    w->setMaxVisibleItems(12);
    for (const char *f : {"hh:nn:ss", "hh:nn:ss.zzz", "hh:nn:ss.zzz.x", "d.m. h:nn:ss", "d.m.yy h:nn:ss", "m/d hh:nn:ss",
                          "d mmm h:nn:ss am/pm", "m/d/yy h:nn:ss am/pm", "m/d/yyyy h:nn:ss am/pm"})
        w->addItem(QString::fromLatin1(f));
    auto *label = new QLabel(text(caption));
    label->setBuddy(w);
    form->addRow(label, w);
    m_binding.Add(w, property, TPropsKind::ComboText);
    return w;
}

QFormLayout *TPropsFrame::group(QFormLayout *form, const TResStringRec &caption)
{
    auto *box = new QGroupBox(text(caption));
    auto *inner = new QFormLayout(box);
    inner->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->addRow(box);
    return inner;
}

void TPropsFrame::InitializeFrame(TPropertiesDialog &dialog)
{
    // Set before build(), whose helpers ask the dialog for its language and chart.
    m_dialog = &dialog;
    // Signals raised while the controls are being built must not write half-filled pages into the
    // chart; ApplyPage and the list's row handler check this flag.
    m_initializing = true;
    build();
    m_binding.OnRefused = [this](QWidget *control, const QString &typed, bool span) { refused(control, typed, span); };
    m_binding.Connect(this, [this] { ApplyPage(); });
    m_initializing = false;
    UpdateDisplay();
}

void TPropsFrame::UpdateDisplay()
{
    // Harmless before InitializeFrame: without a dialog there is no chart to ask for a target.
    if (!m_dialog)
        return;
    QObject *target = Target();
    // A page without a prefix skips this step, since every object name starts with an empty string
    // and all its controls would be switched.
    if (!m_prefix.isEmpty())
        SetControlsEnabled(this, m_prefix, target != nullptr);
    if (target)
        m_binding.Load(*target);
    // Has to follow the load, because the description is read from the font the picker now holds.
    for (const auto &[picker, label] : m_fontLabels)
        label->setText(picker->Description());
    loaded();
}

void TPropsFrame::ApplyPage()
{
    if (m_initializing || !m_dialog)
        return;
    QObject *target = Target();
    if (!target)
        return;
    // The order matters: the page's own rules in applied() run on the written values, the host is
    // told next, and the reload then shows what the object really holds.
    m_binding.Apply(*target);
    applied();
    host().Changed();
    if (updatesAll())
        m_dialog->UpdateAll();
    else
        UpdateDisplay();
}

void TPropsFrame::refused(QWidget *control, const QString &typed, bool span)
{
    // Named by the caption the user sees beside the edit.
    QString caption = control->objectName();
    // Falls back to the object name when no label has the control as its buddy. The ampersand
    // marking the shortcut is removed from the caption.
    for (QLabel *label : findChildren<QLabel *>())
        if (label->buddy() == control)
            caption = label->text().remove(QLatin1Char('&'));
    AfxMessageBox(ZentFormat(span ? DlgProps_SpanNotPositiveFmt : DlgProps_NotANumberFmt, {caption, typed}), mtWarning,
                  MsgButtons({mbOK}), QStringLiteral("Plotter"));
}

int TPropsFrame::GetPageIndex(int which)
{
    if (which == 0 && m_tabs)
        return m_tabs->currentIndex();
    if (which == 1 && m_innerTabs)
        return m_innerTabs->currentIndex();
    return -1;
}

void TPropsFrame::RestorePageIndexes(int outer, int inner)
{
    // The count is checked as well as the sign, so an index remembered from a page with more tabs
    // leaves the current tab in place.
    if (m_tabs && outer >= 0 && outer < m_tabs->count())
        m_tabs->setCurrentIndex(outer);
    if (m_innerTabs && inner >= 0 && inner < m_innerTabs->count())
        m_innerTabs->setCurrentIndex(inner);
}

void TPropsFrame::SetControlsEnabled(QWidget *page, const QString &prefix, bool enabled)
{
    for (QWidget *w : page->findChildren<QWidget *>()) {
        // Containers are skipped because disabling a Qt widget disables its children too, which
        // would lock the user out of the tabs.
        if (qobject_cast<QLabel *>(w) || qobject_cast<QTabWidget *>(w) || qobject_cast<QStackedWidget *>(w))
            continue;
        if (w->objectName().startsWith(prefix, Qt::CaseInsensitive))
            w->setEnabled(enabled);
    }
}

// --- TPropsObjectFrame ------------------------------------------------------------

namespace {
// Item data role holding the chart object's address; the list refers to the object and does not
// own it.
constexpr int kObjectRole = Qt::UserRole + 1;
} // namespace

QWidget *TPropsObjectFrame::buildListColumn(const TResStringRec &label, const TResStringRec &removeText, bool listVisible)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    auto *caption = new QLabel(text(label));
    m_list = new TzentListBox;
    // m_prefix must be set by the page before this call, as the list and both buttons take their
    // names from it.
    m_list->setObjectName(m_prefix + QStringLiteral("ListBox"));
    // The swatch is asked for at paint time, so a colour edit shows without a refill.
    m_list->SetOnGetData([this](int index, bool &drawColorBox, TColor &color, QString &) {
        const QListWidgetItem *item = m_list->item(index);
        // Item data is a void pointer made from a TPlotObject pointer, so it has to be cast back
        // to exactly that type. A missing item gives -1, which means no swatch.
        const int stored = item ? swatchColor(static_cast<TPlotObject *>(item->data(kObjectRole).value<void *>())) : -1;
        drawColorBox = stored != -1;
        color = TColor(quint32(stored));
    });
    caption->setBuddy(m_list);
    m_add = new QPushButton(text(DlgProps_AddButton));
    // The leading "i" keeps this name from matching the page prefix, so SetControlsEnabled leaves
    // Add usable when nothing is selected.
    m_add->setObjectName(QStringLiteral("i") + m_prefix + QStringLiteral("AddButton"));
    m_remove = new QPushButton(text(removeText));
    m_remove->setObjectName(m_prefix + QStringLiteral("RemoveButton"));
    v->addWidget(caption);
    v->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_remove);
    v->addLayout(buttons);
    // Wide enough for both buttons: hints of 80 and 90 give 182, while 50 and 60 give 122 and are
    // raised to 150.
    column->setFixedWidth(std::max(150, m_add->sizeHint().width() + m_remove->sizeHint().width() + 12));
    // Shown or hidden only once it has its parent: shown before, it would
    // open as a window of its own and be moved into the frame afterwards.
    outer->addWidget(column);
    column->setVisible(listVisible);
    auto *area = new QWidget;
    outer->addWidget(area, 1);
    // Reached when the user moves the selection, as the code's own moves block the list's signals
    // and call UpdateDisplay themselves.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) {
        if (!Initializing()) {
            selectionMoved();
            UpdateDisplay();
        }
    });
    connect(m_add, &QPushButton::clicked, this, [this] { AddObject(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    return area;
}

TPlotObject *TPropsObjectFrame::Selected() const
{
    if (!m_list || m_list->currentRow() < 0)
        return nullptr;
    // The pointer is valid only while the object lives, so an entry must be taken out through
    // ObjectRemoved when its object is deleted.
    return static_cast<TPlotObject *>(m_list->currentItem()->data(kObjectRole).value<void *>());
}

int TPropsObjectFrame::indexOfObject(const TPlotObject *object) const
{
    // Compares addresses without touching the object, so it can be asked about one that is being
    // destroyed.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(kObjectRole).value<void *>() == object)
            return i;
    return -1;
}

void TPropsObjectFrame::refreshList()
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem *item = m_list->item(i);
        auto *object = static_cast<TPlotObject *>(item->data(kObjectRole).value<void *>());
        // An unnamed object is shown by its position, so that its row can be told apart.
        const QString name = object->property("Name").toString();
        item->setText(name.isEmpty() ? QStringLiteral("(%1)").arg(i + 1) : name);
    }
    // Swatches are fetched while painting, and a changed colour alone alters no item, so the
    // repaint is requested here.
    m_list->viewport()->update();
}

void TPropsObjectFrame::fillList()
{
    // Without the block, clearing the list and setting the row would run the row handler, which
    // calls UpdateDisplay and comes back here.
    const QSignalBlocker block(m_list);
    m_list->clear();
    for (int i = 0; i < objectCount(); ++i) {
        auto *item = new QListWidgetItem(m_list);
        item->setData(kObjectRole, QVariant::fromValue(static_cast<void *>(objectAt(i))));
    }
    refreshList();
    // Selects the first object, or sets -1 for an empty list, which makes Target() null and the
    // page disabled.
    m_list->setCurrentRow(m_list->count() ? 0 : -1);
}

void TPropsObjectFrame::InitializeFrame(TPropertiesDialog &dialog)
{
    TPropsFrame::InitializeFrame(dialog);
}

bool TPropsObjectFrame::canRemove() const { return Selected() != nullptr; }

void TPropsObjectFrame::UpdateDisplay()
{
    if (!m_list)
        return;
    // Fills the list on first display, or when objects exist but none are listed. Afterwards
    // ObjectInserted and ObjectRemoved keep it in step. It comes before the base call, which needs
    // a selection to find its target.
    if (m_list->count() == 0 && objectCount() > 0)
        fillList();
    TPropsFrame::UpdateDisplay();
    refreshList();
    // Must come after the base call, which enables controls by prefix, the Remove button among
    // them, and would override canRemove().
    m_remove->setEnabled(canRemove());
    m_add->setEnabled(true);
}

void TPropsObjectFrame::ObjectInserted(TPlotObject *object)
{
    // A repeated notification for a listed object adds no second row and leaves the selection
    // alone.
    if (indexOfObject(object) >= 0)
        return;
    auto *item = new QListWidgetItem(m_list);
    item->setData(kObjectRole, QVariant::fromValue(static_cast<void *>(object)));
    {
        // The new entry becomes the selection; blocked so that the page reloads once, through the
        // call below, and selectionMoved() is not run for a change the user did not make in the
        // list.
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(m_list->count() - 1);
    }
    UpdateDisplay();
}

void TPropsObjectFrame::ObjectRemoved(TPlotObject *object)
{
    const int row = indexOfObject(object);
    if (row < 0)
        return;
    // Taking out the current row moves the selection, which would reload the page in the middle of
    // a removal. The reload is left to the caller.
    const QSignalBlocker block(m_list);
    // takeItem hands the item over to the caller, so it is deleted here; the chart object is not
    // touched.
    delete m_list->takeItem(row);
}

void TPropsObjectFrame::SelectIndex(int index)
{
    // An index out of range, such as the -1 that SelectObject passes for an unlisted object, keeps
    // the selection but still reloads the page.
    if (index >= 0 && index < m_list->count()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(index);
    }
    UpdateDisplay();
}

void TPropsObjectFrame::SelectObject(TPlotObject *object) { SelectIndex(indexOfObject(object)); }

void TPropsObjectFrame::AddObject()
{
    addObject();  // listed through the chart's notification
    {
        const QSignalBlocker block(m_list);
        // Relies on new entries being appended, so the last row is the object just added.
        m_list->setCurrentRow(m_list->count() - 1);
    }
    selectionMoved();
    host().Changed();
    UpdateDisplay();
}

void TPropsObjectFrame::RemoveSelected()
{
    const int row = m_list->currentRow();
    if (row < 0 || !canRemove())
        return;
    TPlotObject *object = Selected();
    // The chart index is looked up by object instead of taken from the row, because the list
    // appends new entries and need not follow the chart's order.
    int index = -1;
    for (int i = 0; i < objectCount(); ++i)
        if (objectAt(i) == object)
            index = i;
    if (index < 0)
        return;
    deleteObject(index);  // the entry goes through the chart's notification
    // Does nothing if the notification has already taken the entry out, since the address is then
    // no longer found.
    ObjectRemoved(object);
    {
        const QSignalBlocker block(m_list);
        // Keeps the position where possible: removing row 1 of 4 selects the next object, now row
        // 1; removing row 3 of 4 gives min(3, 2) = 2; removing the sole entry gives min(0, -1) =
        // -1, no selection.
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    }
    selectionMoved();
    host().Changed();
    // Reloads through the dialog instead of just this page, because other pages may show or list
    // the removed object.
    dialog().UpdateAll();
}
