// The Library page: the library folder and the document types' default
// folders.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/FolderMenu.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

using namespace OptionsWidgets;

// Builds two parts: an edit with a folder menu for the library folder, and a two-column grid that
// starts without rows. The rows share a single browse button: placeGridBrowseButton moves it to
// the current row, and BrowseGridFolder handles its click.
void TOptionsDialog::buildLibrary()
{
    QWidget *body = page(pgLibrary, DlgOptions_PageLibrary);
    auto *form = new QFormLayout(body);
    m_libDir = new QLineEdit(body);
    m_libDir->setObjectName(QStringLiteral("LibDirEdit"));
    auto *libDirButton = new QToolButton(body);
    libDirButton->setObjectName(QStringLiteral("LibDirButton"));
    libDirButton->setText(QStringLiteral("..."));
    libDirButton->setPopupMode(QToolButton::InstantPopup);
    // The menu writes straight into m_libDir. CurDir is excluded, so a browsed folder never
    // collapses to the current directory, which can differ from run to run.
    libDirButton->setMenu(new TFolderMenu(m_libDir,
                                          {{TPathVariables::Desktop, &DlgOptions_Desktop},
                                           {TPathVariables::MyDocsDir, &DlgOptions_MyDocuments},
                                           {TPathVariables::CommonDocsDir, &DlgOptions_CommonDocuments}},
                                          TPathVariables::Of({TPathVariables::CurDir}), libDirButton));
    auto *libDirRow = new QHBoxLayout;
    libDirRow->addWidget(m_libDir, 1);
    libDirRow->addWidget(libDirButton);
    form->addRow(buddyLabel(DlgOptions_LibraryDir, m_libDir, body), libDirRow);
    m_dirGrid = new QTableWidget(0, 2, body);
    m_dirGrid->setObjectName(QStringLiteral("DirGrid"));
    m_dirGrid->setHorizontalHeaderLabels({text(DlgOptions_LibraryFileType), text(DlgOptions_LibraryPath)});
    m_dirGrid->verticalHeader()->hide();
    m_dirGrid->horizontalHeader()->setStretchLastSection(true);
    m_dirGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    form->addRow(m_dirGrid);
    // The browse button floats at the right end of the selected row.
    m_gridBrowse = new QToolButton(m_dirGrid->viewport());
    m_gridBrowse->setObjectName(QStringLiteral("BrowseButton"));
    m_gridBrowse->setText(QStringLiteral("..."));
    m_gridBrowse->hide();
    connect(m_gridBrowse, &QToolButton::clicked, this, &TOptionsDialog::BrowseGridFolder);
    // No layout manages the button, so whatever moves the current cell has to lead to a new
    // placement: another row, scrolling or a new column width.
    connect(m_dirGrid, &QTableWidget::currentCellChanged, this, &TOptionsDialog::placeGridBrowseButton);
    connect(m_dirGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &TOptionsDialog::placeGridBrowseButton);
    connect(m_dirGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &TOptionsDialog::placeGridBrowseButton);
    // Lets the dialog's event filter see the viewport's own events, which the signals above do not
    // report.
    m_dirGrid->viewport()->installEventFilter(this);
}

void TOptionsDialog::placeGridBrowseButton()
{
    const int row = m_dirGrid->currentRow();
    if (row < 0) {
        m_gridBrowse->hide();
        return;
    }
    // visualRect answers in viewport coordinates and the button is a child of the viewport, so no
    // mapping is needed.
    const QRect cell = m_dirGrid->visualRect(m_dirGrid->model()->index(row, 1));
    const int side = cell.height();
    // QRect::right() is left + width - 1, hence the + 1. A cell at x 100, 200 wide and 30 high has
    // right() 299, so the square starts at 270 and ends flush with the cell.
    m_gridBrowse->setGeometry(cell.right() - side + 1, cell.top(), side, side);
    m_gridBrowse->setVisible(cell.isValid() && m_dirGrid->viewport()->rect().intersects(cell));
    m_gridBrowse->raise();
}

// A type's default folder may hold the library folder and the program's
// own folders only: that is what the document types expand.
void TOptionsDialog::BrowseGridFolder()
{
    const int row = m_dirGrid->currentRow();
    if (row < 0)
        return;
    TPathVariables::TSet allowed = TPathVariables::Of({TPathVariables::LibDir});
    for (int v = TPathVariables::Desktop; v <= TPathVariables::Copyright; ++v)
        allowed.set(size_t(v));
    QTableWidgetItem *item = m_dirGrid->item(row, 1);
    // BrowseFolder takes the variables to exclude, hence the complement. A cell without an item
    // starts from an empty text, which BrowseFolder turns into the current folder.
    const QString folder = TFolderMenu::BrowseFolder(this, item ? item->text() : QString(), ~allowed);
    if (folder.isEmpty())
        return;
    // The item is created only once a folder is chosen, so Cancel leaves the grid as it was. The
    // table takes ownership of it.
    if (!item)
        m_dirGrid->setItem(row, 1, item = new QTableWidgetItem);
    item->setText(folder);
}
