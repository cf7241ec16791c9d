#pragma once

// TzentMDITabSet: a strip of document tabs along the bottom of a bar in the
// look of a development environment (none, VS2008, VS2010, VS2012), with hot
// tracking and tab dragging. Tabs that do not fit are not drawn; selecting
// one of them moves it to the front.

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

enum TzentStyle { stNone, stVS2008, stVS2010, stVS2012 };

struct TzentMDITab
{
    QString Text;
    int ImageIndex = -1;
    int SelectedImageIndex = -1;
    void *Data = nullptr;
    int Id = 0; // identifies the tab while it moves
};

class TzentMDITabSet : public QWidget
{
    Q_OBJECT

public:
    explicit TzentMDITabSet(QWidget *parent = nullptr);

    int Count() const { return int(m_tabs.size()); }
    const TzentMDITab &Tab(int i) const { return m_tabs.at(size_t(i)); }
    int AddTab(const QString &text, void *data = nullptr);
    void RemoveTab(int index);
    void MoveTab(int from, int to);
    void SetTabText(int index, const QString &text);
    // The pictures of a tab in Images (-1: none); the selected tab shows its
    // selected picture when that is valid.
    void SetTabImages(int index, int imageIndex, int selectedImageIndex = -1);
    int Find(const QString &text) const;
    int FindData(const void *data) const;

    int TabIndex() const { return m_tabIndex; }
    // Raises std::out_of_range "Tab index out of bounds" below -1 or beyond the tabs.
    void SetTabIndex(int index);
    void SetTabIndexNoEvent(int index);
    void SelectNext();
    void SelectPrevious();
    const TzentMDITab *SelectedTab() const;
    int VisibleTabs() const { return m_visibleTabs; }
    int TabAtPos(const QPoint &pt) const;

    TzentStyle Style() const { return m_style; }
    void SetStyle(TzentStyle style);
    int TabHeight() const { return m_tabHeight; }
    void SetTabHeight(int height);
    void SetStartMargin(int margin);
    int StartMargin() const { return m_startMargin; }
    void SetEndMargin(int margin);
    const std::vector<QPixmap> &Images() const { return m_images; }
    void SetImages(std::vector<QPixmap> images);
    bool AllowTabDragging = true;
    QColor Color, ColorGradient;

    std::function<void(TzentMDITabSet *)> OnChange;
    std::function<void(TzentMDITabSet *)> OnSelect;
    std::function<void(TzentMDITabSet *, const TzentMDITab *)> OnMouseOverTab;

    QRect TabRect(int index) const;
    QSize sizeHint() const override { return QSize(200, 28); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void Select(int index, bool fireEvent);
    void Recalculate() const;
    void Changed();
    int Inset() const { return m_style == stVS2010 || m_style == stVS2012 ? 8 : 4; }
    QFont TabFont(bool selected) const;
    QColor TextColor(bool selected) const;
    const QPixmap *Image(int index) const;
    void PaintTab(QPainter &p, int i) const;
    void PaintBaseline(QPainter &p) const;

    std::vector<TzentMDITab> m_tabs;
    std::vector<QPixmap> m_images;
    mutable std::vector<QRect> m_rects;
    mutable bool m_recalc = true;
    mutable int m_visibleTabs = 0;
    int m_lastVisible = -1;
    int m_tabIndex = 0;
    TzentStyle m_style = stNone;
    int m_tabHeight = 23, m_startMargin = 5, m_endMargin = 5, m_baseline = 0;
    int m_pressed = -1, m_hot = -1, m_mouseOver = -1, m_pressedId = -1;
    int m_nextId = 1;
};
