#pragma once
// TTraceExportDialog ("Export Trace Data"): the dialog of the old-style trace export, shown
// in place of the export data dialog while the export settings ask for the old style. The
// rules live in TTraceExportPresenter; this class maps them onto widgets.

#include "veltrix/trace/ui/TraceExportPresenter.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QPushButton;

class TTraceExportDialog : public QDialog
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
    void SetFilename(const QString &name) { m_strFilename = name; }
    QString Filename() const { return m_strFilename; }
    void SetRecentFiles(const QStringList &files) { m_recentFiles = files; }
    void SetEnableBrowsing(bool on) { m_fEnableBrowsing = on; }
    void SetCanWriteSymbolic(bool on) { m_bCanWriteSymbolic = on; }

    // Fills the widgets from the settings (done before showing).
    void Prepare();
    TTraceExportPresenter &Presenter() { return m_presenter; }
    QTabWidget *Pages() const { return m_pages; }
    QComboBox *PathCombo() const { return m_path; }
    QRadioButton *WriteAsButton(TOldStyleLayout layout) const { return m_writeAs[layout]; }
    QRadioButton *SameRowButton() const { return m_sameRow; }
    QRadioButton *SameColButton() const { return m_sameCol; }
    QCheckBox *NewLineBox() const { return m_newLine; }
    QCheckBox *MarkedVarsBox() const { return m_marked; }
    QCheckBox *HexBox(int field) const { return m_hexBoxes[field]; }
    QCheckBox *SymBox(int field) const { return m_symBoxes[field]; }
    QStackedWidget *ColumnPages() const { return m_columnPages; }
    void done(int result) override;

private:
    void build();
    QWidget *buildTextPage();
    QWidget *buildCSVPage();
    void readWidgets();
    void updateEnabling();
    void browse();

    TTraceExportPresenter m_presenter;
    TTraceExportSettings *m_settings = nullptr;
    QString m_strFilename;
    QStringList m_recentFiles;
    bool m_fEnableBrowsing = true, m_bCanWriteSymbolic = false, m_filling = false;

    QComboBox *m_path = nullptr, *m_timestamps = nullptr, *m_decimal = nullptr, *m_columnSeparator = nullptr,
              *m_timeColumn = nullptr;
    QPushButton *m_browse = nullptr;
    QTabWidget *m_pages = nullptr;
    QRadioButton *m_writeAs[3] = {};
    QRadioButton *m_sameRow = nullptr, *m_sameCol = nullptr;
    QCheckBox *m_header = nullptr, *m_newLine = nullptr, *m_marked = nullptr;
    QStackedWidget *m_columnPages = nullptr;
    QCheckBox *m_hexBoxes[7] = {}, *m_symBoxes[7] = {};
};
