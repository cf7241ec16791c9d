#pragma once
// The rules of the old-style export dialog without its widgets: the choices read from and
// written to the tracer's export settings (the field masks, the layout, the separators),
// which page a path leads to and which extension a page gives the path, and what the
// symbols decide about the symbolic choices.

#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/ui/ExportPathPages.h"
#include "veltrix/trace/OldStyleExport.h"

#include <QString>

struct TTraceExportChoices {
    TExportTimeFormat timeFormat = etfRelativeMilliseconds;
    TOldStyleLayout layout = osHex;
    uint32_t hexFields = 0x7f;   // bits 0 to 6 of "WriteHexMask"
    uint32_t symFields = 0x7f;   // bits 0 to 6 of "WriteSymMask"
    bool sameRow = true;         // else all variables in one column
    bool newLineAfterMux = false, markedOnly = false;
    bool header = true;
    TExportDecimalSeparator decimal = dsAuto;
    TCSVColumnSeparator columnSeparator = csAuto;
    TCSVTimeColumn timeColumn = tcIndividual;
    bool csvPage = false;
};

class TTraceExportPresenter : public IExportPathPages
{
public:
    static constexpr int PageText = 0, PageCSV = 1;

    // Reads the choices; without symbols the symbolic layouts are not offered (hex is chosen).
    void Show(const TTraceExportSettings &settings, const QString &fileName, bool canWriteSymbolic);
    TTraceExportChoices &Choices() { return m_choices; }
    bool CanWriteSymbolic() const { return m_canWriteSymbolic; }
    // The symbolic page of the column boxes shows for both symbolic layouts.
    bool SymbolicColumns() const { return m_choices.layout != osHex; }
    bool RowColumnChoiceEnabled() const { return m_canWriteSymbolic && SymbolicColumns(); }
    bool NewLineEnabled() const { return RowColumnChoiceEnabled() && m_choices.sameRow; }

    int ActivePage() const override { return m_choices.csvPage ? PageCSV : PageText; }
    void SetActivePage(int page) override;
    // ".csv" leads to the CSV page, anything else to the text page.
    void PathEdited(const QString &path) override;
    const QString &Path() const override { return m_path; }

    // After OK only: writes every choice back; Cancel leaves the settings as they were.
    void Apply(TTraceExportSettings &settings) const;

private:
    TTraceExportChoices m_choices;
    bool m_canWriteSymbolic = false;
    QString m_path;
};
