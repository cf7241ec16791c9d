/*
 * Holds the settings of one annotation as public fields with defaults, each also a Qt property
 * bound to its field by MEMBER. Code that knows only the meta-object can thus read and set them by
 * name, while C++ code uses the fields directly. Neither way emits a signal, as no property
 * declares NOTIFY, so whoever changes a field must see to any redraw.
 */
#pragma once
// An annotation (text, line or shape on the chart).
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

// A new setting needs both a field and a Q_PROPERTY line. The meta-object lists properties in the
// order of the Q_PROPERTY lines, so moving those changes the order a reader of it sees; moving the
// fields does not.
class TPlotAnnotation : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(PlotEnums::TAnnotationStyle Style MEMBER Style)
    Q_PROPERTY(PlotEnums::TReference Reference MEMBER Reference)
    Q_PROPERTY(PlotEnums::TReferenceChoice ReferencePositionX MEMBER ReferencePositionX)
    Q_PROPERTY(PlotEnums::TReferenceChoice ReferencePositionY MEMBER ReferencePositionY)
    Q_PROPERTY(PlotEnums::TReferenceChoice ReferenceSizeX MEMBER ReferenceSizeX)
    Q_PROPERTY(PlotEnums::TReferenceChoice ReferenceSizeY MEMBER ReferenceSizeY)
    Q_PROPERTY(double X MEMBER X)
    Q_PROPERTY(double Y MEMBER Y)
    Q_PROPERTY(double X2 MEMBER X2)
    Q_PROPERTY(double Y2 MEMBER Y2)
    Q_PROPERTY(double Width MEMBER Width)
    Q_PROPERTY(double Height MEMBER Height)
    Q_PROPERTY(int PenColor MEMBER PenColor)
    Q_PROPERTY(PlotEnums::TPenStyle PenStyle MEMBER PenStyle)
    Q_PROPERTY(int PenWidth MEMBER PenWidth)
    Q_PROPERTY(int BrushColor MEMBER BrushColor)
    Q_PROPERTY(PlotEnums::TBrushStyle BrushStyle MEMBER BrushStyle)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(PlotEnums::TRotation TextRotation MEMBER TextRotation)
    Q_PROPERTY(TPlotFont Font MEMBER Font)
    Q_PROPERTY(int OuterMargin MEMBER OuterMargin)
    Q_PROPERTY(QString ChannelName MEMBER ChannelName)
    Q_PROPERTY(bool UserCanMove MEMBER UserCanMove)
    Q_PROPERTY(bool UserCanSize MEMBER UserCanSize)
    Q_PROPERTY(bool ShowFocusRect MEMBER ShowFocusRect)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(int TextHorzAlignment MEMBER TextHorzAlignment)
    Q_PROPERTY(int TextVertAlignment MEMBER TextVertAlignment)
    Q_PROPERTY(double TextHorzMargin MEMBER TextHorzMargin)
    Q_PROPERTY(double TextVertMargin MEMBER TextVertMargin)
    Q_PROPERTY(bool ClipToAxes MEMBER ClipToAxes)
    Q_PROPERTY(int ImageListIndex MEMBER ImageListIndex)
    Q_PROPERTY(int ImageIndex MEMBER ImageIndex)

public:
    explicit TPlotAnnotation(TPlotChart *chart) : TPlotObject(chart) {}
    // Lets code that holds a plain TPlotObject tell an annotation from a channel without a cast.
    TPlotObjectKind Kind() const override { return TPlotObjectKind::Annotation; }

    // Written to plot files, in file order.
    int Layer = 50;
    PlotEnums::TAnnotationStyle Style = PlotEnums::asText;
    PlotEnums::TReference Reference = PlotEnums::refChannel;
    PlotEnums::TReferenceChoice ReferencePositionX = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice ReferencePositionY = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice ReferenceSizeX = PlotEnums::rcAutomatic;
    PlotEnums::TReferenceChoice ReferenceSizeY = PlotEnums::rcAutomatic;
    double X = 0.0;
    double Y = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    double Width = 10.0;
    double Height = 10.0;
    int PenColor = 0;
    PlotEnums::TPenStyle PenStyle = PlotEnums::psSolid;
    int PenWidth = 1;
    // This is 0xFFFFFF, all three colour bytes full, so it is white whichever order the bytes
    // have.
    int BrushColor = 16777215;
    PlotEnums::TBrushStyle BrushStyle = PlotEnums::bsSolid;
    QString Text {};
    PlotEnums::TRotation TextRotation = PlotEnums::rNone;
    TPlotFont Font {};
    int OuterMargin = 2;
    // The channel is named, not pointed to, so deleting a channel leaves no dangling pointer here,
    // only a name that may match nothing.
    QString ChannelName {};
    bool UserCanMove = false;
    bool UserCanSize = false;
    bool ShowFocusRect = true;
    // Never written; applied when a file carries them.
    QString Name {};
    bool Visible = true;
    bool Enabled = true;
    bool PopupEnabled = true;
    // The alignments are plain ints, not enums like Style, so the type sets no limit on the
    // numbers a file can bring in.
    int TextHorzAlignment = 0;
    int TextVertAlignment = 0;
    double TextHorzMargin = 0.25;
    double TextVertMargin = 0.25;
    bool ClipToAxes = true;
    int ImageListIndex = 0;
    int ImageIndex = 0;
};
