#pragma once

#include "common/controls/ZentColors.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QPainter;

enum TGradientOrientation { goHorizontal = 0, goVertical = 1 };
// Linear, cosine (approaches the end colour slowly at first) and sine (quickly at first).
enum TGradientType { gtLinear = 0, gtRound1 = 1, gtRound2 = 2 };

// One band of a banded gradient: the pixels [Near, Far) along the extent.
struct TGradientBand {
    int Near;
    int Far;
    TColor Color;
    bool operator==(const TGradientBand &) const = default;
};

// The bands that paint a gradient over an extent of E pixels: min(E, 256)
// bands, band i ending at MulDiv(i + 1, E, N) (offsets from the near edge).
// Colours are RGB values; both ends must be resolved already. Empty bands
// are left out.
QList<TGradientBand> GradientBands(int extent, TColor rgbFrom, TColor rgbTo, TGradientType type);

// Fills Rect with a gradient from ColorFrom to ColorTo, left to right when
// Horizontal, else top to bottom. Linear gradients use Qt's smooth gradient;
// the other kinds are painted as bands. Equal colours give a solid fill.
void FillGradientRect(QPainter &painter, const QRect &rect, TColor colorFrom, TColor colorTo,
                      bool horizontal, TGradientType type);
void FillSolidRect(QPainter &painter, const QRect &rect, TColor color);

class TzentGradient;
class TzentColorSections;

// A colour stop of a TzentGradient: from StartPosition percent of the extent
// on, the gradient runs towards the next stop (or ColorTo).
class TzentColorSection
{
public:
    TColor StartColor() const { return m_startColor; }
    void SetStartColor(TColor color);
    int StartPosition() const { return m_startPosition; }
    void SetStartPosition(int percent);
    TGradientType GradientType() const { return m_type; }
    void SetGradientType(TGradientType type);

private:
    friend class TzentColorSections;
    explicit TzentColorSection(TzentColorSections *owner) : m_owner(owner) {}
    void changed();

    TzentColorSections *m_owner;
    TColor m_startColor = 0;
    int m_startPosition = 0;
    TGradientType m_type = gtLinear;
};

// The ordered sections of a gradient; every change repaints the gradient.
class TzentColorSections
{
public:
    explicit TzentColorSections(TzentGradient *gradient) : m_gradient(gradient) {}
    ~TzentColorSections();
    TzentColorSections(const TzentColorSections &) = delete;
    TzentColorSections &operator=(const TzentColorSections &) = delete;

    TzentColorSection *Add();
    int Count() const { return int(m_items.size()); }
    TzentColorSection *Item(int index) const { return m_items.at(index); }
    void Delete(int index);
    void Clear();
    void Assign(const TzentColorSections &source);
    TzentGradient *Gradient() const { return m_gradient; }

private:
    friend class TzentColorSection;
    void changed();

    TzentGradient *m_gradient;
    QList<TzentColorSection *> m_items;
};

// One stretch of a sectioned gradient: painted by FillGradientRect.
struct TGradientStretch {
    int Near;
    int Far;
    TColor From;
    TColor To;
    TGradientType Type;
    bool operator==(const TGradientStretch &) const = default;
};

// A graphic control that shows a gradient of several colour sections.
class TzentGradient : public QWidget
{
    Q_OBJECT
public:
    explicit TzentGradient(QWidget *parent = nullptr);
    ~TzentGradient() override;

    TColor ColorFrom() const { return m_colorFrom; }
    void SetColorFrom(TColor color);
    TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor color);
    TGradientOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TGradientOrientation orientation);
    TGradientType GradientType() const { return m_type; }
    void SetGradientType(TGradientType type);
    TzentColorSections &Sections() { return m_sections; }
    void SetSections(const TzentColorSections &sections) { m_sections.Assign(sections); }

    // The stretches the control paints over an extent: sections whose start
    // does not lie beyond the previous one are skipped.
    QList<TGradientStretch> Stretches(int extent) const;

    QSize sizeHint() const override { return QSize(65, 65); }

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor m_colorFrom = ZentColors::clWhite;
    TColor m_colorTo = ZentColors::clRed;
    TGradientOrientation m_orientation = goHorizontal;
    TGradientType m_type = gtLinear;
    TzentColorSections m_sections;
};
