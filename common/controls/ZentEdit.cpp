#include "common/controls/ZentEdit.h"

#include "common/DateTimeFormat.h"
#include "common/FloatFormat.h"
#include "common/FormatSettings.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

// The user's date and time patterns (the suite's letters) as a Qt pattern,
// so that a typed date reads back in the form the edit writes it.
QString parsePattern(const QString &suitePattern, const TFormatSettings &fs)
{
    QString out;
    bool afterHour = false;
    for (int i = 0; i < suitePattern.size();) {
        const QChar c = suitePattern[i].toLower();
        int n = 1;
        while (i + n < suitePattern.size() && suitePattern[i + n].toLower() == c)
            ++n;
        const QString rest = suitePattern.mid(i).toLower();
        if (rest.startsWith(QLatin1String("am/pm")) || rest.startsWith(QLatin1String("ampm"))) {
            out += QLatin1String("AP");
            i += rest.startsWith(QLatin1String("ampm")) ? 4 : 5;
            continue;
        }
        if (rest.startsWith(QLatin1String("a/p"))) {
            out += QLatin1String("AP");
            i += 3;
            continue;
        }
        switch (c.unicode()) {
        case 'd': out += QString(qMin(n, 4), QLatin1Char('d')); break;
        case 'm': out += afterHour ? QString(qMin(n, 2), QLatin1Char('m')) : QString(n, QLatin1Char('M')); break;
        case 'n': out += QString(qMin(n, 2), QLatin1Char('m')); break;
        case 'y': out += n > 2 ? QLatin1String("yyyy") : QLatin1String("yy"); break;
        case 'h': out += QString(qMin(n, 2), QLatin1Char('h')); break;
        case 's': out += QString(qMin(n, 2), QLatin1Char('s')); break;
        case 'z': out += n > 1 ? QLatin1String("zzz") : QLatin1String("z"); break;
        case '/': out += QLatin1Char('\'') + fs.DateSeparator + QLatin1Char('\''); break;
        case ':': out += QLatin1Char('\'') + fs.TimeSeparator + QLatin1Char('\''); break;
        case '"':
        case '\'': {
            const int close = suitePattern.indexOf(suitePattern[i], i + 1);
            const QString literal = suitePattern.mid(i + 1, close < 0 ? -1 : close - i - 1);
            out += QLatin1Char('\'') + literal + QLatin1Char('\'');
            i = close < 0 ? int(suitePattern.size()) : close + 1;
            continue;
        }
        default: out += QString(n, suitePattern[i]); break;
        }
        if (c == QLatin1Char('h'))
            afterHour = true;
        else if (c.isLetter())
            afterHour = false;
        i += n;
    }
    return out;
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
    // Short date and long time of the user's format settings.
    writeSilently(FormatDateTime(QStringLiteral("ddddd tt"), value));
}

QString TzentEdit::FloatToText(double value)
{
    return FloatToStr(value);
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
    // Only the user's decimal separator counts; exponents are allowed.
    const QChar sep = FormatSettings().DecimalSeparator;
    QString plain = t;
    if (sep != QLatin1Char('.')) {
        if (plain.contains(QLatin1Char('.')))
            plain.clear();
        plain.replace(sep, QLatin1Char('.'));
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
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
    // A date with a time, a date alone or a time alone, in the user's patterns.
    const TFormatSettings &fs = FormatSettings();
    const QLocale c = QLocale::c();
    const QString date = parsePattern(fs.ShortDateFormat, fs);
    for (const QString &time : {fs.LongTimeFormat, fs.ShortTimeFormat}) {
        const QDateTime dt = c.toDateTime(t, date + QLatin1Char(' ') + parsePattern(time, fs));
        if (dt.isValid())
            return DateTimeFromQDateTime(dt);
        const QTime tm = c.toTime(t, parsePattern(time, fs));
        if (tm.isValid())
            return tm.msecsSinceStartOfDay() / 86400000.0;
    }
    const QDate d = c.toDate(t, date);
    if (d.isValid())
        return DateTimeFromQDateTime(QDateTime(d, QTime(0, 0)));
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

void TzentEdit::SetNumbersOnly(bool on)
{
    m_numbersOnly = on;
    if (on)
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    else
        setValidator(nullptr);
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
