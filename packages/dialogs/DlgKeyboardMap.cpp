/*
 * Shows the commands with their alias, key and description in a sortable grid and copies selected
 * rows as text. The first show fetches the command collection from the application, so
 * SetApplication has to come before it. Choosing a category, or sorting by a header, ends in
 * fillGrid, which collects m_rows anew and writes them to the grid. Grid row r is m_rows[r], and
 * SelectedText relies on that. Row heights follow from the delegate's size hint and are worked out
 * again after each fill or width change.
 */
#include "packages/dialogs/DlgKeyboardMap.h"

#include "packages/dialogs/DialogImages.h"
#include "packages/dialogs/ExtDialogsTexts.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>

#include <set>

namespace {

// Alias and key are cut with an ellipsis; command and description wrap.
class TKeyboardMapDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Both painting and the base sizeHint go through here, so a long alias or key stays on one
    // line and does not make its row higher, while a wrapped description does.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 1 || index.column() == 2) {
            option->features &= ~QStyleOptionViewItem::WrapText;
            option->textElideMode = Qt::ElideRight;
        } else {
            option->features |= QStyleOptionViewItem::WrapText;
        }
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Adds 4 pixels to the text height, with 19 as the least: a height of 13 gives 19, one of
        // 30 gives 34.
        s.setHeight(qMax(19, s.height() + 4));
        return s;
    }
};

} // namespace

TKeyboardMapDialog::TKeyboardMapDialog(QWidget *parent) : TDialogFrame(parent, 10900, true)
{
    // Comes before the first text is fetched for the caption and the buttons.
    ExtDialogsTexts::Register();
    setObjectName(QStringLiteral("KeyboardMapDialog"));
    setWindowTitle(ZentGetResourceString(DlgKeyboardMap_Caption));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    ToolBar->setIconSize(QSize(24, 24));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    const QString copyText = ZentGetResourceString(DlgKeyboardMap_CopyButton);
    CopyButton = ToolBar->addAction(DialogImages::Picture(DialogImages::piCopy, 24), copyText);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    CopyButton->setToolTip(ZentGetResourceString(DlgKeyboardMap_CopyButtonHint) + QStringLiteral("|") + copyText);
    const QString helpText = ZentGetResourceString(DlgKeyboardMap_HelpButton);
    HelpAction = ToolBar->addAction(DialogImages::Picture(DialogImages::piHelp, 24), helpText);
    HelpAction->setObjectName(QStringLiteral("HelpButton"));
    HelpAction->setToolTip(ZentGetResourceString(DlgKeyboardMap_HelpButtonHint) + QStringLiteral("|") + helpText);
    ToolBar->addSeparator();
    CategoryComboBox = new QComboBox(ToolBar);
    CategoryComboBox->setObjectName(QStringLiteral("CategoryComboBox"));
    CategoryComboBox->setEditable(false);
    CategoryComboBox->setMinimumWidth(310);
    CategoryComboBox->setToolTip(ZentGetResourceString(DlgKeyboardMap_FilterHint));
    ToolBar->addWidget(CategoryComboBox);
    outer->addWidget(ToolBar);

    Grid = new TzentStringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setColumnCount(4);
    Grid->setHorizontalHeaderLabels({ZentGetResourceString(DlgKeyboardMap_Command),
                                     ZentGetResourceString(DlgKeyboardMap_Alias),
                                     ZentGetResourceString(DlgKeyboardMap_Key),
                                     ZentGetResourceString(DlgKeyboardMap_Description)});
    Grid->setItemDelegate(new TKeyboardMapDelegate(Grid));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid->setWordWrap(true);
    Grid->setAlternatingRowColors(true);
    // The first data row is tinted, the next has the window colour.
    QPalette pal = Grid->palette();
    // The old Base colour has to be saved as AlternateBase before Base is overwritten; the other
    // way round both kinds of row would be tinted.
    pal.setColor(QPalette::AlternateBase, pal.color(QPalette::Base));
    pal.setColor(QPalette::Base, QColor(237, 243, 254));
    Grid->setPalette(pal);
    // The header's cells are buttons: the grid keeps the sort column and
    // turns the direction round on a second click.
    Grid->SetZentOptions(poXPHeaderStyle | poHeaderButtons | poSortArrows);
    // Matches the initial m_SortType, so the arrow in the header agrees with the order of the
    // first fill.
    Grid->SetSortCol(stAlias);
    Grid->OnSort = [this](TzentStringGrid *, int column, bool descending) {
        // The column number is cast straight to the sort type, so the values of TMySortType must
        // follow the order of the grid columns.
        m_SortType = TMySortType(column);
        m_bDescending = descending;
        Guard([this] { fillGrid(); });
    };
    QHeaderView *header = Grid->horizontalHeader();
    header->setStretchLastSection(true);
    header->setSectionResizeMode(QHeaderView::Interactive);
    // Widths of the first three columns; the description is the last section and stretches over
    // what is left.
    const int widths[] = {130, 140, 90};
    for (int c = 0; c < 3; ++c)
        header->resizeSection(c, widths[c]);
    outer->addWidget(Grid, 1);
    // The grid has the focus while the user moves through the rows, so its keys are caught before
    // it handles them.
    Grid->installEventFilter(this);

    connect(CopyButton, &QAction::triggered, this, &TKeyboardMapDialog::Copy);
    connect(HelpAction, &QAction::triggered, this, [this] { emit DialogHelp().HelpRequested(HelpContext()); });
    // activated is sent for a choice by the user, not for setCurrentIndex in code. That is why
    // showEvent calls fillGrid itself after fillCategories.
    connect(CategoryComboBox, &QComboBox::activated, this, [this] { Guard([this] { fillGrid(); }); });
    // A new column width changes where the text wraps, and with it the row heights.
    connect(header, &QHeaderView::sectionResized, this, [this] { layoutRows(); });
    setMinimumWidth(212);
    resize(560, 467);
}

TKeyboardMapDialog::~TKeyboardMapDialog() = default;

void TKeyboardMapDialog::showEvent(QShowEvent *event)
{
    TDialogFrame::showEvent(event);
    if (m_bShown)
        return;
    m_bShown = true;
    CenterOnMainForm();
    Guard([this] {
        // Without an application the command pointer stays empty: the category list then has just
        // its two fixed entries, and the rows are collected from a null pointer.
        ComPtr<IApplication> host = m_pApp ? ComPtr<IVTApplication>(m_pApp).as<IApplication>() : ComPtr<IApplication>();
        m_pCommands = host ? host->GetCommands().as<ICommands>() : nullptr;
        fillCategories();
        fillGrid();
    });
}

// Entry 0 is the bound commands and is chosen at the start, entry 1 is all commands, and the
// categories follow from entry 2.
void TKeyboardMapDialog::fillCategories()
{
    CategoryComboBox->clear();
    CategoryComboBox->addItem(ZentGetResourceString(DlgKeyboardMap_BoundCommands));
    CategoryComboBox->addItem(ZentGetResourceString(DlgKeyboardMap_AllCommands));
    if (m_pCommands)
        CategoryComboBox->addItems(m_pCommands->Categories());
    CategoryComboBox->setMaxVisibleItems(qMax(1, CategoryComboBox->count()));
    CategoryComboBox->setCurrentIndex(0);
}

void TKeyboardMapDialog::fillGrid()
{
    TKeyboardMapFilter filter;
    // The filter is chosen by the entry's text, not its index. Text that is neither of the two
    // fixed entries is passed on as the category name.
    const QString text = CategoryComboBox->currentText();
    if (text == ZentGetResourceString(DlgKeyboardMap_AllCommands))
        filter.Kind = TKeyboardMapFilter::fkAll;
    else if (text == ZentGetResourceString(DlgKeyboardMap_BoundCommands))
        filter.Kind = TKeyboardMapFilter::fkBound;
    else
        filter = {TKeyboardMapFilter::fkCategory, text};
    m_rows = KeyboardMapRows::Collect(m_pCommands.get(), filter, m_SortType, m_bDescending);
    // An empty result gets one row with a message in its first cell. It is put into m_rows too, so
    // that the grid and m_rows keep the same number of rows.
    if (m_rows.isEmpty())
        m_rows.push_back({ZentGetResourceString(DlgKeyboardMap_Empty), {}, {}, {}});
    Grid->clearContents();
    Grid->setRowCount(int(m_rows.size()));
    // The grid takes ownership of each new item and deletes it when it is cleared or replaced.
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(m_rows[r].Cell(c)));
    layoutRows();
}

void TKeyboardMapDialog::layoutRows()
{
    Grid->resizeRowsToContents();
}

void TKeyboardMapDialog::resizeEvent(QResizeEvent *event)
{
    // The base class goes first; the stretched last column then has a new width, so its text may
    // wrap differently.
    TDialogFrame::resizeEvent(event);
    layoutRows();
}

QString TKeyboardMapDialog::SelectedText() const
{
    // A selected row gives one index for each of its four columns. The set reduces these to one
    // entry and sorts them: clicking row 5 and then row 2 gives eight indexes, but rows 2 and 5,
    // copied from top to bottom.
    std::set<int> rows;
    for (const QModelIndex &i : Grid->selectionModel()->selectedIndexes())
        rows.insert(i.row());
    QVector<TKeyboardMapRow> chosen;
    for (int r : rows)
        if (r >= 0 && r < m_rows.size())
            chosen.push_back(m_rows[r]);
    return KeyboardMapRows::ClipboardText(chosen);
}

void TKeyboardMapDialog::Copy()
{
    QApplication::clipboard()->setText(SelectedText());
}

bool TKeyboardMapDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl must be the sole modifier, so Ctrl+Shift+C goes on to the grid. Escape is taken
        // with any modifier.
        const bool ctrl = key->modifiers() == Qt::ControlModifier;
        if (key->key() == Qt::Key_Escape) {
            reject();
            return true;
        }
        if (ctrl && key->key() == Qt::Key_A) {
            Grid->selectAll();
            return true;
        }
        // Handled here because Qt's item view would copy just the current cell, not the selected
        // rows.
        if (ctrl && key->key() == Qt::Key_C) {
            Copy();
            return true;
        }
    }
    return TDialogFrame::eventFilter(watched, event);
}

void KeyboardMapDialog(IVTApplication *app)
{
    ExtDialogsTexts::FollowHost(app);
    if (!app)
        return;
    TKeyboardMapDialog form(QApplication::activeWindow());
    // Must precede the modal run, whose first show reads the pointer.
    form.SetApplication(app);
    ExecPackageDialog(form);
}
