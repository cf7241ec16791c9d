// A label that shows its caption in a very small HTML-like markup (bold,
// italic, underline, font face, size and colour, line breaks), word-wrapped
// inside its padding, with an optional "..." when the text does not fit.
#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <vector>

// One run of text with one format.
struct TzentHTMLElement {
    int m_nFontSize = 0;          // below 1: the label's size
    QString m_strText;
    QString m_strFontName;        // empty: the label's face
    bool m_bBold = false;
    bool m_bItalic = false;
    bool m_bUnderline = false;
    QColor m_FontColor;
    bool m_bHasFontColor = false;
    bool m_bBreakLine = false;    // the run starts on a new line
    // Layout state.
    int m_nAscent = 0;
    int m_nHeight = 0;
    int m_nWidth = 0;
    int m_nTop = 0;
    QString m_strSolText;         // the piece drawn on the current line
    QString m_strEolText;         // the rest for the following lines
    bool m_bStarted = false;      // something of it was placed or moved on
    bool m_bBreakDone = false;    // its line break was taken
};

class TzentMarkupLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)
    Q_PROPERTY(bool EndEllipsis READ endEllipsis WRITE setEndEllipsis)
    Q_PROPERTY(QColor Color READ color WRITE setColor)

public:
    explicit TzentMarkupLabel(QWidget *parent = nullptr);

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool transparent() const { return m_bTransparent; }
    void setTransparent(bool transparent);
    bool endEllipsis() const { return m_bEndEllipsis; }
    void setEndEllipsis(bool on);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    void setPadding(int left, int top, int right);
    int paddingLeft() const { return m_paddingLeft; }
    int paddingTop() const { return m_paddingTop; }
    int paddingRight() const { return m_paddingRight; }

    // The caption's runs, parsed by the markup rules (CR LF read as blanks).
    static std::vector<TzentHTMLElement> parse(const QString &source);
    // A named colour without its "cl" prefix ("Red", "BtnFace") or "#RRGGBB".
    static bool parseColor(const QString &text, QColor *color);

    // One piece as the label draws it.
    struct TPiece {
        QString text;
        QFont font;
        QColor color;
        int x = 0;
        int top = 0;
        int line = 0;
    };
    // The pieces of the current size, and where an ellipsis goes (x < 0: none).
    QList<TPiece> layoutPieces(QPoint *ellipsis = nullptr);
    const std::vector<TzentHTMLElement> &elements() const { return m_ElementStack; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QFont fontOf(const TzentHTMLElement &e) const;
    QColor colorOf(const TzentHTMLElement &e) const;
    void calcDimensions();
    // Splits a run for a line of the available width; true when a piece was placed.
    bool breakElement(TzentHTMLElement &e, int available);

    QString m_caption;
    std::vector<TzentHTMLElement> m_ElementStack;
    bool m_bTransparent;
    bool m_bEndEllipsis = false;
    bool m_bCalcHTMLElementDimensions = true;
    QColor m_color;
    int m_paddingLeft = 0;
    int m_paddingTop = 0;
    int m_paddingRight = 0;
};
