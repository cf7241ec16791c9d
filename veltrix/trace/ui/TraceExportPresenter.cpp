/*
 * Translates between the export settings and the dialog's choices, and keeps page and file
 * extension in step. Show reads the settings, the dialog then edits the choices, and Apply writes
 * them back.
 */
#include "veltrix/trace/ui/TraceExportPresenter.h"

#include <QFileInfo>

namespace {

// Bits 0 to 6, one for each column box. In the symbolic mask the option flags are kept apart from
// them.
constexpr uint32_t kFieldBits = 0x7f;

// Replaces the last suffix or appends one: "run.log" with ".csv" keeps 7 - 3 - 1 = 3 characters
// and gives "run.csv", and "run" gives "run.csv" too. An empty path stays empty.
QString withExtension(const QString &path, const QString &ext)
{
    if (path.isEmpty())
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return path + ext;
    return path.left(path.size() - suffix.size() - 1) + ext;
}

} // namespace

void TTraceExportPresenter::Show(const TTraceExportSettings &settings, const QString &fileName, bool canWriteSymbolic)
{
    m_canWriteSymbolic = canWriteSymbolic;
    TTraceExportChoices &c = m_choices;
    c.timeFormat = settings.TimeFormat();
    c.hexFields = settings.WriteHexMask() & kFieldBits;
    const uint32_t sym = settings.WriteSymMask();
    c.symFields = sym & kFieldBits;
    c.sameRow = sym & osfSameRow;
    c.newLineAfterMux = sym & osfNewLineAfterMux;
    c.markedOnly = sym & osfMarkedOnly;
    c.layout = osHex;
    if (canWriteSymbolic && (settings.WriteMode() == osSymbolic || settings.WriteMode() == osHexSymbolic))
        c.layout = TOldStyleLayout(settings.WriteMode());
    c.header = settings.Header();
    c.decimal = settings.DecimalSeparator();
    c.columnSeparator = settings.ColumnSeparator();
    c.timeColumn = settings.TimeColumn();
    c.csvPage = settings.ExportMode() == emSignalsCSV;
    m_path = fileName;
    // Not a no-op: it gives the path the extension of the page, so "run.csv" becomes "run.log"
    // when the settings ask for text.
    SetActivePage(ActivePage());
}

void TTraceExportPresenter::SetActivePage(int page)
{
    m_choices.csvPage = page == PageCSV;
    m_path = withExtension(m_path, m_choices.csvPage ? QStringLiteral(".csv") : QStringLiteral(".log"));
}

// Keeps the path exactly as typed, whereas SetActivePage rewrites its extension.
void TTraceExportPresenter::PathEdited(const QString &path)
{
    m_path = path;
    m_choices.csvPage = QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

void TTraceExportPresenter::Apply(TTraceExportSettings &settings) const
{
    const TTraceExportChoices &c = m_choices;
    settings.SetExportMode(c.csvPage ? emSignalsCSV : emMessagesText);
    settings.SetTimeFormat(c.timeFormat);
    settings.SetWriteHexMask(c.hexFields & kFieldBits);
    // Rebuilds the whole mask from the choices, so a new flag must be added both here and in Show,
    // or OK would clear it.
    settings.SetWriteSymMask((c.symFields & kFieldBits) | (c.sameRow ? osfSameRow : 0u) |
                             (c.newLineAfterMux ? osfNewLineAfterMux : 0u) | (c.markedOnly ? osfMarkedOnly : 0u));
    settings.SetWriteMode(c.layout);
    settings.SetHeader(c.header);
    settings.SetDecimalSeparator(c.decimal);
    settings.SetColumnSeparator(c.columnSeparator);
    settings.SetTimeColumn(c.timeColumn);
}
