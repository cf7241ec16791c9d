#pragma once

// TMainForm, the plot browser's window: one chart filling the client area,
// the menus and the chart's toolbar with the program's own buttons, the
// user's settings and the two languages. The work lies in the plot model
// (reading plot files, CSV) and in the chart widget (zoom, cursor, images,
// printing); the window only joins them and shows what went wrong.

#include "common/ZentResourceStrings.h"
#include "plotbrowser/BrowserSettings.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QAction;
class QMenu;
class TPlotChart;
class TPlotChartWidget;
class TPlotObject;
class TzentDropTarget;
class TzentLocalizer;
struct TPlotChartClick;

namespace PlotBrowser {

// The channels as CSV: an X and a Y column per channel with their titles,
// written through a temporary file; false with *error naming the file and
// the reason (the old file then stays as it was).
bool ExportPlotToCSV(TPlotChart &chart, const QString &fileName, TDecimalSeparator decimal, TColumnSeparator column,
                     QString *error);

class TMainForm : public QMainWindow, public IzentLocalizerListener
{
    Q_OBJECT

public:
    // arguments: the command line without the program's name.
    explicit TMainForm(const QStringList &arguments = QStringList(), QWidget *parent = nullptr);
    ~TMainForm() override;

    void UpdateTexts() override;
    void OpenPlotFile(const QString &fileName);
    void ReadSettings();
    void WriteSettings();
    bool PlotHasData() const;
    bool ChannelOfAxisHasData(const TPlotObject *axis) const;
    void OpenCommandLineFile(const QStringList &arguments);

    // The steps of the CSV command after its save dialog.
    void ExportCSVTo(const QString &fileName);
    // The save dialog's preset: the opened plot's name without folder and extension.
    QString DefaultCSVName() const;
    // A right click: true when the window's own popup is to be shown (data
    // view and axes), with "Zoom to Fit" enabled as the click allows.
    bool PreparePopup(const TPlotChartClick &click);
    void DoZoomToFit();

    int Language() const { return m_nLanguage; }
    const QString &FileName() const { return m_strFileName; }
    TDecimalSeparator DecimalSeparator() const { return m_DecimalSeparator; }
    TColumnSeparator ColumnSeparator() const { return m_ColumnSeparator; }
    TPlotObject *SelectedAxis() const { return m_SelectedAxis; }
    TPlotChart &Chart() const { return *m_chart; }
    TPlotChartWidget *ChartWidget() const { return m_chartWidget; }
    TzentDropTarget *DropTarget() const { return m_dropTarget; }
    TzentLocalizer &Localizer() const { return *m_localizer; }
    // The toolbar index of each of the program's buttons.
    int ButtonIndex(const char *name) const;

    QAction *FileOpen, *FileSave, *FileExportCSV, *FilePrint, *FilePrintPreview, *DecimalSeparatorAuto,
        *DecimalSeparatorPoint, *DecimalSeparatorComma, *ColumnSeparatorAuto, *ColumnSeparatorComma,
        *ColumnSeparatorSemicolon, *LanguageAuto, *LanguageEnglish, *LanguageGerman, *ApplicationExit, *EditCopy,
        *EditScroll, *EditZoom, *EditZoomOut, *EditZoomIn, *EditZoomBox, *EditCursor, *EditSelect, *HelpAbout,
        *ZoomToFit;
    QMenu *MenuFile, *MenuEdit, *MenuHelp, *MenuLanguage, *MenuExportSettings, *PopupMenu;
    QAction *MenuDecimalSeparator, *MenuColumnSeparator;  // the two section headers

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void CreateActions();
    void CreateMenus();
    void SetupChart();
    void CreateToolBarButtons();
    void SetLanguage(int language);
    void SetDecimalSeparator(TDecimalSeparator s);
    void SetColumnSeparator(TColumnSeparator s);
    void UpdateChecks();
    void FillChartTranslations();
    void DoFileOpen();
    void DoFileExportCSV();
    void DoHelpAbout();

    std::unique_ptr<TPlotChart> m_chart;
    std::unique_ptr<TzentLocalizer> m_localizer;
    TPlotChartWidget *m_chartWidget = nullptr;
    TzentDropTarget *m_dropTarget = nullptr;
    int m_btnOpen = -1, m_btnSave = -1, m_btnExportCSV = -1, m_btnPrint = -1, m_btnCopy = -1, m_btnAbout = -1;
    TPlotObject *m_SelectedAxis = nullptr;
    int m_nLanguage = 0;
    QString m_strFileName;
    TDecimalSeparator m_DecimalSeparator = dsAuto;
    TColumnSeparator m_ColumnSeparator = csAuto;
    QString m_openFilter, m_csvFilter;  // "|" filters of the open and CSV dialogs
};

} // namespace PlotBrowser
