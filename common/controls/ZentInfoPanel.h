#pragma once
// TzentInfoPanel: a short piece of information at the edge of a dialog — a caption, a
// sub-caption and named caption/text pairs — on a background with a thin gradient at its top.
// Texts that do not fit end in "..."; with ShowAdvancedHint the full text of a shortened
// entry pops up under the mouse.

#include "common/controls/ZentColors.h"
#include "common/controls/ZentGradient.h"

#include <QFont>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class TzentInfoPanel;

enum TzentInfoStringOption { isoShowCaption = 1, isoShowText = 2 };
using TzentInfoStringOptions = unsigned;

// Where a text was last painted and whether it was shortened (for the hint).
struct TzentInfoStringPaintInfo
{
    QRect rc;
    bool abbreviated = false;
};

// A font with its colour, as the panel's texts carry them.
struct TzentInfoFont
{
    QFont font;
    TColor color = ZentColors::clWindowText;
    bool operator==(const TzentInfoFont &o) const { return font == o.font && color == o.color; }
};

class TzentInfoCaption
{
public:
    explicit TzentInfoCaption(TzentInfoPanel *panel) : m_pPanel(panel) {}
    TzentInfoPanel *Panel() const { return m_pPanel; }
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    int Left() const { return m_left; }
    void SetLeft(int v);
    int Top() const { return m_top; }
    void SetTop(int v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool on);
    const TzentInfoFont &Font() const { return m_font; }
    void SetFont(const TzentInfoFont &f);
    // Text, left, top and font (not the word wrap).
    void Assign(const TzentInfoCaption &source);
    TzentInfoStringPaintInfo PaintInfo;

private:
    TzentInfoPanel *m_pPanel;
    QString m_text;
    int m_left = 0, m_top = 0;
    bool m_wordWrap = false;
    TzentInfoFont m_font;
};

class TzentInfoString
{
public:
    TzentInfoString(TzentInfoPanel *panel, int number);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString Text() const { return m_text; }
    void SetText(const QString &text);
    QString Name() const { return m_name; }
    void SetName(const QString &name) { m_name = name; }
    const TzentInfoFont &CaptionFont() const { return m_captionFont; }
    void SetCaptionFont(const TzentInfoFont &f);
    const TzentInfoFont &TextFont() const { return m_textFont; }
    void SetTextFont(const TzentInfoFont &f);
    int Top() const { return m_top; }
    void SetTop(int v);
    TzentInfoStringOptions Options() const { return m_options; }
    void SetOptions(TzentInfoStringOptions o);
    // Caption, text, both fonts and top (not name and options).
    void Assign(const TzentInfoString &source);
    TzentInfoStringPaintInfo CaptionPaintInfo, TextPaintInfo;

private:
    TzentInfoPanel *m_pPanel;
    QString m_caption, m_text, m_name;
    TzentInfoFont m_captionFont, m_textFont;
    int m_top = 0;
    TzentInfoStringOptions m_options = isoShowCaption | isoShowText;
};

class TzentInfoStrings
{
public:
    explicit TzentInfoStrings(TzentInfoPanel *panel) : m_pPanel(panel) {}
    int Count() const { return int(m_items.size()); }
    TzentInfoString *Item(int i) const { return i >= 0 && i < Count() ? m_items[size_t(i)].get() : nullptr; }
    TzentInfoString *Add();
    void Clear();
    int Left() const { return m_left; }
    void SetLeft(int v);
    // The first item of that name (any case); an unknown name changes nothing.
    void SetText(const QString &name, const QString &text);
    void SetTextAndColor(const QString &name, const QString &text, TColor color);
    void SetCaption(const QString &name, const QString &caption);
    TzentInfoString *Find(const QString &name) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    TzentInfoPanel *m_pPanel;
    std::vector<std::unique_ptr<TzentInfoString>> m_items;
    int m_left = 200;
};

class TzentInfoPanel : public QWidget
{
    Q_OBJECT
public:
    using TMeasure = std::function<int(const QString &)>;

    explicit TzentInfoPanel(QWidget *parent = nullptr);
    ~TzentInfoPanel() override;

    TColor ColorFrom() const { return m_colorFrom; }
    void SetColorFrom(TColor c);
    TColor ColorTo() const { return m_colorTo; }
    void SetColorTo(TColor c);
    int GradientWidth() const { return m_gradientWidth; }
    void SetGradientWidth(int w);
    TGradientType GradientType() const { return m_gradientType; }
    void SetGradientType(TGradientType t);
    TzentInfoCaption &Caption() { return m_caption; }
    TzentInfoCaption &SubCaption() { return m_subCaption; }
    TzentInfoStrings &Strings() { return m_strings; }
    bool ShowAdvancedHint() const { return m_showAdvancedHint; }
    void SetShowAdvancedHint(bool on);
    // The text of the advanced hint shown now (empty without one).
    QString HintText() const { return m_hintText; }
    QWidget *HintWindow() const;
    // The hint text at a point of the panel (empty when nothing shortened lies there).
    QString HintTextAt(const QPoint &pos) const;
    // How often the panel asked for a repaint (for the tests of the setters).
    int RepaintRequests() const { return m_nRepaints; }

    // The text shortened to end in "..." so that it fits the width; empty when nothing fits.
    static QString AbbreviateText(const QString &text, int width, const TMeasure &measure);
    // Cuts the next line off `rest` that fits between x and the right limit (empty when not
    // even one character fits); `rest` keeps what follows.
    static QString SplitLine(QString &rest, int x, int rightLimit, const TMeasure &measure);

    void Changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QRect NaturalRect(const TzentInfoCaption &c) const;
    void DrawCaption(QPainter &p, TzentInfoCaption &c, int rightLimit, int bottomLimit);
    void DrawStrings(QPainter &p, int rightLimit);
    void ShowHintAt(const QPoint &globalPos, const QString &text);
    void HideHint();

    TColor m_colorFrom = ZentColors::MakeRGB(204, 217, 234);
    TColor m_colorTo = ZentColors::MakeRGB(241, 245, 251);
    int m_gradientWidth = 4;
    TGradientType m_gradientType = gtLinear;
    TzentInfoCaption m_caption{this};
    TzentInfoCaption m_subCaption{this};
    TzentInfoStrings m_strings{this};
    bool m_showAdvancedHint = false;
    QLabel *m_pHint = nullptr;
    QString m_hintText;
    int m_nRepaints = 0;
};
