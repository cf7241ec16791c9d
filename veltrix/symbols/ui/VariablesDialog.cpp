/*
 * Shows the variables of one multiplexer in a grid and the bytes of its raw variables in a hex
 * view, and lets the user change both. Edits go to the presenter, which accepts or refuses grid
 * values; the cell then takes the presenter's accepted text. Grid edits travel from the cell
 * editor through itemChanged to CommitValue, while hex edits, loading and clearing end in
 * writeRawBack. m_filling marks cell changes made by the dialog itself, so that they are not
 * committed again. Accepting the dialog first closes an open editor and stops if its value was
 * refused.
 */
#include "veltrix/symbols/ui/VariablesDialog.h"

#include "common/AfxMessageBox.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signal.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/Variable.h"

#include "common/Format.h"
#include "common/controls/DataFile.h"
#include "common/controls/HexEditor.h"

#include "veltrix/app/AppHelp.h"
#include "veltrix/app/AppObjects.h"
#include "common/vtcore/WatchTool.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One error box serves all dialogs of this class. SetErrorBox can replace it, and an empty
// function silences the errors, since it is tested before each call.
std::function<void(QWidget *, const QString &)> g_errorBox = [](QWidget *, const QString &text) {
    AfxMessageBox(text, mtError, MsgButtons({mbOK}));
};

QString res(const TResStringRec &r) { return ZentGetResourceString(r); }

// A value cell of a row with a value table or a bit offers the list; the
// user may still type a value.
class TValueDelegate final : public QStyledItemDelegate
{
public:
    // Keeps references, not copies: a change made in the options menu shows in the next list that
    // opens. The presenter and the settings must live as long as editors can be created.
    TValueDelegate(TVariablesPresenter &p, const TVariablesSettings &settings, QObject *parent)
        : QStyledItemDelegate(parent), m_presenter(p), m_settings(settings)
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The list is built anew for each editor, with the sort mode and number setting of that
        // moment. Without entries the cell gets the plain editor.
        const QStringList list = m_presenter.PickList(index.row(), m_settings.sortMode, m_settings.showNumbers);
        if (list.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        box->addItems(list);
        box->setMaxVisibleItems(12);
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setEditText(index.data().toString());
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *box = qobject_cast<QComboBox *>(editor)) {
            // A picked entry can carry more than the table text, for instance its number. When the
            // text parses as such an entry, only the table text goes on; anything else is passed
            // as typed.
            QString text = box->currentText();
            QString tableText;
            if (TVariablesPresenter::ParsePickEntry(text, &tableText))
                text = tableText;
            // Setting the cell raises itemChanged, which leads to CommitValue; the delegate itself
            // checks nothing.
            model->setData(index, text);
        } else {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }

private:
    TVariablesPresenter &m_presenter;
    const TVariablesSettings &m_settings;
};

// The line editor inside a value editor (a plain one or a list's).
QLineEdit *lineEditOf(QWidget *editor)
{
    if (auto *box = qobject_cast<QComboBox *>(editor))
        return box->lineEdit();
    return qobject_cast<QLineEdit *>(editor);
}

} // namespace

void TVariablesDialog::SetErrorBox(std::function<void(QWidget *, const QString &)> box) { g_errorBox = std::move(box); }

TVariablesDialog::TVariablesDialog(TMultiplexer &mux, const TDataBuff &data, bool readOnly, QWidget *parent)
    : QDialog(parent),
      m_presenter(mux, data, readOnly),
      m_pages(new QTabWidget(this)),
      m_grid(new QTableWidget(this)),
      m_longName(new QPlainTextEdit(this)),
      m_hint(new QLabel(res(DlgVariables_HintLabel), this)),
      m_rawBox(new QComboBox(this)),
      m_hex(new THexEditor(this)),
      m_size(new QLabel(this)),
      m_load(new QToolButton(this)),
      m_save(new QToolButton(this)),
      m_clear(new QToolButton(this)),
      m_ok(new QPushButton(res(Veltrix_OKButton), this)),
      m_cancel(new QPushButton(res(Veltrix_CancelButton), this)),
      m_help(new QPushButton(res(Veltrix_HelpButton), this)),
      m_options(new QToolButton(this))
{
    // Read before the widgets are set up, because applySettings, the value delegate and the stored
    // bounds further down depend on it.
    m_settings.Read();
    setObjectName(QStringLiteral("VariablesDialog"));
    setMinimumSize(150, 100);
    const QString symbol = mux.Symbol() ? mux.Symbol()->Name() : QString();
    // A multiplexer called <Empty> counts as unnamed, just like one with an empty name, and the
    // title then shows the symbol alone.
    const bool namedMux = mux.Name() != QLatin1String("<Empty>") && !mux.Name().isEmpty();
    // The two choices give four captions. Those for a named multiplexer take two arguments, the
    // others one, so the argument list below must follow the same test.
    const TResStringRec &caption = readOnly ? (namedMux ? DlgVariables_InspectSymbolAndMuxFmt : DlgVariables_InspectSymbolFmt)
                                            : (namedMux ? DlgVariables_EditSymbolAndMuxFmt : DlgVariables_EditSymbolFmt);
    setWindowTitle(namedMux ? ZentFormat(caption, {symbol, mux.Name()}) : ZentFormat(caption, {symbol}));

    auto *varPage = new QWidget(this);
    auto *varLayout = new QVBoxLayout(varPage);
    varLayout->addWidget(m_grid, 1);
    m_longName->setReadOnly(true);
    m_longName->setToolTip(res(DlgVariables_LongNameMemoHint));
    // Three text lines at most, so that a long name does not take the room of the grid.
    m_longName->setMaximumHeight(m_longName->fontMetrics().height() * 3);
    varLayout->addWidget(m_longName);
    varLayout->addWidget(m_hint);
    m_hint->setVisible(!readOnly);
    m_pages->addTab(varPage, res(DlgVariables_TabVariables));

    auto *rawPage = new QWidget(this);
    auto *rawLayout = new QVBoxLayout(rawPage);
    auto *top = new QHBoxLayout;
    auto *variableLabel = new QLabel(res(DlgVariables_VariableLabel), rawPage);
    variableLabel->setBuddy(m_rawBox);
    top->addWidget(variableLabel);
    top->addWidget(m_rawBox, 1);
    rawLayout->addLayout(top);
    auto *middle = new QHBoxLayout;
    middle->addWidget(m_hex, 1);
    auto *tools = new QVBoxLayout;
    for (auto [button, text, hint] : {std::tuple{m_load, &DlgVariables_MenuLoad, &DlgVariables_LoadButtonHint},
                                      std::tuple{m_save, &DlgVariables_MenuSave, &DlgVariables_SaveButtonHint},
                                      std::tuple{m_clear, &DlgVariables_MenuClear, &DlgVariables_ClearButtonHint}}) {
        // The buttons reuse the menu texts without the key mark and the dots: "&Load..." would
        // become "Load".
        button->setText(res(*text).remove(u'&').remove(QLatin1String("...")));
        button->setToolTip(res(*hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        tools->addWidget(button);
    }
    tools->addStretch();
    middle->addLayout(tools);
    rawLayout->addLayout(middle, 1);
    rawLayout->addWidget(m_size);
    m_pages->addTab(rawPage, res(DlgVariables_TabRawData));
    // The byte count belongs to the variable, so editing must not lengthen or shorten the data.
    m_hex->SetNoSizeChange(true);
    // Saving stays possible in read-only mode, as it changes nothing in the variable.
    m_load->setVisible(!readOnly);
    m_clear->setVisible(!readOnly);
    for (const TVariable *v : m_presenter.RawVariables())
        m_rawBox->addItem(v->Name());
    // The raw page must stay at index 1: OpenRawTab and the options button also address it by that
    // number.
    m_pages->setTabVisible(1, !m_presenter.RawVariables().empty());
    // Connected after the box is filled, so adding the first item does not trigger it. The first
    // variable is therefore shown by an explicit call further down.
    connect(m_rawBox, &QComboBox::currentIndexChanged, this, [this](int i) { ShowRawVariable(i); });
    connect(m_hex, &THexEditor::DataChanged, this, [this] { writeRawBack(); });
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_hex->ZeroAll();
        writeRawBack();
    });
    connect(m_load, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), res(DlgVariables_AllFilesFilter));
        if (!file.isEmpty())
            LoadFromFile(file);
    });
    connect(m_save, &QToolButton::clicked, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, QString(), QString(), res(DlgVariables_AllFilesFilter));
        if (!file.isEmpty())
            SaveToFile(file);
    });

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(m_ok, QDialogButtonBox::AcceptRole);
    buttons->addButton(m_cancel, QDialogButtonBox::RejectRole);
    buttons->addButton(m_help, QDialogButtonBox::HelpRole);
    m_help->setObjectName(QStringLiteral("HelpButton"));
    m_help->setAutoDefault(false);
    setProperty("HelpContext", HelpContext());
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { AppHelp::ShowContext(HelpContext()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TVariablesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TVariablesDialog::reject);
    // Enter closes with OK in edit mode only: inspect mode has no default button.
    m_cancel->setAutoDefault(false);
    if (readOnly) {
        m_ok->hide();
        m_ok->setAutoDefault(false);
        m_cancel->setText(res(Veltrix_CloseButton));
    } else {
        // Makes Enter press OK while no cell editor or other widget takes the key.
        m_ok->setDefault(true);
    }
    m_options->setText(QStringLiteral("..."));
    m_options->setObjectName(QStringLiteral("OptionsButton"));
    m_options->setToolTip(res(DlgVariables_OptionsButtonHint));
    m_options->setAutoRaise(true);
    m_pages->setCornerWidget(m_options, Qt::TopRightCorner);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages, 1);
    layout->addWidget(buttons);
    // The grid comes first, then the menus, then the settings that act on the grid and the hex
    // view.
    buildGrid();
    buildMenus();
    applySettings();
    if (!m_presenter.RawVariables().empty())
        ShowRawVariable(0);
    // Only the height is preset here; stored bounds replace the whole geometry below.
    resize(width(), 360);
    // A stored place is kept on the desktop; without one the dialog is centred over its parent.
    if (m_settings.hasBounds) {
        const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
        setGeometry(TVariablesSettings::FitInto(m_settings.bounds, screen ? screen->virtualGeometry() : QRect()));
    }
    // The filters see the keys before the grid and the hex view do, which lets the dialog take
    // over single keys.
    m_grid->installEventFilter(this);
    m_hex->installEventFilter(this);
}

TVariablesDialog::~TVariablesDialog()
{
    // Stored however the dialog was closed, by Cancel too. The hex view can still be asked here,
    // because child widgets are deleted later, in the base class destructor.
    m_settings.hasBounds = true;
    m_settings.bounds = geometry();
    m_settings.bytesPerColumn = m_hex->BytesPerColumn();
    m_settings.bytesPerRow = m_hex->BytesPerRow();
    m_settings.Write();
}

int TVariablesDialog::HelpContext() const { return m_presenter.ReadOnly() ? 11501 : 11500; }

QList<int> TVariablesDialog::NeededColumnWidths() const
{
    const bool spn = m_presenter.HasSpnColumn();
    const int value = ValueColumn();
    const int unit = value + 1, type = value + 2, range = value + 3;
    // The header's design widths are the least.
    QList<int> widths{90};
    if (spn)
        widths << 50;
    widths << 100 << 60 << 60 << 60;
    const QFontMetrics fm(m_grid->font());
    const auto atLeast = [&widths](int column, int width) { widths[column] = std::max(widths[column], width); };
    // Leaves room beside the text for the icon that CommitValue sets on a changed value.
    const int checkMark = 12;
    for (int r = 0; r < m_presenter.Count(); ++r) {
        const TVariable &v = *m_presenter.Variable(r);
        atLeast(0, fm.horizontalAdvance(v.Name()) + 10);
        if (spn)
            atLeast(1, fm.horizontalAdvance(v.SPN() >= 0 ? QString::number(v.SPN()) : QString()) + 15);
        // Very long values are cut at the width of 40 characters.
        const QString text = m_presenter.ValueText(r);
        const int textWidth = text.size() > 40 ? fm.horizontalAdvance(QString(40, u'X')) : fm.horizontalAdvance(text);
        atLeast(value, textWidth + checkMark + 15);
        atLeast(unit, fm.horizontalAdvance(v.Unit()) + 15);
        atLeast(type, fm.horizontalAdvance(TSignal::DataTypeToKeyword(v.DataType())) + 15);
        atLeast(range, fm.horizontalAdvance(m_presenter.RangeText(r)) + 15);
    }
    const QFontMetrics header(m_grid->horizontalHeader()->font());
    // The range column must also fit its own header, which can be wider than the ranges below it.
    atLeast(range, header.horizontalAdvance(res(DlgVariables_ColumnRange)) + 25);
    return widths;
}

// The columns take their needed widths; the value column takes what is left.
void TVariablesDialog::fitColumns()
{
    QHeaderView *header = m_grid->horizontalHeader();
    const QList<int> widths = NeededColumnWidths();
    // The value column is the one that stretches; a stretching last section would compete with it
    // for the free width.
    header->setStretchLastSection(false);
    for (int c = 0; c < widths.size() && c < m_grid->columnCount(); ++c) {
        header->setSectionResizeMode(c, c == ValueColumn() ? QHeaderView::Stretch : QHeaderView::Interactive);
        m_grid->setColumnWidth(c, widths[c]);
    }
}

// A dialog narrower than its columns widens to show them whole.
void TVariablesDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The grid is not visible when there are no variables or when another page is in front; the
    // width then stays as it is.
    if (!m_grid->isVisible())
        return;
    int columns = 0;
    for (int w : NeededColumnWidths())
        columns += w;
    // Room for the vertical scroll bar even while the rows fit.
    const int scrollBar = m_grid->verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The difference between dialog and viewport stands for margins and frames. With 420 for the
    // columns, 17 for the scroll bar and a 400 wide dialog with a 370 wide viewport, 420 + 17 + 30
    // = 467, and the dialog widens to that. A dialog already wider is never narrowed.
    const int needed = columns + scrollBar + (width() - m_grid->viewport()->width());
    if (width() < needed)
        resize(needed, height());
}

void TVariablesDialog::applySettings()
{
    m_hex->SetBytesPerColumn(m_settings.bytesPerColumn);
    m_hex->SetBytesPerRow(m_settings.bytesPerRow);
    m_grid->setTabKeyNavigation(m_settings.tabKeyNavigates);
}

void TVariablesDialog::buildMenus()
{
    // Options: how value-table lists are built, and the Tab key.
    m_optionsMenu = new QMenu(this);
    QMenu *lists = m_optionsMenu->addMenu(res(DlgVariables_MenuDropDownOptions));
    QAction *numbers = lists->addAction(res(DlgVariables_MenuDropDownShowNumbers));
    numbers->setObjectName(QStringLiteral("ShowNumbers"));
    numbers->setCheckable(true);
    // Only the setting changes here; the delegate reads it when the next list opens.
    connect(numbers, &QAction::toggled, this, [this](bool on) { m_settings.showNumbers = on; });
    lists->addSeparator();
    auto *sorts = new QActionGroup(this);
    // The position in this array is the sort mode that gets stored and passed to PickList, so the
    // order must not change.
    const TResStringRec *sortTexts[] = {&DlgVariables_MenuDropDownSortDefined, &DlgVariables_MenuDropDownSortNumber,
                                        &DlgVariables_MenuDropDownSortString};
    for (int mode = 0; mode < 3; ++mode) {
        QAction *a = lists->addAction(res(*sortTexts[mode]));
        a->setObjectName(QStringLiteral("Sort%1").arg(mode));
        a->setCheckable(true);
        sorts->addAction(a);
        // triggered comes from the user's choice, not from setChecked, so the refresh before the
        // menu shows needs no signal blocker for these actions.
        connect(a, &QAction::triggered, this, [this, mode] { m_settings.sortMode = mode; });
    }
    QAction *tabKey = m_optionsMenu->addAction(res(DlgVariables_MenuTabKeyNavigatesValues));
    tabKey->setObjectName(QStringLiteral("TabKey"));
    tabKey->setCheckable(true);
    connect(tabKey, &QAction::toggled, this, [this](bool on) {
        m_settings.tabKeyNavigates = on;
        m_grid->setTabKeyNavigation(on);
    });
    // The check marks are taken from the settings each time the menu opens, since nothing sets
    // them when the menu is built. The blockers keep this from running the toggled handlers.
    connect(m_optionsMenu, &QMenu::aboutToShow, this, [this, numbers, sorts, tabKey] {
        const QSignalBlocker b1(numbers), b2(tabKey);
        numbers->setChecked(m_settings.showNumbers);
        tabKey->setChecked(m_settings.tabKeyNavigates);
        // A stored mode outside 0 to 2 would index past the three actions: 7 ticks the third one,
        // while the setting itself keeps its value until the user picks another.
        sorts->actions().at(std::clamp(m_settings.sortMode, 0, 2))->setChecked(true);
    });

    // The hex view: load, save, clear and its layout.
    m_hexMenu = new QMenu(this);
    // The menu entries click the tool buttons, so both ways run the same handlers.
    QAction *load = m_hexMenu->addAction(res(DlgVariables_MenuLoad), m_load, &QToolButton::click);
    m_hexMenu->addAction(res(DlgVariables_MenuSave), m_save, &QToolButton::click);
    QAction *clear = m_hexMenu->addAction(res(DlgVariables_MenuClear), m_clear, &QToolButton::click);
    load->setVisible(!m_presenter.ReadOnly());
    clear->setVisible(!m_presenter.ReadOnly());
    m_hexMenu->addSeparator();
    // Builds one submenu of byte counts. perRow decides whether a choice sets the bytes per row or
    // per column; the tick follows the hex view's present layout whenever the submenu opens.
    auto layoutMenu = [this](const TResStringRec &title, std::initializer_list<int> counts, bool perRow) {
        QMenu *menu = m_hexMenu->addMenu(res(title));
        auto *group = new QActionGroup(menu);
        for (int n : counts) {
            QAction *a = menu->addAction(QString::number(n));
            a->setCheckable(true);
            a->setData(n);
            group->addAction(a);
            connect(a, &QAction::triggered, this, [this, n, perRow] {
                perRow ? m_hex->SetBytesPerRow(n) : m_hex->SetBytesPerColumn(n);
            });
        }
        connect(menu, &QMenu::aboutToShow, this, [this, group, perRow] {
            const int now = perRow ? m_hex->BytesPerRow() : m_hex->BytesPerColumn();
            for (QAction *a : group->actions())
                a->setChecked(a->data().toInt() == now);
        });
    };
    layoutMenu(DlgVariables_MenuDataBytesPerRow, {8, 10, 16}, true);
    layoutMenu(DlgVariables_MenuDataBytesPerColumn, {1, 2, 4}, false);
    m_hex->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_hex, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_hexMenu->popup(m_hex->mapToGlobal(at)); });

    // The selected variable: to the watch window, its name to the clipboard.
    m_variablesMenu = new QMenu(this);
    m_variablesMenu->addAction(res(DlgVariables_AddToWatchWindow), this, &TVariablesDialog::AddSelectedToWatchWindow);
    m_variablesMenu->addAction(res(DlgVariables_CopyNameToClipboard), this, &TVariablesDialog::CopySelectedName);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        // The text being typed is committed before the menu takes the focus.
        closeValueEditor();
        // The position of a scroll area's context menu request is relative to its viewport, not to
        // the grid's frame.
        m_variablesMenu->popup(m_grid->viewport()->mapToGlobal(at));
    });

    connect(m_options, &QToolButton::clicked, this, [this] {
        // The options button serves both pages: on the raw page it opens the hex menu, otherwise
        // the list options.
        QMenu *menu = m_pages->currentIndex() == 1 ? m_hexMenu : m_optionsMenu;
        menu->popup(m_options->mapToGlobal(m_options->rect().topRight()));
    });
}

bool TVariablesDialog::valueEditorOpen() const
{
    // Qt reports an open editor as the index widget of its cell. Only the current cell is looked
    // at.
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() && m_grid->indexWidget(current) != nullptr;
}

int TVariablesDialog::SelectedRow() const
{
    // Gives -1 when there is no current cell, as in an empty grid; the callers test for it before
    // they ask the presenter.
    const int row = m_grid->currentRow();
    return row >= 0 && row < m_presenter.Count() ? row : -1;
}

void TVariablesDialog::AddSelectedToWatchWindow()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Without a watch tool nothing happens. The watch window gets the qualified name, whereas the
    // clipboard gets the plain one.
    if (ComPtr<IWatchTool> watch = TAppObjects::As<IWatchTool>(TAppObjectKind::WatchTool)) {
        watch->setIsVisible(true);
        watch->AddSignal(m_presenter.Variable(row)->GetQualifiedName(), Variant());
    }
}

void TVariablesDialog::CopySelectedName()
{
    const int row = SelectedRow();
    if (row >= 0)
        QGuiApplication::clipboard()->setText(m_presenter.Variable(row)->Name());
}

bool TVariablesDialog::OpenRawTab(int row)
{
    if (row < 0 || row >= m_presenter.Count())
        return false;
    const auto &raw = m_presenter.RawVariables();
    // Looks for the same variable object, not an equal name. A variable that is not among the raw
    // ones gives false, and the caller then turns to the grid.
    const auto it = std::find(raw.begin(), raw.end(), m_presenter.Variable(row));
    if (it == raw.end())
        return false;
    m_rawBox->setCurrentIndex(int(it - raw.begin()));
    m_pages->setCurrentIndex(1);
    // Setting the box index signals only when it changes. This call loads the bytes again even if
    // the variable was already the chosen one, as its value may have changed in the grid since.
    ShowRawVariable(m_rawBox->currentIndex());
    m_hex->setFocus();
    return true;
}

void TVariablesDialog::selectRow(int row)
{
    if (row < 0 || row >= m_presenter.Count())
        return;
    // Moves the current cell to the value column whatever column it was in, and brings it into
    // view.
    m_grid->setCurrentCell(row, ValueColumn());
    m_grid->scrollToItem(m_grid->item(row, ValueColumn()));
}

void TVariablesDialog::closeValueEditor()
{
    // A focused widget inside the grid, other than the grid itself, is taken to be the open
    // editor. With no such widget the call does nothing.
    QWidget *editor = QApplication::focusWidget();
    if (editor && editor != m_grid && m_grid->isAncestorOf(editor))
        if (QAbstractItemDelegate *d = m_grid->itemDelegateForColumn(ValueColumn())) {
            // Committing must come first, because closing the editor discards its text. The commit
            // runs through setModelData and itemChanged into CommitValue before this line returns,
            // so m_refused is up to date afterwards.
            emit d->commitData(editor);
            emit d->closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
}

// The value grid's own keys; true when the key is used up.
bool TVariablesDialog::gridKey(QKeyEvent *key)
{
    const bool editing = valueEditorOpen();
    const int row = SelectedRow(), last = m_presenter.Count() - 1;
    // Arrow keys on the number pad carry the keypad modifier; without this mask Left and Right
    // there would count as modified keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // An open editor needs these keys for itself, and an empty grid has no row to go to.
    if (editing || last < 0)
        return false;
    switch (key->key()) {
    case Qt::Key_Home: selectRow(0); return true;
    case Qt::Key_End: selectRow(last); return true;
    case Qt::Key_Up:
        // Up on the first row wraps to the last one, and Down on the last row to the first. On
        // other rows the grid moves by itself.
        if (row != 0)
            return false;
        selectRow(last);
        return true;
    case Qt::Key_Down:
        if (row != last)
            return false;
        selectRow(0);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (!m_settings.tabKeyNavigates)
            return false;
        const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
        // With five rows, Tab on row 4 gives 5 and leaves the grid forwards; Shift+Tab on row 0
        // gives -1 and leaves it backwards. Without a current row Tab gives 0, the first row.
        const int next = row + (back ? -1 : 1);
        if (next < 0 || next > last)
            back ? focusPreviousChild() : focusNextChild();
        else
            selectRow(next);
        return true;
    }
    // Used up only for a value that cannot be edited in its cell but has a raw page. Otherwise the
    // key stays with the grid, whose edit trigger opens the editor.
    case Qt::Key_F2: return row >= 0 && !m_presenter.Editable(row) && OpenRawTab(row);
    case Qt::Key_Left:
    case Qt::Key_Right: {
        if (m_presenter.ReadOnly() || mods != Qt::NoModifier || row < 0 || !m_presenter.Editable(row))
            return false;
        QTableWidgetItem *item = m_grid->item(row, ValueColumn());
        // editItem returns no editor, so the line is looked up through the cell afterwards. Left
        // starts typing at the front of the text, Right behind its last character.
        m_grid->editItem(item);
        if (QLineEdit *line = lineEditOf(m_grid->indexWidget(m_grid->indexFromItem(item))))
            line->setCursorPosition(key->key() == Qt::Key_Left ? 0 : int(line->text().size()));
        return true;
    }
    default: return false;
    }
}

bool TVariablesDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Returning true keeps the key from the grid; a key that gridKey declines goes on to the
        // grid's own handling.
        if (watched == m_grid && gridKey(key))
            return true;
        // Ctrl+Tab leaves the hex view, which would take it as input.
        if (watched == m_hex && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            (key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier)) ? focusPreviousChild()
                                                                                      : focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// F2 from anywhere else goes to the selected value: a wide raw variable
// on the Raw Data tab, any other into the grid's editor.
void TVariablesDialog::keyPressEvent(QKeyEvent *event)
{
    const int row = SelectedRow();
    if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && row >= 0 &&
        !valueEditorOpen()) {
        // OpenRawTab runs first and may already have switched the page. An editable value is
        // brought back to the grid, so the raw page stays in front only for one that cannot be
        // edited there.
        if (!OpenRawTab(row) || m_presenter.Editable(row)) {
            m_pages->setCurrentIndex(0);
            m_grid->setFocus();
            if (m_presenter.Editable(row))
                m_grid->editItem(m_grid->item(row, ValueColumn()));
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void TVariablesDialog::buildGrid()
{
    // While this is set, the itemChanged handler takes a cell change as the dialog's own and does
    // not commit it.
    m_filling = true;
    QStringList headers{res(DlgVariables_ColumnName)};
    if (m_presenter.HasSpnColumn())
        headers << res(DlgVariables_SPNColumn);
    headers << res(DlgVariables_ColumnValue) << res(DlgVariables_ColumnUnit) << res(DlgVariables_ColumnType)
            << res(DlgVariables_ColumnRange);
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(m_presenter.Count());
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setItemDelegateForColumn(ValueColumn(), new TValueDelegate(m_presenter, m_settings, m_grid));
    // Double clicks are the dialog's: a raw variable opens on the Raw Data tab.
    m_grid->setEditTriggers(m_presenter.ReadOnly() ? QAbstractItemView::NoEditTriggers
                                                   : QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < m_presenter.Count(); ++r) {
        const TVariable &v = *m_presenter.Variable(r);
        QStringList cells{v.Name()};
        if (m_presenter.HasSpnColumn())
            cells << (v.SPN() >= 0 ? QString::number(v.SPN()) : QString());
        cells << m_presenter.ValueText(r) << v.Unit() << TSignal::DataTypeToKeyword(v.DataType())
              << m_presenter.RangeText(r);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // Cells outside the value column are enabled but not selectable; a value cell can be
            // edited only if the presenter allows it for that row.
            Qt::ItemFlags f = Qt::ItemIsEnabled;
            if (c == ValueColumn()) {
                f |= Qt::ItemIsSelectable;
                if (m_presenter.Editable(r))
                    f |= Qt::ItemIsEditable;
            }
            item->setFlags(f);
            m_grid->setItem(r, c, item);
        }
    }
    fitColumns();
    m_grid->setVisible(m_presenter.Count() > 0);
    if (m_presenter.Count() > 0)
        m_grid->setCurrentCell(0, ValueColumn());
    // Connected after the cells are filled and the first one is made current, so building the grid
    // does not run the handler.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        m_longName->setPlainText(row >= 0 && row < m_presenter.Count() ? m_presenter.Variable(row)->LongName()
                                                                        : QString());
        // Only value cells are selected: a press anywhere in a row selects its value.
        if (row >= 0 && column != ValueColumn())
            QMetaObject::invokeMethod(this, [this, row] { selectRow(row); }, Qt::QueuedConnection);
    });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        // A raw variable opens on its page even if its cell is editable, unlike with F2, which
        // prefers the cell.
        if (column != ValueColumn() || OpenRawTab(row))
            return;
        if (m_presenter.Editable(row))
            m_grid->editItem(m_grid->item(row, column));
    });
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == ValueColumn())
            CommitValue(item->row(), item->text());
    });
    m_filling = false;
}

void TVariablesDialog::showError(const QString &text)
{
    if (!text.isEmpty() && g_errorBox)
        g_errorBox(this, text);
}

bool TVariablesDialog::CommitValue(int row, const QString &text)
{
    QString error;
    // On refusal the presenter keeps its accepted value and fills the error text. The result is
    // also kept in m_refused, since accept cannot get at this return value.
    const bool ok = m_presenter.Accept(row, text, &error);
    m_refused = !ok;
    m_filling = true;
    if (QTableWidgetItem *item = m_grid->item(row, ValueColumn())) {
        // The cell takes the presenter's text either way: a refused entry disappears, and an
        // accepted one appears as the presenter writes it. Text and icon both raise itemChanged,
        // hence the m_filling guard.
        item->setText(m_presenter.AcceptedText(row));
        if (ok && m_presenter.Changed(row))
            item->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    }
    m_filling = false;
    if (!ok)
        showError(error);
    return ok;
}

void TVariablesDialog::ShowRawVariable(int rawIndex)
{
    const QByteArray bytes = m_presenter.RawBytes(rawIndex);
    // Showing bytes is not an edit: a DataChanged raised by SetData must not reach writeRawBack.
    const QSignalBlocker block(m_hex);
    m_hex->SetData(bytes);
    m_size->setText(ZentFormat(DlgVariables_ByteCountFmt, {int(bytes.size())}));
}

void TVariablesDialog::writeRawBack()
{
    const int i = m_rawBox->currentIndex();
    m_presenter.WriteRawBytes(i, m_hex->Data());
    // Stays null when the box has no current entry, and the loop below then does not run.
    const TVariable *v = i >= 0 && i < int(m_presenter.RawVariables().size()) ? m_presenter.RawVariables()[size_t(i)]
                                                                              : nullptr;
    for (int r = 0; v && r < m_presenter.Count(); ++r)
        if (m_presenter.Variable(r) == v && v->BitCount() <= 64) {
            m_filling = true;
            m_grid->item(r, ValueColumn())->setText(m_presenter.AcceptedText(r));
            m_filling = false;
        }
}

void TVariablesDialog::LoadBytes(const QByteArray &file)
{
    // An empty file leaves the bytes as they are, and read-only mode takes no bytes at all.
    if (file.isEmpty() || m_presenter.ReadOnly())
        return;
    const QSignalBlocker block(m_hex);
    // The loaded bytes are fitted to the present size, as the hex view keeps its length. With
    // signals blocked, the write-back happens once, through the call below.
    m_hex->SetData(TVariablesPresenter::FitLoadedBytes(file, m_hex->DataSize()));
    writeRawBack();
}

bool TVariablesDialog::LoadFromFile(const QString &fileName)
{
    QByteArray bytes;
    QString error;
    // True means that the file could be read, even if it was empty and LoadBytes changed nothing.
    if (!DataFile::Read(fileName, bytes, error)) {
        if (g_errorBox)
            g_errorBox(this, error);
        return false;
    }
    LoadBytes(bytes);
    return true;
}

bool TVariablesDialog::SaveToFile(const QString &fileName)
{
    QString error;
    // Writes the bytes the hex view shows now, whether or not OK follows.
    if (!DataFile::Write(fileName, m_hex->Data(), error)) {
        if (g_errorBox)
            g_errorBox(this, error);
        return false;
    }
    return true;
}

// A value refused at OK keeps the dialog open, with the error shown.
void TVariablesDialog::accept()
{
    // In inspect mode there is nothing to take over, and the dialog closes through reject instead.
    if (m_presenter.ReadOnly())
        return;
    // Cleared first, so that an earlier refusal does not block this OK. Only CommitValue, run by
    // closing the editor below, can set it again.
    m_refused = false;
    // An open value editor hands its text over first, as leaving the cell would.
    closeValueEditor();
    if (m_refused)
        return;
    if (m_hex->hasFocus())
        writeRawBack();
    // Runs only once no refused value is left, and before the base class closes the dialog with
    // the accepted result.
    m_presenter.FinishOk();
    QDialog::accept();
}
