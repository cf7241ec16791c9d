/*
 * Paints a panel with a gradient strip, two headings and rows of caption and text, shortening what
 * does not fit. Painting also records in the PaintInfo fields where each text landed and whether
 * it was cut. The mouse handlers read these records to show the full text in a hint window, so
 * hints reflect the last paint. Property setters go through SetAndRepaint, which ends in the
 * panel's Changed.
 */
#include "common/controls/ZentInfoPanel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace ZentColors;

namespace {

TzentInfoFont MakeFont(TColor color, int points)
{
    TzentInfoFont f;
    f.font.setPointSize(points);
    f.color = color;
    return f;
}

// The metrics are captured by value, so the returned function outlives the font passed in. Taking
// such a function keeps AbbreviateText and SplitLine independent of fonts and widgets.
TzentInfoPanel::TMeasure MeasureWith(const QFont &font)
{
    const QFontMetrics fm(font);
    return [fm](const QString &t) { return fm.horizontalAdvance(t); };
}

// An equal value causes no repaint. The panel may be null, as with the temporary captions that the
// TzentInfoPanel constructor fills.
template <class T>
void SetAndRepaint(TzentInfoPanel *panel, T &field, const T &value)
{
    if (field == value)
        return;
    field = value;
    if (panel)
        panel->Changed();
}

} // namespace

// ---- caption

void TzentInfoCaption::SetText(const QString &text) { SetAndRepaint(m_pPanel, m_text, text); }
void TzentInfoCaption::SetLeft(int v) { SetAndRepaint(m_pPanel, m_left, v); }
void TzentInfoCaption::SetTop(int v) { SetAndRepaint(m_pPanel, m_top, v); }
void TzentInfoCaption::SetWordWrap(bool on) { SetAndRepaint(m_pPanel, m_wordWrap, on); }
void TzentInfoCaption::SetFont(const TzentInfoFont &f) { SetAndRepaint(m_pPanel, m_font, f); }

// The target stays with its own panel, and that is the one repainted.
void TzentInfoCaption::Assign(const TzentInfoCaption &s)
{
    m_text = s.m_text;
    m_left = s.m_left;
    m_top = s.m_top;
    m_font = s.m_font;
    if (m_pPanel)
        m_pPanel->Changed();
}

// ---- string items

TzentInfoString::TzentInfoString(TzentInfoPanel *panel, int number)
    : m_pPanel(panel), m_caption(QStringLiteral("Caption%1:").arg(number)), m_text(QStringLiteral("Text%1").arg(number)),
      m_name(QStringLiteral("zentInfoString%1").arg(number)), m_captionFont(MakeFont(MakeRGB(90, 103, 121), 8)),
      m_textFont(MakeFont(MakeRGB(30, 57, 91), 8))
{
}

void TzentInfoString::SetCaption(const QString &caption) { SetAndRepaint(m_pPanel, m_caption, caption); }
void TzentInfoString::SetText(const QString &text) { SetAndRepaint(m_pPanel, m_text, text); }
void TzentInfoString::SetCaptionFont(const TzentInfoFont &f) { SetAndRepaint(m_pPanel, m_captionFont, f); }
void TzentInfoString::SetTextFont(const TzentInfoFont &f) { SetAndRepaint(m_pPanel, m_textFont, f); }
void TzentInfoString::SetTop(int v) { SetAndRepaint(m_pPanel, m_top, v); }
void TzentInfoString::SetOptions(TzentInfoStringOptions o) { SetAndRepaint(m_pPanel, m_options, o); }

// The target keeps its own panel and its own name, by which Find looks it up.
void TzentInfoString::Assign(const TzentInfoString &s)
{
    m_caption = s.m_caption;
    m_text = s.m_text;
    m_captionFont = s.m_captionFont;
    m_textFont = s.m_textFont;
    m_top = s.m_top;
    if (m_pPanel)
        m_pPanel->Changed();
}

// ---- string collection

TzentInfoString *TzentInfoStrings::Add()
{
    // The number follows the current count, so after Clear the names start again at 1.
    auto item = std::make_unique<TzentInfoString>(m_pPanel, Count() + 1);
    // Lines the strings up with the headings: the first takes the caption's top, the second the
    // sub caption's, and later ones repeat that distance. With the panel's initial tops of 10 and
    // 32, the strings land at 10, 32, 54 and 76.
    const int capTop = m_pPanel->Caption().Top(), subTop = m_pPanel->SubCaption().Top();
    if (m_items.empty())
        item->SetTop(capTop);
    else if (m_items.size() == 1)
        item->SetTop(subTop);
    else
        item->SetTop(m_items.back()->Top() + (subTop - capTop));
    m_items.push_back(std::move(item));
    m_pPanel->Changed();
    return m_items.back().get();
}

void TzentInfoStrings::Clear()
{
    m_items.clear();
    m_pPanel->Changed();
}

void TzentInfoStrings::SetLeft(int v) { SetAndRepaint(m_pPanel, m_left, v); }

// Names are compared without regard to case and the first match wins. The setters below do nothing
// when the result is null, so an unknown name is ignored.
TzentInfoString *TzentInfoStrings::Find(const QString &name) const
{
    for (const auto &i : m_items)
        if (i->Name().compare(name, Qt::CaseInsensitive) == 0)
            return i.get();
    return nullptr;
}

void TzentInfoStrings::SetText(const QString &name, const QString &text)
{
    if (TzentInfoString *i = Find(name))
        i->SetText(text);
}

void TzentInfoStrings::SetTextAndColor(const QString &name, const QString &text, TColor color)
{
    if (TzentInfoString *i = Find(name)) {
        // Works on a copy of the font, so that SetTextFont can compare it with the stored one and
        // repaint only on a change.
        TzentInfoFont f = i->TextFont();
        f.color = color;
        i->SetTextFont(f);
        i->SetText(text);
    }
}

void TzentInfoStrings::SetCaption(const QString &name, const QString &caption)
{
    if (TzentInfoString *i = Find(name))
        i->SetCaption(caption);
}

// ---- panel

TzentInfoPanel::TzentInfoPanel(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt reports mouse moves only while a button is held, and hints would not
    // follow a plain hover.
    setMouseTracking(true);
    resize(150, 65);
    // The temporary caption has no panel, so its setters trigger nothing; only Assign reports a
    // change to this panel.
    m_caption.Assign([] {
        TzentInfoCaption c(nullptr);
        c.SetText(QStringLiteral("zentInfoPanel"));
        c.SetLeft(23);
        c.SetTop(10);
        c.SetFont(MakeFont(clWindowText, 10));
        return c;
    }());
    m_subCaption.Assign([] {
        TzentInfoCaption c(nullptr);
        c.SetText(QStringLiteral("Version x"));
        c.SetLeft(23);
        c.SetTop(32);
        c.SetFont(MakeFont(MakeRGB(90, 103, 121), 8));
        return c;
    }());
    // Both Assign calls above were counted as changes; a new panel starts from zero.
    m_nRepaints = 0;
}

// The hint label has no parent, so Qt would not delete it together with the panel.
TzentInfoPanel::~TzentInfoPanel() { HideHint(); }

void TzentInfoPanel::Changed()
{
    ++m_nRepaints;
    update();
}

void TzentInfoPanel::SetColorFrom(TColor c) { SetAndRepaint(this, m_colorFrom, c); }
void TzentInfoPanel::SetColorTo(TColor c) { SetAndRepaint(this, m_colorTo, c); }
void TzentInfoPanel::SetGradientWidth(int w) { SetAndRepaint(this, m_gradientWidth, w); }
void TzentInfoPanel::SetGradientType(TGradientType t) { SetAndRepaint(this, m_gradientType, t); }

// The plain tooltip is cleared when advanced hints go on, so the two do not show together.
// Switching them off also closes an open hint.
void TzentInfoPanel::SetShowAdvancedHint(bool on)
{
    m_showAdvancedHint = on;
    if (on)
        setToolTip(QString());
    else
        HideHint();
}

QWidget *TzentInfoPanel::HintWindow() const { return m_pHint; }

// Drops three characters at a time and tries again with the dots added. At one unit per character
// and a width of 8, "abcdefghij" is cut to 7 characters, which with dots still measure 10, then to
// "abcd...", which measures 7 and fits.
QString TzentInfoPanel::AbbreviateText(const QString &text, int width, const TMeasure &measure)
{
    static const QString dots = QStringLiteral("...");
    QString t = text;
    QString candidate = t;
    while (measure(candidate) > width) {
        const qsizetype n = t.size();
        // Two characters shrink to one before the text is given up; one or three go straight to
        // none, leaving the dots alone.
        qsizetype keep = n == 2 ? 1 : (n <= 3 ? 0 : n - 3);
        // A cut between the halves of a surrogate pair would leave a broken character, so the
        // first half goes too.
        if (keep > 0 && t.at(keep - 1).isHighSurrogate())
            --keep;
        t.truncate(keep);
        candidate = t + dots;
        if (t.isEmpty())
            break;
    }
    // When not even the dots fit, the result is empty.
    return measure(candidate) <= width ? candidate : QString();
}

// Takes one line off the front of rest and leaves the remainder there. Each pass cuts at the last
// blank and puts the tail back, blank included; the next call skips it. With room for 8
// characters, "one two three" returns "one two" and leaves " three".
QString TzentInfoPanel::SplitLine(QString &rest, int x, int rightLimit, const TMeasure &measure)
{
    qsizetype lead = 0;
    while (lead < rest.size() && (rest.at(lead) == QLatin1Char(' ') || rest.at(lead) == QLatin1Char('\t')))
        ++lead;
    QString line = rest.mid(lead);
    rest.clear();
    while (!line.isEmpty() && x + measure(line) > rightLimit) {
        qsizetype cut = std::max(line.lastIndexOf(QLatin1Char(' ')), line.lastIndexOf(QLatin1Char('\t')));
        // A word with no blank to cut at loses one character per pass. When not even one fits, the
        // line comes back empty and rest holds the whole text again, without its leading blanks.
        if (cut <= 0) {
            cut = line.size() - 1;
            if (cut > 0 && line.at(cut).isLowSurrogate() && line.at(cut - 1).isHighSurrogate())
                --cut;
        }
        rest.prepend(line.mid(cut));
        line.truncate(cut);
    }
    return line;
}

// The extra 15 pixels on the right also keep the strings clear of the headings, because
// DrawStrings uses this right edge as its left bound.
QRect TzentInfoPanel::NaturalRect(const TzentInfoCaption &c) const
{
    const QFontMetrics fm(c.Font().font);
    return QRect(QPoint(c.Left(), c.Top()), QPoint(c.Left() + fm.horizontalAdvance(c.Text()) + 15, c.Top() + fm.height() + 5));
}

// Draws the text on one line if its natural rectangle fits, shortened if word wrap is off, and
// otherwise wrapped down to bottomLimit.
void TzentInfoPanel::DrawCaption(QPainter &p, TzentInfoCaption &c, int rightLimit, int bottomLimit)
{
    p.setFont(c.Font().font);
    p.setPen(ToQColor(c.Font().color));
    const QFontMetrics fm(c.Font().font);
    const TMeasure measure = MeasureWith(c.Font().font);
    const QRect natural = NaturalRect(c);
    const int room = rightLimit - c.Left();
    c.PaintInfo = {};
    if (natural.right() <= rightLimit) {
        p.drawText(c.Left(), c.Top() + fm.ascent(), c.Text());
        c.PaintInfo.rc = natural;
        return;
    }
    if (!c.WordWrap()) {
        const QString shortText = AbbreviateText(c.Text(), room, measure);
        p.drawText(c.Left(), c.Top() + fm.ascent(), shortText);
        c.PaintInfo = {QRect(QPoint(c.Left(), c.Top()), QPoint(rightLimit, natural.bottom())), true};
        return;
    }
    QString rest = c.Text();
    int y = c.Top();
    while (!rest.isEmpty()) {
        QString line;
        // A line is the last when another one below it would cross the limit. With a line height
        // of 13 and a limit of 40, y = 10 gives 36 and wraps on, while y = 23 gives 49 and ends
        // the text.
        const bool last = y + 2 * fm.height() > bottomLimit;
        if (!last)
            line = SplitLine(rest, c.Left(), rightLimit, measure);
        // An empty line has to end the text too: SplitLine would keep handing back the same rest
        // and the loop would not finish.
        if (last || line.isEmpty()) {
            // The last line that fits takes the whole rest, shortened.
            const QString whole = (line + rest).trimmed();
            line = AbbreviateText(whole, room, measure);
            c.PaintInfo.abbreviated = line != whole;
            rest.clear();
        }
        p.drawText(c.Left(), y + fm.ascent(), line);
        y += fm.height();
    }
    c.PaintInfo.rc = QRect(QPoint(c.Left(), c.Top()), QPoint(rightLimit, y - 1));
}

// Captions end at a common edge xc, and texts start 6 pixels after it. Nothing starts left of the
// wider heading. With x0 = 200 and captions 40 and 60 wide, xc is 260, the captions start at 220
// and 200, and both texts at 266.
void TzentInfoPanel::DrawStrings(QPainter &p, int rightLimit)
{
    const int capRight = NaturalRect(m_caption).right(), subRight = NaturalRect(m_subCaption).right();
    const int floor = std::max(capRight, subRight);
    const int x0 = std::max(m_strings.Left(), floor);
    int xc = x0;
    bool anyCaption = false;
    for (const auto &i : m_strings)
        if (i->Options() & isoShowCaption) {
            anyCaption = true;
            xc = std::max(xc, x0 + QFontMetrics(i->CaptionFont().font).horizontalAdvance(i->Caption()));
        }
    // Carried from row to row: a string without a caption starts its text where the last captioned
    // row above put its own.
    int textX = xc + 6;
    auto draw = [&](const QString &text, const TzentInfoFont &font, int x, int y, TzentInfoStringPaintInfo &info) {
        const QFontMetrics fm(font.font);
        QString shown = text;
        int w = fm.horizontalAdvance(text);
        info = {};
        if (x + w > rightLimit) {
            shown = AbbreviateText(text, rightLimit - x, MeasureWith(font.font));
            info.abbreviated = true;
            w = rightLimit - x;
        }
        p.setFont(font.font);
        p.setPen(ToQColor(font.color));
        p.drawText(x, y + fm.ascent(), shown);
        // w is negative when x already lies beyond the limit; the recorded rectangle then gets
        // zero width.
        info.rc = QRect(x, y, std::max(w, 0), fm.height());
        return x + w;
    };
    for (const auto &i : m_strings) {
        bool afterCaption = false;
        if (i->Options() & isoShowCaption) {
            const int w = QFontMetrics(i->CaptionFont().font).horizontalAdvance(i->Caption());
            const int x = std::max(xc - w, floor);
            textX = draw(i->Caption(), i->CaptionFont(), x, i->Top(), i->CaptionPaintInfo) + 6;
            afterCaption = true;
        } else {
            // Drops the place recorded by an earlier paint, so that no hint appears for a caption
            // no longer drawn.
            i->CaptionPaintInfo = {};
        }
        if (i->Options() & isoShowText) {
            int x = textX;
            // With no caption in any row, the texts themselves end at xc, unless that would push
            // them over the headings.
            if (!afterCaption && !anyCaption)
                x = xc - QFontMetrics(i->TextFont().font).horizontalAdvance(i->Text());
            draw(i->Text(), i->TextFont(), std::max(x, floor), i->Top(), i->TextPaintInfo);
        } else {
            i->TextPaintInfo = {};
        }
    }
}

void TzentInfoPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = rect();
    // The gradient runs down to this same colour, so the strip merges into the background without
    // an edge.
    FillSolidRect(p, r, ColorToRGB(m_colorTo));
    if (m_gradientWidth > 0)
        FillGradientRect(p, QRect(r.left(), r.top(), r.width(), m_gradientWidth), ColorToRGB(m_colorFrom),
                         ColorToRGB(m_colorTo), false, m_gradientType);
    const int rightLimit = r.right() - 5;
    DrawCaption(p, m_caption, rightLimit, m_subCaption.Top() - 5);
    DrawCaption(p, m_subCaption, rightLimit, r.bottom());
    DrawStrings(p, rightLimit);
}

QString TzentInfoPanel::HintTextAt(const QPoint &pos) const
{
    auto inside = [&pos](const QRect &r) {
        return pos.x() >= r.left() && pos.x() <= r.right() + 1 && pos.y() >= r.top() && pos.y() <= r.bottom() + 1;
    };
    // The first rectangle hit decides, even with an empty answer: a heading shown in full gives no
    // hint, and the strings are not tried.
    if (inside(m_caption.PaintInfo.rc))
        return m_caption.PaintInfo.abbreviated ? m_caption.Text() : QString();
    if (inside(m_subCaption.PaintInfo.rc))
        return m_subCaption.PaintInfo.abbreviated ? m_subCaption.Text() : QString();
    // A shortened caption brings up its text as well, since both belong to one row.
    for (const auto &i : m_strings)
        if (inside(i->CaptionPaintInfo.rc))
            return i->CaptionPaintInfo.abbreviated ? QStringLiteral("%1 %2").arg(i->Caption(), i->Text()) : QString();
    for (const auto &i : m_strings)
        if (inside(i->TextPaintInfo.rc))
            return i->TextPaintInfo.abbreviated ? i->Text() : QString();
    return {};
}

void TzentInfoPanel::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_showAdvancedHint)
        return;
    const QPoint pos = event->position().toPoint();
    const QString text = HintTextAt(pos);
    // The 22 pixel offset keeps the hint below the pointer instead of under it.
    if (text.isEmpty())
        HideHint();
    else
        ShowHintAt(mapToGlobal(pos) + QPoint(0, 22), text);
}

void TzentInfoPanel::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    HideHint();
}

void TzentInfoPanel::ShowHintAt(const QPoint &globalPos, const QString &text)
{
    // While the pointer stays on the same text, only the position changes; the label is not laid
    // out again.
    if (!m_pHint || text != m_hintText) {
        if (!m_pHint) {
            m_pHint = new QLabel(nullptr, Qt::ToolTip);
            m_pHint->setAutoFillBackground(true);
            QPalette pal = m_pHint->palette();
            pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
            pal.setColor(QPalette::WindowText, pal.color(QPalette::ToolTipText));
            m_pHint->setPalette(pal);
            m_pHint->setMargin(2);
            m_pHint->setWordWrap(true);
        }
        m_hintText = text;
        m_pHint->setText(text);
        // The limit must be set before adjustSize, so that a long text wraps at 600 pixels.
        m_pHint->setMaximumWidth(600);
        m_pHint->adjustSize();
    }
    m_pHint->move(globalPos);
    m_pHint->show();
}

void TzentInfoPanel::HideHint()
{
    // Deleting null does nothing, so this can be called with no hint open. The reset pointer makes
    // the next ShowHintAt build a new label.
    delete m_pHint;
    m_pHint = nullptr;
    m_hintText.clear();
}
