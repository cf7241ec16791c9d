#pragma once
// The bit-layout grid: one row per data byte, one column per bit, the frame's items painted as
// bands over the cells they occupy. A scroll area scrolled by rows that paints the rows in view
// from the cell map (TBitGridCore); header texts and bit numbers are cached static texts.
// Colours are 0xBBGGRR values as the model keeps them. TzentBitGrid hosts the grid with its
// two-panel state bar.

#include "symedit/views/core/BitGridItems.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QFrame>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QStaticText>
#include <QTimer>

#include <memory>
#include <vector>

class TMyHintWindow;

namespace symedit {

enum TBitIndex { biNormal, biInvert };
enum TTextStyle { tsNone, tsText, tsHint, tsBoth };
enum TViewStyle { vsStandard, vsNET };
enum TCellSize : unsigned { csColumn = 1, csRow = 2 };
using TCellAutoSize = unsigned;
enum THintMode { hmShowDelayed, hmShowAlways };
enum THintStatus { hsOff, hsDelay, hsShowing };

class TCustomBitGridContainer;

class TCustomBitGrid : public QAbstractScrollArea, public TBitGridCore
{
    Q_OBJECT
    Q_PROPERTY(int HintDelay READ HintDelay WRITE SetHintDelay)
    Q_PROPERTY(int HintDisplay READ HintDisplay WRITE SetHintDisplay)
public:
    explicit TCustomBitGrid(QWidget *parent = nullptr);
    ~TCustomBitGrid() override;

    // 7 German, 9 English; other values become 9.
    int Language() const { return m_nLanguage; }
    void SetLanguage(int language);
    TCellAutoSize CellAutoSize() const { return m_CellAutoSize; }
    void SetCellAutoSize(TCellAutoSize sizes);
    bool NumberShowing() const { return m_NumberShow; }
    void SetNumberShowing(bool on);
    int FixedColWidth() const { return m_FixedColWidth; }
    void SetFixedColWidth(int w);
    int FixedRowHeight() const { return m_FixedRowHeight; }
    void SetFixedRowHeight(int h);
    std::uint32_t FixedColorFrom() const { return m_FixedColorF; }
    std::uint32_t FixedColorTo() const { return m_FixedColorT; }
    void SetFixedColorFrom(std::uint32_t c);
    void SetFixedColorTo(std::uint32_t c);
    int CellDefaultWidth() const { return m_CellDefaultWidth; }
    void SetCellDefaultWidth(int w);
    int CellDefaultHeight() const { return m_CellDefaultHeight; }
    void SetCellDefaultHeight(int h);
    std::uint32_t CellColor() const { return m_CellColor; }
    void SetCellColor(std::uint32_t c);
    std::uint32_t DataLengthNoneColor() const { return m_NoneColor; }
    void SetDataLengthNoneColor(std::uint32_t c);
    std::uint32_t FixedFontColorHidden() const { return m_FixedFontColorHidden; }
    void SetFixedFontColorHidden(std::uint32_t c);
    QFont FixedFont() const { return m_FixedFont; }
    void SetFixedFont(const QFont &f);
    QFont NumberFont() const { return m_NumberFont; }
    void SetNumberFont(const QFont &f);
    // The bit columns shown (1..8; other values are ignored).
    int BitCount() const { return m_nBitCnt; }
    void SetBitCount(int bits);
    QFont CaptionFont() const { return m_CaptionFont; }
    void SetCaptionFont(const QFont &f);
    std::uint32_t CaptionColor() const { return m_CaptionColor; }
    void SetCaptionColor(std::uint32_t c);
    TBitIndex BitIndex() const { return m_BitIndex; }
    void SetBitIndex(TBitIndex i);
    TTextStyle CaptionStyle() const { return m_TextStyle; }
    void SetCaptionStyle(TTextStyle s);
    bool CaptionAutoSize() const { return m_TextAutoSize; }
    void SetCaptionAutoSize(bool on);
    THintMode HintMode() const { return m_HintMode; }
    void SetHintMode(THintMode m) { m_HintMode = m; }
    int HintDelay() const { return m_iDelayIntervall; }
    void SetHintDelay(int ms) { m_iDelayIntervall = ms; }
    int HintDisplay() const { return m_iHintIntervall; }
    void SetHintDisplay(int ms) { m_iHintIntervall = ms; }
    bool ItemMoving() const { return m_fItemMove; }
    void SetItemMoving(bool on) { m_fItemMove = on; }
    int TopRow() const { return m_nTopRow; }
    void SetTopRow(int row);
    int VisibleRowCount() const;
    int RepaintCount() const { return m_nRepaints; }
    bool IsMuxVisible() const { return Items().HasMultiplexer(); }
    TVarItem *Selected() const { return Variables().Selected(); }
    void SetSelected(TVarItem *item) { DoSelect(item, false, -1, -1, false); }
    // The grid's Tag: the navigator node of the multiplexer shown, or nullptr.
    void *Tag() const { return m_pTag; }
    void SetTag(void *tag) { m_pTag = tag; }

    // Geometry: cell rectangles in viewport coordinates (rows scrolled by TopRow).
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; false outside the cells.
    bool CellAt(const QPoint &p, int &col, int &row) const;
    int ColWidth(int col) const { return col == 0 ? m_colWidth0 : m_colWidth; }
    int RowHeight(int row) const { return row == 0 ? m_rowHeight0 : m_rowHeight; }
    TCell CurrentCell() const { return m_current; }
    void SetCurrentCell(int col, int row);

    // Repaint one cell, the header cells of a row range, or whole rows; nothing while an
    // update is pending or for an empty range.
    void RefreshCell(int col, int row);
    void RefreshFirstCol(int from, int to);
    void RefreshRows(int from, int to);
    void BringToFront(TVarItem *item) { if (item) Refresh(rmToggleFront, item); }
    void SendToBack(TVarItem *item) { if (item) Refresh(rmToggleBack, item); }
    void Select(TVarItem *item, bool scrollTo) { DoSelect(item, scrollTo, -1, -1, false); }
    // The texts of an item changed: when it is the selected one, its listeners are told again.
    void ItemTextsChanged(TVarItem *item)
    {
        if (item && item == Selected())
            emit SelectionShown(item);
    }
    void Select(const QString &name, bool scrollTo);
    void Clear();
    TVarItem *GetVarItemAt(int x, int y) const;
    void DoSelect(TVarItem *item, bool scrollTo, int col, int row, bool notify);

    // The hint text of an item (lines joined by "\n\r").
    QString HintText(const TVarItem *item) const;
    bool IsHintShown() const;
    QString ShownHint() const;
    THintStatus HintStatus() const { return m_HintStatus; }
    void HideHint();
    // The drag in progress: the shadow and whether a drag item exists.
    bool IsDragging() const { return m_DragItem != nullptr; }
    const TVarItem *Shadow() const { return m_TargetItem.get(); }
    // The move rule: the new anchor of item grabbed at dragCell and dropped on dropCell; false
    // when refused (the cells then show the new place while the anchor stays).
    bool MoveItem(TVarItem *item, TCell dragCell, TCell dropCell) const;

signals:
    void OnItemSelected(symedit::TVarItem *item, int col, int row);
    void OnItemMoving(symedit::TVarItem *item, bool *allowed, int firstCol, int firstRow, int lastCol, int lastRow);
    void OnItemMoved(symedit::TVarItem *item, int col, int row);
    void OnHintShowing(QString *hint);
    void OnGridClick();
    void OnGridDblClick();
    void OnGridKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void SelectionShown(symedit::TVarItem *item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;

    void RepaintGrid() override;
    void LayoutChanged() override;
    void SelectedChanged(TVarItem *item) override;

private:
    void recalcLayout();
    void updateScrollBar();
    void clickCell(int col, int row);
    void arrowKey(int key);
    void dragOver(const QPoint &p);
    void dropAt(const QPoint &p);
    void endDrag();
    bool inByteArea(const QPoint &p, int &col, int &row) const;
    void hintMove(const QPoint &p);
    void showHint(TVarItem *item, const QPoint &globalPoint);
    const QStaticText &staticText(const QString &text);
    const QStaticText &numberText(int number);
    const QImage &triangleImage(bool pointsLeft, bool red);
    void paintNumbers(QPainter &p, int firstRow, int lastRow);
    void paintHeaders(QPainter &p, int firstRow, int lastRow);
    void paintCell(QPainter &p, int col, int row);
    void paintBand(QPainter &p, const QRect &r, TVarItem *item, int col, int row);
    void paintTargetMark(QPainter &p, const QRect &r, int col, int row);
    void paintCaptions(QPainter &p, int firstRow, int lastRow);
    int bandSpan(const TVarItem *item, int col, int row) const;
    bool shadowCovers(int col, int row) const;

    int m_nLanguage = 9;
    int m_nBitCnt = 8;
    TCellAutoSize m_CellAutoSize = csColumn | csRow;
    bool m_NumberShow = true;
    int m_FixedColWidth = 100;
    int m_FixedRowHeight = 50;
    std::uint32_t m_FixedColorF = 0x808080;
    std::uint32_t m_FixedColorT = 0x808080;
    int m_CellDefaultWidth = 50;
    int m_CellDefaultHeight = 25;
    std::uint32_t m_CellColor = 0xF0FBFF;
    std::uint32_t m_NoneColor = 0x808080;
    QFont m_FixedFont;
    std::uint32_t m_FixedFontColorHidden = 255;
    QFont m_NumberFont;
    QFont m_CaptionFont;
    std::uint32_t m_CaptionColor = 0;
    TBitIndex m_BitIndex = biNormal;
    TTextStyle m_TextStyle = tsText;
    bool m_TextAutoSize = true;
    THintMode m_HintMode = hmShowAlways;
    THintStatus m_HintStatus = hsOff;
    int m_nTopRow = 1;
    int m_nLastVisibleRow = 0;
    int m_nWheelAccumulator = 0;
    bool m_fItemMove = true;
    TVarItem *m_DragItem = nullptr;
    std::unique_ptr<TVarItems> m_shadowOwner;
    std::unique_ptr<TVarItem> m_TargetItem;
    TCell m_DragCell;
    TCell m_TargetCell;
    TCell m_TargetDragCell;
    TCell m_current{1, 1};
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragArmed = false;
    QPoint m_MousePos;
    QTimer m_delayTimer;
    QTimer m_displayTimer;
    QPointer<TMyHintWindow> m_wndHint;
    int m_iDelayIntervall = 500;
    int m_iHintIntervall = 2500;
    TVarItem *m_HintItem = nullptr;
    QPoint m_hintPoint;
    int m_colWidth0 = 100, m_colWidth = 50, m_rowHeight0 = 50, m_rowHeight = 25;
    int m_nRepaints = 0;
    void *m_pTag = nullptr;
    QHash<QString, QStaticText> m_texts;
    std::vector<QStaticText> m_numberTexts;   // bit numbers by value
    QImage m_triangles[2][2];                 // band end marks: [points left][red]
};

// The two-panel state bar below the grid: the selected item's name and byte order.
class TCustomStateBar : public QWidget
{
    Q_OBJECT
public:
    explicit TCustomStateBar(QWidget *parent = nullptr);
    void SetPanelText(int index, const QString &text);
    void ClearPanels();
    int PanelCount() const { return int(m_Strings.size()); }
    QString PanelText(int index) const { return index >= 0 && index < PanelCount() ? m_Strings[index] : QString(); }
    int PanelWidth(int index) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList m_Strings;
    QVector<int> m_arWidth;
    int m_CurrPanel = -1;
    int m_nCurrLeft = 0;
    int m_nCurrRight = 0;
};

// The component the window places: the grid over its state bar.
class TzentBitGrid : public QFrame
{
    Q_OBJECT
public:
    explicit TzentBitGrid(QWidget *parent = nullptr);
    TCustomBitGrid *Grid() const { return m_BitGrid; }
    TCustomStateBar *Bar() const { return m_StateBar; }
    bool ShowStateBar() const { return m_StateBar->isVisibleTo(const_cast<TzentBitGrid *>(this)); }
    void SetShowStateBar(bool on) { m_StateBar->setVisible(on); }
    // The state bar for an item (nullptr: the grid's selected item; none: emptied).
    void UpdateStateBar(TVarItem *item);
    // vsNET draws a flat frame of one colour, BorderColor (a 0xBBGGRR or system colour).
    TViewStyle ViewStyle() const { return m_ViewStyle; }
    void SetViewStyle(TViewStyle style);
    std::uint32_t BorderColor() const { return m_clBorderColor; }
    void SetBorderColor(std::uint32_t color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TCustomBitGrid *m_BitGrid;
    TCustomStateBar *m_StateBar;
    TViewStyle m_ViewStyle = vsStandard;
    std::uint32_t m_clBorderColor;
};

} // namespace symedit
