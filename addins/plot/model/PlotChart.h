#pragma once
// The chart: its own properties (the plot file's chart keys, in key order),
// the objects it holds and the plotter's switches that plot files carry.
//
// A new chart holds the title label, the legend, the X axis, one Y axis, the
// data view and the toolbar; labels (but the title), channels, Y axes, data
// cursors, limits and annotations are added and removed by index. Observers
// hear of every insert in the order they registered and of every removal in
// the reverse order, so that an observer built on another one's state sees
// that state while the object exists.

#include "addins/plot/model/PlotAnnotation.h"
#include "addins/plot/model/PlotChannel.h"
#include "addins/plot/model/PlotDataCursor.h"
#include "addins/plot/model/PlotDataView.h"
#include "addins/plot/model/PlotLabel.h"
#include "addins/plot/model/PlotLegend.h"
#include "addins/plot/model/PlotLimit.h"
#include "addins/plot/model/PlotToolBar.h"
#include "addins/plot/model/PlotXAxis.h"
#include "addins/plot/model/PlotYAxis.h"

#include <memory>
#include <vector>

class IPlotChartObserver
{
public:
    virtual ~IPlotChartObserver() = default;
    virtual void ObjectInserted(TPlotObject *object, int index) = 0;
    virtual void ObjectRemoving(TPlotObject *object, int index) = 0;
};

// The plotter window's settings that plot files keep beside the chart.
struct TPlotterSwitches
{
    bool AutoUpdate = false;
    int AutoUpdateInterval = 1000;  // milliseconds, at least 100
    bool AutoXAxisTracking = true;
    bool AutoYAxesTracking = true;
    void SetAutoUpdateInterval(int ms) { AutoUpdateInterval = ms < 100 ? 100 : ms; }
};

// The four options of the CSV export, as the plotter keeps them.
struct TPlotCsvOptions
{
    int DecimalSeparator = 0;     // 0 the user's locale, 1 ".", 2 ","
    int ColumnSeparator = 0;      // 0 automatic, 1 ",", 2 ";"
    int TimeColumn = 0;           // 0 an X column per channel, 1 one common time column
    bool QualifiedSignalNames = false;
};

class TPlotChart : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(bool AlignWithMargins MEMBER AlignWithMargins)
    Q_PROPERTY(TPlotMargins Margins MEMBER Margins)
    Q_PROPERTY(int Anchors MEMBER Anchors)
    Q_PROPERTY(int DataViewZHorz MEMBER DataViewZHorz)
    Q_PROPERTY(int DataViewZVert MEMBER DataViewZVert)
    Q_PROPERTY(bool XYAxesReverse MEMBER XYAxesReverse)
    Q_PROPERTY(int OuterMarginLeft MEMBER OuterMarginLeft)
    Q_PROPERTY(int OuterMarginTop MEMBER OuterMarginTop)
    Q_PROPERTY(int OuterMarginRight MEMBER OuterMarginRight)
    Q_PROPERTY(int OuterMarginBottom MEMBER OuterMarginBottom)
    Q_PROPERTY(PlotEnums::TPageOrientation PrintOrientation MEMBER PrintOrientation)
    Q_PROPERTY(double PrintMarginLeft MEMBER PrintMarginLeft)
    Q_PROPERTY(double PrintMarginTop MEMBER PrintMarginTop)
    Q_PROPERTY(double PrintMarginRight MEMBER PrintMarginRight)
    Q_PROPERTY(double PrintMarginBottom MEMBER PrintMarginBottom)
    Q_PROPERTY(PlotEnums::TClipboardFormat CopyToClipBoardFormat MEMBER CopyToClipBoardFormat)
    Q_PROPERTY(bool TitleVisible MEMBER TitleVisible)
    Q_PROPERTY(QString TitleText MEMBER TitleText)
    Q_PROPERTY(TPlotFont TitleFont MEMBER TitleFont)
    Q_PROPERTY(double TitleMargin MEMBER TitleMargin)
    Q_PROPERTY(TPlotFont AnnotationDefaultFont MEMBER AnnotationDefaultFont)
    Q_PROPERTY(PlotEnums::TBrushStyle AnnotationDefaultBrushStlye MEMBER AnnotationDefaultBrushStlye)
    Q_PROPERTY(int AnnotationDefaultBrushColor MEMBER AnnotationDefaultBrushColor)
    Q_PROPERTY(PlotEnums::TPenStyle AnnotationDefaultPenStlye MEMBER AnnotationDefaultPenStlye)
    Q_PROPERTY(int AnnotationDefaultPenColor MEMBER AnnotationDefaultPenColor)
    Q_PROPERTY(int AnnotationDefaultPenWidth MEMBER AnnotationDefaultPenWidth)
    Q_PROPERTY(PlotEnums::TReference AnnotationDefaultReference MEMBER AnnotationDefaultReference)
    Q_PROPERTY(PlotEnums::TReferenceChoice AnnotationDefaultReferencePositionX MEMBER AnnotationDefaultReferencePositionX)
    Q_PROPERTY(PlotEnums::TReferenceChoice AnnotationDefaultReferencePositionY MEMBER AnnotationDefaultReferencePositionY)
    Q_PROPERTY(PlotEnums::TReferenceChoice AnnotationDefaultReferenceSizeX MEMBER AnnotationDefaultReferenceSizeX)
    Q_PROPERTY(PlotEnums::TReferenceChoice AnnotationDefaultReferenceSizeY MEMBER AnnotationDefaultReferenceSizeY)
    Q_PROPERTY(bool ClipAnnotationsToAxes MEMBER ClipAnnotationsToAxes)
    Q_PROPERTY(bool BackGroundGradientEnabled MEMBER BackGroundGradientEnabled)
    Q_PROPERTY(PlotEnums::TGradientDirection BackGroundGradientDirection MEMBER BackGroundGradientDirection)
    Q_PROPERTY(int BackGroundGradientStartColor MEMBER BackGroundGradientStartColor)
    Q_PROPERTY(int BackGroundGradientStopColor MEMBER BackGroundGradientStopColor)
    Q_PROPERTY(int BackGroundColor MEMBER BackGroundColor)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(int Height MEMBER Height)
    Q_PROPERTY(PlotEnums::TAlign Align MEMBER Align)
    Q_PROPERTY(int Cursor MEMBER Cursor)
    Q_PROPERTY(bool ShowHint MEMBER ShowHint)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(QString Hint MEMBER Hint)
    Q_PROPERTY(int HelpContext MEMBER HelpContext)
    Q_PROPERTY(int HelpType MEMBER HelpType)
    Q_PROPERTY(QString HelpKeyword MEMBER HelpKeyword)
    Q_PROPERTY(bool OptionSaveAllProperties MEMBER OptionSaveAllProperties)
    Q_PROPERTY(QString PopupMenu MEMBER PopupMenu)
    Q_PROPERTY(bool UserCanEditObjects MEMBER UserCanEditObjects)
    Q_PROPERTY(bool UserCanAddRemoveChannels MEMBER UserCanAddRemoveChannels)
    Q_PROPERTY(bool PrintShowDialog MEMBER PrintShowDialog)
    Q_PROPERTY(QString PrintDocumentName MEMBER PrintDocumentName)
    Q_PROPERTY(QString PrinterName MEMBER PrinterName)
    Q_PROPERTY(int HintsPause MEMBER HintsPause)
    Q_PROPERTY(int HintsHidePause MEMBER HintsHidePause)
    Q_PROPERTY(bool HintsShow MEMBER HintsShow)
    Q_PROPERTY(TPlotFont HintsFont MEMBER HintsFont)
    Q_PROPERTY(int EditorFormStyle MEMBER EditorFormStyle)
    Q_PROPERTY(int BorderStyle MEMBER BorderStyle)
    Q_PROPERTY(TPlotConstraints Constraints MEMBER Constraints)
    Q_PROPERTY(QString LogFileName MEMBER LogFileName)
    Q_PROPERTY(int LogBufferSize MEMBER LogBufferSize)
    Q_PROPERTY(bool AutoFrameRate MEMBER AutoFrameRate)
    Q_PROPERTY(int UpdateFrameRate MEMBER UpdateFrameRate)
    Q_PROPERTY(bool TabStop MEMBER TabStop)
    Q_PROPERTY(int TabOrder MEMBER TabOrder)
    Q_PROPERTY(bool ParentCustomHint MEMBER ParentCustomHint)
    Q_PROPERTY(int DataFileColumnSeparator MEMBER DataFileColumnSeparator)
    Q_PROPERTY(int DataFileFormat MEMBER DataFileFormat)

public:
    TPlotChart();
    ~TPlotChart() override;
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Chart; }

    // Written to plot files, in file order.
    bool AlignWithMargins = false;
    TPlotMargins Margins {};
    int Anchors = 15;
    int DataViewZHorz = 1;
    int DataViewZVert = 2;
    bool XYAxesReverse = false;
    int OuterMarginLeft = 5;
    int OuterMarginTop = 5;
    int OuterMarginRight = 5;
    int OuterMarginBottom = 5;
    PlotEnums::TPageOrientation PrintOrientation = PlotEnums::poLandscape;
    double PrintMarginLeft = 1.0;
    double PrintMarginTop = 1.0;
    double PrintMarginRight = 1.0;
    double PrintMarginBottom = 1.0;
    PlotEnums::TClipboardFormat CopyToClipBoardFormat = PlotEnums::cfBitmap;
    bool TitleVisible = true;
    QString TitleText {};
    TPlotFont TitleFont = TPlotFont::Title();
    double TitleMargin = 0.25;
    TPlotFont AnnotationDefaultFont {};
    PlotEnums::TBrushStyle AnnotationDefaultBrushStlye = PlotEnums::bsSolid;
    int AnnotationDefaultBrushColor = 16777215;
    PlotEnums::TPenStyle AnnotationDefaultPenStlye = PlotEnums::psSolid;
    int AnnotationDefaultPenColor = 0;
    int AnnotationDefaultPenWidth = 1;
    PlotEnums::TReference AnnotationDefaultReference = PlotEnums::refChannel;
    PlotEnums::TReferenceChoice AnnotationDefaultReferencePositionX = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice AnnotationDefaultReferencePositionY = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice AnnotationDefaultReferenceSizeX = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice AnnotationDefaultReferenceSizeY = PlotEnums::rcAutomatic;
    bool ClipAnnotationsToAxes = true;
    bool BackGroundGradientEnabled = false;
    PlotEnums::TGradientDirection BackGroundGradientDirection = PlotEnums::gdTopBottom;
    int BackGroundGradientStartColor = 16777215;
    int BackGroundGradientStopColor = -16777201;
    int BackGroundColor = -16777201;
    // Never written; applied when a file carries them.
    int Tag = 0;
    int Left = 0;
    int Top = 0;
    int Width = 400;
    int Height = 250;
    PlotEnums::TAlign Align = PlotEnums::alClient;
    int Cursor = 0;
    bool ShowHint = false;
    bool Visible = true;
    bool Enabled = true;
    QString Hint {};
    int HelpContext = 0;
    int HelpType = 0;
    QString HelpKeyword {};
    bool OptionSaveAllProperties = false;
    QString PopupMenu {};  // the name of the chart's context menu
    bool UserCanEditObjects = true;
    bool UserCanAddRemoveChannels = false;
    bool PrintShowDialog = true;
    QString PrintDocumentName {};
    QString PrinterName {};
    int HintsPause = 500;
    int HintsHidePause = 2500;
    bool HintsShow = true;
    TPlotFont HintsFont {};
    int EditorFormStyle = 0;
    int BorderStyle = 0;
    TPlotConstraints Constraints {};
    QString LogFileName {};
    int LogBufferSize = 100;
    bool AutoFrameRate = false;
    int UpdateFrameRate = 20;
    bool TabStop = false;
    int TabOrder = 0;
    bool ParentCustomHint = true;
    int DataFileColumnSeparator = 0;
    int DataFileFormat = 0;

    // Labels; label 0 is the title, which is never removed.
    int LabelCount() const { return int(m_labels.size()); }
    TPlotLabel *Label(int i) const { return m_labels[size_t(i)].get(); }
    TPlotLabel *Title() const { return Label(0); }
    int AddLabel();
    // Any label but the title (index 0, which is kept).
    void DeleteLabel(int i);
    void RemoveLabelsButTitle();

    int ChannelCount() const { return int(m_channels.size()); }
    TPlotChannel *Channel(int i) const { return m_channels[size_t(i)].get(); }
    // A new channel is named after its place and given its own trace colour.
    int AddChannel();
    // The trace colour the next new channel gets.
    int NextChannelColor() const;
    void DeleteChannel(int i);
    void RemoveAllChannels();

    int YAxisCount() const { return int(m_yAxes.size()); }
    TPlotYAxis *YAxis(int i) const { return m_yAxes[size_t(i)].get(); }
    int AddYAxis();
    void DeleteYAxis(int i);
    void RemoveAllYAxes();

    int DataCursorCount() const { return int(m_cursors.size()); }
    TPlotDataCursor *DataCursor(int i) const { return m_cursors[size_t(i)].get(); }
    int AddDataCursor();
    void DeleteDataCursor(int i);
    void RemoveAllDataCursors();

    int LimitCount() const { return int(m_limits.size()); }
    TPlotLimit *Limit(int i) const { return m_limits[size_t(i)].get(); }
    int AddLimit();
    void DeleteLimit(int i);
    void RemoveAllLimits();

    int AnnotationCount() const { return int(m_annotations.size()); }
    TPlotAnnotation *Annotation(int i) const { return m_annotations[size_t(i)].get(); }
    int AddAnnotation();
    void DeleteAnnotation(int i);
    void RemoveAllAnnotations();

    TPlotXAxis *XAxis() const { return m_xAxis.get(); }
    TPlotLegend *Legend() const { return m_legend.get(); }
    TPlotDataView *DataView() const { return m_dataView.get(); }
    TPlotToolBar *ToolBar() const { return m_toolBar.get(); }

    // The objects that take part in the layout (they have a ZOrder and a side).
    std::vector<TPlotObject *> LayoutObjects() const;

    void AddObserver(IPlotChartObserver *observer);
    void RemoveObserver(IPlotChartObserver *observer);

    // Layout and repaint suspension, nested; readers hold both while they
    // rebuild the chart and release them on every path.
    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate() { --m_updateDepth; }
    int UpdateDepth() const { return m_updateDepth; }
    void DisableLayout() { ++m_layoutDepth; }
    void EnableLayout() { --m_layoutDepth; }
    int LayoutDepth() const { return m_layoutDepth; }

    // Set while a document loads: objects keep the names and titles a file gives them.
    bool Initializing = false;

    TPlotterSwitches Switches;
    TPlotCsvOptions CsvOptions;

private:
    template <class T>
    int add(std::vector<std::unique_ptr<T>> &list)
    {
        return add(list, [](T &, int) {});
    }
    // Appends an object, lets setup prepare it, then tells the observers.
    template <class T, class Setup>
    int add(std::vector<std::unique_ptr<T>> &list, Setup &&setup);
    template <class T>
    void removeFrom(std::vector<std::unique_ptr<T>> &list, size_t first);
    void inserted(TPlotObject *object, int index);
    void removing(TPlotObject *object, int index);

    std::vector<std::unique_ptr<TPlotLabel>> m_labels;
    std::vector<std::unique_ptr<TPlotChannel>> m_channels;
    std::vector<std::unique_ptr<TPlotYAxis>> m_yAxes;
    std::vector<std::unique_ptr<TPlotDataCursor>> m_cursors;
    std::vector<std::unique_ptr<TPlotLimit>> m_limits;
    std::vector<std::unique_ptr<TPlotAnnotation>> m_annotations;
    std::unique_ptr<TPlotXAxis> m_xAxis;
    std::unique_ptr<TPlotLegend> m_legend;
    std::unique_ptr<TPlotDataView> m_dataView;
    std::unique_ptr<TPlotToolBar> m_toolBar;
    std::vector<IPlotChartObserver *> m_observers;
    int m_updateDepth = 0;
    int m_layoutDepth = 0;
};
