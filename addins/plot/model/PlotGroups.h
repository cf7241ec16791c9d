#pragma once
// Property groups of chart objects: a font, the chart's margins and its size
// constraints. A file stores a group as one key per member, in member order
// (XAxis.TitleFont.Color).

#include <QObject>
#include <QString>

struct TPlotFont
{
    Q_GADGET
    Q_PROPERTY(int Charset MEMBER Charset)
    Q_PROPERTY(int Color MEMBER Color)
    Q_PROPERTY(int Height MEMBER Height)
    Q_PROPERTY(QString Name MEMBER Name)
    Q_PROPERTY(int Orientation MEMBER Orientation)
    Q_PROPERTY(int Pitch MEMBER Pitch)
    Q_PROPERTY(int Style MEMBER Style)
    Q_PROPERTY(int Quality MEMBER Quality)

public:
    // Style bits and pitches as files store them.
    enum { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };

    int Charset = 1;             // the default character set
    int Color = 0;               // 0x00BBGGRR, or a system colour (high byte 0xFF)
    int Height = -11;            // pixels; negative: the character height
    QString Name = QStringLiteral("Arial");
    int Orientation = 0;         // tenths of a degree
    int Pitch = 0;               // 0 default, 1 variable, 2 fixed
    int Style = 0;
    int Quality = 0;             // 0 default ... 6 ClearType natural

    static TPlotFont Title()
    {
        TPlotFont f;
        f.Height = -16;
        f.Style = Bold;
        return f;
    }
    static TPlotFont AxisTitle()
    {
        TPlotFont f;
        f.Style = Bold;
        return f;
    }
    bool operator==(const TPlotFont &) const = default;
};

struct TPlotMargins
{
    Q_GADGET
    Q_PROPERTY(int Left MEMBER Left)
    Q_PROPERTY(int Top MEMBER Top)
    Q_PROPERTY(int Right MEMBER Right)
    Q_PROPERTY(int Bottom MEMBER Bottom)

public:
    int Left = 3;
    int Top = 3;
    int Right = 3;
    int Bottom = 3;
    bool operator==(const TPlotMargins &) const = default;
};

struct TPlotConstraints
{
    Q_GADGET
    Q_PROPERTY(int MaxHeight MEMBER MaxHeight)
    Q_PROPERTY(int MaxWidth MEMBER MaxWidth)
    Q_PROPERTY(int MinHeight MEMBER MinHeight)
    Q_PROPERTY(int MinWidth MEMBER MinWidth)

public:
    int MaxHeight = 0;
    int MaxWidth = 0;
    int MinHeight = 0;
    int MinWidth = 0;
    bool operator==(const TPlotConstraints &) const = default;
};
