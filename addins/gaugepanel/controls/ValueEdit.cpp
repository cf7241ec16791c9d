/*
 * Draws a bevelled panel and builds on it a field for typing a signal's value, with labels, a
 * button and a short-lived mark. Values from outside pass through SetValue, which shows them at
 * once or leaves them for UpdateComboBoxText. Typed text leaves through DoSet, which emits the
 * signal first and runs the host command second. Changes of font, bevel, text or size end in
 * Rearrange, which places the children by hand and does nothing while loading. Change callbacks
 * are hooked in Loaded, so settings altered before that reach no handler here.
 */
#include "addins/gaugepanel/controls/ValueEdit.h"

#include "addins/gaugepanel/controls/ActorMath.h"
#include "addins/gaugepanel/controls/Dial.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/Slider.h"
#include "common/controls/ZentButton.h"
#include "platform/win/Clock.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>

using namespace GaugeTypes;

TMyPanel::TMyPanel(QWidget *parent) : TPanelCustomControl(parent), m_options(opBevelInner | opBevelOuter)
{
    resize(100, 100);
    BevelInner.SetStyle(TControlBevel::bsLowered);
    BevelInner.SetBevelLine(TControlBevel::blInner);
    BevelOuter.SetBevelLine(TControlBevel::blOuter);
}

void TMyPanel::SetOptions(TControlOptions options)
{
    // Masked before the comparison, so a call that differs only in unsupported bits counts as no
    // change. ParamChange is virtual, so a derived panel can also lay out its children again.
    options &= (opBevelInner | opBevelOuter);
    if (options != m_options)
        m_options = options, ParamChange(this);
}

// Adds up the offsets and widths of the bevels shown and takes them off each side. QRect built
// from two points includes its last pixel, hence the -1: at 100 by 100 with zero offsets and
// widths of 2 and 3, total is 5 and the corners are 5 and 94, which makes 90 by 90.
QRect TMyPanel::AlignRect() const
{
    int l = 0, t = 0, r = width(), b = height(), total = 0;
    for (const auto &[bevel, option] : {std::pair{&BevelOuter, opBevelOuter}, std::pair{&BevelInner, opBevelInner}}) {
        if (!m_options.testFlag(option))
            continue;
        l += bevel->Offset.Left();
        t += bevel->Offset.Top();
        r -= bevel->Offset.Right();
        b -= bevel->Offset.Bottom();
        total += bevel->TotalWidth();
    }
    return QRect(QPoint(l + total, t + total), QPoint(r - total - 1, b - total - 1));
}

void TMyPanel::Loaded()
{
    TPanelCustomControl::Loaded();
    // The bevels are members of the panel, so the captured pointer can't outlive it.
    for (TControlBevel *b : {&BevelInner, &BevelOuter})
        b->SetOnChange([this](QObject *sender) { ParamChange(sender); });
}

void TMyPanel::ParamChange(QObject *)
{
    update();
}

void TMyPanel::Paint(QPainter &painter)
{
    TAbCanvas c(painter);
    AbMath::TRectEdges r{0, 0, width(), height()};
    if (m_options.testFlag(opBevelOuter))
        BevelOuter.PaintFilledBevel(c, r);
    if (m_options.testFlag(opBevelInner))
        BevelInner.PaintFilledBevel(c, r);
}

void TMyPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}

TValueEdit::TValueEdit(QWidget *parent)
    : TMyPanel(parent), m_caption(new QLabel(this)), m_unit(new QLabel(this)), m_range(new QLabel(this)),
      m_combo(new QComboBox(this)), m_setButton(new TzentButton(this)), m_indicator(new QWidget(this)),
      m_indicatorTimer(new QTimer(this))
{
    resize(140, 65);
    // Set directly rather than through SetOptions, which would call ParamChange and so Rearrange
    // before the fonts are applied.
    m_options = opBevelOuter;
    FontCaption.SetStyle(TGaugeFont::fsBold);
    // The label and m_boundCaption start out equal, so IsUserCaption is false until one of them
    // changes.
    m_boundCaption = ZentGetResourceString(GaugeTexts_NoSignal);
    m_caption->setText(m_boundCaption);
    // Must come before the lineEdit() call below: a combo box that isn't editable has no line edit
    // and returns null.
    m_combo->setEditable(true);
    m_combo->installEventFilter(this);
    m_combo->lineEdit()->installEventFilter(this);
    m_setButton->setText(ZentGetResourceString(GaugeTexts_Set));
    connect(m_setButton, &QPushButton::clicked, this, &TValueEdit::DoSet);
    m_indicator->setAutoFillBackground(false);
    m_indicator->setStyleSheet(QStringLiteral("background: red; border: 1px solid black; border-radius: 2px;"));
    m_indicator->hide();
    m_indicatorTimer->setSingleShot(true);
    connect(m_indicatorTimer, &QTimer::timeout, this, &TValueEdit::CheckIndicator);
    setFocusProxy(m_combo);
    ApplyFonts();
    Rearrange();
}

TValueEdit::~TValueEdit() = default;

QString TValueEdit::Caption() const
{
    return m_caption->text();
}

void TValueEdit::SetCaption(const QString &caption)
{
    m_caption->setText(caption);
    // An empty caption gives up its row, so the field may have to move up or down.
    Rearrange();
}

void TValueEdit::SetValueEditColor(TColor c)
{
    m_valueEditColor = c;
    QPalette p = m_combo->palette();
    p.setColor(QPalette::Base, TAbCanvas::ToQColor(c));
    m_combo->setPalette(p);
}

void TValueEdit::SetShowRange(bool on)
{
    if (on != m_showRange)
        m_showRange = on, m_range->setVisible(on);
}

void TValueEdit::SetShowSetButton(bool on)
{
    if (on == m_showSetButton)
        return;
    m_showSetButton = on;
    m_setButton->setVisible(on);
    Rearrange();
}

void TValueEdit::SetShowUnit(bool on)
{
    if (on == m_showUnit)
        return;
    m_showUnit = on;
    m_unit->setVisible(on);
    Rearrange();
}

QString TValueEdit::Value() const
{
    return m_combo->currentText();
}

// With a host whose frame rate isn't automatic, the value only waits in m_value; several calls
// before one frame show just the last. While loading, or without a host, it goes straight to the
// field. Value() reads the field, so it returns the old text until the frame comes.
void TValueEdit::SetValue(const QString &v)
{
    m_value = v;
    TPanelHost *host = m_state.Loading ? nullptr : Host();
    if (host && !host->AutoFrameRate()) {
        m_valueChanged = true;
        host->DoFrameRate();
        return;
    }
    m_valueChanged = false;
    ShowText(v);
}

void TValueEdit::ShowText(const QString &v)
{
    if (m_combo->isEditable())
        m_combo->setEditText(v);
    else
        m_combo->setCurrentIndex(m_combo->findText(v));
}

void TValueEdit::SetSignalTexts(const QString &unit, const QString &range)
{
    m_unit->setText(unit);
    m_range->setText(range);
    Rearrange();
}

void TValueEdit::SetChoices(const QStringList &names)
{
    // Read before clear(), which also empties the edit text; it is put back below if the field
    // still takes typed text.
    const QString shown = m_combo->currentText();
    m_combo->clear();
    const bool typed = names.isEmpty();
    if (typed != m_combo->isEditable()) {
        m_combo->setEditable(typed);
        if (typed)
            m_combo->lineEdit()->installEventFilter(this);
    }
    m_combo->addItems(names);
    // The list shows at most 12 rows and at least 1: 0 names give 1, 5 give 5, 30 give 12.
    m_combo->setMaxVisibleItems(names.size() > 11 ? 12 : std::max(int(names.size()), 1));
    if (typed)
        m_combo->setEditText(shown);
    Rearrange();
}

// Without a waiting value the field is left alone, so a frame doesn't overwrite what the user is
// typing.
void TValueEdit::UpdateComboBoxText()
{
    if (!m_valueChanged)
        return;
    ShowText(m_value);
    m_valueChanged = false;
}

void TValueEdit::PutCaption(const QString &caption)
{
    if (caption.compare(Caption(), Qt::CaseInsensitive) == 0)
        return;
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, caption] { SetCaption(caption); });
    else
        SetCaption(caption);
}

void TValueEdit::PutValue(const QString &v)
{
    if (v == Value())
        return;
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, v] { SetValue(v); });
    else
        SetValue(v);
}

void TValueEdit::PutCommand(const QString &command)
{
    if (TPanelHost *host = Host())
        host->ThreadSafeCall([this, command] { SetCommand(command); });
    else
        SetCommand(command);
}

// A clock given by SetClock takes the place of the system one. It isn't owned here and must
// outlive its use.
std::int64_t TValueEdit::NowUs() const
{
    return (m_clock ? *m_clock : platform::Clock::system()).nowUs();
}

// OnSet goes out before the command, so directly connected slots have finished with the text when
// the command runs. A missing host counts as a failed command, while an empty command is simply
// skipped. The mark needs the Set button, since it is placed just above it. Another set while the
// mark is up moves the deadline and restarts the timer.
void TValueEdit::DoSet()
{
    emit OnSet(m_combo->currentText());
    if (m_state.Designing)
        return;
    if (!m_command.isEmpty()) {
        TPanelHost *host = Host();
        if (!host || !host->ExecuteCommand(m_command))
            emit CommandFailed(m_command);
    }
    if (m_showSetButton) {
        m_indicator->show();
        m_indicator->raise();
        m_indicatorUntilUs = NowUs() + IndicatorMs * 1000;
        m_indicatorTimer->start(IndicatorMs);
    }
}

void TValueEdit::CheckIndicator()
{
    const std::int64_t left = m_indicatorUntilUs - NowUs();
    if (left > 0) {
        // Rounded up to whole milliseconds: 1500 µs left gives 2 ms, and 1 µs gives 1 ms. Rounding
        // down would start a 0 ms timer and fire again before the deadline.
        m_indicatorTimer->start(int((left + 999) / 1000));
        return;
    }
    m_indicatorTimer->stop();
    m_indicator->hide();
}

bool TValueEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_combo || watched == m_combo->lineEdit())) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // With the button shown, Enter only moves the focus to it, so setting takes a second,
            // deliberate press.
            if (m_showSetButton)
                m_setButton->setFocus(Qt::TabFocusReason);
            else
                DoSet();
            return true;
        }
        // Alt must be the only modifier; Alt+Shift+Down goes on to the base class.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            m_combo->showPopup();
            return true;
        }
    }
    return TMyPanel::eventFilter(watched, event);
}

void TValueEdit::ApplyFonts()
{
    auto apply = [](QWidget *w, const TGaugeFont &f) {
        w->setFont(f.Font());
        // Starts from the widget's present palette, so the field keeps the background chosen by
        // SetValueEditColor. Both text roles are set because labels and the field take their
        // colour from different ones.
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, TAbCanvas::ToQColor(f.Color()));
        p.setColor(QPalette::Text, TAbCanvas::ToQColor(f.Color()));
        w->setPalette(p);
    };
    apply(m_caption, FontCaption);
    apply(m_unit, FontUnit);
    apply(m_range, FontValueRange);
    apply(m_combo, FontValue);
    m_setButton->setFont(Font.Font());
}

// Works from the right edge inwards: button, unit, then the field in what is left. At width 140
// with t = 2, a 30 wide button starts at 108, a 20 wide unit at 86, and the field gets 140 - 4 -
// 30 - 24 = 82, ending 2 pixels before the unit.
void TValueEdit::Rearrange()
{
    if (m_state.Loading)
        return;
    const int t = m_options.testFlag(opBevelOuter) ? BevelOuter.TotalWidth() : 0;
    m_caption->adjustSize();
    m_caption->move(t, t);
    const int y = Caption().isEmpty() ? t : t + m_caption->height() + 4;
    const int fieldHeight = m_combo->sizeHint().height();
    // Zero without the button, which collapses b onto the right edge and gives its room to the
    // unit and field.
    const int buttonWidth =
        m_showSetButton ? std::max(QFontMetrics(m_setButton->font()).horizontalAdvance(m_setButton->text()) + 8, 30) : 0;
    const QRect b(width() - buttonWidth - t, y - 1, buttonWidth, fieldHeight + 2);
    if (m_showSetButton)
        m_setButton->setGeometry(b);
    m_unit->adjustSize();
    m_unit->move(b.left() - m_unit->width() - 2, b.top() + (b.height() - m_unit->height()) / 2);
    const int u = m_showUnit && !m_unit->text().isEmpty() ? m_unit->width() + 4 : 0;
    m_combo->setGeometry(t, y, width() - 2 * t - buttonWidth - u, fieldHeight);
    m_range->adjustSize();
    m_range->move(t, y + fieldHeight + 2);
    // 8 high and starting 9 above the button, so 1 pixel stays free between them. The max keeps
    // the width from going to -4 when there is no button.
    m_indicator->setGeometry(b.left() + 2, b.top() - 9, std::max(buttonWidth - 4, 0), 8);
}

void TValueEdit::Loaded()
{
    TMyPanel::Loaded();
    for (TGaugeFont *f : {&Font, &FontCaption, &FontUnit, &FontValue, &FontValueRange})
        f->SetOnChange([this](QObject *) { ApplyFonts(), Rearrange(); });
    // Fonts go first, because Rearrange takes its sizes from them.
    ApplyFonts();
    Rearrange();
}

void TValueEdit::ParamChange(QObject *sender)
{
    TMyPanel::ParamChange(sender);
    Rearrange();
}

void TValueEdit::resizeEvent(QResizeEvent *event)
{
    TMyPanel::resizeEvent(event);
    Rearrange();
}

void TValueEdit::showEvent(QShowEvent *event)
{
    TMyPanel::showEvent(event);
    Rearrange();
}

// Dial and slider each bring their own scale settings, so both types are tried in turn. scale is
// set together with actor, so the null check on actor covers it too.
void SetActorChangeSteps(QObject *control)
{
    TAnalogCControl *actor = nullptr;
    const TScaleSettings *scale = nullptr;
    bool snap = false;
    if (auto *dial = qobject_cast<TDial *>(control))
        actor = dial, scale = &dial->ScaleSettings, snap = dial->SnapToScale();
    else if (auto *slider = qobject_cast<THVSlider *>(control))
        actor = slider, scale = &slider->ScaleSettings, snap = slider->SnapToScale();
    if (!actor)
        return;
    const TSignalSettings &s = actor->SignalSettings;
    const ActorMath::TChangeSteps steps =
        ActorMath::ChangeSteps(s.TotalDigit, s.TotalValue, s.DigitPerValue, scale->Steps(), scale->SubSteps(), snap);
    actor->SetChangeSmall(steps.Small);
    actor->SetChangeLarge(steps.Large);
}
