#pragma once

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"
#include "addins/gaugepanel/controls/PanelPersistent.h"

#include <QFont>

// The bar of the bar instruments: its look, and the painting of the bar
// from the value position the instrument hands it.
class TBarSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(GaugeTypes::TBarStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(quint32 BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("kind:BkColor", "colour")
public:
    explicit TBarSettings(const QString &propName = {}, const TControlState *state = nullptr,
                          QObject *parent = nullptr);

    GaugeTypes::TBarStyle Style() const { return m_style; }
    void SetStyle(GaugeTypes::TBarStyle style);
    GaugeTypes::TControlOptions Options() const { return m_options; }
    void SetOptions(GaugeTypes::TControlOptions options);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    TColor BkColor() const { return m_bkColor; }
    void SetBkColor(TColor color);
    int MinHeight() const { return m_minHeight; }
    int MinWidth() const { return m_minWidth; }
    // Values of 0 and below are ignored; others notify even when unchanged.
    void SetMinHeight(int v);
    void SetMinWidth(int v);
    // Sets or clears one option and always notifies.
    void SetOption(GaugeTypes::TControlOption option, bool on);

    QFont Font;

    // Written by the instrument before each paint.
    AbMath::TRectEdges BarRect;
    QString Value, ValueUnit;
    TColor SectorCol = 0;
    int Ppt0 = 0;

    // Paints the bar at ppt (0..1000) into BarRect.
    void PaintBar(TAbCanvas &canvas, int ppt, bool enabled) const;

private:
    void PaintValueText(TAbCanvas &canvas, int w, int h, bool horizontal) const;

    GaugeTypes::TBarStyle m_style = GaugeTypes::bsBar;
    GaugeTypes::TControlOptions m_options;
    TColor m_color = 0x00FF00;
    TColor m_bkColor = 0x000000;
    int m_minHeight = 5, m_minWidth = 5;
    // Scratch picture of the value text, kept so a paint does not allocate.
    mutable QImage m_text;
};
