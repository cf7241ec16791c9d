/*
 * Builds the widgets of the old-style trace export and carries values between them and the
 * presenter. Prepare loads the settings into the presenter's choices and then fills the widgets; a
 * click on a layout or row/column button reads the widgets back and refreshes what is enabled. On
 * OK, done reads the widgets a last time and has the presenter write the settings. Several enum
 * values double as combo box or array indexes, so the order of items and tables has to follow the
 * enums.
 */
#include "veltrix/trace/ui/TraceExportDialog.h"

#include "veltrix/trace/ui/ExportDataDialog.h"
#include "veltrix/trace/ui/ExportDialogTexts.h"
#include "veltrix/trace/ui/TraceExportDialogTexts.h"
#include "veltrix/trace/TraceExportTexts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString t(const TResStringRec &r) { return ZentGetResourceString(r); }

// The index is the TExportTimeFormat value: build stores it as item data and readWidgets casts it
// back, so the entries must keep the order of the enum.
const TResStringRec *const kTimeTexts[6] = {
    &DlgTraceExport_TimeRelativeMilliseconds, &DlgTraceExport_TimeRelativeSeconds,
    &DlgTraceExport_TimeAbsoluteFormatted,    &DlgTraceExport_TimeAbsoluteRaw,
    &DlgTraceExport_TimeDifferentialMilliseconds, &DlgTraceExport_TimeDifferentialSeconds,
};
// The column boxes by field bit; number, time, bus and event are shared by both pages.
const TResStringRec *const kHexColumns[7] = {
    &DlgTraceExport_ColumnNumber, &DlgTraceExport_ColumnTime,      &DlgTraceExport_ColumnBus,
    &DlgTraceExport_ColumnEvent,  &DlgTraceExport_ColumnHexId,     &DlgTraceExport_ColumnHexLength,
    &DlgTraceExport_ColumnHexData,
};
const TResStringRec *const kSymColumns[7] = {
    &DlgTraceExport_ColumnNumber, &DlgTraceExport_ColumnTime,       &DlgTraceExport_ColumnBus,
    &DlgTraceExport_ColumnEvent,  &DlgTraceExport_ColumnSymMsgName, &DlgTraceExport_ColumnSymMux,
    &DlgTraceExport_ColumnSymVar,
};

// Creates the boxes in bit order and stores each in boxes[i], so setBits, bitsOf and the HexBox
// and SymBox accessors address a column by its bit number. The page starts without a parent and
// gets one when it is added to the stacked widget.
QWidget *columnBoxes(QCheckBox **boxes, const TResStringRec *const *texts)
{
    auto *page = new QWidget;
    auto *l = new QVBoxLayout(page);
    l->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7; ++i)
        l->addWidget(boxes[i] = new QCheckBox(t(*texts[i]), page));
    l->addStretch();
    return page;
}

// Checks box i when bit i is set: 0x13 has bits 0, 1 and 4, which on the hex page ticks number,
// time and message ID. Bits above 6 are ignored.
void setBits(QCheckBox *const *boxes, uint32_t bits)
{
    for (int i = 0; i < 7; ++i)
        boxes[i]->setChecked(bits & (1u << i));
}

// Inverse of setBits; the result stays within 0 to 0x7f.
uint32_t bitsOf(QCheckBox *const *boxes)
{
    uint32_t bits = 0;
    for (int i = 0; i < 7; ++i)
        if (boxes[i]->isChecked())
            bits |= 1u << i;
    return bits;
}

} // namespace

TTraceExportDialog::TTraceExportDialog(QWidget *parent)
    : TExportDialogBase(parent, QStringLiteral("TraceExportDialog"), t(DlgTraceExport_Caption))
{
    build();
}

bool TTraceExportDialog::ShowExportDialog(QWidget *parent, TTraceExportSettings &settings, QString &fileName,
                                          const QStringList &recentFiles, bool canWriteSymbolic)
{
    if (!settings.OldStyleExport())
        return TExportDataDialog::Execute(parent, settings, fileName, recentFiles);
    // Prepare and done skip their work while the settings pointer is null, so it is handed over
    // before Run. The dialog keeps just the pointer and writes the caller's object through it.
    TTraceExportDialog dlg(parent);
    dlg.SetSettings(&settings);
    dlg.SetCanWriteSymbolic(canWriteSymbolic);
    return dlg.Run(fileName, recentFiles);
}

void TTraceExportDialog::build()
{
    QFormLayout *form = beginFrame(t(DlgTraceExport_PathLabel));
    m_timestamps = new QComboBox(this);
    for (int f = 0; f < 6; ++f)
        m_timestamps->addItem(t(*kTimeTexts[f]), f);
    form->addRow(t(DlgTraceExport_TimestampsLabel), m_timestamps);
    // The order matches PageText 0 and PageCSV 1, because Prepare and done use those numbers as
    // indexes of m_pages.
    endFrame({{buildTextPage(), t(DlgTraceExport_TextPage)}, {buildCSVPage(), t(DlgTraceExport_CSVPage)}});
}

QWidget *TTraceExportDialog::buildTextPage()
{
    auto *page = new QWidget;
    auto *l = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    auto *writeAs = new QGroupBox(t(DlgTraceExport_WriteAsGroupBox), page);
    auto *wl = new QVBoxLayout(writeAs);
    const TResStringRec *const layouts[3] = {&DlgTraceExport_WriteAsHex, &DlgTraceExport_WriteAsSym,
                                             &DlgTraceExport_WriteAsHexSym};
    auto *layoutGroup = new QButtonGroup(this);
    // The index i is the layout value: readWidgets casts it to TOldStyleLayout, and Prepare uses
    // the layout to pick the button.
    for (int i = 0; i < 3; ++i) {
        wl->addWidget(m_writeAs[i] = new QRadioButton(t(*layouts[i]), writeAs));
        layoutGroup->addButton(m_writeAs[i], i);
    }
    left->addWidget(writeAs);
    auto *options = new QGroupBox(t(DlgTraceExport_OptionsGroupBox), page);
    auto *ol = new QVBoxLayout(options);
    ol->addWidget(m_header = new QCheckBox(t(DlgTraceExport_OptionTraceHeader), options));
    // The row and column buttons are in no button group; Qt makes them exclusive because both have
    // options as their parent.
    ol->addWidget(m_sameRow = new QRadioButton(t(DlgTraceExport_OptionSameRow), options));
    auto *indented = new QHBoxLayout;
    indented->addSpacing(20);
    indented->addWidget(m_newLine = new QCheckBox(t(DlgTraceExport_OptionNewLine), options));
    ol->addLayout(indented);
    ol->addWidget(m_sameCol = new QRadioButton(t(DlgTraceExport_OptionSameCol), options));
    ol->addWidget(m_marked = new QCheckBox(t(DlgTraceExport_OptionMarkedVars), options));
    ol->addStretch();
    left->addWidget(options, 1);
    l->addLayout(left);

    auto *columns = new QGroupBox(t(DlgTraceExport_ColumnsGroupBox), page);
    auto *cl = new QVBoxLayout(columns);
    m_columnPages = new QStackedWidget(columns);
    // Page 0 holds the hex columns and page 1 the symbolic ones, the numbers updateEnabling
    // switches between. The hidden page keeps its ticks, and readWidgets reads both.
    m_columnPages->addWidget(columnBoxes(m_hexBoxes, kHexColumns));
    m_columnPages->addWidget(columnBoxes(m_symBoxes, kSymColumns));
    cl->addWidget(m_columnPages);
    l->addWidget(columns, 1);

    // readWidgets goes first because updateEnabling asks the presenter, which answers from the
    // choices just stored. idClicked comes only from user clicks, so setChecked in Prepare does
    // not trigger it.
    connect(layoutGroup, &QButtonGroup::idClicked, this, [this] {
        readWidgets();
        updateEnabling();
    });
    // Unlike idClicked, toggled also fires on setChecked in Prepare, where m_filling stops
    // readWidgets. Switching between the two buttons runs the handler once for each of them.
    for (QAbstractButton *b : {static_cast<QAbstractButton *>(m_sameRow), static_cast<QAbstractButton *>(m_sameCol)})
        connect(b, &QAbstractButton::toggled, this, [this] {
            readWidgets();
            updateEnabling();
        });
    return page;
}

QWidget *TTraceExportDialog::buildCSVPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    m_decimal = new QComboBox(page);
    // Item positions equal the TExportDecimalSeparator values, as Prepare and readWidgets convert
    // between the two directly. The comma is item 2 here but item 1 in the column separator list.
    m_decimal->addItems({t(DlgTraceExport_SeparatorAuto), t(DlgTraceExport_SeparatorPoint),
                         t(DlgTraceExport_SeparatorComma)});
    form->addRow(t(DlgTraceExport_DecimalSeparatorLabel), m_decimal);
    m_columnSeparator = new QComboBox(page);
    m_columnSeparator->addItems({t(DlgTraceExport_SeparatorAuto), t(DlgTraceExport_SeparatorComma),
                                 t(DlgTraceExport_SeparatorSemicolon)});
    form->addRow(t(DlgTraceExport_ColumnSeparatorLabel), m_columnSeparator);
    m_timeColumn = new QComboBox(page);
    m_timeColumn->addItems({t(DlgTraceExport_TimeColumnIndividual), t(DlgTraceExport_TimeColumnCommon)});
    form->addRow(t(DlgTraceExport_TimeColumnLabel), m_timeColumn);
    return page;
}

void TTraceExportDialog::Prepare()
{
    if (!m_settings)
        return;
    m_presenter.Show(*m_settings, m_strFilename, m_bCanWriteSymbolic);
    const TTraceExportChoices &c = m_presenter.Choices();
    // Filling can toggle the row and column buttons, whose handler calls readWidgets. Unguarded,
    // that would overwrite the choices from boxes not yet filled, and since c refers to those same
    // choices, the lines below would show the wrong values.
    m_filling = true;
    fillPath();
    // findData returns -1 for a format that is not in the list; the first entry is selected then.
    m_timestamps->setCurrentIndex(std::max(0, m_timestamps->findData(int(c.timeFormat))));
    setBits(m_hexBoxes, c.hexFields);
    setBits(m_symBoxes, c.symFields);
    m_writeAs[c.layout]->setChecked(true);
    (c.sameRow ? m_sameRow : m_sameCol)->setChecked(true);
    m_newLine->setChecked(c.newLineAfterMux);
    m_marked->setChecked(c.markedOnly);
    m_header->setChecked(c.header);
    m_decimal->setCurrentIndex(c.decimal);
    m_columnSeparator->setCurrentIndex(c.columnSeparator);
    m_timeColumn->setCurrentIndex(c.timeColumn);
    m_pages->setCurrentIndex(m_presenter.ActivePage());
    m_filling = false;
    // Checking a layout button above runs no handler, so the column page and the enabled states
    // are refreshed here.
    updateEnabling();
}

// Copies the widgets into the choices, except for csvPage, which follows the path and the page
// instead.
void TTraceExportDialog::readWidgets()
{
    if (m_filling)
        return;
    TTraceExportChoices &c = m_presenter.Choices();
    c.timeFormat = TExportTimeFormat(m_timestamps->currentData().toInt());
    for (int i = 0; i < 3; ++i)
        if (m_writeAs[i]->isChecked())
            c.layout = TOldStyleLayout(i);
    c.hexFields = bitsOf(m_hexBoxes);
    c.symFields = bitsOf(m_symBoxes);
    c.sameRow = m_sameRow->isChecked();
    c.newLineAfterMux = m_newLine->isChecked();
    c.markedOnly = m_marked->isChecked();
    c.header = m_header->isChecked();
    // currentIndex is -1 when nothing is selected; max turns that into the first entry.
    c.decimal = TExportDecimalSeparator(std::max(0, m_decimal->currentIndex()));
    c.columnSeparator = TCSVColumnSeparator(std::max(0, m_columnSeparator->currentIndex()));
    c.timeColumn = TCSVTimeColumn(std::max(0, m_timeColumn->currentIndex()));
}

void TTraceExportDialog::updateEnabling()
{
    const bool sym = m_presenter.CanWriteSymbolic();
    m_writeAs[osSymbolic]->setEnabled(sym);
    m_writeAs[osHexSymbolic]->setEnabled(sym);
    // Depends on the symbols alone, so this box stays enabled with the hex layout, unlike the row
    // and column buttons.
    m_marked->setEnabled(sym);
    m_columnPages->setCurrentIndex(m_presenter.SymbolicColumns() ? 1 : 0);
    m_sameRow->setEnabled(m_presenter.RowColumnChoiceEnabled());
    m_sameCol->setEnabled(m_presenter.RowColumnChoiceEnabled());
    m_newLine->setEnabled(m_presenter.NewLineEnabled());
}

// The presenter's active page picks both the filter and the suffix added to a name typed without
// one. Cancelling leaves the path as it was.
void TTraceExportDialog::browse()
{
    const bool csv = m_presenter.ActivePage() == TTraceExportPresenter::PageCSV;
    const QString filter = t(csv ? DlgTraceExport_ExportFilterCSV : DlgTraceExport_ExportFilterText);
    QFileDialog dialog(this, QString(), m_path->currentText(), TExportDataDialog::DialogFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(csv ? QStringLiteral("csv") : QStringLiteral("log"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    takeChosenFile(dialog.selectedFiles().first());
}

void TTraceExportDialog::done(int result)
{
    if (result == QDialog::Accepted && m_settings) {
        readWidgets();
        m_presenter.PathEdited(m_path->currentText());
        // PathEdited has just set csvPage from the extension, so the visible page must be stored
        // after it to win: with "run.csv" typed while the text page shows, csvPage ends up false
        // and Apply sets emMessagesText.
        m_presenter.Choices().csvPage = m_pages->currentIndex() == TTraceExportPresenter::PageCSV;
        m_strFilename = m_path->currentText();
        m_presenter.Apply(*m_settings);
    }
    QDialog::done(result);
}
