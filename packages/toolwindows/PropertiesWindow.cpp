/*
 * Shows the properties of one or several objects in a two-column grid, with an object chooser
 * above and a description below. AddProperties puts sets into the list and the chooser; a change
 * of the chooser picks the shown set, and rebuildRows turns it, or the properties shared by the
 * sets, into rows. Those rows, their caption items and their value items are parallel arrays, and
 * each cell carries its row number. Edits travel from the delegate, a check box or an edit button
 * to writeTargets, which writes all targets of a row, after which the cells are read again. Since
 * a write or a dialog may rebuild the rows, the code holds its own references across such calls.
 * Rows and remembered properties are let go before the set that owns them is removed.
 */
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/PropertyButtonEdit.h"

#include "common/controls/ColorSwatch.h"
#include "common/controls/ZentColorBox.h"
#include "packages/toolwindows/PropertyColorLists.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/registry/Registry.h"
#include "common/StorageFileIntf.h"
#include "common/WindowKindIds.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QHBoxLayout>
#include <QHash>
#include <QToolButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Under this role both cells of a row hold its index into m_rows, m_captionItems and m_valueItems.
// The number is good only until the next rebuild.
constexpr int kRowRole = Qt::UserRole + 1;

// The grid, telling whether an in-place editor is open.
class TPropertyGridView : public QTreeView
{
public:
    using QTreeView::QTreeView;
    // QAbstractItemView keeps state() protected, so a derived class has to pass the answer out.
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
};

// The cast holds because the constructor creates m_grid as a TPropertyGridView; a grid of another
// class must not be passed.
bool isEditing(QTreeView *grid)
{
    return static_cast<TPropertyGridView *>(grid)->IsEditing();
}

// Draws a chooser entry "name|type": the name bold, the type after it.
class TChooserDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // The style draws background and selection with the text removed; otherwise it would paint
        // the raw "name|type" beneath the two parts drawn below. With "Box1|TBox" the bar is at 4:
        // left(4) is the bold "Box1", mid(5) the plain "TBox".
        opt.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter);
        const int bar = int(text.indexOf(QLatin1Char('|')));
        QRect r = option.rect.adjusted(2, 0, -2, 0);
        painter->save();
        painter->setPen(opt.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        if (bar < 0) {
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text);
        } else {
            QFont bold = opt.font;
            bold.setBold(true);
            painter->setFont(bold);
            const QString name = text.left(bar);
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, name);
            // Measured in the bold font, since the name was drawn with it; the plain font's width
            // would make the type overlap a wider name.
            r.setLeft(r.left() + QFontMetrics(bold).horizontalAdvance(name) + 4);
            painter->setFont(opt.font);
            painter->drawText(r, Qt::AlignVCenter | Qt::AlignLeft, text.mid(bar + 1));
        }
        painter->restore();
    }
};

// The object chooser: its closed face draws the shown entry like the list.
class TObjectChooser : public QComboBox
{
public:
    using QComboBox::QComboBox;

protected:
    // Draws the frame and arrow with an empty text, then the two parts as TChooserDelegate does in
    // the list, here shortened with an ellipsis. Without a bar, the whole text is drawn in the
    // plain font.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox opt;
        initStyleOption(&opt);
        const QString text = opt.currentText;
        opt.currentText.clear();
        painter.drawComplexControl(QStyle::CC_ComboBox, opt);
        QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(2, 0, -2, 0);
        const int bar = int(text.indexOf(QLatin1Char('|')));
        painter.setPen(palette().color(QPalette::ButtonText));
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bar < 0 ? font() : bold);
        const QString name = bar < 0 ? text : text.left(bar);
        painter.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, QFontMetrics(painter.font()).elidedText(name, Qt::ElideRight, r.width()));
        if (bar >= 0) {
            r.setLeft(r.left() + QFontMetrics(bold).horizontalAdvance(name) + 4);
            painter.setFont(font());
            painter.drawText(r, Qt::AlignVCenter | Qt::AlignLeft,
                             QFontMetrics(font()).elidedText(text.mid(bar + 1), Qt::ElideRight, r.width()));
        }
    }
};

} // namespace

// The editor of a value cell by the row property's kind.
class TPropertyEditorDelegate : public QStyledItemDelegate
{
public:
    // The window owns the delegate, as a view does not take ownership of one set for a column.
    explicit TPropertyEditorDelegate(TPropertiesWindow *window) : QStyledItemDelegate(window), m_window(window) {}

    // Picks the editor from the type of the row's property. Category rows have no property and get
    // none. The editor is filled by setEditorData and read by setModelData, both of which
    // recognise it by its class, so a new kind of editor needs a branch in each.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int row = index.data(kRowRole).toInt();
        if (row < 0 || row >= int(m_window->m_rows.size()) || !m_window->m_rows[size_t(row)].prop)
            return nullptr;
        IVTProperty *p = m_window->m_rows[size_t(row)].prop.get();
        const TPropList targets = m_window->targetsOf(row);
        const bool same = PropertyGridLogic::AllValuesSame(targets);
        const VtPropertyType type = p->Type();
        // A property's own button acts on that one property, so it is offered only when the row
        // has a single target. With several objects selected, the row gets the ordinary editor of
        // its type.
        const bool own = p->HasEditButton() && targets.size() == 1;
        if (own || type == vtPropertyTypeFileName || type == vtPropertyTypeSignal || type == vtPropertyTypeFont) {
            auto *edit = new TPropertyButtonEdit(parent);
            const QString hint = own                              ? p->EditButtonHint()
                                 : type == vtPropertyTypeFileName ? ZentGetResourceString(PropertiesWindow_ChooseFileButtonHint)
                                 : type == vtPropertyTypeSignal   ? ZentGetResourceString(PropertiesWindow_SelectSignalButtonHint)
                                                                  : QString();
            edit->SetButton(own ? p->EditButtonCaption() : QString(), hint);
            // A font is chosen in its dialog; an own button decides itself.
            edit->setReadOnly(p->IsReadOnly() || own || type == vtPropertyTypeFont);
            TPropertiesWindow *window = m_window;
            // The button's road writes the value itself: its dialog may have
            // closed this editor meanwhile.
            QObject::connect(edit, &TPropertyButtonEdit::buttonClicked, window,
                             [window, row, edit] { window->editButtonClicked(row, edit); });
            return edit;
        }
        switch (type) {
        case vtPropertyTypeBool: {
            // The numbers beside the texts are not what gets written: setModelData hands on the
            // shown text.
            auto *box = new QComboBox(parent);
            box->addItem(ZentGetResourceString(PropertiesWindow_Yes), 1);
            box->addItem(ZentGetResourceString(PropertiesWindow_No), 0);
            return box;
        }
        case vtPropertyTypeInteger: {
            // A spin box must show some number, which would be misleading while the targets
            // differ. In that case the base class makes the editor.
            if (same) {
                auto *spin = new QSpinBox(parent);
                // An empty limit leaves that side open: with no minimum and a maximum of 100, the
                // range runs from the smallest int to 100.
                const Variant min = p->Min(), max = p->Max();
                spin->setRange(min.isEmpty() ? std::numeric_limits<int>::min() : min.toInt(),
                               max.isEmpty() ? std::numeric_limits<int>::max() : max.toInt());
                return spin;
            }
            break;
        }
        case vtPropertyTypeInt64: {
            auto *edit = new QLineEdit(parent);
            // Takes an optional minus and up to 19 digits, the length of the largest 64-bit value,
            // 9223372036854775807. A spin box works with int and could not hold such numbers.
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,19}")), edit));
            return edit;
        }
        case vtPropertyTypeFloat: {
            auto *edit = new QLineEdit(parent);
            auto *v = new QDoubleValidator(edit);
            // The C locale fixes the point as decimal sign, whatever the user's regional settings
            // are.
            v->setLocale(QLocale::c());
            edit->setValidator(v);
            return edit;
        }
        case vtPropertyTypeColor:
            return new TPropertyColorBox(m_window->m_colorLists, parent);
        case vtPropertyTypeEnum: {
            auto *box = new QComboBox(parent);
            for (const TEnumItem &e : PropertyGridLogic::EnumItems(p, m_window->m_sources.translate))
                box->addItem(e.text, e.value);
            box->setMaxVisibleItems(12);
            return box;
        }
        case vtPropertyTypeFontName:
            return new QFontComboBox(parent);
        case vtPropertyTypeProjectItem: {
            auto *box = new QComboBox(parent);
            // Editable, so that a name outside the list can be kept and typed. The property
            // numbers its project items from 1; the entry for none stands before them.
            box->setEditable(true);
            box->addItem(ZentGetResourceString(PropertiesWindow_None));
            for (int32_t i = 1; i <= p->ProjectItemCount(); ++i)
                box->addItem(p->ProjectItem(i));
            return box;
        }
        case vtPropertyTypeString: {
            auto *edit = new QLineEdit(parent);
            edit->setReadOnly(p->IsReadOnly());
            return edit;
        }
        // These types are shown but have no editor in the grid.
        case vtPropertyTypeDateTime:
        case vtPropertyTypeTimestamp:
        case vtPropertyTypeNone:
        case vtPropertyTypeUnknown:
            return nullptr;
        default:
            break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    // The editor covers the whole cell: the style's text rectangle would
    // leave a colour row's swatch showing beside the colour box.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        editor->setGeometry(option.rect);
    }

    // The more special classes are asked first: a QFontComboBox is also a QComboBox and would
    // otherwise be handled as a plain list. A colour comes as a number from the cell's user role,
    // where fillRow put it; the other editors start from text.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto *color = dynamic_cast<TzentColorBox *>(editor)) {
            color->SetSelected(TColor(index.data(Qt::UserRole).toLongLong()));
        } else if (auto *font = dynamic_cast<QFontComboBox *>(editor)) {
            font->setCurrentFont(QFont(text));
        } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A text missing from the list goes into the edit field of an editable box. A fixed
            // list keeps the entry it opened with.
            const int i = box->findText(text);
            if (i >= 0)
                box->setCurrentIndex(i);
            else if (box->isEditable())
                box->setEditText(text);
        } else if (auto *spin = qobject_cast<QSpinBox *>(editor)) {
            spin->setValue(text.toInt());
        } else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            // A signal row edits the stored full name, not the shown one.
            const int row = index.data(kRowRole).toInt();
            IVTProperty *p = m_window->m_rows[size_t(row)].prop.get();
            edit->setText(p && p->Type() == vtPropertyTypeSignal ? p->AsString() : text);
        }
    }

    // Leaves the model argument alone: the value goes to the window's commitRow, which writes the
    // properties and then refreshes the cell from what they report. The cell therefore shows the
    // stored value, not the typed one.
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        QVariant value;
        if (auto *color = dynamic_cast<TzentColorBox *>(editor))
            value = qlonglong(color->Selected());
        else if (auto *font = dynamic_cast<QFontComboBox *>(editor))
            value = font->currentFont().family();
        else if (auto *box = qobject_cast<QComboBox *>(editor))
            value = box->currentText();
        else if (auto *spin = qobject_cast<QSpinBox *>(editor))
            value = QString::number(spin->value());
        else if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
            // Read-only fields, among them fonts and properties with their own button, must not
            // write their display text back when the editor closes.
            if (edit->isReadOnly())
                return;
            value = edit->text();
        }
        m_window->commitRow(index.data(kRowRole).toInt(), value);
    }

protected:
    // Return on a colour box's first entry opens the colour dialog for a
    // colour of the user's own: the editor stays open for it. The grid's
    // commit-and-close on Return would free the editor, and the dialog (its
    // child) with it, while the dialog runs.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *color = qobject_cast<TPropertyColorBox *>(object);
            if (color && color->currentIndex() == 0 && (key == Qt::Key_Return || key == Qt::Key_Enter))
                return false;
        }
        // Other keys, and Return on any other entry, keep the usual handling of commit, cancel and
        // moving on.
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    TPropertiesWindow *m_window;
};

// Builds the window from top to bottom: chooser, toolbar, then a splitter with the grid and the
// description. The signals are connected after the widgets they use exist, and the view mode is
// set last, when both actions and the grid are in place.
TPropertiesWindow::TPropertiesWindow(QWidget *parent) : TToolClient(parent)
{
    setWindowTitle(ZentGetResourceString(PropertiesWindow_Caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The chooser fills the top panel, which takes the dark style's colour.
    m_topPanel = new QWidget(this);
    m_topPanel->setObjectName(QStringLiteral("TopPanel"));
    // A narrow edge of the panel shows around the chooser.
    auto *panelLayout = new QVBoxLayout(m_topPanel);
    panelLayout->setContentsMargins(2, 2, 2, 2);
    m_chooser = new TObjectChooser(m_topPanel);
    m_chooser->setObjectName(QStringLiteral("ObjectChooser"));
    m_chooser->setItemDelegate(new TChooserDelegate(m_chooser));
    m_chooser->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    panelLayout->addWidget(m_chooser);
    layout->addWidget(m_topPanel);
    auto *toolbar = m_toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("ToolBar"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_categorized = toolbar->addAction(ZentGetResourceString(PropertiesWindow_ActionCategorized));
    m_alphabetical = toolbar->addAction(ZentGetResourceString(PropertiesWindow_ActionAlphabetical));
    m_categorized->setToolTip(ZentGetResourceString(PropertiesWindow_ActionCategorizedHint));
    m_alphabetical->setToolTip(ZentGetResourceString(PropertiesWindow_ActionAlphabeticalHint));
    for (QAction *a : {m_categorized, m_alphabetical})
        a->setCheckable(true);
    toolbar->addSeparator();
    m_dialog = toolbar->addAction(ZentGetResourceString(PropertiesWindow_ShowPropertiesDialog));
    m_dialog->setVisible(false);
    layout->addWidget(toolbar);
    keepToolbarWhole();
    m_model = new QStandardItemModel(this);
    m_grid = new TPropertyGridView(this);
    m_grid->setObjectName(QStringLiteral("PropertyGrid"));
    m_grid->setModel(m_model);
    m_grid->setHeaderHidden(true);
    m_grid->setAlternatingRowColors(false);
    m_grid->setUniformRowHeights(true);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Editing begins on any trigger, including a mere change of the current cell. An editor can
    // thus be open at nearly any time, which is why RemoveProperties and Clear close it before
    // they drop the rows.
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Only the value column gets this delegate; the caption items are made non-editable.
    m_grid->setItemDelegateForColumn(1, new TPropertyEditorDelegate(this));
    m_grid->setFrameShape(QFrame::NoFrame);
    // The header is hidden, so no label needs the font's widest glyph (the
    // default minimum, which makes a rebuild of a not yet shown window load
    // the font): the caption column keeps the room of the branch sign.
    m_grid->header()->setMinimumSectionSize(m_grid->indentation());
    // The description area below the grid takes a splitter the user drags.
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter"));
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);
    m_splitter->addWidget(m_grid);
    layout->addWidget(m_splitter, 1);
    auto *bottom = new QWidget(m_splitter);
    bottom->setObjectName(QStringLiteral("BottomPanel"));
    auto *bl = new QVBoxLayout(bottom);
    bl->setContentsMargins(3, 3, 3, 3);
    m_propertyLabel = new QLabel(bottom);
    QFont bold = m_propertyLabel->font();
    bold.setBold(true);
    m_propertyLabel->setFont(bold);
    m_helpLabel = new QLabel(bottom);
    m_helpLabel->setWordWrap(true);
    m_helpLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_helpButton = new QToolButton(bottom);
    m_helpButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setFixedSize(16, 16);
    m_helpButton->setCursor(Qt::PointingHandCursor);
    m_helpButton->hide();
    connect(m_helpButton, &QToolButton::clicked, this, &TPropertiesWindow::ShowContextHelp);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(m_propertyLabel, 1);
    top->addWidget(m_helpButton);
    bl->addLayout(top);
    bl->addWidget(m_helpLabel, 1);
    bottom->setMinimumHeight(24);
    m_splitter->addWidget(bottom);
    // Extra height goes to the grid, while the description keeps the height the user gave it.
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    m_splitter->setSizes({400, 56});

    // Any change of the current entry rebuilds the rows. Code that edits the chooser's entries
    // therefore blocks its signals and triggers the rebuild itself when the lists agree again.
    connect(m_chooser, &QComboBox::currentIndexChanged, this, &TPropertiesWindow::chooserChanged);
    connect(m_categorized, &QAction::triggered, this, [this] { SetCategoryView(true); });
    connect(m_alphabetical, &QAction::triggered, this, [this] { SetCategoryView(false); });
    // The dialog belongs to an extended interface; for a set without it the conversion gives null
    // and the click does nothing.
    connect(m_dialog, &QAction::triggered, this, [this] {
        if (ComPtr<IVTProperties2> p2 = m_shown.as<IVTProperties2>())
            p2->ShowPropertiesDialog();
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { focusChanged(); });
    // Remembers the caption column as thousandths of the grid's width, so the proportion survives
    // resizing: 120 of 300 pixels is stored as 400, and at a width of 600 the column becomes 240.
    // Resizes made by the window itself run under m_skipLayout and are not recorded.
    connect(m_grid->header(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (section == 0 && !m_skipLayout && m_grid->viewport()->width() > 0)
            m_rowHeaderPermille = size * 1000 / m_grid->viewport()->width();
    });
    // itemChanged also fires when the window fills cells. m_updatingCells marks those changes;
    // without the test, showing a value would write it back to the property.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) {
        // The check box of a Bool row writes at once.
        if (m_updatingCells || !item->isCheckable())
            return;
        commitRow(item->data(kRowRole).toInt(), item->checkState() == Qt::Checked);
    });
    // No set exists yet, so this only sets the mode and the two check marks.
    SetCategoryView(true);
}

// Settings are written only if ReadSettings named a root before. The rows go ahead of the sets
// because they hold references to the sets' properties.
TPropertiesWindow::~TPropertiesWindow()
{
    // Written here, while the window is whole: a child object that wrote
    // them from its own destructor would find this part already gone.
    if (!m_settingsRoot.isEmpty())
        WriteSettings(m_settingsRoot);
    m_rows.clear();
    // A set frees its properties when it goes, whoever still holds one: the
    // name property is let go before the sets, as when one set is removed.
    m_nameProp = nullptr;
    m_shown = nullptr;
    m_list.Clear();
}

QString TPropertiesWindow::GetObjectKind() const
{
    return WindowKind::PropertiesWindow;
}

TSetList TPropertiesWindow::allSets() const
{
    TSetList sets;
    for (int i = 0; i < m_list.Count(); ++i)
        sets << m_list.GetItems(i)->Props;
    return sets;
}

// The bar is the separator that the chooser and its delegate look for when they draw the name
// bold.
QString TPropertiesWindow::entryText(IVTProperties *set) const
{
    return set->ObjectName() + QLatin1Char('|') + set->ObjectType();
}

// Returns the cookie for later calls, or 0 for a null set. With one set the chooser has just its
// entry; from two on, entry 0 stands for all objects and the set at list position i has entry i +
// 1. ShowProperties, chosenSet and chooserChanged all count on this layout.
int32_t TPropertiesWindow::AddProperties(IVTProperties *props)
{
    if (!props)
        return 0;
    const QString type = props->ObjectType();
    // The first entry added to an empty combo box becomes current and would signal at once.
    // Blocked, the rows are built by ShowProperties or by the posted call instead.
    const QSignalBlocker block(m_chooser);
    // Runs before the new set joins the list, so a count of 1 means that the second is arriving.
    // The placeholder's data is 0, which no cookie equals; its text follows once the new count is
    // known.
    if (m_list.Count() == 1)
        m_chooser->insertItem(0, QString(), 0);
    const int32_t cookie = m_list.Add(props).Cookie;
    m_chooser->addItem(entryText(props), cookie);
    if (m_list.Count() >= 2) {
        m_chooser->setItemText(0, ZentFormat(PropertiesWindow_AllSelectedObjectsFmt, {m_list.Count()}));
        m_oldTopRow = m_oldFocusedRow = 0;
        m_oldObjectType.clear();
    } else {
        // The remembered rows apply only if the new object has the type of the last single one.
        // Stepping through objects of one type thus keeps the focused line, while another type
        // starts at the top.
        if (m_oldObjectType.isEmpty() || m_oldObjectType != type)
            m_oldTopRow = m_oldFocusedRow = 0;
        m_oldObjectType = type;
    }
    // A caller may add sets without showing one after (an instruments panel
    // adds its selection's lists one by one): the rows then follow the
    // chooser's entry once the adding is done, instead of the chooser naming
    // an object whose rows never come.
    if (chooserNeedsRows())
        postRowsForChooser();
    return cookie;
}

// Translates a chooser entry into a set; null means the entry for all objects, or no entry. With
// three sets, entry 0 gives null and entry 2 gives the set at list position 1.
IVTProperties *TPropertiesWindow::chosenSet(int index) const
{
    if (index < 0 || m_list.Count() == 0)
        return nullptr;
    if (m_list.Count() < 2)
        return m_list.GetItems(0)->Props.get();
    const TPropertiesListItem *item = index > 0 ? m_list.GetItems(index - 1) : nullptr;
    return item ? item->Props.get() : nullptr;
}

// Tells whether the grid lags behind the chooser. A single set whose rows are already shown needs
// nothing.
bool TPropertiesWindow::chooserNeedsRows() const
{
    const int index = m_chooser->currentIndex();
    if (index < 0)
        return false;
    IVTProperties *chosen = chosenSet(index);
    // "All selected objects": the shared rows change with every set.
    return !chosen || chosen != m_shown.get() || m_rows.empty();
}

void TPropertiesWindow::keepToolbarWhole()
{
    // Made while the properties dialog's button is hidden: the width of the
    // two view buttons. That button, shown for some objects only, may go to
    // the toolbar's extension in a narrow window rather than take the room
    // of the documents beside it.
    m_toolbar->setMinimumWidth(m_toolbar->sizeHint().width());
}

// Delays the build to the next turn of the event loop, so that adding five sets in a row costs one
// build, not five. m_rowsPosted stops a second timer; m_rowsPending tells whether the build is
// still wanted when the timer fires, as chooserChanged, rebuildRows or Clear may have settled it.
void TPropertiesWindow::postRowsForChooser()
{
    m_rowsPending = true;
    if (m_rowsPosted)
        return;
    m_rowsPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_rowsPosted = false;
        if (m_rowsPending)
            chooserChanged(m_chooser->currentIndex());
    });
}

// Takes one set out and shows the first chooser entry afterwards. An unknown cookie changes
// nothing. The item pointer leads into the list, so what depends on it is asked before Remove.
void TPropertiesWindow::RemoveProperties(int32_t cookie)
{
    const int index = m_list.IndexOf(cookie);
    if (index < 0)
        return;
    const TPropertiesListItem *item = m_list.GetItems(index);
    if (m_shown.get() == item->Props.get())
        m_shown = nullptr;
    if (m_nameProp && item->HasProperty(m_nameProp.get()))
        m_nameProp = nullptr;
    // A set frees its properties when it goes, whoever still holds them:
    // the rows (built again below) give theirs back first.
    if (isEditing(m_grid))
        m_grid->closePersistentEditor(m_grid->currentIndex());
    m_skipLayout = true;
    clearRowsSaveExpanded();
    m_skipLayout = false;
    m_list.Remove(cookie);
    {
        // Restores the chooser's layout without signals. Taking out one of two sets leaves the
        // entry for all objects and one set, a count of 2; the first is then dropped, since a
        // single set stands alone at entry 0.
        const QSignalBlocker block(m_chooser);
        if (m_list.Count() > 1)
            m_chooser->setItemText(0, ZentFormat(PropertiesWindow_AllSelectedObjectsFmt, {m_list.Count()}));
        for (int i = 0; i < m_chooser->count(); ++i)
            if (m_chooser->itemData(i).toInt() == cookie) {
                m_chooser->removeItem(i);
                break;
            }
        if (m_chooser->count() == 2)
            m_chooser->removeItem(0);
        // Deselected on purpose while signals are blocked: the setCurrentIndex(0) below is then a
        // real change and calls chooserChanged, even if entry 0 was current before.
        m_chooser->setCurrentIndex(-1);
    }
    if (m_chooser->count() > 0)
        m_chooser->setCurrentIndex(0);
    else
        chooserChanged(-1);
}

// Goes to the entry of the set: with three sets, the one at list position 2 has entry 3. An
// unknown cookie gives -1 + 1 = 0, the first entry.
void TPropertiesWindow::ShowProperties(int32_t cookie)
{
    const int entry = m_list.Count() == 1 ? 0 : m_list.IndexOf(cookie) + 1;
    // A combo box does not signal when its current entry is set again, so the rebuild is called
    // directly in that case.
    if (m_chooser->currentIndex() == entry)
        chooserChanged(entry);
    else
        m_chooser->setCurrentIndex(entry);
}

// Empties the window but remembers the top row and the focused row. If the next single set has the
// same object type, AddProperties keeps these numbers and rebuildRows returns to them. They have
// to be read before the rows are cleared.
void TPropertiesWindow::Clear()
{
    if (isEditing(m_grid))
        m_grid->closePersistentEditor(m_grid->currentIndex());
    if (m_list.Count() > 0 && !m_rows.empty()) {
        const QModelIndex top = m_grid->indexAt(QPoint(1, 1));
        m_oldTopRow = top.isValid() ? top.data(kRowRole).toInt() : 0;
    }
    if (m_grid->currentIndex().isValid())
        m_oldFocusedRow = m_grid->currentIndex().data(kRowRole).toInt();
    m_skipLayout = true;
    {
        // Emptying the chooser would otherwise signal entry -1 and run chooserChanged in the
        // middle of the clearing.
        const QSignalBlocker block(m_chooser);
        m_chooser->clear();
    }
    clearRowsSaveExpanded();
    // A set the window holds alone frees its properties as the list lets it
    // go: what the window keeps of them goes first.
    m_nameProp = nullptr;
    m_shown = nullptr;
    m_list.Clear();
    // A build that is still posted finds nothing to do when its timer fires.
    m_rowsPending = false;
    m_skipLayout = false;
    m_propertyLabel->clear();
    m_helpLabel->clear();
    m_helpButton->hide();
}

// Sets m_shown from the entry and rebuilds. A null m_shown with sets in the list means the shared
// view of all objects. Entry -1 only clears the rows.
void TPropertiesWindow::chooserChanged(int index)
{
    m_rowsPending = false;
    if (index < 0) {
        m_skipLayout = true;
        clearRowsSaveExpanded();
        m_skipLayout = false;
        return;
    }
    if (m_list.Count() < 2)
        m_shown = m_list.Count() ? m_list.GetItems(0)->Props : nullptr;
    else if (index == 0)
        m_shown = nullptr;
    else if (const TPropertiesListItem *item = m_list.GetItems(index - 1))
        m_shown = item->Props;
    rebuildRows();
}

// Notes which rows are open, then drops model, rows and item pointers together, because the model
// frees the items on clear. Categories are remembered when collapsed, properties when expanded.
// Removing the caption before adding it avoids duplicates, and captions not present now keep their
// earlier state. Callers set m_skipLayout, as clearing the model disturbs the column widths.
void TPropertiesWindow::clearRowsSaveExpanded()
{
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const TPropertyRow &row = m_rows[r];
        QStandardItem *caption = r < m_captionItems.size() ? m_captionItems[r] : nullptr;
        const bool expanded = caption && m_grid->isExpanded(caption->index());
        if (row.isCategory) {
            m_collapsedCategories.removeAll(row.caption);
            if (!expanded)
                m_collapsedCategories << row.caption;
        } else {
            m_expandedProperties.removeAll(row.caption);
            if (expanded && caption->hasChildren())
                m_expandedProperties << row.caption;
        }
    }
    m_model->clear();
    // clear() also removes the columns, so the two are set up again for the next rows.
    m_model->setColumnCount(2);
    m_rows.clear();
    m_captionItems.clear();
    m_valueItems.clear();
}

// Gives the properties a row writes to, one or several; the list is empty for a category or an
// index out of range.
TPropList TPropertiesWindow::targetsOf(int row) const
{
    // The rows are rebuilt whenever a set comes or goes, so the targets
    // found when they were built stand.
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].prop)
        return {};
    return m_rows[size_t(row)].targets;
}

// Builds the rows anew from m_shown or, if that is null, from the names the sets share. The open
// state is saved first, since BuildRows is given the two lists that clearRowsSaveExpanded updates.
// Item pointers and row numbers taken before this call are void afterwards.
void TPropertiesWindow::rebuildRows()
{
    m_rowsPending = false;
    m_propertyLabel->clear();
    m_helpLabel->clear();
    m_helpButton->hide();
    m_skipLayout = true;
    clearRowsSaveExpanded();
    const TSetList sets = allSets();
    if (m_shown) {
        m_rows = PropertyGridLogic::BuildRows(m_shown.get(), nullptr, m_categoryView, m_collapsedCategories,
                                              m_expandedProperties, m_shown.get(), sets, &m_nameProp);
        ComPtr<IVTProperties2> p2 = m_shown.as<IVTProperties2>();
        m_dialog->setVisible(p2 && p2->CanShowPropertiesDialog());
        if (p2)
            m_dialog->setToolTip(p2->ShowPropertiesDialogHint());
    } else if (!sets.isEmpty()) {
        m_dialog->setVisible(false);
        // In the shared view the first set supplies the rows, limited to the names that
        // SharedNames found for the sets.
        const QStringList shared = PropertyGridLogic::SharedNames(sets);
        m_rows = PropertyGridLogic::BuildRows(sets.front().get(), &shared, m_categoryView, m_collapsedCategories,
                                              m_expandedProperties, nullptr, sets, nullptr);
    }
    // The rows are made and filled apart from the model and join it only
    // when complete: a cell changed inside a shown model makes the grid lay
    // out its rows again, which for every cell of a large set adds up.
    m_captionItems.assign(m_rows.size(), nullptr);
    m_valueItems.assign(m_rows.size(), nullptr);
    QList<QList<QStandardItem *>> topRows;
    const QBrush face = palette().brush(QPalette::Button);
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const TPropertyRow &row = m_rows[r];
        auto *caption = new QStandardItem(row.caption);
        auto *value = new QStandardItem;
        caption->setEditable(false);
        caption->setData(int(r), kRowRole);
        value->setData(int(r), kRowRole);
        value->setEditable(row.hasEditor);
        if (row.isCategory) {
            QFont f = caption->font();
            f.setBold(true);
            caption->setFont(f);
            caption->setBackground(face);
            value->setBackground(face);
        }
        // A parent must come before its children in m_rows: its caption item has to exist already
        // when a child is appended to it.
        if (row.parent >= 0)
            m_captionItems[size_t(row.parent)]->appendRow({caption, value});
        else
            topRows.append(QList<QStandardItem *>{caption, value});
        m_captionItems[r] = caption;
        m_valueItems[r] = value;
    }
    // Rows of one property name share one list of targets: their values
    // are compared once.
    QHash<const void *, bool> sameByTargets;
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const TPropList &targets = m_rows[r].targets;
        // The address of the list's data serves as key. Qt's lists share their data between
        // copies, so rows with the same shared list find the earlier result.
        auto same = sameByTargets.constFind(targets.constData());
        if (same == sameByTargets.cend())
            same = sameByTargets.insert(targets.constData(), PropertyGridLogic::AllValuesSame(targets));
        fillRow(int(r), *same);
    }
    // fillRow leaves this flag false, so it is raised again while the finished rows join the
    // model.
    m_updatingCells = true;
    for (const QList<QStandardItem *> &top : std::as_const(topRows))
        m_model->invisibleRootItem()->appendRow(top);
    m_updatingCells = false;
    // Expanding only notes the rows while the grid's layout is pending; the
    // grid lays its rows out once, when it is next shown.
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].isCategory || m_rows[r].expanded)
            m_grid->setExpanded(m_captionItems[r]->index(), m_rows[r].isCategory ? m_rows[r].expanded : true);
    m_skipLayout = false;
    // Clearing the model has lost the column widths, so the stored proportion is applied again.
    applyRowHeaderWidth();
    // Returns to the remembered row if the new rows reach that far. Row 0 counts as nothing
    // remembered. Setting the current cell also fills the description through focusChanged.
    if (m_oldFocusedRow < int(m_rows.size()) && m_oldFocusedRow > 0 && m_valueItems[size_t(m_oldFocusedRow)])
        m_grid->setCurrentIndex(m_valueItems[size_t(m_oldFocusedRow)]->index());
    if (m_oldTopRow < int(m_rows.size()) && m_oldTopRow > 0 && m_valueItems[size_t(m_oldTopRow)])
        m_grid->scrollTo(m_valueItems[size_t(m_oldTopRow)]->index(), QAbstractItemView::PositionAtTop);
}

// Compares the targets afresh, as a write may have made them equal or different. rebuildRows calls
// fillRow directly, with its saved comparisons.
void TPropertiesWindow::updateRow(int r)
{
    fillRow(r, PropertyGridLogic::AllValuesSame(targetsOf(r)));
}

// Brings one row's cells up to date with its first target, which speaks for the others when same
// is true. If the targets differ, no text is set, and a newly built cell stays blank.
void TPropertiesWindow::fillRow(int r, bool same)
{
    const TPropertyRow &row = m_rows[size_t(r)];
    QStandardItem *value = m_valueItems[size_t(r)];
    if (row.isCategory || !row.prop || !value)
        return;
    const TPropList &targets = row.targets;
    if (targets.isEmpty())
        return;
    IVTProperty *first = targets.front().get();
    // Raised before the first change to a cell and lowered at the end, so that the itemChanged
    // handler does not take the new check state for a click.
    m_updatingCells = true;
    QStandardItem *caption = m_captionItems[size_t(r)];
    const bool readOnly = first->IsReadOnly();
    caption->setForeground(readOnly ? QBrush(Qt::gray) : palette().brush(QPalette::Text));
    if (row.objectStyle)
        value->setForeground(QBrush(QColor(0, 0, 128)));
    // A read-only string still opens an editor, which createEditor makes read-only: a long text
    // can be scrolled and copied there. Other read-only values do not open one.
    value->setEditable(row.hasEditor && (!readOnly || first->Type() == vtPropertyTypeString));
    QFont captionFont = caption->font();
    captionFont.setUnderline(false);
    if (same) {
        const VtPropertyType type = first->Type();
        if (type == vtPropertyTypeBool && m_boolAsCheckBox && !readOnly) {
            // The check box replaces the editor here: a click changes the item, and the
            // itemChanged handler writes the value.
            value->setEditable(false);
            value->setCheckable(true);
            value->setCheckState(first->AsBoolean() ? Qt::Checked : Qt::Unchecked);
            value->setText(QString());
        } else {
            value->setCheckable(false);
            // Turning off checkable only stops the clicks; views draw a box as long as the item
            // has a check state, so that is removed too.
            value->setData(QVariant(), Qt::CheckStateRole);
            std::function<QString(const QString &)> signalText = m_sources.signalDisplayText;
            value->setText(PropertyGridLogic::ValueText(first, signalText));
            if (type == vtPropertyTypeColor) {
                const qlonglong color = first->Value().toInt64();
                m_colorLists.NoteShown(TColor(color), 0);
                // setEditorData reads the number from here to select the colour; the cell's text
                // is only for display.
                value->setData(color, Qt::UserRole);
                value->setIcon(QIcon(ColorSwatch::Pixmap(TColor(color), 12, palette().color(QPalette::Text))));
            }
            // The caption is underlined when the signal's name yields a display text. An empty
            // answer, or no hook, leaves it plain.
            if (type == vtPropertyTypeSignal && m_sources.signalDisplayText
                && !m_sources.signalDisplayText(first->AsString()).isEmpty())
                captionFont.setUnderline(true);
        }
    }
    caption->setFont(captionFont);
    m_updatingCells = false;
}

// Reads all shown values again without rebuilding, unless a build is pending, which then replaces
// the refresh. If reading a property throws a standard exception, the whole window is cleared.
void TPropertiesWindow::UpdateValues()
{
    if (m_rowsPending) {
        // Sets were added since the rows were built: they are built now.
        chooserChanged(m_chooser->currentIndex());
        return;
    }
    try {
        for (size_t r = 0; r < m_rows.size(); ++r)
            updateRow(int(r));
    } catch (const std::exception &) {
        Clear();
    }
}

// Writes a value to the row's targets and refreshes the row, true on success. The refresh also
// follows a failed write, which brings the cell back to the stored value.
bool TPropertiesWindow::commitRow(int row, const QVariant &value)
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].prop)
        return false;
    // An own reference keeps the property alive through the write and identifies the row
    // afterwards, should the rows have been replaced.
    const ComPtr<IVTProperty> p = m_rows[size_t(row)].prop;
    const int parent = m_rows[size_t(row)].parent;
    const bool ok = writeTargets(p.get(), targetsOf(row), value);
    // The owner may have rebuilt the rows on the write (an instrument whose
    // kind changed shows other properties): the index then means another row.
    if (row >= int(m_rows.size()) || m_rows[size_t(row)].prop != p)
        return ok;
    updateRow(row);
    // The parent of a sub-property shows a text of its own, which may depend on the value just
    // written. A category has no value to refresh.
    if (parent >= 0 && !m_rows[size_t(parent)].isCategory)
        updateRow(parent);
    return ok;
}

// The one place where the grid's values reach the properties; fonts go through ApplyFont instead.
// Read-only properties are refused here, except colours and enums, which are passed on to
// WriteValue. An empty error text means success; any other is shown if there is a hook for it.
bool TPropertiesWindow::writeTargets(IVTProperty *p, const TPropList &targets, const QVariant &value)
{
    const VtPropertyType type = p->Type();
    if (p->IsReadOnly() && type != vtPropertyTypeColor && type != vtPropertyTypeEnum)
        return false;
    QList<TEnumItem> items = PropertyGridLogic::EnumItems(p, m_sources.translate);
    const QString error = PropertyGridLogic::WriteValue(targets, value, m_sources.signalFullName, &items);
    if (!error.isEmpty() && m_sources.showError)
        m_sources.showError(error);
    // The shown set's "Name" renames its chooser entry at once.
    if (m_nameProp && targets.contains(m_nameProp) && m_chooser->currentIndex() >= 0) {
        const QSignalBlocker block(m_chooser);
        if (ComPtr<IVTProperties> c = m_nameProp->Collection())
            m_chooser->setItemText(m_chooser->currentIndex(), entryText(c.get()));
    }
    return error.isEmpty();
}

// Runs the button of a row: the property's own action if it has one and is the only target,
// otherwise the dialog for a file, signal or font. Returns false when the user cancels or nothing
// was changed. The editor may be null; the current text then comes from the property.
bool TPropertiesWindow::editButtonClicked(int row, TPropertyButtonEdit *edit)
{
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].prop)
        return false;
    // A button opens a modal dialog: it takes the focus, so the grid closes
    // and frees the row's editor while it runs, and the owner may rebuild the
    // rows meanwhile. What is needed afterwards is held here; the value goes
    // to the targets, and the editor, while it still exists, only shows it.
    const ComPtr<IVTProperty> p = m_rows[size_t(row)].prop;
    const TPropList targets = targetsOf(row);
    const QPointer<TPropertyButtonEdit> editor(edit);
    const QString current = edit ? edit->text() : p->AsString();
    // The shared ending of most branches: all rows are read again, as one change can affect
    // others, and the editor shows the stored value if it still exists. It passes the result
    // through unchanged.
    auto written = [&](bool ok) {
        UpdateValues();
        if (editor)
            editor->setText(p->AsString());
        return ok;
    };
    if (p->HasEditButton() && targets.size() == 1) {
        // The property changes itself in this call, so nothing is written here. False means there
        // is nothing to refresh.
        if (!p->OnEditButtonClick())
            return false;
        written(true);
        // The click may have changed what the button says, so caption and hint are read again.
        if (editor)
            editor->SetButton(p->EditButtonCaption(), p->EditButtonHint());
        return true;
    }
    switch (p->Type()) {
    case vtPropertyTypeFileName: {
        const QString filter = PropertyButtons::DialogFilter(PropertyButtons::FileFilterOf(p.get()));
        const QString file = m_sources.chooseFile ? m_sources.chooseFile(filter, current)
                                                  : QFileDialog::getOpenFileName(this, QString(), current, filter);
        if (file.isEmpty())
            return false;
        return written(writeTargets(p.get(), targets, file));
    }
    case vtPropertyTypeSignal: {
        const QString chosen = m_sources.selectSignal ? m_sources.selectSignal(p->AsString()) : QString();
        // A cancelled choice and the signal already set are treated alike: no write takes place.
        if (chosen.isEmpty() || chosen == p->AsString())
            return false;
        return written(writeTargets(p.get(), targets, chosen));
    }
    case vtPropertyTypeFont: {
        QFont font;
        int color = 0;
        if (!PropertyButtons::FontOf(p.get(), font, color)) {
            if (m_sources.showError)
                m_sources.showError(QStringLiteral("Font interface of Property not set"));
            return false;
        }
        bool ok = false;
        // The hook takes both font and colour. Qt's own dialog chooses only a font, so the colour
        // read from the property is applied again unchanged.
        if (m_sources.chooseFont)
            ok = m_sources.chooseFont(font, color);
        else
            font = QFontDialog::getFont(&ok, font, this);
        if (!ok)
            return false;
        PropertyButtons::ApplyFont(targets, font, color);
        UpdateValues();
        if (editor)
            editor->setText(PropertyButtons::FontText(font));
        return true;
    }
    default:
        return false;
    }
}

// Finds the row by caption, skipping categories, since a category may bear the same text as a
// property. The first match counts; without one the result is false.
bool TPropertiesWindow::ClickEditButton(const QString &caption, TPropertyButtonEdit *edit)
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (!m_rows[r].isCategory && m_rows[r].caption == caption)
            return editButtonClicked(int(r), edit);
    return false;
}

// The item belongs to the model and is gone after the next rebuild, so callers should not keep it.
QStandardItem *TPropertiesWindow::ValueItem(const QString &caption) const
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (!m_rows[r].isCategory && m_rows[r].caption == caption)
            return m_valueItems[r];
    return nullptr;
}

// Takes the same path as an edit in the grid, with its read-only rule, error message and refresh.
bool TPropertiesWindow::CommitEdit(const QString &caption, const QVariant &value)
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (!m_rows[r].isCategory && m_rows[r].caption == caption)
            return commitRow(int(r), value);
    return false;
}

// Shows name and help of the current row's first target. A category leaves the description as it
// is, while an invalid index clears it.
void TPropertiesWindow::focusChanged()
{
    const QModelIndex index = m_grid->currentIndex();
    const int row = index.isValid() ? index.data(kRowRole).toInt() : -1;
    if (row >= 0 && row < int(m_rows.size()) && m_rows[size_t(row)].isCategory)
        return;
    const TPropList targets = targetsOf(row);
    if (targets.isEmpty()) {
        m_propertyLabel->clear();
        m_helpLabel->clear();
        m_helpButton->hide();
        return;
    }
    m_propertyLabel->setText(targets.front()->DisplayName());
    m_helpLabel->setText(targets.front()->Help());
    QString file;
    int context = 0;
    m_helpButton->setVisible(GetContextHelp(file, context));
}

// Both outputs are reset first, so they are defined even on false. The result depends on the
// context number alone: with a context of 12 and no file name it is true, and ShowContextHelp
// supplies the file.
bool TPropertiesWindow::GetContextHelp(QString &file, int &context) const
{
    const QModelIndex index = m_grid->currentIndex();
    const int row = index.isValid() ? index.data(kRowRole).toInt() : -1;
    file.clear();
    context = 0;
    if (row < 0 || row >= int(m_rows.size()) || !m_rows[size_t(row)].prop)
        return false;
    ComPtr<IProperty> own = m_rows[size_t(row)].prop.as<IProperty>();
    if (!own)
        return false;
    file = own->HelpFile();
    context = own->HelpContext();
    return context != 0;
}

void TPropertiesWindow::ShowContextHelp()
{
    QString file;
    int context = 0;
    if (!GetContextHelp(file, context))
        return;
    // A property without its own help file falls back to the one the hook names. Without a file or
    // an opener nothing happens.
    if (file.isEmpty() && m_sources.helpFile)
        file = m_sources.helpFile();
    if (!file.isEmpty() && m_sources.openHelp)
        m_sources.openHelp(file, context);
}

QString TPropertiesWindow::PropertyLabelText() const
{
    return m_propertyLabel->text();
}

QString TPropertiesWindow::HelpLabelText() const
{
    return m_helpLabel->text();
}

// The two actions are not in an exclusive group, so both marks are set by hand. A click on the
// active mode has just unchecked its action, and this call checks it again.
void TPropertiesWindow::SetCategoryView(bool on)
{
    m_categoryView = on;
    m_categorized->setChecked(on);
    m_alphabetical->setChecked(!on);
    if (!m_rows.empty() || m_list.Count() > 0)
        rebuildRows();
}

// The choice between check box and list is made while a row is filled, so existing rows are
// rebuilt.
void TPropertiesWindow::SetBoolAsCheckBox(bool on)
{
    m_boolAsCheckBox = on;
    if (m_list.Count() > 0)
        rebuildRows();
}

// Turns the stored thousandths into pixels: at a width of 333, 500 gives 166. m_skipLayout keeps
// that rounded width from being recorded, which would turn 500 into 166 * 1000 / 333 = 498 and let
// the column drift with every resize. Before the grid has a width, nothing is done.
void TPropertiesWindow::applyRowHeaderWidth()
{
    const int width = m_grid->viewport()->width();
    if (width <= 0)
        return;
    m_skipLayout = true;
    m_grid->header()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, width * m_rowHeaderPermille / 1000);
    m_skipLayout = false;
}

void TPropertiesWindow::resizeEvent(QResizeEvent *event)
{
    TToolClient::resizeEvent(event);
    applyRowHeaderWidth();
}

// Handles plain Escape in steps: an open editor is cancelled first, then the chooser's list is
// closed. True means the key is used up; false leaves it to others.
bool TPropertiesWindow::OnTranslateAccelerator(QKeyCombination key)
{
    if (key.key() != Qt::Key_Escape || key.keyboardModifiers() != Qt::NoModifier)
        return false;
    if (isEditing(m_grid)) {
        // The open editor closes without writing, wherever the focus is.
        const QModelIndex current = m_grid->currentIndex();
        // The current cell may be the caption while the editor sits in the value column, so both
        // cells of the row are tried.
        for (const QModelIndex &index : {current, current.siblingAtColumn(1)})
            if (QWidget *editor = index.isValid() ? m_grid->indexWidget(index) : nullptr) {
                // Sent as the delegate's own signal, so the grid closes the editor by its usual
                // route, without a commit before it.
                emit m_grid->itemDelegateForIndex(index)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                break;
            }
        return true;
    }
    if (m_chooser->view()->isVisible()) {
        m_chooser->hidePopup();
        return true;
    }
    return false;
}

// An invalid colour, or no hook, means no special colour: the panel returns to the default palette
// and does not fill its background.
void TPropertiesWindow::OnStyleChanged()
{
    const QColor colour = m_sources.topPanelColor ? m_sources.topPanelColor() : QColor();
    QPalette palette = m_topPanel->palette();
    palette.setColor(QPalette::Window, colour.isValid() ? colour : palette.color(QPalette::Window));
    m_topPanel->setPalette(colour.isValid() ? palette : QPalette());
    m_topPanel->setAutoFillBackground(colour.isValid());
}

// Lets go of the sets and of all rows without saving which rows were open or focused, unlike
// Clear. The blocked chooser does not call chooserChanged.
void TPropertiesWindow::OnReleaseReferences()
{
    m_skipLayout = true;
    const QSignalBlocker block(m_chooser);
    m_chooser->clear();
    m_model->clear();
    m_rows.clear();
    m_captionItems.clear();
    m_valueItems.clear();
    m_list.Clear();
    m_shown = nullptr;
    m_nameProp = nullptr;
}

// The root is noted even if the key does not exist yet, so the destructor can write the settings
// there. Values absent from the registry leave the two lists as they are. Rows already shown are
// not rebuilt; only the check marks follow at once.
void TPropertiesWindow::ReadSettings(const QString &registryRoot)
{
    m_settingsRoot = registryRoot;
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(registryRoot + QStringLiteral("\\PropertiesWnd")))
        return;
    try {
        m_categoryView = reg.ReadBoolDef(QStringLiteral("CategoryView"), true);
        m_boolAsCheckBox = reg.ReadBoolDef(QStringLiteral("BoolPropertyAsCheckBox"), true);
    } catch (const std::exception &) {
        // A value of the wrong kind keeps the defaults.
    }
    if (reg.ValueExists(QStringLiteral("CollapsedCategories")))
        m_collapsedCategories = reg.ReadString(QStringLiteral("CollapsedCategories")).split(QLatin1Char(';'));
    if (reg.ValueExists(QStringLiteral("ExpandedProperties")))
        m_expandedProperties = reg.ReadString(QStringLiteral("ExpandedProperties")).split(QLatin1Char(';'));
    m_categorized->setChecked(m_categoryView);
    m_alphabetical->setChecked(!m_categoryView);
}

// Creates the key if needed. The two lists are stored as text joined with semicolons, the form
// ReadSettings splits again, and contain what clearRowsSaveExpanded last noted.
void TPropertiesWindow::WriteSettings(const QString &registryRoot) const
{
    TRegistry reg;
    if (!reg.OpenKey(registryRoot + QStringLiteral("\\PropertiesWnd"), true))
        return;
    reg.WriteBool(QStringLiteral("CategoryView"), m_categoryView);
    reg.WriteString(QStringLiteral("CollapsedCategories"), m_collapsedCategories.join(QLatin1Char(';')));
    reg.WriteString(QStringLiteral("ExpandedProperties"), m_expandedProperties.join(QLatin1Char(';')));
    reg.WriteBool(QStringLiteral("BoolPropertyAsCheckBox"), m_boolAsCheckBox);
}

// The caption column's share is accepted from 1 to 999 thousandths; 0, 1000 or anything beyond
// becomes 500, half the grid, so neither column vanishes. Without storage the present share is
// applied again.
void TPropertiesWindow::OnLoadLayout(IStorageFile *storage)
{
    int32_t value = 500;
    if (storage && SUCCEEDED(storage->ReadInteger(QStringLiteral("RowHeaderWidth"), 500, &value)))
        m_rowHeaderPermille = (value > 0 && value < 1000) ? value : 500;
    applyRowHeaderWidth();
}

// Saves the proportion, not pixels, so the layout fits a window of another width.
void TPropertiesWindow::OnSaveLayout(IStorageFile *storage)
{
    if (storage)
        storage->WriteInteger(QStringLiteral("RowHeaderWidth"), m_rowHeaderPermille);
}
