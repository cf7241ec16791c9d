/*
 * Shows a caption or a formatted signal value as a text label. ValueText forms the string from a
 * value; SetCaption takes a text and either shows it at once or leaves it pending until
 * UpdateCaption. Appearance setters end in Repaint, which refits an AutoSize label before asking
 * for a paint. While loading, Repaint does nothing, so properties may arrive in any order and
 * Loaded does the work once.
 */
#include "addins/gaugepanel/controls/PanelLabel.h"

#include "addins/gaugepanel/controls/AbCanvas.h"
#include "addins/gaugepanel/controls/GaugeTexts.h"
#include "addins/gaugepanel/controls/PanelHost.h"
#include "common/FloatFormat.h"
#include "common/controls/ZentColors.h"
#include "typelibs/Veltrix6Constants.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

TPanelLabel::TPanelLabel(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(65, 17);
    // A change of the font can alter the text size, so it takes the same path as the other
    // settings.
    Font.SetOnChange([this](QObject *) { Repaint(); });
}

void TPanelLabel::Repaint()
{
    if (m_loading)
        return;
    if (m_autoSize) {
        // With word wrap the present width is the limit and only the height can grow to fit;
        // without it the text gets practically unlimited room. Only the size of the result is
        // used, so the alignment within that area does not matter.
        const QRect r = TextRect(QSize(m_wordWrap ? width() : 32767, 32767));
        resize(std::clamp(r.width(), 1, 32767), std::clamp(r.height(), 1, 32767));
    }
    update();
}

void TPanelLabel::SetAutoSize(bool on)
{
    m_autoSize = on;
    Repaint();
}

void TPanelLabel::Show(const QString &text)
{
    m_shown = text;
    Repaint();
}

// Several captions between two frames overwrite m_pending, and only the last is shown. While
// loading no host is looked up, and the text is stored directly.
void TPanelLabel::SetCaption(const QString &caption)
{
    m_pending = caption;
    TPanelHost *host = m_loading ? nullptr : TPanelHost::Find(this);
    if (host && !host->AutoFrameRate()) {
        // The text is formed per value but shown once per frame.
        m_captionChanged = true;
        host->DoFrameRate();
        return;
    }
    m_captionChanged = false;
    Show(caption);
}

// Without a waiting caption this returns at once, so calling it for every frame costs no layout or
// repaint.
void TPanelLabel::UpdateCaption()
{
    if (!m_captionChanged)
        return;
    m_captionChanged = false;
    Show(m_pending);
}

void TPanelLabel::SetColor(TColor c)
{
    if (c != m_color)
        m_color = c, Repaint();
}

void TPanelLabel::SetDecimalPlaces(int places)
{
    if (places == m_decimalPlaces || places < 0 || places > 18)
        return;
    // The older Precision follows along, so both fields hold the same number after a change.
    m_decimalPlaces = m_precision = places;
    FormatChanged();
}

void TPanelLabel::SetShowUnit(bool on)
{
    if (on != m_showUnit)
        m_showUnit = on, Repaint();
}

void TPanelLabel::SetSignalName(const QString &name)
{
    m_signalName = name;
    // Removing the signal brings back the default label text; during loading the caption from the
    // file is kept.
    if (!m_loading && name.isEmpty())
        SetCaption(ZentGetResourceString(GaugeTexts_Label));
}

void TPanelLabel::SetTextAlign(int align)
{
    if (align == m_textAlign || align < 0 || align > 8)
        return;
    m_textAlign = VtContentAlignment(align);
    Repaint();
}

void TPanelLabel::SetTransparent(bool on)
{
    if (on != m_transparent)
        m_transparent = on, Repaint();
}

void TPanelLabel::SetValueFormat(int format)
{
    if (format == m_valueFormat || format < 0 || format > vtValueFormatBin)
        return;
    m_valueFormat = VtLabelValueFormat(format);
    FormatChanged();
}

// Listeners hear of a new format only outside loading, and before the repaint, so a caption they
// set in response is already in place.
void TPanelLabel::FormatChanged()
{
    if (!m_loading)
        emit OnValueFormatChanged();
    Repaint();
}

// The wider end of the range decides: -128 to 127 needs 8 and 7 bits, so 8 binary and (8 + 3) / 4
// = 2 hex digits. A variable that is not an integer gets 0, meaning no fixed length.
void TPanelLabel::SetDigitLengths(bool integerVariable, double min, double max)
{
    m_binLength = integerVariable ? std::max(BitCount(max), BitCount(min)) : 0;
    m_hexLength = (m_binLength + 3) / 4;
}

void TPanelLabel::SetWordWrap(bool on)
{
    if (on != m_wordWrap)
        m_wordWrap = on, Repaint();
}

void TPanelLabel::SetDesignMode(bool designing)
{
    m_designing = designing;
    setAttribute(Qt::WA_TransparentForMouseEvents, designing);
}

void TPanelLabel::Loaded()
{
    m_loading = false;
    // Older files placed the text by Alignment and Layout and chose the
    // number format by NumberSystem and Precision.
    if (m_textAlign == vtAlignTopLeft && (m_alignment != taLeftJustify || m_layout != tlTop)) {
        const int column = m_alignment == taRightJustify ? 2 : m_alignment == taCenter ? 1 : 0;
        // The alignment counts row by row, three columns each: layout 1 with right justification
        // gives 1 * 3 + 2 = 5, which TextFlags splits again into row 1 and column 2.
        m_textAlign = VtContentAlignment(int(m_layout) * 3 + column);
        static const int formats[] = {vtValueFormatFixed, vtValueFormatHex, vtValueFormatBin, vtValueFormatDefault};
        if (m_numberSystem >= 0 && m_numberSystem <= 3)
            m_valueFormat = VtLabelValueFormat(formats[m_numberSystem]);
        if (m_precision >= 0 && m_precision <= 18)
            m_decimalPlaces = m_precision;
    }
    Repaint();
}

int TPanelLabel::BitCount(double x)
{
    if (x == 0 || std::isnan(x))
        return 0;
    // For a negative number the magnitude less one is measured and a sign bit added, as in two's
    // complement: -128 gives 127, so 6 + 2 = 8 bits. For 255 it is 7 + 1 = 8.
    const double r = std::nearbyint(x > 0 ? x : std::fabs(x) - 1);
    if (r == 0)
        return 0;
    return int(std::floor(std::log2(r))) + (x > 0 ? 1 : 2);
}

// The data type decides first and the format second. Char, string and enum values ignore the
// number format, and an unknown type gives an empty text without a unit.
QString TPanelLabel::ValueText(const TValue &v) const
{
    const QString na = ZentGetResourceString(GaugeTexts_NotAvailable);
    const int dp = m_decimalPlaces;
    // The digits are the significant ones the type can carry: 7 for float, 15 for the wider types.
    // The default format takes the text that came with the value.
    auto number = [&](int digits) -> QString {
        switch (m_valueFormat) {
        case vtValueFormatShortest: return FloatToStrF(v.Value, ffGeneral, digits, dp);
        case vtValueFormatFixed: return FloatToStrF(v.Value, ffFixed, digits, dp);
        case vtValueFormatScientific: return FloatToStrF(v.Value, ffExponent, digits, dp);
        default: return v.Text;
        }
    };
    QString text;
    switch (v.DataType) {
    case vtDataTypeBit:
        text = m_valueFormat == vtValueFormatDefault ? v.Text : FloatToStrF(v.Value, ffFixed, 7, dp);
        break;
    case vtDataTypeChar: text = v.Text; break;
    case vtDataTypeString:
    case vtDataTypeEnum:
        text = v.Text;
        // Each quote is removed on its own, so a text quoted at one end only loses that one.
        if (text.startsWith(QLatin1Char('"')))
            text.remove(0, 1);
        if (text.endsWith(QLatin1Char('"')))
            text.chop(1);
        break;
    case vtDataTypeFloat:
        // Comparing with vtValueFormatHex relies on the enum order, where hex and binary come
        // last; neither is offered for floating-point values.
        text = m_valueFormat >= vtValueFormatHex ? na : number(7);
        break;
    case vtDataTypeSigned:
    case vtDataTypeUnsigned:
    case vtDataTypeDouble:
        if (m_valueFormat < vtValueFormatHex) {
            text = number(15);
        } else if (v.DataType == vtDataTypeDouble || std::isnan(v.Value) || std::isinf(v.Value)) {
            text = na;
        } else {
            // NaN and infinity are ruled out above, and the limits lie just inside the qint64
            // range, because converting a larger double would be undefined.
            const qint64 i = qint64(std::trunc(std::clamp(v.Value, -9.2e18, 9.2e18)));
            // Without a length (no range to take it from) the whole value.
            if (m_valueFormat == vtValueFormatHex) {
                text = QString::number(quint64(i), 16).toUpper();
                // Padding and cutting give a fixed width: with length 2, 5 becomes "05", and -1,
                // sixteen F digits as quint64, becomes "FF".
                if (m_hexLength > 0)
                    text = text.rightJustified(m_hexLength, QLatin1Char('0')).right(m_hexLength);
            } else {
                // Binary shows the low 32 bits at most.
                text = QString::number(quint32(i), 2);
                if (m_binLength > 0)
                    text = text.rightJustified(32, QLatin1Char('0')).right(m_binLength);
            }
        }
        break;
    default: return {};
    }
    // The unit also follows the not-available text.
    if (m_showUnit)
        text += QLatin1Char(' ') + v.Unit;
    return text;
}

// Needs an alignment from 0 to 8, as the setter ensures, since it indexes both tables.
int TPanelLabel::TextFlags() const
{
    static const int columns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const int rows[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // "&" stays as it is: no mnemonic flag.
    return columns[m_textAlign % 3] | rows[m_textAlign / 3] | (m_wordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
}

QRect TPanelLabel::TextRect(QSize size) const
{
    const QFontMetrics fm(Font.Font());
    const QRect area(0, 0, size.width(), size.height());
    // An empty caption keeps a line's height, so an AutoSize label never vanishes.
    const QString text = m_shown.isEmpty() ? QStringLiteral(" ") : m_shown;
    return fm.boundingRect(area, TextFlags(), text);
}

void TPanelLabel::Paint(QPainter &painter) const
{
    if (!m_transparent)
        painter.fillRect(rect(), TAbCanvas::ToQColor(m_color));
    painter.setFont(Font.Font());
    const int flags = TextFlags();
    // The light copy one pixel down and right must be drawn first, so that the shadow-coloured
    // text lies on top.
    if (!isEnabled()) { // embossed like a disabled text
        painter.setPen(TAbCanvas::ToQColor(ZentColors::clBtnHighlight));
        painter.drawText(rect().translated(1, 1), flags, m_shown);
        painter.setPen(TAbCanvas::ToQColor(ZentColors::clBtnShadow));
    } else {
        painter.setPen(TAbCanvas::ToQColor(Font.Color()));
    }
    painter.drawText(rect(), flags, m_shown);
}

void TPanelLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    Paint(p);
}
