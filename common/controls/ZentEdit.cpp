#include "common/controls/ZentEdit.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace {

// Day 0 of the date-time doubles the suite stores.
const QDateTime &dateTimeEpoch()
{
    static const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
    return epoch;
}

double toDateTimeDouble(const QDateTime &dt)
{
    const qint64 ms = dateTimeEpoch().msecsTo(dt);
    return double(ms) / 86400000.0;
}

QDateTime fromDateTimeDouble(double value)
{
    return dateTimeEpoch().addMSecs(qint64(std::llround(value * 86400000.0)));
}

QLocale userLocale()
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

QString dateTimeFormat(const QLocale &locale)
{
    return locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') + locale.timeFormat(QLocale::LongFormat);
}

} // namespace

TzentEdit::TzentEdit(QWidget *parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_silent)
            emit OnChange();
    });
    applyColors();
}

void TzentEdit::writeSilently(const QString &value, bool takeAsCommitted)
{
    // A guard rather than blockSignals: QLineEdit's own signals must still run.
    struct Restore {
        bool &flag, old;
        ~Restore() { flag = old; }
    } restore{m_silent, m_silent};
    m_silent = true;
    setText(value);
    if (takeAsCommitted)
        m_committed = text();
}

void TzentEdit::SetAsString(const QString &value) { writeSilently(value); }
void TzentEdit::SetAsInteger(int value) { writeSilently(QString::number(value)); }
void TzentEdit::SetAsFloat(double value) { writeSilently(FloatToText(value)); }

void TzentEdit::SetAsDateTime(double value)
{
    const QLocale locale = userLocale();
    writeSilently(locale.toString(fromDateTimeDouble(value), dateTimeFormat(locale)));
}

QString TzentEdit::FloatToText(double value)
{
    return userLocale().toString(value, 'g', 15);
}

void TzentEdit::SetStringWithEvent(const QString &value)
{
    // The committed text stays the old one, so that the commit sees the change.
    writeSilently(value, false);
    Commit();
}

void TzentEdit::SetIntegerWithEvent(int value) { SetStringWithEvent(QString::number(value)); }
void TzentEdit::SetDoubleWithEvent(double value) { SetStringWithEvent(FloatToText(value)); }

void TzentEdit::Commit()
{
    if (text() == m_committed)
        return;
    m_committed = text();
    emit OnUpdate(this);
}

bool TzentEdit::readHex(const QString &trimmed, int &value)
{
    if (!IsHexValueText(trimmed))
        return false;
    QString digits = trimmed;
    StripHexMarks(digits);
    bool ok = false;
    // Up to 32 bits, wrapping into the signed range as the stored values do.
    const qulonglong v = digits.toULongLong(&ok, 16);
    value = (ok && v <= 0xFFFFFFFFull) ? int(quint32(v)) : 0;
    SetAsString(digits + QLatin1Char('h'));
    return true;
}

int TzentEdit::AsInteger()
{
    m_convertError = false;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    int value = 0;
    if (readHex(t, value))
        return value;
    bool ok = false;
    value = t.toInt(&ok, 10);
    if (!ok) {
        m_convertError = true;
        return 0;
    }
    return value;
}

double TzentEdit::AsFloat()
{
    m_convertError = false;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    int hex = 0;
    if (readHex(t, hex))
        return hex;
    bool ok = false;
    const double value = userLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(value)) {
        m_convertError = true;
        return 0;
    }
    return value;
}

double TzentEdit::AsDateTime()
{
    m_convertError = false;
    const QString t = text().trimmed();
    if (t.isEmpty())
        return 0;
    const QLocale locale = userLocale();
    const QString formats[] = {dateTimeFormat(locale), locale.dateFormat(QLocale::ShortFormat),
                               locale.dateTimeFormat(QLocale::ShortFormat)};
    for (const QString &format : formats) {
        const QDateTime dt = locale.toDateTime(t, format);
        if (dt.isValid())
            return toDateTimeDouble(dt);
    }
    const QTime time = locale.toTime(t, QLocale::LongFormat);
    if (time.isValid())
        return time.msecsSinceStartOfDay() / 86400000.0;
    m_convertError = true;
    return 0;
}

void TzentEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        event->accept(); // a line feed has no place in a single-line field
        return;
    }
    if (enter && IsModifiedSinceCommit()) {
        Commit();
        selectAll();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && IsModifiedSinceCommit()) {
        setText(m_committed); // a real change: OnChange handlers resync
        selectAll();
        event->accept();
        return;
    }
    // An unchanged field lets Enter and Escape reach the dialog's buttons.
    QLineEdit::keyPressEvent(event);
}

void TzentEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Commit();
}

void TzentEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        applyColors();
}

void TzentEdit::applyColors()
{
    QPalette pal = palette();
    const TColor back = isEnabled() ? m_color : ZentColors::clBtnFace;
    pal.setColor(QPalette::Base, ZentColors::ToQColor(back));
    setPalette(pal);
    update();
}

void TzentEdit::SetColor(TColor color)
{
    m_color = color;
    applyColors();
}

void TzentEdit::SetAlignment(TAlignment alignment)
{
    m_alignment = alignment;
    const Qt::Alignment horz = alignment == taRightJustify ? Qt::AlignRight
                               : alignment == taCenter     ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    setAlignment(horz | Qt::AlignVCenter);
}

void TzentEdit::SetViewStyle(TzentViewStyle style)
{
    m_viewStyle = style;
    applyFrame();
}

void TzentEdit::SetBorderColor(TColor color)
{
    m_borderColor = color;
    if (m_viewStyle != vsStandard)
        update();
}

void TzentEdit::applyFrame()
{
    // The flat frame takes 3 pixels on each side: one in BorderColor, two in
    // the field's own colour.
    const bool flat = m_viewStyle == vsNET;
    setFrame(!flat);
    setTextMargins(flat ? QMargins(2, 2, 2, 2) : QMargins());
    update();
}

void TzentEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    if (m_viewStyle != vsNET)
        return;
    QPainter p(this);
    const QRect r = rect();
    p.setPen(ZentColors::ToQColor(isEnabled() ? m_color : ZentColors::clBtnFace));
    p.drawRect(r.adjusted(1, 1, -2, -2));
    p.drawRect(r.adjusted(2, 2, -3, -3));
    p.setPen(ZentColors::ToQColor(m_borderColor));
    p.drawRect(r.adjusted(0, 0, -1, -1));
}
