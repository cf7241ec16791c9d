#pragma once
// TTraceExportDialog ("Export Trace Data"): the dialog of the old-style trace export, shown
// in place of the export data dialog while the export settings ask for the old style. The
// rules live in TTraceExportPresenter; this class maps them onto widgets.

#include "veltrix/trace/ui/ExportDialogBase.h"
#include "veltrix/trace/ui/TraceExportPresenter.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QStackedWidget;

class TTraceExportDialog : public TExportDialogBase
{
    Q_OBJECT

public:
    explicit TTraceExportDialog(QWidget *parent = nullptr);

    // The export dialog of a trace: this one while "OldStyleExport" is set (symbolic layouts
    // only when symbols are loaded), else the export data dialog over the same settings.
    // Both start at fileName; true and the chosen file after OK.
    static bool ShowExportDialog(QWidget *parent, TTraceExportSettings &settings, QString &fileName,
                                 const QStringList &recentFiles, bool canWriteSymbolic);

    void SetSettings(TTraceExportSettings *settings) { m_settings = settings; }
    void SetCanWriteSymbolic(bool on) { m_bCanWriteSymbolic = on; }

    void Prepare() override;
    TTraceExportPresenter &Presenter() { return m_presenter; }
    QRadioButton *WriteAsButton(TOldStyleLayout layout) const { return m_writeAs[layout]; }
    QRadioButton *SameRowButton() const { return m_sameRow; }
    QRadioButton *SameColButton() const { return m_sameCol; }
    QCheckBox *NewLineBox() const { return m_newLine; }
    QCheckBox *MarkedVarsBox() const { return m_marked; }
    QCheckBox *HexBox(int field) const { return m_hexBoxes[field]; }
    QCheckBox *SymBox(int field) const { return m_symBoxes[field]; }
    QStackedWidget *ColumnPages() const { return m_columnPages; }
    void done(int result) override;

protected:
    IExportPathPages &pathPages() override { return m_presenter; }
    void browse() override;

private:
    void build();
    QWidget *buildTextPage();
    QWidget *buildCSVPage();
    void readWidgets();
    void updateEnabling();

    TTraceExportPresenter m_presenter;
    TTraceExportSettings *m_settings = nullptr;
    bool m_bCanWriteSymbolic = false;

    QComboBox *m_timestamps = nullptr, *m_decimal = nullptr, *m_columnSeparator = nullptr, *m_timeColumn = nullptr;
    QRadioButton *m_writeAs[3] = {};
    QRadioButton *m_sameRow = nullptr, *m_sameCol = nullptr;
    QCheckBox *m_header = nullptr, *m_newLine = nullptr, *m_marked = nullptr;
    QStackedWidget *m_columnPages = nullptr;
    QCheckBox *m_hexBoxes[7] = {}, *m_symBoxes[7] = {};
};
