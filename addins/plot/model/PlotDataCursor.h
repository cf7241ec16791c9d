/*
 * Holds the settings of one cursor as plain members that Qt's property system can reach by name.
 * The plot text code walks that property table to write and read keys, so a property's name is its
 * key in the file and its place in the table is its place in the output. The properties have no
 * NOTIFY signal: writing one changes the member and tells nobody.
 */
#pragma once
// A data cursor.
// Its properties are what a plot file stores of it, in the file's key order.

#include "addins/plot/model/PlotObject.h"

// Renaming a property breaks the reading of existing files. The user defaults also pick cursor
// keys by name, from DataCursorKeys in PlotDefaults.cpp, so that list has to follow.
class TPlotDataCursor : public TPlotObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Enabled MEMBER Enabled)
    Q_PROPERTY(int Layer MEMBER Layer)
    Q_PROPERTY(QString ChannelName MEMBER ChannelName)
    Q_PROPERTY(bool ScopeStyle MEMBER ScopeStyle)
    Q_PROPERTY(PlotEnums::TCursorStyle Style MEMBER Style)
    Q_PROPERTY(TPlotFont Font MEMBER Font)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(bool UseChannelColor MEMBER UseChannelColor)
    Q_PROPERTY(PlotEnums::THintSide HintOrientationSide MEMBER HintOrientationSide)
    Q_PROPERTY(double HintPosition MEMBER HintPosition)
    Q_PROPERTY(double Pointer1Position MEMBER Pointer1Position)
    Q_PROPERTY(double Pointer2Position MEMBER Pointer2Position)
    Q_PROPERTY(int PointerPenWidth MEMBER PointerPenWidth)
    Q_PROPERTY(bool MenuUserCanChangeOptions MEMBER MenuUserCanChangeOptions)
    Q_PROPERTY(bool SnapToDataPoint MEMBER SnapToDataPoint)
    Q_PROPERTY(bool PopupEnabled MEMBER PopupEnabled)
    Q_PROPERTY(bool ChannelAllowAll MEMBER ChannelAllowAll)
    Q_PROPERTY(bool ChannelShowAllInLegend MEMBER ChannelShowAllInLegend)
    Q_PROPERTY(bool HintShow MEMBER HintShow)
    Q_PROPERTY(bool HintHideOnRelease MEMBER HintHideOnRelease)
    Q_PROPERTY(bool MenuItemVisibleValueXY MEMBER MenuItemVisibleValueXY)
    Q_PROPERTY(bool MenuItemVisibleValueX MEMBER MenuItemVisibleValueX)
    Q_PROPERTY(bool MenuItemVisibleValueY MEMBER MenuItemVisibleValueY)
    Q_PROPERTY(bool MenuItemVisibleDeltaX MEMBER MenuItemVisibleDeltaX)
    Q_PROPERTY(bool MenuItemVisibleDeltaY MEMBER MenuItemVisibleDeltaY)
    Q_PROPERTY(bool MenuItemVisibleInverseDeltaX MEMBER MenuItemVisibleInverseDeltaX)
    Q_PROPERTY(QString MenuItemCaptionValueXY MEMBER MenuItemCaptionValueXY)
    Q_PROPERTY(QString MenuItemCaptionValueX MEMBER MenuItemCaptionValueX)
    Q_PROPERTY(QString MenuItemCaptionValueY MEMBER MenuItemCaptionValueY)
    Q_PROPERTY(QString MenuItemCaptionDeltaX MEMBER MenuItemCaptionDeltaX)
    Q_PROPERTY(QString MenuItemCaptionDeltaY MEMBER MenuItemCaptionDeltaY)
    Q_PROPERTY(QString MenuItemCaptionInverseDeltaX MEMBER MenuItemCaptionInverseDeltaX)

public:
    explicit TPlotDataCursor(TPlotChart *chart) : TPlotObject(chart) {}
    // The keys a plot text leaves out are chosen per kind of object, see PlotComp::LeftOutKeys.
    TPlotObjectKind Kind() const override { return TPlotObjectKind::DataCursor; }

    // Written to plot files, in file order.
    QString Name {};
    // Visible, Enabled, Layer, ChannelName and HintOrientationSide are not among the keys of the
    // user defaults. Cursors rebuilt from those defaults keep the values they were created with.
    bool Visible = true;
    bool Enabled = true;
    int Layer = 50;
    QString ChannelName {};
    bool ScopeStyle = false;
    PlotEnums::TCursorStyle Style = PlotEnums::cursValueXY;
    // A group: it is stored as one key per member, such as Font.Color.
    TPlotFont Font {};
    int Color = 16777215;
    bool UseChannelColor = true;
    PlotEnums::THintSide HintOrientationSide = PlotEnums::hsBottomRight;
    double HintPosition = 50.0;
    // The two pointers start apart, at 50 and 60. This class checks no range on them.
    double Pointer1Position = 50.0;
    double Pointer2Position = 60.0;
    int PointerPenWidth = 1;
    bool MenuUserCanChangeOptions = true;
    bool SnapToDataPoint = false;
    // Never written; applied when a file carries them.
    bool PopupEnabled = true;
    bool ChannelAllowAll = true;
    bool ChannelShowAllInLegend = true;
    bool HintShow = true;
    bool HintHideOnRelease = false;
    bool MenuItemVisibleValueXY = true;
    bool MenuItemVisibleValueX = true;
    bool MenuItemVisibleValueY = true;
    bool MenuItemVisibleDeltaX = true;
    bool MenuItemVisibleDeltaY = true;
    bool MenuItemVisibleInverseDeltaX = true;
    // The captions are data like the rest: a file that carries the key replaces the text.
    QString MenuItemCaptionValueXY = QStringLiteral("Value X-Y");
    QString MenuItemCaptionValueX = QStringLiteral("Value X");
    QString MenuItemCaptionValueY = QStringLiteral("Value Y");
    QString MenuItemCaptionDeltaX = QStringLiteral("Delta X");
    QString MenuItemCaptionDeltaY = QStringLiteral("Delta Y");
    QString MenuItemCaptionInverseDeltaX = QStringLiteral("Inverse Delta X");
};
