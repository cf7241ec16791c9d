#pragma once
// TTraceLineView: the trace window's line area. The scroll bar's value is the top line; only
// the visible lines are painted and nothing is kept per line, so a hundred million entries
// cost no more than a screenful (pixel positions never exceed one screen). A strip on the
// left (the gutter) marks the playback position.

#include "veltrix/trace/ui/TextLinePainter.h"
#include "veltrix/trace/ui/TraceLineModel.h"

#include <QAbstractItemView>

class TTraceLineView : public QAbstractItemView
{
    Q_OBJECT

public:
    static constexpr int GutterWidth = 26;
    static constexpr int TextMargin = 2;

    explicit TTraceLineView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    TTraceLineModel *LineModel() const { return m_model; }

    int TopIndex() const;
    void SetTopIndex(int line);
    int VisibleLines() const;
    int LineHeight() const;
    int CharWidth() const;
    int SelLine() const { return m_selLine; }
    int SelLength() const { return m_selLength; }
    void SetSelLine(int line);
    // A range inside the selected line (found text); length 0 selects the whole line.
    void SetSelRange(int start, int length);
    void SetAutoScroll(bool on) { m_autoScroll = on; }
    bool AutoScroll() const { return m_autoScroll; }
    // While recording with auto scroll the newest line stays fully in view, also when the
    // view changes its height; otherwise the top line stays where it is.
    void SetFollowEnd(bool on);
    void SetErrorText(const QString &text);
    // Playback position marker.
    void SetCurrentIndex(int line) { m_currentIndex = line; viewport()->update(); }
    void SetShowIndicators(bool on) { m_showIndicators = on; viewport()->update(); }
    // Characters the data area has at the current width.
    int DataRoom() const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;

signals:
    void selLineChanged(int line);
    void userScrolled();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &) const override { return viewport()->rect(); }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void updateGeometries() override;

private:
    void updateScrollRange();
    void syncModelWindow();

    TTraceLineModel *m_model = nullptr;
    int m_selLine = -1, m_selStart = 0, m_selLength = 0;
    int m_currentIndex = -1;
    bool m_showIndicators = false;
    bool m_autoScroll = true;
    bool m_followEnd = false;
    bool m_scrolling = false;
    QString m_errorText;
    TTextLinePainter m_lines;
};
