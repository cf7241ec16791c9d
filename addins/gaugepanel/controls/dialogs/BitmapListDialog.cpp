/*
 * Edits a bitmap list on the working copy m_items, which Init fills and Apply hands back after OK.
 * Each button changes m_items first; Fill then rebuilds the rows from it, which drops the
 * selection, and Select puts it back. SelectionChanged follows the selected row with the buttons,
 * the preview and the value field. Transparency and its colour are read from the check box and the
 * colour box, not from m_items, until Apply stores them. Row i of the list must stand for item i
 * throughout.
 */
#include "addins/gaugepanel/controls/dialogs/BitmapListDialog.h"

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/BitmapList.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "common/FloatFormat.h"
#include "common/ZentLocalizer.h"
#include "common/controls/ZentColorBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString T(const TResStringRec &r) { return ZentGetResourceString(r); }
} // namespace

// The widgets are created without a parent; placing them in the layouts of this dialog makes it
// their owner.
TBitmapListDialog::TBitmapListDialog(QWidget *parent)
    : QDialog(parent), m_width(new QSpinBox), m_height(new QSpinBox), m_list(new QTreeWidget),
      m_add(new QPushButton(T(DlgBitmapList_Add))), m_remove(new QPushButton(T(DlgBitmapList_Remove))),
      m_clear(new QPushButton(T(DlgBitmapList_Clear))), m_up(new QPushButton(T(DlgBitmapList_MoveUp))),
      m_down(new QPushButton(T(DlgBitmapList_MoveDown))), m_transparent(new QCheckBox(T(DlgBitmapList_Transparent))),
      m_colour(new TzentColorBox), m_preview(new QLabel), m_value(new QLineEdit)
{
    setWindowTitle(T(DlgBitmapList_Caption));
    setMinimumSize(335, 430);
    resize(335, 488);
    for (QSpinBox *e : {m_width, m_height}) {
        // The lower limit of 1 keeps an empty frame from being entered; Add takes the frame size
        // from these two fields.
        e->setRange(1, 1000);
        e->setValue(50);
    }
    auto *sizeRow = new QHBoxLayout;
    auto *sizeLabel = new QLabel(T(DlgBitmapList_Size));
    sizeLabel->setBuddy(m_width);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(m_width);
    sizeRow->addWidget(new QLabel(QStringLiteral("X")));
    sizeRow->addWidget(m_height);
    sizeRow->addStretch();

    m_list->setColumnCount(2);
    m_list->setHeaderLabels({T(DlgBitmapList_ColBitmap), T(DlgBitmapList_ColValue)});
    m_list->setColumnWidth(0, 80);
    m_list->setRootIsDecorated(false);
    m_list->setIconSize({50, 50});
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {m_add, m_remove, m_clear, m_up, m_down})
        buttons->addWidget(b);
    buttons->addStretch();
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_list, 1);
    listRow->addLayout(buttons);

    auto *colourRow = new QHBoxLayout;
    auto *colourLabel = new QLabel(T(DlgBitmapList_Color));
    colourLabel->setBuddy(m_colour);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(m_colour, 1);
    m_colour->SetLanguage(GaugeLocalizer().Locale() == 1031 ? 7 : 0);

    auto *group = new QGroupBox(T(DlgBitmapList_Selected));
    auto *groupLayout = new QHBoxLayout(group);
    m_preview->setFixedSize(100, 100);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::Box);
    groupLayout->addWidget(m_preview);
    auto *valueLabel = new QLabel(T(DlgBitmapList_Value));
    valueLabel->setBuddy(m_value);
    groupLayout->addWidget(valueLabel);
    groupLayout->addWidget(m_value, 1);

    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sizeRow);
    layout->addWidget(new QLabel(T(DlgBitmapList_Bitmaps)));
    layout->addLayout(listRow, 1);
    layout->addWidget(m_transparent);
    layout->addLayout(colourRow);
    layout->addWidget(group);
    layout->addWidget(box);

    connect(m_add, &QPushButton::clicked, this, &TBitmapListDialog::Add);
    connect(m_remove, &QPushButton::clicked, this, &TBitmapListDialog::Remove);
    connect(m_clear, &QPushButton::clicked, this, &TBitmapListDialog::Clear);
    connect(m_up, &QPushButton::clicked, this, &TBitmapListDialog::MoveUp);
    connect(m_down, &QPushButton::clicked, this, &TBitmapListDialog::MoveDown);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TBitmapListDialog::SelectionChanged);
    connect(m_value, &QLineEdit::editingFinished, this, &TBitmapListDialog::ValueCommitted);
    // clicked comes from the user alone, so setChecked in code doesn't refill the list.
    // currentIndexChanged of the colour box comes from code as well, which is why Init and Add
    // block it.
    connect(m_transparent, &QCheckBox::clicked, this, &TBitmapListDialog::TransparencyChanged);
    connect(m_colour, &QComboBox::currentIndexChanged, this, &TBitmapListDialog::TransparencyChanged);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // ShowHelp is looked up at the click, since the owner assigns it after construction. Without
    // one the button does nothing.
    connect(box, &QDialogButtonBox::helpRequested, this, [this] {
        if (ShowHelp)
            ShowHelp();
    });

    // Both questions go through replaceable functions, so Add can run without a window waiting for
    // an answer.
    ChooseFile = [this] { return DefaultFile(); };
    AskSplit = [this](const QString &file, int n) {
        const QString text = ZentFormat(GaugeTexts_SeparateBitmaps, {file, n});
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    // Must come before Fill, which reads the check box to prepare the pictures.
    m_transparent->setChecked(true);
    Fill();
}

QString TBitmapListDialog::DefaultFile()
{
    return QFileDialog::getOpenFileName(this, windowTitle(), {}, T(DlgBitmapList_Filter) + QStringLiteral(" (*.bmp)"));
}

void TBitmapListDialog::Init(const TBitmapList &list)
{
    m_items = list.Items();
    m_width->setValue(m_items.FrameSize().width());
    m_height->setValue(m_items.FrameSize().height());
    // Selecting the colour would run TransparencyChanged and fill the list once more; the Fill at
    // the end covers both controls.
    const QSignalBlocker block(m_transparent), blockColour(m_colour);
    m_transparent->setChecked(m_items.TransparentBitmaps);
    m_colour->SetSelected(m_items.TransparentColor);
    Fill();
}

void TBitmapListDialog::Apply(TBitmapList &list)
{
    // The row texts are read back before the sort, while row i still belongs to item i.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        bool ok = false;
        const double v = m_list->topLevelItem(i)->text(1).toDouble(&ok);
        m_items.SetValue(i, ok ? v : 0);
    }
    if (m_items.Count() >= 2)
        m_items.SortByValue();
    // TransparencyChanged redraws without storing anything, so the state of the two controls
    // enters the items here.
    m_items.TransparentBitmaps = m_transparent->isChecked();
    m_items.TransparentColor = m_colour->Selected();
    // The sort may have moved items; filling again brings the rows back in step with them.
    Fill();
    list.SetItems(m_items);
}

// Gives the row index, or -1 when nothing is selected.
int TBitmapListDialog::Selected() const
{
    const QList<QTreeWidgetItem *> sel = m_list->selectedItems();
    return sel.isEmpty() ? -1 : m_list->indexOfTopLevelItem(sel.first());
}

// Selects one row, or none for -1. A row past the end finds no item and also leaves nothing
// selected, as after the last picture was removed.
void TBitmapListDialog::Select(int row)
{
    m_list->clearSelection();
    if (QTreeWidgetItem *item = row >= 0 ? m_list->topLevelItem(row) : nullptr) {
        item->setSelected(true);
        m_list->setCurrentItem(item);
        m_list->scrollToItem(item);
    }
    // Called directly because the list sends no signal when the selection stays as it was, for
    // example Select(-1) with nothing selected.
    SelectionChanged();
}

// The frame size can be edited while the list is empty. The first picture fixes it for those that
// follow, and Clear opens it again.
void TBitmapListDialog::UpdateSizeEdits()
{
    const bool fixed = m_items.Count() > 0;
    for (QSpinBox *e : {m_width, m_height})
        e->setReadOnly(fixed), e->setButtonSymbols(fixed ? QSpinBox::NoButtons : QSpinBox::UpDownArrows);
    m_clear->setEnabled(fixed);
}

void TBitmapListDialog::Fill()
{
    // Clearing a list with a selected row would call SelectionChanged while rows and items
    // disagree.
    const QSignalBlocker block(m_list);
    m_list->clear();
    // A copy carries the transparency now set in the controls, so the thumbnails show it while
    // m_items keeps its own.
    TBitmapListItems shown = m_items;
    shown.TransparentBitmaps = m_transparent->isChecked();
    shown.TransparentColor = m_colour->Selected();
    const QSize thumb = TBitmapListItems::ThumbnailSize(m_items.FrameSize());
    for (int i = 0; i < m_items.Count(); ++i) {
        // Column 1 is more than display: Apply reads the values from it.
        auto *row = new QTreeWidgetItem(m_list, {QString::number(i), FloatToStr(m_items.Value(i))});
        row->setIcon(0, QPixmap::fromImage(shown.Prepared(i).scaled(thumb)));
    }
    UpdateSizeEdits();
    SelectionChanged();
}

void TBitmapListDialog::SelectionChanged()
{
    const int row = Selected();
    const bool any = row >= 0;
    m_remove->setEnabled(any);
    // With three rows, row 0 can only move down, row 2 only up, and row 1 both ways.
    m_up->setEnabled(any && row > 0);
    m_down->setEnabled(any && row + 1 < m_items.Count());
    m_value->setEnabled(any);
    if (!any) {
        m_preview->clear();
        m_value->clear();
        return;
    }
    TBitmapListItems shown = m_items;
    shown.TransparentBitmaps = m_transparent->isChecked();
    shown.TransparentColor = m_colour->Selected();
    QImage img = shown.Prepared(row);
    // Larger pictures shrink to the preview with their proportions kept, 200 x 50 to 100 x 25; a
    // 32 x 32 picture keeps its size.
    if (img.width() > 100 || img.height() > 100)
        img = img.scaled(100, 100, Qt::KeepAspectRatio);
    m_preview->setPixmap(QPixmap::fromImage(img));
    // setText doesn't raise editingFinished, so showing a value doesn't commit it.
    m_value->setText(FloatToStr(m_items.Value(row)));
}

// Runs on Enter and when the field loses the focus. The value goes into the item and into its row,
// as Apply reads the row.
void TBitmapListDialog::ValueCommitted()
{
    const int row = Selected();
    if (row < 0)
        return;
    bool ok = false;
    QString text = m_value->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double v = text.toDouble(&ok);
    m_items.SetValue(row, ok ? v : 0);
    m_list->topLevelItem(row)->setText(1, FloatToStr(m_items.Value(row)));
}

void TBitmapListDialog::TransparencyChanged()
{
    // Fill drops the selection, so the row is noted first and selected again afterwards.
    const int row = Selected();
    Fill();
    Select(row);
}

void TBitmapListDialog::Add()
{
    // An empty name means the chooser was cancelled; like a file that can't be read as a picture,
    // it leaves the list as it was.
    const QString file = ChooseFile ? ChooseFile() : QString();
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    const QImage picture = reader.read();
    if (picture.isNull())
        return;
    // Noted before the Add below, which changes the count. The first picture takes its frame size
    // from the fields.
    const bool first = m_items.Count() == 0;
    if (first) {
        m_items.SetFrameSize({m_width->value(), m_height->value()});
        m_items.TransparentBitmaps = m_transparent->isChecked();
    }
    if (m_items.Add(picture, file, 0, AskSplit, TBitmapListItems::NarrowStretched) == 0)
        return;
    // The colour held by the items after the first Add goes into the colour box, because Fill and
    // Apply take it from there and would otherwise use the box's earlier choice.
    if (first && m_items.TransparentBitmaps) {
        const QSignalBlocker block(m_colour);
        m_colour->SetSelected(m_items.TransparentColor);
    }
    Fill();
    Select(m_items.Count() - 1);
}

void TBitmapListDialog::Remove()
{
    const int row = Selected();
    if (!m_items.Remove(row))
        return;
    Fill();
    // The next row is worked out from the count after the removal.
    Select(TBitmapListItems::RowAfterRemove(row, m_items.Count()));
}

void TBitmapListDialog::Clear()
{
    m_items.Clear();
    // Also frees the size fields, through UpdateSizeEdits.
    Fill();
}

void TBitmapListDialog::MoveUp()
{
    const int row = Selected();
    // The selection follows the moved picture, so repeated clicks carry it on up the list. When
    // nothing moved, rows and selection stay untouched.
    if (m_items.MoveUp(row))
        Fill(), Select(row - 1);
}

void TBitmapListDialog::MoveDown()
{
    const int row = Selected();
    if (m_items.MoveDown(row))
        Fill(), Select(row + 1);
}

bool EditBitmapList(QWidget *panel, TBitmapList &list, const QIcon &icon, std::function<void()> help)
{
    // The dialog works on its own copy, so Cancel leaves `list` unchanged. Help has to be assigned
    // before exec, which returns only when the dialog is closed.
    TBitmapListDialog dialog(panel);
    dialog.setWindowIcon(icon);
    dialog.ShowHelp = std::move(help);
    dialog.Init(list);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply(list);
    return true;
}
