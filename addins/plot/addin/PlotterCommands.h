#pragma once
// What the user does inside a plotter window, without the menus: the
// channel, axis, annotation and cursor commands on the object a context
// menu was opened on, with the rules that enable them. TPlotterMenus builds
// the menus over it; tests call it directly.

#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/Tracer.h"

#include <QList>
#include <QPoint>
#include <QString>

class TChannel;
class TPlotChannel;
class TPlotObject;
class TPlotter;

class TPlotterCommands
{
public:
    explicit TPlotterCommands(TPlotter &plotter) : m_plotter(plotter) {}

    // The selection a context menu opens on (-1 / null: none).
    void SelectChannel(int index) { m_channel = index; }
    void SelectAxis(TPlotObject *axis) { m_axis = axis; }
    void SelectAnnotation(int index) { m_annotation = index; }
    void SelectCursor(int index) { m_cursor = index; }
    void ClearSelection();
    int SelectedChannel() const { return m_channel; }
    TPlotObject *SelectedAxis() const { return m_axis; }

    // --- channels ---
    // The host's signal selection; string and raw signals are refused with a warning.
    void AddChannel();
    void SelectSignal();
    bool CanRemoveChannel() const;
    void RemoveChannel();
    bool CanClearData() const;
    void ClearData();  // asks first
    bool CanClearAllData() const;
    void ClearAllData();  // asks first
    // The channel's Y axis ("<None>" for none).
    void SetChannelYAxis(const QString &axisName);

    // --- axes ---
    bool CanZoomToFit() const;
    void ZoomToFit();
    bool CanZoomToFitAll() const;
    void ZoomToFitAll();
    // Only a Y axis with exactly one channel, whose signal is numeric.
    bool ZoomToFitSignalVisible() const;
    bool CanZoomToFitSignal() const;
    void ZoomToFitSignal();
    void SaveAxisSettings();
    void SaveAllAxesSettings();
    bool AxisTracking() const;
    void SetAxisTracking(bool on);
    bool CanSetMasterAxis() const;
    void SetMasterAxis();

    // --- annotations ---
    bool HasAnnotations() const;
    // The next (previous) channel-referred annotation outside the middle 20 %
    // band of the X axis, scrolled into view; false when there is none.
    bool NextAnnotation();
    bool PreviousAnnotation();
    void RemoveAnnotation();
    // Where the plotter menu opened (chart coordinates): new annotations go there.
    void SetMenuPosition(QPoint pos) { m_menuPos = pos; }
    QPoint MenuPosition() const { return m_menuPos; }
    // The annotation dialog for a new annotation at the menu position, or for
    // the selected one; true (and the document changed) on OK.
    bool AddAnnotation();
    bool EditAnnotationProperties();
    // A plain-text annotation at a chart pixel: on a channel, X in X-axis
    // units and Y in the channel's Y-axis units; else percentages of the data
    // view. Returns its index.
    int DoAddAnnotation(QPoint pos, const QString &text, const QString &channelName);

    // --- other ---
    void HelpAbout();
    // Asks the host to end full screen (offered only while the window is full screen).
    void CancelFullScreen();
    // A save dialog for a CSV file named after the document; errors in a message box.
    void ExportCSV();
    // File > Export: a save dialog over images and CSV, then WriteExport.
    void Export();
    // Writes the chart by the name's last three characters (any case): bmp,
    // svg (in place of the enhanced metafile), jpg, png as images, csv as
    // the CSV file; any other ending writes nothing. Empty, or the error text.
    QString WriteExport(const QString &fileName);

    // --- data cursor ---
    // The cursor's channel: "<All>" or a channel's name (that channel is then selected).
    QString CursorChannel() const;
    void SetCursorChannel(const QString &name);
    // The seven style items: value X-Y, X, Y, Y in scope style, period,
    // peak-peak, frequency (-1: no cursor).
    int CursorStyleItem() const;
    void SetCursorStyleItem(int item);
    bool CursorSnaps() const;
    void SetCursorSnaps(bool on);
    // Only for the value styles on a single channel.
    bool CanFlipCursorAlignment() const;
    void FlipCursorAlignment();
    // The host's trace windows whose tracer is stopped or paused and records
    // into memory, with their captions (the document's name, else the window's).
    struct TTraceTarget {
        QString Caption;
        ComPtr<IVTTraceWindow> Window;
    };
    QList<TTraceTarget> TimestampTargets() const;
    // Selects the entry at the cursor's time in that window; false when it has none.
    bool FindTimestampInTracer(IVTTraceWindow *window);
    bool CanCutData() const;
    void CutDataLeft();
    void CutDataRight();

private:
    TChannel *selectedChannelObject() const;
    TPlotChannel *firstChannelOn(const QString &axisName, int *count = nullptr) const;
    bool pickSignal(const QString &previous, QString &name) const;
    void scrollToAnnotation(int index);
    bool stepAnnotation(bool next);
    void cut(bool left);

    TPlotter &m_plotter;
    int m_channel = -1;
    TPlotObject *m_axis = nullptr;
    int m_annotation = -1;
    int m_cursor = -1;
    QPoint m_menuPos {5, 5};
};
