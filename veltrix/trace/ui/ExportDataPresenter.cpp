/*
 * Keeps a working copy of the export options, the active page and the path, and holds the rules
 * that tie them together. SetSettings binds the settings and copies their columns, Show loads the
 * remaining values, and Close writes back. In between, SetActivePage lets the page decide the
 * path's extension, and PathEdited lets the extension decide the page. The settings stay untouched
 * until Close.
 */
#include "veltrix/trace/ui/ExportDataPresenter.h"

#include "veltrix/trace/ui/ExportDialogTexts.h"

#include <QFileInfo>

void TExportDataPresenter::SetSettings(IExportSettings *settings)
{
    // Not owned. The columns are copied so that edits can be dropped on Cancel; Show does not
    // renew these copies, only another SetSettings does.
    m_settings = settings;
    m_textColumns.reset();
    m_csvColumns.reset();
    if (!settings)
        return;
    if (const TMsgListColumns *c = settings->Columns(emMessagesText))
        m_textColumns = std::make_unique<TMsgListColumns>(*c);
    if (const TMsgListColumns *c = settings->Columns(emMessagesCSV))
        m_csvColumns = std::make_unique<TMsgListColumns>(*c);
}

std::vector<TExportTimeFormat> TExportDataPresenter::TimeFormats() const
{
    std::vector<TExportTimeFormat> list;
    // Relies on the enum running from 0 to etfDifferentialSeconds without gaps. Without settings,
    // or with no format in the mask, the list is empty.
    for (int f = 0; f <= etfDifferentialSeconds; ++f)
        if (m_settings && (m_settings->TimeFormatMask() & maskBit(f)))
            list.push_back(TExportTimeFormat(f));
    return list;
}

void TExportDataPresenter::Show(const QString &fileName)
{
    m_path = fileName;
    if (!m_settings)
        return;
    const IExportSettings &s = *m_settings;
    TExportDialogValues &v = m_values;
    const auto formats = TimeFormats();
    // The first offered format is the fallback, and the loop replaces it with the stored one if
    // that is offered. With formats 0 and 1 offered, a stored 3 becomes 0 and a stored 1 stays 1.
    v.timeFormat = formats.empty() ? s.TimeFormat() : formats.front();
    for (TExportTimeFormat f : formats)
        if (f == s.TimeFormat())
            v.timeFormat = f;
    v.decimal = s.DecimalSeparator();
    // The settings hold one value for each output, so both message pages start from it. They may
    // differ while the dialog is open, and Close stores the active page's copy. Marked variables,
    // qualified names, separators and headings are shared between pages in the same way.
    for (int o = 0; o < 6; ++o)
        v.textOutputs[o] = v.csvOutputs[o] = s.Output(TMessagesOutput(o));
    v.header = s.Header();
    v.outputVariables = s.OutputVariables();
    v.alignment = s.VariablesAlignment();
    v.textMarked = v.csvMarked = s.MarkedVariables();
    v.textQualified = v.csvQualified = s.QualifiedNames();
    v.csvSeparator = v.signalSeparator = s.ColumnSeparator();
    v.csvHeadings = v.signalHeadings = s.ColumnHeadings();
    v.timeColumn = s.TimeColumn();
    v.qualifiedSignalNames = s.QualifiedSignalNames();
    // The first visible page is the fallback for a stored mode that is hidden. With pages 1 and 2
    // visible, a stored mode 0 opens page 1 and a stored mode 2 opens page 2.
    m_page = PageText;
    for (int p = 0; p < 3; ++p)
        if (PageVisible(p)) {
            m_page = p;
            break;
        }
    if (PageVisible(s.ExportMode()))
        m_page = s.ExportMode();
    // Needs the final page, so it comes last: "trace.log" becomes "trace.csv" on a CSV page.
    m_path = withExtension(m_path, m_page);
}

QString TExportDataPresenter::withExtension(const QString &path, int page) const
{
    if (path.isEmpty())
        return path;
    // TextFileExt has to bring its own dot, because the old one is cut off below together with the
    // suffix.
    const QString ext = page == PageText && m_settings ? m_settings->TextFileExt() : QStringLiteral(".csv");
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString base = path;
    // suffix is the part after the last dot of the file name, and the extra 1 removes that dot:
    // "run.a.log" loses 4 characters and becomes "run.a" plus the new extension. Dots in directory
    // names do not count.
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    return base + ext;
}

void TExportDataPresenter::SetActivePage(int page)
{
    if (!PageVisible(page))
        return;
    // A hidden page has been turned away above, so neither the page nor the path changes for it.
    m_page = page;
    m_path = withExtension(m_path, page);
}

// Stores the path exactly as given and adapts only the page. ".CSV" counts as csv too; an empty
// path or one without a suffix counts as text. A csv path on page 2 leaves page 2 active, since
// the page already fits.
void TExportDataPresenter::PathEdited(const QString &path)
{
    m_path = path;
    const bool csv = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    if (csv && m_page == PageText && PageVisible(PageMessagesCSV))
        m_page = PageMessagesCSV;
    else if (!csv && m_page != PageText && PageVisible(PageText))
        m_page = PageText;
}

QString TExportDataPresenter::AlignmentWarning() const
{
    // The warning concerns variables placed inline behind the data, which matters only when header
    // and variables are both written and the text page has columns.
    if (!m_values.header || !m_values.outputVariables || m_values.alignment != vaInlineBehindData || !m_textColumns)
        return {};
    const int data = m_textColumns->ColumnTypeToColumnIndex(ctData);
    if (data < 0)
        return ZentGetResourceString(DlgExportData_DataColumnNotAvailable) + QLatin1Char('|');
    // With 6 columns, the data column at index 5 is last and gives no warning, while index 4 does.
    if (data != m_textColumns->Count() - 1)
        return ZentGetResourceString(DlgExportData_DataColumnNotLastInLine) + QLatin1Char('\n') +
               ZentGetResourceString(DlgExportData_DataColumnNotLastInLine2) + QLatin1Char('|');
    return {};
}

void TExportDataPresenter::Close(bool ok)
{
    if (!m_settings)
        return;
    IExportSettings &s = *m_settings;
    // Stored before the test of ok, so the mode survives a Cancel. The cast needs the page
    // constants to equal the TExportMode values.
    s.SetExportMode(TExportMode(m_page));
    if (!ok)
        return;
    const TExportDialogValues &v = m_values;
    s.SetTimeFormat(v.timeFormat);
    s.SetDecimalSeparator(v.decimal);
    // Only the active page is written, because the pages share settings and would overwrite each
    // other. After OK on page 1, csvMarked is stored and a changed textMarked is dropped.
    switch (m_page) {
    case PageText:
        for (int o = 0; o < 6; ++o)
            if (OutputOffered(TMessagesOutput(o)))
                s.SetOutput(TMessagesOutput(o), v.textOutputs[o]);
        s.SetHeader(v.header);
        s.SetOutputVariables(v.outputVariables);
        s.SetVariablesAlignment(v.alignment);
        s.SetMarkedVariables(v.textMarked);
        s.SetQualifiedNames(v.textQualified);
        if (m_textColumns)
            s.SetColumns(emMessagesText, *m_textColumns);
        break;
    case PageMessagesCSV:
        s.SetColumnSeparator(v.csvSeparator);
        for (int o = 0; o < 6; ++o)
            if (OutputOffered(TMessagesOutput(o)))
                s.SetOutput(TMessagesOutput(o), v.csvOutputs[o]);
        s.SetColumnHeadings(v.csvHeadings);
        s.SetMarkedVariables(v.csvMarked);
        s.SetQualifiedNames(v.csvQualified);
        if (m_csvColumns)
            s.SetColumns(emMessagesCSV, *m_csvColumns);
        break;
    default:
        s.SetColumnSeparator(v.signalSeparator);
        s.SetTimeColumn(v.timeColumn);
        s.SetColumnHeadings(v.signalHeadings);
        s.SetQualifiedSignalNames(v.qualifiedSignalNames);
        break;
    }
}
