#pragma once

// TzentStringGrid: the maker's string grid, a table of texts whose header
// row can act as push buttons with sort indication, with three header looks
// (classic, flat with a two-colour border, themed) and a light separator line
// in place of horizontal grid lines.

#include "common/controls/ZentControls.h"

#include <QColor>
#include <QTableWidget>

#include <functional>


enum TzentOption { poXPHeaderStyle = 1, poHeaderButtons = 2, poSortArrows = 4, poSortDescending = 8, poBetterHorzLine = 16 };
using TzentOptions = int;

class TzentStringGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit TzentStringGrid(QWidget *parent = nullptr);

    QColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(const QColor &color);
    TzentViewStyle ViewStyle() const { return m_viewStyle; }
    void SetViewStyle(TzentViewStyle style);
    TzentOptions ZentOptions() const { return m_options; }
    void SetZentOptions(TzentOptions options);
    int SortCol() const { return m_sortCol; }
    void SetSortCol(int col);
    bool SortDescending() const { return m_options & poSortDescending; }
    int HotColumn() const { return m_hotCol; }
    int PressedColumn() const { return m_pressedCol; }

    std::function<void(TzentStringGrid *, int col)> OnHeaderClick;
    std::function<void(TzentStringGrid *, int sortCol, bool descending)> OnSort;

    // The header's button behaviour; the header's mouse events call these.
    void HeaderButtonDown(int col);
    void HeaderButtonUp();
    void HeaderHover(int col);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void UpdateLook();

    QColor m_borderColor;
    TzentViewStyle m_viewStyle = vsStandard;
    TzentOptions m_options = 0;
    int m_sortCol = -1;
    int m_hotCol = -1;
    int m_pressedCol = -1;
};
