/*
 * Builds a multi-page wizard from a step list on the left, a title band on top, a button row at
 * the bottom and the active page in the remaining area. Pages register through SetWizard and
 * AttachPage and hold a back pointer that RemovePage and the wizard's destructor clear. Page
 * changes run through SetActivePage, which calls the two page callbacks around ChangeActivePage;
 * that one shows the page and refreshes parts and buttons. The settings objects store values and
 * ask their owner for a repaint, or for Relayout where geometry depends on the value. The parts
 * draw from the wizard's current state, so update() is enough to refresh them.
 */
#include "common/controls/ZentWizard.h"

#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>

using namespace ZentColors;

// Drops whole words from the end until the rest plus three dots fits the width: "Choose the target
// folder" is tried as "Choose the target..." and then as "Choose the...". Each cut also removes
// the space it was found at, so the loop ends. If not even the first word fits, elidedText cuts
// inside the word.
QString ElideAtWord(const QString &text, const QFontMetrics &fm, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return text;
    static const QString dots = QStringLiteral("...");
    QString t = text;
    for (int cut = int(t.lastIndexOf(QLatin1Char(' '))); cut > 0; cut = int(t.lastIndexOf(QLatin1Char(' ')))) {
        t.truncate(cut);
        if (fm.horizontalAdvance(t + dots) <= width)
            return t + dots;
    }
    return fm.elidedText(text, Qt::ElideRight, width);
}

namespace {

QPen BorderPen(TColor color, int width)
{
    QPen pen(ToQColor(color), width);
    // A flat cap ends a wide line exactly at its end points; the default square cap would extend
    // it by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// A wizard part that paints through its owner.
class TzentWizardPart : public QWidget
{
public:
    using Paint = std::function<void(QPainter &, const QRect &)>;
    TzentWizardPart(QWidget *parent, Paint paint) : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The rectangle is in the part's own coordinates and starts at 0, 0; the painting
        // functions rely on that.
        m_paint(p, rect());
    }

private:
    Paint m_paint;
};

void DrawBackgroundImage(QPainter &p, const QRect &r, const QPixmap &img, TzentBackgroundImageStyle style)
{
    // The check also keeps the division by the image width below from dividing by zero.
    if (img.isNull() || img.width() <= 0)
        return;
    // The height that keeps the image's proportions when its width fills the part: an image of 200
    // x 100 in a part 150 wide becomes 75 high.
    const int scaledH = int(std::lround(double(img.height()) * r.width() / img.width()));
    switch (style) {
    case pbisStretch: p.drawPixmap(r, img); break;
    case pbisTop: p.drawPixmap(0, 0, img); break;
    case pbisBottom: p.drawPixmap(0, r.height() - img.height(), img); break;
    case pbisTopHorizontal: p.drawPixmap(QRect(0, 0, r.width(), scaledH), img); break;
    case pbisBottomHorizontal: p.drawPixmap(QRect(0, r.height() - scaledH, r.width(), scaledH), img); break;
    }
}

} // namespace

// ---- page

TzentWizardPage::TzentWizardPage(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    // A wizard given as parent registers the page at once; with any other parent the page waits
    // for SetWizard.
    if (auto *w = qobject_cast<TzentWizard *>(parent))
        SetWizard(w);
}

TzentWizardPage::~TzentWizardPage()
{
    // A page deleted on its own leaves the wizard's list here. When the wizard goes first, its
    // destructor has already cleared this pointer.
    if (m_pWizard)
        m_pWizard->RemovePage(this);
}

void TzentWizardPage::SetCaption(const QString &caption)
{
    m_caption = caption;
    if (m_pWizard)
        m_pWizard->RepaintParts();
}

void TzentWizardPage::SetTitle(const QString &title)
{
    m_title = title;
    if (m_pWizard)
        m_pWizard->RepaintParts();
}

void TzentWizardPage::SetSubTitle(const QString &subTitle)
{
    m_subTitle = subTitle;
    if (m_pWizard)
        m_pWizard->RepaintParts();
}

void TzentWizardPage::SetEnabledButtons(TzentWizardButtonSet set)
{
    m_enabled = set;
    changed();
}

void TzentWizardPage::SetVisibleButtons(TzentWizardButtonSet set)
{
    m_visible = set;
    changed();
}

void TzentWizardPage::EnableButton(TzentWizardButtonKind kind, bool enabled)
{
    // A button that the page does not show keeps its enabled bit, and asking for the present state
    // causes no update.
    if (!(m_visible & wbBit(kind)) || bool(m_enabled & wbBit(kind)) == enabled)
        return;
    m_enabled = enabled ? m_enabled | wbBit(kind) : m_enabled & ~wbBit(kind);
    changed();
}

void TzentWizardPage::SetColor(TColor color)
{
    m_color = color;
    update();
}

void TzentWizardPage::changed()
{
    // Only the active page governs the button row. A change on another page takes effect when
    // ChangeActivePage calls UpdateButtons for it.
    if (m_pWizard && m_pWizard->ActivePage() == this)
        m_pWizard->UpdateButtons();
}

int TzentWizardPage::PageIndex() const { return m_pWizard ? m_pWizard->IndexOf(this) : -1; }

TzentWizard *TzentWizardPage::Wizard() const
{
    // A page that is not registered still reports a wizard that is its parent widget.
    return m_pWizard ? m_pWizard : qobject_cast<TzentWizard *>(parentWidget());
}

void TzentWizardPage::SetWizard(TzentWizard *wizard)
{
    if (wizard == m_pWizard)
        return;
    // The old wizard must drop the page first, so that the page is not listed in two wizards.
    if (m_pWizard)
        m_pWizard->RemovePage(this);
    m_pWizard = nullptr;
    if (wizard) {
        // The wizard becomes the Qt parent and so deletes the page at its own end.
        setParent(wizard);
        wizard->AttachPage(this);
    }
}

void TzentWizardPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), ToQColor(m_color));
}

// ---- settings

TzentWizardStepsSettings::TzentWizardStepsSettings(TzentWizard *owner) : m_pOwner(owner)
{
    m_deactiveFont.setPointSize(8);
    // Copied after the size is set, so both fonts share it.
    m_activeFont = m_deactiveFont;
    m_activeFont.setBold(true);
}

void TzentWizardStepsSettings::repaint(bool relayout)
{
    // Relayout ends in RepaintParts, so no separate update() is needed in that case.
    if (relayout)
        m_pOwner->Relayout();
    else if (m_pOwner->StepsControl())
        m_pOwner->StepsControl()->update();
}

void TzentWizardStepsSettings::SetSize(int v)
{
    // Values of 7 or less are ignored without an error, and the old size stays.
    if (v <= 7 || v == m_size)
        return;
    m_size = v;
    repaint();
}

void TzentWizardStepsSettings::SetItemHeight(int v)
{
    if (v <= 15 || v == m_itemHeight)
        return;
    // The advanced style halves the row height to place the notch, so odd values are refused
    // there. The notch may not be higher than its row: if it is 30 and the row is set to 24, it
    // drops to 24 as well.
    if (m_style == pspsAdvanced) {
        if (v % 2)
            return;
        m_itemEffectHeight = std::min(m_itemEffectHeight, v);
    }
    m_itemHeight = v;
    // In the advanced style TitleHeight follows the row height, so all parts have to be placed
    // again.
    repaint(m_style == pspsAdvanced);
}

void TzentWizardStepsSettings::SetItemEffectHeight(int v)
{
    // In the advanced style a notch higher than its row is ignored; elsewhere only the lower limit
    // counts.
    if (v <= 7 || v == m_itemEffectHeight || (m_style == pspsAdvanced && v > m_itemHeight))
        return;
    m_itemEffectHeight = v;
    repaint();
}

void TzentWizardStepsSettings::SetStartX(int v)
{
    if (v <= 0)
        return;
    m_startX = v;
    repaint();
}

void TzentWizardStepsSettings::SetStartY(int v)
{
    if (v <= 0)
        return;
    m_startY = v;
    repaint();
}

void TzentWizardStepsSettings::SetPaintStyle(TzentStepPaintStyle s)
{
    m_style = s;
    // TitleHeight depends on the style, so the change can move the title's lower edge and the
    // pages.
    repaint(true);
}

void TzentWizardStepsSettings::SetBackgroundImage(const QPixmap &p)
{
    m_image = p;
    repaint();
}

void TzentWizardStepsSettings::SetBackgroundImageStyle(TzentBackgroundImageStyle s)
{
    m_imageStyle = s;
    if (!m_image.isNull())
        repaint();
}

void TzentWizardStepsSettings::SetBackgroundColor(TColor c) { m_backgroundColor = c; repaint(); }
void TzentWizardStepsSettings::SetBorder(bool on) { m_border = on; repaint(); }
void TzentWizardStepsSettings::SetColor(TColor c) { m_color = c; repaint(); }
void TzentWizardStepsSettings::SetActiveColor(TColor c) { m_activeColor = c; repaint(); }
void TzentWizardStepsSettings::SetDeactiveColor(TColor c) { m_deactiveColor = c; repaint(); }
void TzentWizardStepsSettings::SetParentBackground(bool on) { m_parentBackground = on; repaint(); }
void TzentWizardStepsSettings::SetActiveFont(const QFont &f) { m_activeFont = f; repaint(); }
void TzentWizardStepsSettings::SetActiveFontColor(TColor c) { m_activeFontColor = c; repaint(); }
void TzentWizardStepsSettings::SetDeactiveFont(const QFont &f) { m_deactiveFont = f; repaint(); }
void TzentWizardStepsSettings::SetDeactiveFontColor(TColor c) { m_deactiveFontColor = c; repaint(); }

void TzentWizardStepsSettings::SetWidth(int v)
{
    if (v < 150 || v == m_width)
        return;
    m_width = v;
    // The title band and the pages start where the step list ends, so they move too.
    repaint(true);
}

TzentWizardTitleSettings::TzentWizardTitleSettings(TzentWizard *owner) : m_pOwner(owner)
{
    m_titleFont.setPointSize(12);
    m_titleFont.setBold(true);
    m_subtitleFont.setPointSize(10);
}

void TzentWizardTitleSettings::SetHeight(int v)
{
    m_height = v;
    // In the advanced style the value is stored, but TitleHeight does not use it.
    m_pOwner->Relayout();
}

void TzentWizardTitleSettings::SetBackgroundColor(TColor c)
{
    m_backgroundColor = c;
    // The repaint must include the step list, because the advanced style fills the first step's
    // notch with this colour.
    m_pOwner->Relayout();
}

void TzentWizardTitleSettings::SetBorder(bool on)
{
    m_border = on;
    m_pOwner->RepaintParts();
}

void TzentWizardTitleSettings::SetTitleFont(const QFont &f)
{
    m_titleFont = f;
    m_pOwner->RepaintParts();
}

void TzentWizardTitleSettings::SetSubtitleFont(const QFont &f)
{
    m_subtitleFont = f;
    m_pOwner->RepaintParts();
}

// ---- buttons

QString TzentWizardButton::Caption() const { return m_pControl ? m_pControl->text() : QString(); }
void TzentWizardButton::SetCaption(const QString &caption)
{
    if (m_pControl)
        m_pControl->setText(caption);
}
QString TzentWizardButton::Hint() const { return m_pControl ? m_pControl->toolTip() : QString(); }
void TzentWizardButton::SetHint(const QString &hint)
{
    if (m_pControl)
        m_pControl->setToolTip(hint);
}
int TzentWizardButton::Width() const { return m_pControl ? m_pControl->width() : 0; }
void TzentWizardButton::SetWidth(int width)
{
    if (!m_pControl)
        return;
    m_pControl->resize(width, m_pControl->height());
    // Buttons are packed from the right, so a new width moves those to the left of this one.
    m_pWizard->ArrangeButtons();
}

// ---- wizard

namespace {

struct TStepsPainter
{
    TzentWizard &w;
    TzentWizardStepsSettings &s;

    // Draws the right edge from fromY downwards. If the button row has its own top border, the
    // line runs on to it; otherwise the bottom edge is drawn here as well.
    void paintBorderTail(QPainter &p, int fromY, int W, int H) const
    {
        p.setPen(BorderPen(w.BorderColor(), w.BorderWidth()));
        const int x = W - 1;
        if (w.ButtonsBorder()) {
            p.drawLine(x, fromY, x, H);
        } else {
            p.drawLine(x, fromY, x, H - 1);
            p.drawLine(x, H - 1, 0, H - 1);
        }
    }

    void paintStandard(QPainter &p, const QRect &r) const
    {
        const int W = r.width(), H = r.height();
        p.fillRect(r, ToQColor(s.BackgroundColor()));
        if (s.Border() && w.BorderWidth() > 0)
            paintBorderTail(p, 0, W, H);
        DrawBackgroundImage(p, r, s.BackgroundImage(), s.BackgroundImageStyle());
        const int n = w.PageCount();
        int y = s.StartY();
        for (int i = 0; i < n; ++i) {
            int x = s.StartX();
            // The first and last steps stay at the margin; those between move right by twice the
            // square size, 24 pixels for a size of 12.
            if (s.PaintStyle() == pspsIndented && i > 0 && i < n - 1)
                x += 2 * s.Size();
            const QRect square(x, y, s.Size(), s.Size());
            // Three nested fills give a one-pixel outline, a one-pixel gap and the square itself.
            // Their order matters, because each covers the middle of the one before.
            p.fillRect(square.adjusted(-2, -2, 2, 2), ToQColor(s.Color()));
            p.fillRect(square.adjusted(-1, -1, 1, 1), ToQColor(s.BackgroundColor()));
            const bool active = i == w.PageIndex();
            p.fillRect(square, ToQColor(active ? s.ActiveColor() : s.DeactiveColor()));
            p.setFont(active ? s.ActiveFont() : s.DeactiveFont());
            p.setPen(ToQColor(active ? s.ActiveFontColor() : s.DeactiveFontColor()));
            const QFontMetrics fm(p.font());
            // QRect::right() is the last pixel inside, hence the + 1: a square at 10 with size 12
            // ends at 21, and its caption starts at 27. drawText expects the baseline, so the
            // ascent is added to the top.
            p.drawText(square.right() + 1 + 5, square.top() - 2 + fm.ascent(), w.Page(i)->Caption());
            y += 2 * s.Size();
        }
    }

    void paintAdvanced(QPainter &p, const QRect &r) const
    {
        const int W = r.width(), H = r.height();
        const int IH = s.ItemHeight(), E = s.ItemEffectHeight();
        const TColor back = s.ParentBackground() ? TColor(clBtnFace) : s.BackgroundColor();
        p.fillRect(r, ToQColor(back));
        DrawBackgroundImage(p, r, s.BackgroundImage(), s.BackgroundImageStyle());
        const bool border = s.Border() && w.BorderWidth() > 0;
        const QPen borderPen = BorderPen(w.BorderColor(), w.BorderWidth());
        const int n = w.PageCount();
        for (int i = 0; i < n; ++i) {
            const int y = i * IH;
            const bool active = i == w.PageIndex();
            // Stays 0 for an inactive step, whose caption then loses no width.
            int notch = 0;
            if (active) {
                QPolygon poly;
                // Centres the notch in the row: in a row of 40, a notch of 20 starts 10 below the
                // row's top, and its tip lies 10 pixels in from the right edge.
                int top = y + (IH - E) / 2;
                // A notch of full height meets both corners, so the two short vertical edges drop
                // out of the outline.
                if (E == IH) {
                    notch = IH / 2;
                    poly << QPoint(0, y) << QPoint(W - 1, y) << QPoint(W - 1 - IH / 2, y + IH / 2) << QPoint(W - 1, y + IH)
                         << QPoint(0, y + IH);
                    top = y;
                } else {
                    notch = E / 2;
                    poly << QPoint(0, y) << QPoint(W - 1, y) << QPoint(W - 1, top) << QPoint(W - 1 - E / 2, top + E / 2)
                         << QPoint(W - 1, top + E) << QPoint(W - 1, y + IH) << QPoint(0, y + IH);
                }
                p.setPen(Qt::NoPen);
                p.setBrush(ToQColor(s.ActiveColor()));
                p.drawPolygon(poly);
                const int eff = E == IH ? IH : E;
                QPolygon tri;
                tri << QPoint(W, top) << QPoint(W - notch, top + eff / 2) << QPoint(W, top + eff);
                // The notch takes the colour of what lies to its right: for the first row that is
                // the title band, for later rows the active page.
                const TColor next = i == 0 ? w.Title().BackgroundColor()
                                           : (w.ActivePage() ? w.ActivePage()->Color() : TColor(clBtnFace));
                p.setBrush(ToQColor(next));
                p.drawPolygon(tri);
                p.setBrush(Qt::NoBrush);
                if (border) {
                    // The border follows the notch in four strokes instead of running straight
                    // down.
                    p.setPen(borderPen);
                    p.drawLine(W - 1, y, W - 1, top);
                    p.drawLine(W - 1, top, W - 1 - notch, top + eff / 2);
                    p.drawLine(W - 1 - notch, top + eff / 2, W - 1, top + eff);
                    p.drawLine(W - 1, top + eff, W - 1, y + IH);
                }
            } else {
                // With a background image the row is left unfilled, so that the image shows
                // through.
                if (s.BackgroundImage().isNull())
                    p.fillRect(QRect(0, y, W, IH), ToQColor(s.DeactiveColor()));
                if (border) {
                    p.setPen(borderPen);
                    p.drawLine(W - 1, y, W - 1, y + IH);
                }
            }
            // The notch depth is taken off on the right so that the caption does not run into it.
            QRect text(QPoint(s.StartX(), y + 5), QPoint(W - 5 - notch, y + IH - 5));
            p.setFont(active ? s.ActiveFont() : s.DeactiveFont());
            p.setPen(ToQColor(active ? s.ActiveFontColor() : s.DeactiveFontColor()));
            const QString caption = w.Page(i)->Caption();
            const QFontMetrics fm(p.font());
            if (fm.horizontalAdvance(caption) <= text.width()) {
                p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
            } else {
                // A caption too wide for one line is wrapped and centred by hand, since it is
                // drawn from the top. With a row of 40 and a block of 26 the shift is 20 - 13 - 5
                // = 2, which leaves 7 pixels above the text and 7 below.
                const QRect block = fm.boundingRect(text, Qt::TextWordWrap, caption);
                text.translate(0, IH / 2 - block.height() / 2 - 5);
                p.drawText(text, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, caption);
            }
        }
        // Each row has drawn its own piece of the border; the tail covers what lies below the last
        // row.
        if (border && n * IH < H)
            paintBorderTail(p, n * IH, W, H);
    }
};

} // namespace

TzentWizard::TzentWizard(QWidget *parent) : QWidget(parent)
{
    // parent->size() is read below, so a null parent is refused before anything is built.
    if (!parent)
        throw EzentWizardError("TzentWizard needs TWinControl as owner");
    m_pStepsControl = new TzentWizardPart(this, [this](QPainter &p, const QRect &r) {
        TStepsPainter painter{*this, m_steps};
        if (m_steps.PaintStyle() == pspsAdvanced)
            painter.paintAdvanced(p, r);
        else
            painter.paintStandard(p, r);
    });
    m_pTitleControl = new TzentWizardPart(this, [this](QPainter &p, const QRect &r) {
        p.fillRect(r, ToQColor(m_title.BackgroundColor()));
        if (m_title.Border() && m_borderWidth > 0)
            p.fillRect(QRect(0, r.height() - m_borderWidth, r.width(), m_borderWidth), ToQColor(m_borderColor));
        // With no active page only the empty band and its border are drawn.
        if (!m_pActivePage)
            return;
        p.setFont(m_title.TitleFont());
        p.setPen(ToQColor(m_title.TitleFontColor()));
        const QFontMetrics tm(p.font());
        // The subtitle starts 2 pixels below this value, so its place follows the title font.
        const int bottom = 6 + tm.height();
        p.drawText(QRect(QPoint(8, 6), QPoint(r.width() - 2, bottom)), Qt::AlignLeft | Qt::AlignTop,
                   ElideAtWord(m_pActivePage->Title(), tm, r.width() - 10));
        p.setFont(m_title.SubtitleFont());
        p.setPen(ToQColor(m_title.SubtitleFontColor()));
        const QFontMetrics sm(p.font());
        p.drawText(QRect(QPoint(15, bottom + 2), QPoint(r.width() - 5, r.height() - 5)), Qt::AlignLeft | Qt::AlignTop,
                   ElideAtWord(m_pActivePage->SubTitle(), sm, r.width() - 20));
    });
    m_pButtonsPanel = new TzentWizardPart(this, [this](QPainter &p, const QRect &r) {
        p.fillRect(r, palette().window());
        if (m_buttonsBorder && m_borderWidth > 0)
            p.fillRect(QRect(0, 0, r.width(), m_borderWidth), ToQColor(m_borderColor));
        if (m_buttonsText.isEmpty())
            return;
        // The text may reach to 8 pixels before the leftmost button shown. In a row 500 wide with
        // two buttons of 75, ArrangeButtons puts them at 420 and 340, so the text stops at 332.
        int right = r.width();
        for (const auto &b : m_buttons)
            if (b->Control()->isVisibleTo(this))
                right = std::min(right, b->Control()->x());
        p.setFont(font());
        const QRect box(QPoint(8, 8), QPoint(right - 8, r.height() - 8));
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, ElideAtWord(m_buttonsText, p.fontMetrics(), box.width()));
    });
    // Both arrays are indexed by TzentWizardButtonKind, as m_buttons is, so their order must match
    // that type.
    static const char *const names[] = {"StartButton", "BackButton", "NextButton", "FinishButton", "btnCancel", "HelpButton"};
    static const char *const captions[] = {"&Start", "&Back", "&Next", "&Finish", "&Cancel", "&Help"};
    for (int k = 0; k < kWizardButtonCount; ++k) {
        auto *b = new QPushButton(QString::fromLatin1(captions[k]), m_pButtonsPanel);
        b->setObjectName(QString::fromLatin1(names[k]));
        b->resize(75, b->sizeHint().height());
        // Buttons start hidden; UpdateButtons shows those the active page asks for.
        b->hide();
        connect(b, &QPushButton::clicked, this, [this, k] { Click(TzentWizardButtonKind(k)); });
        m_buttons[size_t(k)] = std::make_unique<TzentWizardButton>(this, b);
    }
    m_buttons[bkNext]->Control()->setDefault(true);
    resize(parent->size());
    // A widget not yet shown gets its resize event only when it is shown, so the parts are placed
    // here explicitly.
    Relayout();
}

TzentWizard::~TzentWizard()
{
    // The pages die with us as children; they must not call back into a half-destroyed wizard.
    for (TzentWizardPage *p : m_pages)
        p->m_pWizard = nullptr;
    m_pages.clear();
}

TzentWizardPage *TzentWizard::AddPage()
{
    const int n = PageCount() + 1;
    // Created without a parent, so that the texts are set before the wizard knows the page;
    // SetWizard then makes it a child and registers it.
    auto *page = new TzentWizardPage(nullptr);
    page->SetCaption(QStringLiteral("Page %1").arg(n));
    page->SetTitle(QStringLiteral("Page %1").arg(n));
    page->SetSubTitle(QStringLiteral("Subtitle of Page %1").arg(n));
    page->SetWizard(this);
    SetActivePage(page);
    return page;
}

void TzentWizard::AttachPage(TzentWizardPage *page)
{
    page->m_pWizard = this;
    // Stays hidden until ChangeActivePage places and shows it.
    page->hide();
    m_pages.push_back(page);
    RepaintParts();
}

void TzentWizard::DeletePage(TzentWizardPage *page)
{
    // Detaches a page of this wizard; the page object is not destroyed here.
    if (page && page->m_pWizard == this)
        page->SetWizard(nullptr);
}

void TzentWizard::RemovePage(TzentWizardPage *page)
{
    const int i = IndexOf(page);
    if (i < 0)
        return;
    m_pages.erase(m_pages.begin() + i);
    page->m_pWizard = nullptr;
    if (page == m_pActivePage) {
        // Cleared before SetActivePage, so that ChangeActivePage does not touch the leaving page,
        // which may already be in its destructor.
        m_pActivePage = nullptr;
        m_nPageIndex = -1;
        // The page that moved into the freed place becomes active, or else the new last one: after
        // removing index 2 of three pages, min(2, 1) selects index 1.
        if (!m_pages.empty())
            SetActivePage(m_pages[size_t(std::min(i, PageCount() - 1))]);
        else
            UpdateButtons();
    } else if (m_pActivePage) {
        // Removing an earlier page shifts the active one down by one, so its index is looked up
        // again.
        m_nPageIndex = IndexOf(m_pActivePage);
    }
    RepaintParts();
}

void TzentWizard::NextPage()
{
    // Wraps from the last page to the first, unlike the Next button in Click. With no active page,
    // index -1 leads to page 0.
    if (!m_pages.empty())
        SetPageIndex(m_nPageIndex >= PageCount() - 1 ? 0 : m_nPageIndex + 1);
}

void TzentWizard::PreviousPage()
{
    // Wraps from the first page to the last; with no active page it also goes to the last.
    if (!m_pages.empty())
        SetPageIndex(m_nPageIndex <= 0 ? PageCount() - 1 : m_nPageIndex - 1);
}

TzentWizardPage *TzentWizard::Page(int index) const
{
    return index >= 0 && index < PageCount() ? m_pages[size_t(index)] : nullptr;
}

int TzentWizard::IndexOf(const TzentWizardPage *page) const
{
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == page)
            return int(i);
    return -1;
}

void TzentWizard::SetActivePage(TzentWizardPage *page)
{
    // A page of another wizard and the page already active are ignored. A null page is allowed and
    // leaves none active.
    if ((page && page->m_pWizard != this) || page == m_pActivePage)
        return;
    // While the flag is set SetPageIndex does nothing, so OnPageChanging cannot start a nested
    // change by index. It is cleared before OnPageChanged, whose handler may move on.
    m_fInSetActivePage = true;
    if (OnPageChanging)
        OnPageChanging(this, page);
    // Asked again, because the handler may have taken the page out of the wizard.
    if (!page || page->m_pWizard == this)
        ChangeActivePage(page);
    m_fInSetActivePage = false;
    if (OnPageChanged)
        OnPageChanged(this);
}

void TzentWizard::ChangeActivePage(TzentWizardPage *page)
{
    TzentWizardPage *old = m_pActivePage;
    QWidget *focus = QApplication::focusWidget();
    // Recorded before the old page is hidden, since hiding takes the focus away from its children.
    const bool focusOnOld = old && focus && old->isAncestorOf(focus);
    if (page) {
        // The new page is placed and shown before the old one is hidden, so the area is not
        // uncovered in between. Its geometry is set here because a resize updates only the active
        // page.
        page->raise();
        page->setGeometry(PageRect());
        page->show();
    }
    if (old && old != page)
        old->hide();
    m_pActivePage = page;
    m_nPageIndex = page ? IndexOf(page) : -1;
    RepaintParts();
    UpdateButtons();
    if (focusOnOld && page)
        page->focusNextChild();
}

void TzentWizard::SetPageIndex(int index)
{
    if (m_fInSetActivePage || index < 0 || index >= PageCount())
        return;
    SetActivePage(m_pages[size_t(index)]);
}

void TzentWizard::SetBorderColor(TColor c)
{
    m_borderColor = c;
    RepaintParts();
}

void TzentWizard::SetBorderWidth(int w)
{
    if (w < 0)
        throw EzentWizardError(QStringLiteral("Invalid Border Width: %1").arg(w).toStdString());
    m_borderWidth = w;
    // The width overrides all three border flags: 0 switches them off and anything larger switches
    // them on, even where one had been set separately.
    const bool on = w > 0;
    m_buttonsBorder = on;
    m_steps.SetBorder(on);
    m_title.SetBorder(on);
    RepaintParts();
}

void TzentWizard::SetButtonsBorder(bool on)
{
    m_buttonsBorder = on;
    RepaintParts();
}

void TzentWizard::SetButtonsHeight(int h)
{
    // 35 is the smallest height accepted; lower values are ignored.
    if (h <= 34 || h == m_buttonsHeight)
        return;
    m_buttonsHeight = h;
    Relayout();
}

void TzentWizard::SetButtonsText(const QString &text)
{
    m_buttonsText = text;
    m_pButtonsPanel->update();
}

void TzentWizard::UpdateButtons()
{
    // With no active page both sets are empty, which hides and disables every button.
    const TzentWizardButtonSet visible = m_pActivePage ? m_pActivePage->VisibleButtons() : 0;
    const TzentWizardButtonSet enabled = m_pActivePage ? m_pActivePage->EnabledButtons() : 0;
    for (int k = bkHelp; k >= bkStart; --k) {
        QPushButton *b = m_buttons[size_t(k)]->Control();
        b->setVisible(visible & wbBit(TzentWizardButtonKind(k)));
        b->setEnabled(enabled & wbBit(TzentWizardButtonKind(k)));
    }
    QPushButton *next = m_buttons[bkNext]->Control();
    QPushButton *finish = m_buttons[bkFinish]->Control();
    // Finish becomes the default button when Next cannot be used. isVisibleTo asks whether a
    // button would show within the wizard, so the test also works while the wizard itself is
    // hidden.
    if (!(next->isVisibleTo(this) && next->isEnabled()) && finish->isVisibleTo(this) && finish->isEnabled())
        finish->setDefault(true);
    ArrangeButtons();
}

void TzentWizard::ArrangeButtons()
{
    // Works leftwards from the right edge with 5 pixels beside each button. Hidden buttons are
    // skipped, so they leave no gap.
    int x = m_pButtonsPanel->width();
    for (int k = bkHelp; k >= bkStart; --k) {
        QPushButton *b = m_buttons[size_t(k)]->Control();
        if (!b->isVisibleTo(m_pButtonsPanel))
            continue;
        x -= 5 + b->width();
        b->move(x, m_buttonsHeight / 2 - b->height() / 2);
    }
    m_pButtonsPanel->update();
}

int TzentWizard::TitleHeight() const
{
    // In the advanced style the band is as high as the first step's row plus one pixel: a row of
    // 40 gives 41.
    return m_steps.PaintStyle() == pspsAdvanced ? m_steps.ItemHeight() + 1 : m_title.Height();
}

QRect TzentWizard::PageRect() const
{
    // Uses the title's actual height, so the title must have been placed before. A wizard of 600 x
    // 400 with steps 150 wide, a title of 51 and buttons of 40 leaves a page of 450 x 309 at 150,
    // 51.
    const int th = m_pTitleControl->height();
    return QRect(m_steps.Width(), th, width() - m_steps.Width(), height() - th - m_buttonsHeight);
}

void TzentWizard::UpdateLayout(int titleHeight, bool allPages)
{
    // A nested call made while the parts are being placed is dropped.
    if (m_fInLayout)
        return;
    m_fInLayout = true;
    // The parts are placed first: ArrangeButtons reads the panel's new width, and PageRect the
    // title's new height.
    m_pButtonsPanel->setGeometry(0, height() - m_buttonsHeight, width(), m_buttonsHeight);
    m_pStepsControl->setGeometry(0, 0, m_steps.Width(), height() - m_buttonsHeight);
    m_pTitleControl->setGeometry(m_steps.Width(), 0, width() - m_steps.Width(), titleHeight);
    ArrangeButtons();
    if (!m_pActivePage && m_nPageIndex >= 0)
        m_pActivePage = Page(m_nPageIndex);
    // Pages passed over here get their geometry from ChangeActivePage when they are shown.
    for (TzentWizardPage *p : m_pages)
        if (p == m_pActivePage || allPages)
            p->setGeometry(PageRect());
    m_fInLayout = false;
}

void TzentWizard::Relayout()
{
    UpdateLayout(TitleHeight(), true);
    RepaintParts();
}

void TzentWizard::RepaintParts()
{
    m_pStepsControl->update();
    m_pTitleControl->update();
    m_pButtonsPanel->update();
}

void TzentWizard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int th = m_pTitleControl->height();
    // A resize keeps the title height in force; 51 serves only when the band has no height.
    UpdateLayout(th > 0 ? th : 51, false);
}

void TzentWizard::Click(TzentWizardButtonKind kind)
{
    bool stop = false;
    // The handler receives stop by reference and can set it to cancel both the page change and the
    // closing of the window.
    auto raise = [&] {
        if (OnButtonClick[size_t(kind)])
            OnButtonClick[size_t(kind)](this, stop);
    };
    switch (kind) {
    case bkStart:
        raise();
        if (!stop)
            SetPageIndex(0);
        break;
    case bkBack:
        // On the first page the click ends here, before the handler and the close check.
        if (m_nPageIndex <= 0)
            return;
        raise();
        // The index is read after the handler has run, so a handler that changed the page itself
        // has to set stop, or a second step follows.
        if (!stop)
            SetPageIndex(m_nPageIndex - 1);
        break;
    case bkNext:
        // Also true for a wizard without pages, where -1 is compared with -1.
        if (m_nPageIndex >= PageCount() - 1)
            return;
        raise();
        if (!stop)
            SetPageIndex(m_nPageIndex + 1);
        break;
    default: raise(); break;
    }
    const int result = m_buttons[size_t(kind)]->ModalResult();
    if (!stop && (result == 2 || result == 11))
        if (QWidget *form = parentWidget())
            QTimer::singleShot(0, form, [form] { form->window()->close(); });
}
