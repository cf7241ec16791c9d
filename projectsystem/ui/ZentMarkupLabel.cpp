/*
 * Turns a caption in a small markup into formatted text runs and draws them word-wrapped.
 * setCaption() parses the text into m_ElementStack; each paint then calls layoutPieces(), which
 * splits the runs into lines through breakElement() and returns positioned pieces for paintEvent()
 * to draw. The runs carry the layout state as well, so layoutPieces() resets that state before it
 * starts. Font metrics of whole runs are cached and refreshed lazily after a new caption or a font
 * change sets m_bCalcHTMLElementDimensions.
 */
#include "projectsystem/ui/ZentMarkupLabel.h"

#include "common/controls/ZentColors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

// The format in force while parsing. An empty face, size 0 and hasColor false mean the label's own
// settings.
struct TFormat {
    QString face;
    int size = 0;
    bool bold = false, italic = false, underline = false;
    QColor color;
    bool hasColor = false;
};

struct TNamedColor {
    const char *name;
    TColor value;
};

using namespace ZentColors;
const TNamedColor kColors[] = {
    {"Black", clBlack}, {"Maroon", clMaroon}, {"Green", clGreen}, {"Olive", clOlive}, {"Navy", clNavy},
    {"Purple", clPurple}, {"Teal", clTeal}, {"Gray", clGray}, {"Silver", clSilver}, {"Red", clRed},
    {"Lime", clLime}, {"Yellow", clYellow}, {"Blue", clBlue}, {"Fuchsia", clFuchsia}, {"Aqua", clAqua},
    {"White", clWhite}, {"MoneyGreen", clMoneyGreen}, {"SkyBlue", clSkyBlue}, {"Cream", clCream},
    {"MedGray", clMedGray}, {"ScrollBar", clScrollBar}, {"Background", clBackground},
    {"ActiveCaption", clActiveCaption}, {"InactiveCaption", clInactiveCaption}, {"Menu", clMenu},
    {"Window", clWindow}, {"WindowFrame", clWindowFrame}, {"MenuText", clMenuText},
    {"WindowText", clWindowText}, {"CaptionText", clCaptionText}, {"ActiveBorder", clActiveBorder},
    {"InactiveBorder", clInactiveBorder}, {"AppWorkSpace", clAppWorkSpace}, {"Highlight", clHighlight},
    {"HighlightText", clHighlightText}, {"BtnFace", clBtnFace}, {"BtnShadow", clBtnShadow},
    {"GrayText", clGrayText}, {"BtnText", clBtnText}, {"InactiveCaptionText", clInactiveCaptionText},
    {"BtnHighlight", clBtnHighlight}, {"3DDkShadow", cl3DDkShadow}, {"3DLight", cl3DLight},
    {"InfoText", clInfoText}, {"InfoBk", clInfoBk}, {"HotLight", clHotLight},
    {"GradientActiveCaption", clGradientActiveCaption}, {"GradientInactiveCaption", clGradientInactiveCaption},
    {"MenuHighlight", clMenuHighlight}, {"MenuBar", clMenuBar},
};

// Reads key="value" pairs from the left and cuts each one off. In face="Arial" size="12" the first
// pass finds eq = 4 and close = 11, takes five characters as the value and goes on with the size
// part. Unknown keys are skipped, and reading ends at the first incomplete pair.
void applyAttributes(QString attributes, TFormat &f)
{
    for (;;) {
        const int eq = attributes.indexOf(QStringLiteral("=\""));
        if (eq < 0)
            return;
        const int close = attributes.indexOf(QLatin1Char('"'), eq + 2);
        if (close < 0)
            return;
        const QString key = attributes.left(eq).trimmed().toLower();
        const QString value = attributes.mid(eq + 2, close - eq - 2);
        attributes = attributes.mid(close + 1);
        if (key == QLatin1String("face")) {
            f.face = value;
        } else if (key == QLatin1String("size")) {
            bool ok = false;
            const int size = value.toInt(&ok);
            // A size that is not a number falls back to 0, the label's size.
            f.size = ok ? size : 0;
        } else if (key == QLatin1String("color")) {
            QColor c;
            if (TzentMarkupLabel::parseColor(value, &c)) {
                f.color = c;
                f.hasColor = true;
            }
        }
    }
}

} // namespace

TzentMarkupLabel::TzentMarkupLabel(QWidget *parent) : QWidget(parent)
{
    resize(200, 100);
    // Styled desktops draw the parent's background through the label.
    m_bTransparent = true;
    m_color = palette().color(QPalette::Window);
}

// Returns false and leaves the output untouched for unknown text. "#FF8000" gives 255, 128, 0;
// characters after the sixth digit are ignored, and a shorter form such as "#FFF" is refused by
// the length check.
bool TzentMarkupLabel::parseColor(const QString &text, QColor *color)
{
    if (text.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint rgb = text.mid(1, 6).toUInt(&ok, 16);
        if (!ok || text.size() < 7)
            return false;
        *color = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
        return true;
    }
    for (const TNamedColor &c : kColors) {
        if (text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            *color = ToQColor(c.value);
            return true;
        }
    }
    return false;
}

// Cuts the source at each tag and adds the text before it as a run in the format in force. The
// result holds at least one run, since the closing addText() also adds an empty rest.
std::vector<TzentHTMLElement> TzentMarkupLabel::parse(const QString &source)
{
    std::vector<TzentHTMLElement> elements;
    std::vector<TFormat> saved;
    TFormat f;
    // A flag, not a counter: several br tags with no text between them give one line break.
    bool pendingBreak = false;
    QString rest = source;
    const auto addText = [&](const QString &text) {
        TzentHTMLElement e;
        e.m_strText = text;
        e.m_strFontName = f.face;
        e.m_nFontSize = f.size;
        e.m_bBold = f.bold;
        e.m_bItalic = f.italic;
        e.m_bUnderline = f.underline;
        e.m_FontColor = f.color;
        e.m_bHasFontColor = f.hasColor;
        e.m_bBreakLine = pendingBreak;
        pendingBreak = false;
        elements.push_back(std::move(e));
    };
    // Tag names are not matched: a closing tag goes back to the format saved by the latest opening
    // one. With nothing saved, the format stays as it is.
    const auto restore = [&] {
        if (!saved.empty()) {
            f = saved.back();
            saved.pop_back();
        }
    };
    for (;;) {
        const int open = rest.indexOf(QLatin1Char('<'));
        const int close = open < 0 ? -1 : rest.indexOf(QLatin1Char('>'), open);
        if (open < 0 || close < 0) {
            // No tag left (or a "<" that is never closed): the rest is text.
            addText(rest);
            return elements;
        }
        if (open > 0)
            addText(rest.left(open));
        const QString tag = rest.mid(open + 1, close - open - 1).trimmed();
        rest = rest.mid(close + 1);
        const int blank = tag.indexOf(QLatin1Char(' '));
        const QString name = (blank < 0 ? tag : tag.left(blank)).toLower();
        const QString attributes = blank < 0 ? QString() : tag.mid(blank + 1).trimmed();
        if (name == QLatin1String("b") || name == QLatin1String("i") || name == QLatin1String("u")) {
            saved.push_back(f);
            (name == QLatin1String("b") ? f.bold : name == QLatin1String("i") ? f.italic : f.underline) = true;
        } else if (name == QLatin1String("/b") || name == QLatin1String("/i") || name == QLatin1String("/u")) {
            (name == QLatin1String("/b") ? f.bold : name == QLatin1String("/i") ? f.italic : f.underline) = false;
            // Overrides the flag cleared above when a saved format exists, so with two nested b
            // tags the text stays bold after the inner one closes.
            restore();
        } else if (name == QLatin1String("font")) {
            saved.push_back(f);
        } else if (name == QLatin1String("/font")) {
            restore();
            // The saved format brings back bold, italic and underline, while face, size and colour
            // go to the label's defaults even inside an outer font tag.
            f.face.clear();
            f.size = 0;
            f.color = QColor();
            f.hasColor = false;
        } else if (name == QLatin1String("br")) {
            pendingBreak = true;
        }
        // Attributes count for whatever tag carries them, so a b tag can set a colour too. They
        // are applied after the format was saved, so the closing tag takes them back.
        if (!attributes.isEmpty())
            applyAttributes(attributes, f);
    }
}

void TzentMarkupLabel::setCaption(const QString &caption)
{
    m_caption = caption;
    QString source = caption;
    // Works on the copy, so caption() returns the text exactly as it was set. A forced line break
    // needs a br tag.
    source.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    while (source.endsWith(QLatin1Char(' ')))
        source.chop(1);
    m_ElementStack = parse(source);
    m_bCalcHTMLElementDimensions = true;
    update();
}

void TzentMarkupLabel::setTransparent(bool transparent)
{
    if (transparent == m_bTransparent)
        return;
    m_bTransparent = transparent;
    update();
}

void TzentMarkupLabel::setEndEllipsis(bool on)
{
    if (on == m_bEndEllipsis)
        return;
    m_bEndEllipsis = on;
    update();
}

void TzentMarkupLabel::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void TzentMarkupLabel::setPadding(int left, int top, int right)
{
    m_paddingLeft = left;
    m_paddingTop = top;
    m_paddingRight = right;
    // Padding affects the layout alone, which each paint redoes, so the cached metrics stay valid.
    update();
}

void TzentMarkupLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_bCalcHTMLElementDimensions = true;
    QWidget::changeEvent(event);
}

QFont TzentMarkupLabel::fontOf(const TzentHTMLElement &e) const
{
    QFont f = font();
    if (!e.m_strFontName.isEmpty())
        f.setFamily(e.m_strFontName);
    if (e.m_nFontSize >= 1)
        f.setPointSize(e.m_nFontSize);
    // Set from the run in either case: a bold label font shows as regular text outside a b tag.
    f.setBold(e.m_bBold);
    f.setItalic(e.m_bItalic);
    f.setUnderline(e.m_bUnderline);
    return f;
}

QColor TzentMarkupLabel::colorOf(const TzentHTMLElement &e) const
{
    return e.m_bHasFontColor ? e.m_FontColor : palette().color(QPalette::WindowText);
}

void TzentMarkupLabel::calcDimensions()
{
    for (TzentHTMLElement &e : m_ElementStack) {
        const QFontMetrics m(fontOf(e));
        e.m_nHeight = m.height();
        e.m_nAscent = m.ascent();
        e.m_nWidth = m.horizontalAdvance(e.m_strText);
    }
    m_bCalcHTMLElementDimensions = false;
}

// Called once for each line a run takes part in. m_strSolText receives the part for this line and
// m_strEolText the rest; m_bStarted tells a run not yet begun from one whose rest is empty. With
// 10-pixel characters and 90 available, "one two three" needs 130, so "one two " (80) is placed
// and "three" waits for the next line.
bool TzentMarkupLabel::breakElement(TzentHTMLElement &e, int available)
{
    e.m_strSolText.clear();
    // m_bBreakDone makes the break count once; otherwise the run would be pushed down on each
    // line.
    if (e.m_bBreakLine && !e.m_bBreakDone) {
        // The run starts the next line: nothing of it on this one.
        e.m_bBreakDone = true;
        e.m_bStarted = true;
        e.m_strEolText = e.m_strText;
        return false;
    }
    const QFontMetrics m(fontOf(e));
    const QString candidate = e.m_bStarted ? e.m_strEolText : e.m_strText;
    e.m_bStarted = true;
    if (m.horizontalAdvance(candidate) <= available) {
        e.m_strSolText = candidate;
        e.m_strEolText.clear();
        return true;
    }
    // The last blank whose prefix fits ends the line and stays with it.
    for (int p = int(candidate.size()) - 1; p >= 0; --p) {
        if (candidate[p] == QLatin1Char(' ') && m.horizontalAdvance(candidate.left(p + 1)) <= available) {
            e.m_strSolText = candidate.left(p + 1);
            e.m_strEolText = candidate.mid(p + 1);
            return true;
        }
    }
    // A word wider than the line is never split: nothing is placed.
    e.m_strEolText = candidate;
    return false;
}

QList<TzentMarkupLabel::TPiece> TzentMarkupLabel::layoutPieces(QPoint *ellipsis)
{
    QList<TPiece> pieces;
    if (ellipsis)
        *ellipsis = QPoint(-1, -1);
    // Empty only until the first setCaption().
    if (m_ElementStack.empty())
        return pieces;
    if (m_bCalcHTMLElementDimensions)
        calcDimensions();
    for (TzentHTMLElement &e : m_ElementStack) {
        e.m_strSolText.clear();
        e.m_strEolText.clear();
        e.m_bStarted = false;
        e.m_bBreakDone = false;
    }
    const int lowest = height() - m_paddingTop;
    const size_t last = m_ElementStack.size() - 1;
    int y = m_paddingTop;
    int x = m_paddingLeft;
    int line = 0;
    size_t s = 0;
    bool stopped = false;
    for (;;) {
        int available = width() - m_paddingLeft - m_paddingRight;
        int lineHeight = 0;
        int lineAscent = 0;
        size_t e = s;
        bool placedLast = false;
        // Fills one line, starting with run s. It ends at the first run that places nothing or
        // leaves a rest, or at the last run; e is then the run the next line resumes with.
        for (size_t i = s;; ++i) {
            TzentHTMLElement &el = m_ElementStack[i];
            lineHeight = std::max(lineHeight, el.m_nHeight);
            lineAscent = std::max(lineAscent, el.m_nAscent);
            const bool placed = breakElement(el, available);
            if (placed)
                available -= QFontMetrics(fontOf(el)).horizontalAdvance(el.m_strSolText);
            e = i;
            placedLast = placed;
            if (!placed || !el.m_strEolText.isEmpty() || i == last)
                break;
        }
        // Layout stops when the line's baseline would lie below the limit; descenders may still
        // pass it.
        if (y + lineAscent > lowest) {
            stopped = true;
            break;
        }
        x = m_paddingLeft;
        for (size_t i = s; i <= e; ++i) {
            TzentHTMLElement &el = m_ElementStack[i];
            if (el.m_strSolText.isEmpty())
                continue;
            TPiece piece;
            piece.text = el.m_strSolText;
            piece.font = fontOf(el);
            piece.color = colorOf(el);
            piece.x = x;
            // Lines up runs of different sizes on one baseline: with a line ascent of 20 and a run
            // ascent of 12 at y = 0, the top is 8, and paintEvent() adds the 12 again.
            piece.top = y + lineAscent - el.m_nAscent;
            piece.line = line;
            el.m_nTop = piece.top;
            pieces.append(piece);
            x += QFontMetrics(piece.font).horizontalAdvance(piece.text);
        }
        // At least one pixel per line, so y grows and the loop ends even when nothing fits.
        y += std::max(lineHeight, 1);
        ++line;
        s = e;
        // Done once the last run is placed whole; a run that places nothing
        // (a word wider than the label) goes on until the height runs out.
        if (e == last && placedLast && m_ElementStack[e].m_strEolText.isEmpty())
            break;
    }
    if (stopped && m_bEndEllipsis && !pieces.isEmpty() && ellipsis)
        // Beside the last piece drawn (the run that ended the line may have placed none).
        *ellipsis = QPoint(x, pieces.last().top);
    return pieces;
}

void TzentMarkupLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_bTransparent)
        painter.fillRect(rect(), m_color);
    QPoint ellipsis;
    const QList<TPiece> pieces = layoutPieces(&ellipsis);
    for (const TPiece &p : pieces) {
        painter.setFont(p.font);
        painter.setPen(p.color);
        painter.drawText(p.x, p.top + QFontMetrics(p.font).ascent(), p.text);
    }
    // A negative x means no ellipsis. The dots use the label's own font, not that of the cut run.
    if (ellipsis.x() >= 0) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(ellipsis.x(), ellipsis.y() + QFontMetrics(font()).ascent(), QStringLiteral("..."));
    }
}
