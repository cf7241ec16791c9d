#pragma once
// The chart's toolbar: a painted block of the chart, not a widget, so that
// it lays out with the other blocks and stays out of prints and images.
// It holds the chart's own buttons in their fixed order; a program inserts
// its own buttons and separators at positions (the plot browser puts open,
// save, export, print and copy in front and its about button last).

#include <QColor>
#include <QIcon>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

class QPainter;
class TPlotTranslationTable;

enum class TPlotToolButtonKind {
    Custom, Separator, Resume, Pause, ScrollAxes, ZoomAxes, ZoomOut, ZoomIn, Select, ZoomBox, Cursor, Edit, Copy,
    Save, Print
};

struct TPlotToolButton
{
    TPlotToolButtonKind Kind = TPlotToolButtonKind::Custom;
    QString Hint;  // custom buttons; the chart's own take theirs from the texts
    QIcon Icon;
    std::function<void()> OnClick;
    bool Visible = true;
    bool Checked = false;
    bool Enabled = true;  // a disabled button is drawn faded and takes no click
};

// The bar's colours, the host's theme colours where a host gives them; the
// defaults are the host's standard skin. The dark style draws the bar flat,
// the others with a raised edge.
struct TPlotToolBarTheme
{
    bool Flat = false;
    QColor GradientStart {250, 250, 253};
    QColor GradientStop {196, 203, 219};
    QColor Hot {230, 238, 250};
    QColor HotBorder {90, 110, 160};
    QColor Checked {200, 215, 240};
    QColor CheckedBorder {90, 110, 160};
    QColor Ink {40, 40, 60};  // the drawn button glyphs
};

class TPlotToolBarButtons
{
public:
    static constexpr int ButtonSize = 24;
    static constexpr int SeparatorSize = 8;
    static constexpr int Thickness = ButtonSize + 4;

    TPlotToolBarButtons();

    int Count() const { return int(m_buttons.size()); }
    const TPlotToolButton &Button(int i) const { return m_buttons[size_t(i)]; }
    TPlotToolButton &Button(int i) { return m_buttons[size_t(i)]; }
    // Inserts before position (clamped; negative: at the end); returns the index.
    int Insert(int position, const TPlotToolButton &button);
    int IndexOf(TPlotToolButtonKind kind) const;
    void SetVisible(TPlotToolButtonKind kind, bool visible);
    void SetChecked(TPlotToolButtonKind kind, bool checked);
    void SetEnabled(TPlotToolButtonKind kind, bool enabled);

    QString Hint(int i, const TPlotTranslationTable &texts) const;
    // The button's place inside the bar (empty when hidden, or when the bar
    // ends before the button does).
    QRect ButtonRect(int i, const QRect &bar, bool horizontal) const;
    int HitTest(QPoint p, const QRect &bar, bool horizontal) const;  // -1: none or a separator
    // As HitTest, but -1 also for a disabled button: what a click or hover may reach.
    int ActiveAt(QPoint p, const QRect &bar, bool horizontal) const;
    // Length along the bar of the visible buttons.
    int Length() const;
    void Paint(QPainter &p, const QRect &bar, bool horizontal, int hover) const;
    const TPlotToolBarTheme &Theme() const { return m_theme; }
    void SetTheme(const TPlotToolBarTheme &theme) { m_theme = theme; }

private:
    std::vector<TPlotToolButton> m_buttons;
    TPlotToolBarTheme m_theme;
};
