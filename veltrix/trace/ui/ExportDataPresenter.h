#pragma once
// The rules of the export dialog without its widgets: which pages show, which page is
// active, which extension the path gets, what enables what, the alignment warning, and what
// is written back to the settings on closing (the mode always, everything else after OK).
// Any IExportSettings works: the tracer's and the message lists' own.

#include "veltrix/trace/ExportSettings.h"
#include "veltrix/trace/ui/ExportPathPages.h"

#include <QString>

#include <memory>
#include <vector>

// The dialog's editable values, one field per control.
struct TExportDialogValues {
    TExportTimeFormat timeFormat = etfRelativeMilliseconds;
    TExportDecimalSeparator decimal = dsAuto;
    // Text page
    bool textOutputs[6] = {};
    bool header = true, outputVariables = false, textMarked = false, textQualified = false;
    TExportVariablesAlignment alignment = vaInlineBehindData;
    // Messages CSV page
    TCSVColumnSeparator csvSeparator = csAuto;
    bool csvOutputs[6] = {};
    bool csvHeadings = true, csvMarked = false, csvQualified = false;
    // Signals CSV page
    TCSVColumnSeparator signalSeparator = csAuto;
    TCSVTimeColumn timeColumn = tcIndividual;
    bool signalHeadings = true, qualifiedSignalNames = false;
};

class TExportDataPresenter : public IExportPathPages
{
public:
    // Pages in the order of the export modes.
    static constexpr int PageText = 0, PageMessagesCSV = 1, PageSignalsCSV = 2;

    void SetSettings(IExportSettings *settings);
    IExportSettings *Settings() const { return m_settings; }
    // Fills the values, the page and the path from the settings and the file name.
    void Show(const QString &fileName);

    bool PageVisible(int page) const { return m_settings && (m_settings->ExportModeMask() & maskBit(page)); }
    int ActivePage() const override { return m_page; }
    // The user chose a page: the path takes its extension.
    void SetActivePage(int page) override;
    // The user typed or chose a path: ".csv" leads to a CSV page, anything else to the text page.
    void PathEdited(const QString &path) override;
    const QString &Path() const override { return m_path; }
    // The time formats offered, in enumeration order.
    std::vector<TExportTimeFormat> TimeFormats() const;
    bool OutputOffered(TMessagesOutput o) const { return m_settings && (m_settings->MessagesOutputMask() & maskBit(o)); }
    TMsgListColumns *TextColumns() const { return m_textColumns.get(); }
    TMsgListColumns *CSVColumns() const { return m_csvColumns.get(); }

    TExportDialogValues &Values() { return m_values; }
    // Enabling rules.
    bool AlignmentEnabled() const { return m_values.outputVariables; }
    bool QualifiedSignalNamesEnabled() const { return m_values.signalHeadings; }
    // "" when no warning; otherwise the hint text of the warning picture.
    QString AlignmentWarning() const;

    // Writes back: the mode of the active page always, the rest only after OK.
    void Close(bool ok);

private:
    QString withExtension(const QString &path, int page) const;

    IExportSettings *m_settings = nullptr;
    std::unique_ptr<TMsgListColumns> m_textColumns, m_csvColumns;
    TExportDialogValues m_values;
    int m_page = PageText;
    QString m_path;
};
