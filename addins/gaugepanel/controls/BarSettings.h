#pragma once

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/ControlBevel.h"
#include "addins/gaugepanel/controls/GaugeFont.h"
#include "addins/gaugepanel/controls/GaugeTypes.h"

// The bar of the bar instruments: its look, and the painting of the bar
// from the value position the instrument hands it.
class TBarSettings : public TPanelPersistent
{
    Q_OBJECT
    Q_PROPERTY(GaugeTypes::TBarStyle Style READ Style WRITE SetStyle)
    Q_PROPERTY(QObject *Font READ FontObject)
    Q_PROPERTY(GaugeTypes::TControlOptions Options READ Options WRITE SetOptions)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(quint32 BkColor READ BkColor WRITE SetBkColor)
    Q_PROPERTY(QObject *Bevel READ BevelObject)
    Q_PROPERTY(int MinHeight READ MinHeight WRITE SetMinHeight)
    Q_PROPERTY(int MinWidth READ MinWidth WRITE SetMinWidth)
    Q_PROPERTY(quint32 BorderBackColor READ BorderBackColor WRITE SetBorderBackColor STORED false)
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth STORED false)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle STORED false)
    Q_PROPERTY(quint32 BorderColor READ BorderColor WRITE SetBorderColor STORED false)
    Q_PROPERTY(int BorderSpacing READ BorderSpacing WRITE SetBorderSpacing STORED false)
    Q_PROPERTY(bool OptionsShowValue READ OptionsShowValue WRITE SetOptionsShowValue STORED false)
    Q_PROPERTY(bool OptionsBiDirectional READ OptionsBiDirectional WRITE SetOptionsBiDirectional STORED false)
    Q_PROPERTY(bool OptionsShowOverflow READ OptionsShowOverflow WRITE SetOptionsShowOverflow STORED false)
    Q_PROPERTY(bool OptionsShowSectors READ OptionsShowSectors WRITE SetOptionsShowSectors STORED false)
    Q_CLASSINFO("kind:Color", "colour")
    Q_CLASSINFO("kind:BkColor", "colour")
    Q_CLASSINFO("kind:BorderBackColor", "colour")
    Q_CLASSINFO("kind:BorderColor", "colour")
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
    // Values of 0 and below are ignored, larger ones than a widget can be
    // are limited; others notify even when unchanged.
    static constexpr int MaxPixels = 32767;
    void SetMinHeight(int v);
    void SetMinWidth(int v);
    // Sets or clears one option and always notifies.
    void SetOption(GaugeTypes::TControlOption option, bool on);

    // The frame of the bar and the font of its value text; their changes
    // reach the owner with them as sender.
    TControlBevel Bevel{QString(), nullptr};
    TGaugeFont Font{QStringLiteral("MS Sans Serif"), 8, 0xFF000014};

    TColor BorderBackColor() const { return Bevel.Color(); }
    void SetBorderBackColor(TColor v) { Bevel.SetColor(v); }
    int BorderWidth() const { return Bevel.Width(); }
    void SetBorderWidth(int v) { Bevel.SetWidth(v); }
    int BorderStyle() const { return Bevel.BorderStyle(); }
    void SetBorderStyle(int v) { Bevel.SetBorderStyle(v); }
    TColor BorderColor() const { return Bevel.PenColor(); }
    void SetBorderColor(TColor v) { Bevel.SetBorderColor(v); }
    int BorderSpacing() const { return Bevel.Spacing(); }
    void SetBorderSpacing(int v) { Bevel.SetSpacing(v); }
    bool OptionsShowValue() const { return m_options.testFlag(GaugeTypes::opValue); }
    void SetOptionsShowValue(bool on) { SetOption(GaugeTypes::opValue, on); }
    bool OptionsBiDirectional() const { return m_options.testFlag(GaugeTypes::opBiDir); }
    void SetOptionsBiDirectional(bool on) { SetOption(GaugeTypes::opBiDir, on); }
    bool OptionsShowOverflow() const { return m_options.testFlag(GaugeTypes::opOverflow); }
    void SetOptionsShowOverflow(bool on) { SetOption(GaugeTypes::opOverflow, on); }
    bool OptionsShowSectors() const { return m_options.testFlag(GaugeTypes::opUseSectorCol); }
    void SetOptionsShowSectors(bool on) { SetOption(GaugeTypes::opUseSectorCol, on); }

    // Copies the look, the bevel included, and notifies once.
    void Assign(const TBarSettings &other);

    // Written by the instrument before each paint.
    AbMath::TRectEdges BarRect;
    QString Value, ValueUnit;
    TColor SectorCol = 0;
    int Ppt0 = 0;

    // Frames r with the bar's bevel (r becomes the bar's area) and paints
    // the spacing ring around it in the bevel's colour.
    void PaintFrame(TAbCanvas &canvas, AbMath::TRectEdges &r) const;
    // Paints the bar at ppt (0..1000) into BarRect.
    void PaintBar(TAbCanvas &canvas, int ppt, bool enabled) const;

private:
    QObject *FontObject() const { return const_cast<TGaugeFont *>(&Font); }
    QObject *BevelObject() const { return const_cast<TControlBevel *>(&Bevel); }
    void PaintValueText(TAbCanvas &canvas, int w, int h, bool horizontal) const;

    GaugeTypes::TBarStyle m_style = GaugeTypes::bsBar;
    GaugeTypes::TControlOptions m_options;
    TColor m_color = 0x00FF00;
    TColor m_bkColor = 0x000000;
    int m_minHeight = 5, m_minWidth = 5;
    // Scratch picture of the value text, kept so a paint does not allocate.
    mutable QImage m_text;
};
