#pragma once
// TExportDataDialog ("Export Data"): the target file and the options of a data export,
// over any IExportSettings. The tracer uses it with its settings and the trace document
// type's recent exports; the receive and transmit lists with their own settings object.
// The rules live in TExportDataPresenter; this class maps them onto widgets.
//
//   QString file = proposed;
//   if (TExportDataDialog::Execute(parent, settings, file, recentFiles))
//       export to file ...

#include "veltrix/trace/ui/ExportDataPresenter.h"
#include "veltrix/trace/ui/ExportDialogBase.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TExportDataDialog : public TExportDialogBase
{
    Q_OBJECT

public:
    explicit TExportDataDialog(QWidget *parent = nullptr);

    // Shows the dialog modally; true and the chosen file after OK. The mode of the page
    // last shown is stored in the settings also after Cancel.
    static bool Execute(QWidget *parent, IExportSettings &settings, QString &fileName,
                        const QStringList &recentFiles = {});

    // A file filter of "caption|pattern|..." pairs as the file dialog takes it.
    static QString DialogFilter(const QString &pairs);

    void SetSettings(IExportSettings *settings);
    // The column dialog; without it "Select..." uses the message lists' dialog.
    std::function<bool(TMsgListColumns &)> m_selectColumns;

    void Prepare() override;
    TExportDataPresenter &Presenter() { return m_presenter; }
    QLabel *AlignmentWarningImage() const { return m_warning; }
    QComboBox *AlignmentCombo() const { return m_alignment; }
    QCheckBox *OutputVariablesBox() const { return m_outputVars; }
    QCheckBox *MarkedVariablesBox() const { return m_textMarked; }
    void done(int result) override;

protected:
    IExportPathPages &pathPages() override { return m_presenter; }
    void browse() override;

private:
    void build();
    QWidget *buildTextPage();
    QWidget *buildCSVPage();
    QWidget *buildSignalsPage();
    void readWidgets();
    void updateEnabling();
    void updateWarning();
    void updateSummaries();
    void selectColumns(TMsgListColumns *columns);

    TExportDataPresenter m_presenter;

    QComboBox *m_timeFormat = nullptr, *m_decimal = nullptr;
    QCheckBox *m_textOutputs[6] = {}, *m_csvOutputs[6] = {};
    QCheckBox *m_header = nullptr, *m_outputVars = nullptr, *m_textMarked = nullptr, *m_textQualified = nullptr;
    QComboBox *m_alignment = nullptr;
    QLabel *m_warning = nullptr, *m_textSummary = nullptr, *m_csvSummary = nullptr;
    QPushButton *m_textColumnsButton = nullptr, *m_csvColumnsButton = nullptr;
    QComboBox *m_csvSeparator = nullptr, *m_signalSeparator = nullptr, *m_timeColumn = nullptr;
    QCheckBox *m_csvHeadings = nullptr, *m_csvMarked = nullptr, *m_csvQualified = nullptr;
    QCheckBox *m_signalHeadings = nullptr, *m_qualifiedSignals = nullptr;
};
