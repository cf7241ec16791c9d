// TTextOutputWindow: the scrolling line view of the macro status window. It
// keeps at most 1001 lines, paints only the rows in view (error lines "!"
// and printed lines ">" in their own colours, without the marker), scrolls
// to the last line as lines arrive, and scrolls by keys, wheel and bar.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QStringList>

class TTextOutputWindow : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int MaxLines = 1001;

    struct TColors {
        QColor textFore = Qt::black, textBack = Qt::white;
        QColor commentFore = QColor(0x00, 0x80, 0x00), commentBack = Qt::white;
        QColor errorFore = QColor(0xFF, 0x00, 0x00), errorBack = Qt::white;
    };

    explicit TTextOutputWindow(QWidget *parent = nullptr);

    const QStringList &Strings() const { return m_strings; }
    int Count() const { return int(m_strings.size()); }
    int TopIndex() const { return m_nTopIndex; }
    int VisibleLines() const { return m_nVisibleLines; }
    void Clear();
    void Add(const QString &text);
    void AddLines(const QStringList &lines);
    // Appends a text to the last line (none: nothing).
    void AppendToLast(const QString &text);
    void SetColors(const TColors &colors);
    const TColors &Colors() const { return m_colors; }
    void SetTextFont(const QFont &font);
    // The line's colours by its first character.
    void ColorsOfLine(const QString &line, QColor &fore, QColor &back) const;
    void ScrollTo(int top);
    // Wide enough for a status line (its time and a sentence) beside the
    // scroll bar: lines are not wrapped, and the view has no horizontal bar.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void append(const QString &text);
    void updateScrollBar();
    int lineHeight() const;

    QStringList m_strings;
    int m_nTopIndex = 0;
    int m_nVisibleLines = 0;
    int m_nWheelAccumulator = 0;
    TColors m_colors;
};
