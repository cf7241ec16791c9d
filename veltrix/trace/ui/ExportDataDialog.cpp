/*
 * Puts the options of a data export on three tabs and carries their values between the widgets and
 * m_presenter, which decides what is shown, enabled and stored. Execute binds the settings first,
 * then Run calls Prepare, which loads the presenter's values into the widgets. While the dialog is
 * open, a few handlers copy the widgets back through readWidgets and then refresh the enabling and
 * the warning. done makes the final copy and lets the presenter write to the settings. m_filling
 * blocks the copying back while Prepare is still setting widgets.
 */
#include "veltrix/trace/ui/ExportDataDialog.h"

#include "veltrix/trace/ui/ExportDialogTexts.h"
#include "veltrix/trace/TraceExportTexts.h"

#include "veltrix/connections/ui/SelectColumnsDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QString t(const TResStringRec &r) { return ZentGetResourceString(r); }

// Indexed by TMessagesOutput: Prepare casts the same box index to that enum, so the entries must
// stay in enum order.
const TResStringRec *const kOutputTexts[6] = {
    &DlgExportData_MessagesDataFrames,    &DlgExportData_MessagesRTRFrames,     &DlgExportData_MessagesErrorFrames,
    &DlgExportData_MessagesStatusChanges, &DlgExportData_MessagesErrorCounters, &DlgExportData_MessagesEvents,
};
// Indexed by TExportTimeFormat in Prepare. Only offered formats enter the combo, so a row there
// can differ from the index here: with formats 0 and 3 offered, format 3 sits in row 1.
const TResStringRec *const kTimeTexts[6] = {
    &DlgExportData_TimeRelativeMilliseconds, &DlgExportData_TimeRelativeSeconds,
    &DlgExportData_TimeAbsoluteFormatted,    &DlgExportData_TimeAbsoluteRaw,
    &DlgExportData_TimeDifferentialMilliseconds, &DlgExportData_TimeDifferentialSeconds,
};

// The row is cast straight to TCSVColumnSeparator in readWidgets, so reordering the items would
// change which separator is stored.
QComboBox *columnSeparatorCombo(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems({t(DlgExportData_SeparatorAuto), t(DlgExportData_SeparatorComma), t(DlgExportData_SeparatorSemicolon)});
    return c;
}

// boxes refers to the caller's member array, so the new check boxes land there, and an array of
// another size does not compile.
QGroupBox *outputsGroup(QWidget *parent, QCheckBox *(&boxes)[6])
{
    auto *g = new QGroupBox(t(DlgExportData_OutputGroupBox), parent);
    auto *l = new QVBoxLayout(g);
    for (int i = 0; i < 6; ++i)
        l->addWidget(boxes[i] = new QCheckBox(t(*kOutputTexts[i]), g));
    l->addStretch();
    return g;
}

// The summary of a messages page's columns beside the button that chooses them.
QGroupBox *columnsGroup(QWidget *page, QLabel **summary, QPushButton **button)
{
    auto *columns = new QGroupBox(t(DlgExportData_ColumnsGroupBox), page);
    auto *l = new QHBoxLayout(columns);
    *summary = new QLabel(columns);
    (*summary)->setWordWrap(true);
    *button = new QPushButton(t(DlgExportData_ColumnsButton), columns);
    // The stretch gives spare width to the wrapping summary; the top alignment keeps the button at
    // its first line when the text takes several.
    l->addWidget(*summary, 1);
    l->addWidget(*button, 0, Qt::AlignTop);
    return columns;
}

} // namespace

TExportDataDialog::TExportDataDialog(QWidget *parent)
    : TExportDialogBase(parent, QStringLiteral("ExportDataDialog"), t(DlgExportData_Caption))
{
    // The base constructor has already installed the layout that beginFrame fills. No settings are
    // bound yet, so the widgets hold only their defaults until Prepare.
    build();
}

bool TExportDataDialog::Execute(QWidget *parent, IExportSettings &settings, QString &fileName,
                                const QStringList &recentFiles)
{
    TExportDataDialog dlg(parent);
    // Must come before Run, whose Prepare reads the settings through the presenter. The presenter
    // keeps just the pointer, so the settings have to outlive the dialog.
    dlg.SetSettings(&settings);
    return dlg.Run(fileName, recentFiles);
}

void TExportDataDialog::SetSettings(IExportSettings *settings) { m_presenter.SetSettings(settings); }

void TExportDataDialog::build()
{
    QFormLayout *form = beginFrame(t(DlgExportData_PathLabel));
    m_timeFormat = new QComboBox(this);
    form->addRow(t(DlgExportData_TimeFormatLabel), m_timeFormat);
    m_decimal = new QComboBox(this);
    m_decimal->addItems({t(DlgExportData_SeparatorAuto), t(DlgExportData_SeparatorPoint), t(DlgExportData_SeparatorComma)});
    form->addRow(t(DlgExportData_DecimalSeparatorLabel), m_decimal);
    // The list is evaluated from left to right and its positions become the tab indexes, which
    // must equal PageText 0, PageMessagesCSV 1 and PageSignalsCSV 2. readWidgets touches widgets
    // of all three pages, so no handler that calls it may fire before the last page is built.
    endFrame({{buildTextPage(), t(DlgExportData_MessagesText)},
              {buildCSVPage(), t(DlgExportData_MessagesCSV)},
              {buildSignalsPage(), t(DlgExportData_SignalsCSV)}});
}

QWidget *TExportDataDialog::buildTextPage()
{
    // Created without a parent because m_pages does not exist yet; addTab in endFrame takes the
    // page over.
    auto *page = new QWidget;
    auto *l = new QHBoxLayout(page);
    l->addWidget(outputsGroup(page, m_textOutputs));
    auto *right = new QVBoxLayout;
    right->addWidget(columnsGroup(page, &m_textSummary, &m_textColumnsButton));
    auto *options = new QGroupBox(t(DlgExportData_OptionsGroupBox), page);
    auto *ol = new QVBoxLayout(options);
    ol->addWidget(m_header = new QCheckBox(t(DlgExportData_OptionTraceHeader), options));
    ol->addWidget(m_outputVars = new QCheckBox(t(DlgExportData_OptionOutputVariables), options));
    auto *al = new QHBoxLayout;
    al->addSpacing(18);
    al->addWidget(new QLabel(t(DlgExportData_VariablesAlignment), options));
    m_alignment = new QComboBox(options);
    // Filled before the handler below is connected: the first item added to an empty combo changes
    // its current index, and the handler would then run readWidgets while the other pages' widgets
    // are still null.
    m_alignment->addItems({t(DlgExportData_VariablesAlignmentInlineBehindData), t(DlgExportData_VariablesAlignmentInlineEndOfLine),
                           t(DlgExportData_VariablesAlignmentSeparateRow),
                           t(DlgExportData_VariablesAlignmentSeparateRowDataAligned)});
    al->addWidget(m_alignment, 1);
    m_warning = new QLabel(options);
    m_warning->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    m_warning->setVisible(false);
    al->addWidget(m_warning);
    ol->addLayout(al);
    auto *ml = new QHBoxLayout;
    ml->addSpacing(18);
    ml->addWidget(m_textMarked = new QCheckBox(t(DlgExportData_OptionMarkedVariables), options));
    ol->addLayout(ml);
    ol->addWidget(m_textQualified = new QCheckBox(t(DlgExportData_OptionQualifiedNames), options));
    right->addWidget(options);
    l->addLayout(right, 1);
    // The columns are fetched at click time, because SetSettings replaces the presenter's copies
    // after this connection is made.
    connect(m_textColumnsButton, &QPushButton::clicked, this, [this] { selectColumns(m_presenter.TextColumns()); });
    // The header box matters here only for the warning: AlignmentEnabled looks at outputVariables
    // alone, while AlignmentWarning needs both boxes ticked. updateEnabling ends in updateWarning,
    // so one handler serves both.
    for (QCheckBox *b : {m_header, m_outputVars})
        connect(b, &QCheckBox::toggled, this, [this] {
            readWidgets();
            updateEnabling();
        });
    // The alignment enables no other control, so refreshing the warning is enough.
    connect(m_alignment, &QComboBox::currentIndexChanged, this, [this] {
        readWidgets();
        updateWarning();
    });
    return page;
}

QWidget *TExportDataDialog::buildCSVPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *sep = new QFormLayout;
    m_csvSeparator = columnSeparatorCombo(page);
    sep->addRow(t(DlgExportData_ColumnSeparatorLabel), m_csvSeparator);
    v->addLayout(sep);
    auto *l = new QHBoxLayout;
    l->addWidget(outputsGroup(page, m_csvOutputs));
    auto *right = new QVBoxLayout;
    right->addWidget(columnsGroup(page, &m_csvSummary, &m_csvColumnsButton));
    auto *options = new QGroupBox(t(DlgExportData_OptionsGroupBox), page);
    auto *ol = new QVBoxLayout(options);
    ol->addWidget(m_csvMarked = new QCheckBox(t(DlgExportData_OptionMarkedVariables), options));
    ol->addWidget(m_csvHeadings = new QCheckBox(t(DlgExportData_OptionColumnHeadings), options));
    ol->addWidget(m_csvQualified = new QCheckBox(t(DlgExportData_OptionQualifiedNames), options));
    right->addWidget(options);
    l->addLayout(right, 1);
    v->addLayout(l, 1);
    connect(m_csvColumnsButton, &QPushButton::clicked, this, [this] { selectColumns(m_presenter.CSVColumns()); });
    return page;
}

QWidget *TExportDataDialog::buildSignalsPage()
{
    auto *page = new QWidget;
    auto *v = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    m_signalSeparator = columnSeparatorCombo(page);
    form->addRow(t(DlgExportData_ColumnSeparatorLabel), m_signalSeparator);
    m_timeColumn = new QComboBox(page);
    m_timeColumn->addItems({t(DlgExportData_TimeColumnIndividual), t(DlgExportData_TimeColumnCommon)});
    form->addRow(t(DlgExportData_TimeColumnLabel), m_timeColumn);
    v->addLayout(form);
    v->addWidget(m_signalHeadings = new QCheckBox(t(DlgExportData_OptionColumnHeadings), page));
    v->addWidget(m_qualifiedSignals = new QCheckBox(t(DlgExportData_OptionQualifiedSignalNames), page));
    v->addStretch();
    // The qualified names box depends on this one, so it needs a handler; the page's other values
    // wait for the next readWidgets, at the latest the one in done.
    connect(m_signalHeadings, &QCheckBox::toggled, this, [this] {
        readWidgets();
        updateEnabling();
    });
    return page;
}

void TExportDataDialog::Prepare()
{
    // Has to run first: it fills the values, the path and the active page that the rest of this
    // method reads.
    m_presenter.Show(m_strFilename);
    // v refers to the presenter's live values. Without this flag, a change of m_header below would
    // fire its handler, and readWidgets would store the still unfilled m_outputVars over
    // v.outputVariables before it is read.
    m_filling = true;
    const TExportDialogValues &v = m_presenter.Values();
    fillPath();
    // Rebuilt from scratch so that a second Prepare does not append duplicate rows. The enum value
    // travels as item data, since the row alone does not identify the format.
    m_timeFormat->clear();
    for (TExportTimeFormat f : m_presenter.TimeFormats()) {
        m_timeFormat->addItem(t(*kTimeTexts[f]), int(f));
        if (f == v.timeFormat)
            m_timeFormat->setCurrentIndex(m_timeFormat->count() - 1);
    }
    m_decimal->setCurrentIndex(v.decimal);
    for (int o = 0; o < 6; ++o) {
        // An output that is not offered still shows its stored value, but disabled. Close skips it
        // too, so its setting stays as it was.
        const bool offered = m_presenter.OutputOffered(TMessagesOutput(o));
        m_textOutputs[o]->setChecked(v.textOutputs[o]);
        m_textOutputs[o]->setEnabled(offered);
        m_csvOutputs[o]->setChecked(v.csvOutputs[o]);
        m_csvOutputs[o]->setEnabled(offered);
    }
    m_header->setChecked(v.header);
    m_outputVars->setChecked(v.outputVariables);
    m_alignment->setCurrentIndex(v.alignment);
    m_textMarked->setChecked(v.textMarked);
    m_textQualified->setChecked(v.textQualified);
    m_csvSeparator->setCurrentIndex(v.csvSeparator);
    m_csvHeadings->setChecked(v.csvHeadings);
    m_csvMarked->setChecked(v.csvMarked);
    m_csvQualified->setChecked(v.csvQualified);
    m_signalSeparator->setCurrentIndex(v.signalSeparator);
    m_timeColumn->setCurrentIndex(v.timeColumn);
    m_signalHeadings->setChecked(v.signalHeadings);
    m_qualifiedSignals->setChecked(v.qualifiedSignalNames);
    // Hiding the current tab makes the tab widget select another one and emit currentChanged,
    // which pageChosen ignores while m_filling is set. The active page is selected after the loop
    // so that it has the last word.
    for (int p = 0; p < 3; ++p)
        m_pages->setTabVisible(p, m_presenter.PageVisible(p));
    m_pages->setCurrentIndex(m_presenter.ActivePage());
    // Null columns mean the settings have none for that page, which leaves nothing to choose.
    m_textColumnsButton->setEnabled(m_presenter.TextColumns() != nullptr);
    m_csvColumnsButton->setEnabled(m_presenter.CSVColumns() != nullptr);
    m_filling = false;
    updateSummaries();
    updateEnabling();
}

// Copies the values of all three pages, whichever is showing; Close later picks those of the
// active page.
void TExportDataDialog::readWidgets()
{
    if (m_filling)
        return;
    TExportDialogValues &v = m_presenter.Values();
    v.timeFormat = TExportTimeFormat(m_timeFormat->currentData().toInt());
    // currentIndex is -1 when a combo has no selection; the clamp turns that into 0 instead of
    // casting -1 to the enum.
    v.decimal = TExportDecimalSeparator(std::max(0, m_decimal->currentIndex()));
    for (int o = 0; o < 6; ++o) {
        v.textOutputs[o] = m_textOutputs[o]->isChecked();
        v.csvOutputs[o] = m_csvOutputs[o]->isChecked();
    }
    v.header = m_header->isChecked();
    v.outputVariables = m_outputVars->isChecked();
    v.alignment = TExportVariablesAlignment(std::max(0, m_alignment->currentIndex()));
    v.textMarked = m_textMarked->isChecked();
    v.textQualified = m_textQualified->isChecked();
    v.csvSeparator = TCSVColumnSeparator(std::max(0, m_csvSeparator->currentIndex()));
    v.csvHeadings = m_csvHeadings->isChecked();
    v.csvMarked = m_csvMarked->isChecked();
    v.csvQualified = m_csvQualified->isChecked();
    v.signalSeparator = TCSVColumnSeparator(std::max(0, m_signalSeparator->currentIndex()));
    v.timeColumn = TCSVTimeColumn(std::max(0, m_timeColumn->currentIndex()));
    v.signalHeadings = m_signalHeadings->isChecked();
    v.qualifiedSignalNames = m_qualifiedSignals->isChecked();
}

// Works from the presenter's values and not from the boxes, so a handler has to call readWidgets
// first.
void TExportDataDialog::updateEnabling()
{
    m_alignment->setEnabled(m_presenter.AlignmentEnabled());
    m_textMarked->setEnabled(m_presenter.AlignmentEnabled());
    m_qualifiedSignals->setEnabled(m_presenter.QualifiedSignalNamesEnabled());
    updateWarning();
}

void TExportDataDialog::updateWarning()
{
    const QString warning = m_presenter.AlignmentWarning();
    // The presenter ends its texts with '|', which the tool tip must not show: "hint|" becomes
    // "hint". An empty text clears the tool tip and hides the image.
    m_warning->setToolTip(warning.endsWith(QLatin1Char('|')) ? warning.chopped(1) : warning);
    m_warning->setVisible(!warning.isEmpty());
}

void TExportDataDialog::updateSummaries()
{
    const QString na = t(DlgExportData_NotAvailable);
    m_textSummary->setText(m_presenter.TextColumns() ? m_presenter.TextColumns()->SummaryText() : na);
    m_csvSummary->setText(m_presenter.CSVColumns() ? m_presenter.CSVColumns()->SummaryText() : na);
}

// columns is the presenter's own copy and is edited in place, so the settings receive the change
// only when Close runs after OK. A function in m_selectColumns takes precedence over the standard
// dialog.
void TExportDataDialog::selectColumns(TMsgListColumns *columns)
{
    if (!columns)
        return;
    const bool ok = m_selectColumns ? m_selectColumns(*columns) : TSelectColumnsDialog::SelectColumns(*columns, false, this);
    if (!ok)
        return;
    updateSummaries();
    // The warning depends on where the data column stands, so a new selection can raise or clear
    // it.
    updateWarning();
}

QString TExportDataDialog::DialogFilter(const QString &pairs)
{
    // "Text (*.log)|*.log|..." pairs of caption and pattern: the captions carry the patterns.
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList captions;
    // Even positions hold captions and odd ones patterns: "Text (*.log)|*.log|CSV (*.csv)|*.csv"
    // gives "Text (*.log);;CSV (*.csv)".
    for (int i = 0; i < parts.size(); i += 2)
        captions << parts[i];
    return captions.join(QStringLiteral(";;"));
}

void TExportDataDialog::browse()
{
    // Both CSV pages share one filter; only the text page asks the settings for theirs.
    const bool csv = m_presenter.ActivePage() != TExportDataPresenter::PageText;
    const QString filter = csv ? ZentGetResourceString(DlgTraceExport_ExportFilterCSV)
                         : (m_presenter.Settings() ? m_presenter.Settings()->TextFileFilter() : QString());
    const QString file = QFileDialog::getSaveFileName(this, QString(), m_path->currentText(), DialogFilter(filter));
    // An empty name means the file dialog was cancelled, so path and page stay as they are.
    if (file.isEmpty())
        return;
    takeChosenFile(file);
}

// OK, Cancel and closing the window all pass through here, since QDialog's accept and reject call
// done.
void TExportDataDialog::done(int result)
{
    // Many options have no handler of their own and reach the presenter only now, so this must
    // precede Close.
    readWidgets();
    m_presenter.PathEdited(m_path->currentText());
    // Called after PathEdited so that the visible tab wins over the extension. With "x.log" in the
    // file row and tab 1 showing, PathEdited can move the page to 0; this call sets it back to 1,
    // and that mode is stored.
    m_presenter.SetActivePage(m_pages->currentIndex());
    if (result == QDialog::Accepted)
        m_strFilename = m_path->currentText();
    // Comes before the base call, which ends exec, so the settings are already written when Run
    // returns to its caller.
    m_presenter.Close(result == QDialog::Accepted);
    QDialog::done(result);
}
