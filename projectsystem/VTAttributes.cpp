/*
 * Keeps an item's settings as an ordered list of name=value lines, where a name is found by linear
 * search and the first match counts. The string, Boolean and integer setters compare the new value
 * with the current one and notify the parent item only when a line is added, altered or removed.
 * Loading and saving move the lines between this list and the attributes of an XML element without
 * that notification. Positions given by callers count from 1, the list indexes inside from 0.
 */
#include "projectsystem/VTAttributes.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/XmlTree.h"

QString TVTAttributes::line(int position) const
{
    if (position < 1 || position > count())
        return {};
    const Line &l = m_lines[position - 1];
    return l.first + QLatin1Char('=') + l.second;
}

int TVTAttributes::indexOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i)
        if (m_lines[i].first == name)
            return i;
    return -1;
}

QString TVTAttributes::value(const QString &name, bool *found) const
{
    const int i = indexOf(name);
    // A missing attribute and one with an empty value both return an empty text; only this flag
    // tells them apart.
    if (found)
        *found = i >= 0;
    return i >= 0 ? m_lines[i].second : QString();
}

QString TVTAttributes::valueAt(int position, bool *found) const
{
    const bool ok = position >= 1 && position <= count();
    if (found)
        *found = ok;
    return ok ? m_lines[position - 1].second : QString();
}

void TVTAttributes::changed()
{
    if (m_parent)
        m_parent->changed();
}

void TVTAttributes::clear()
{
    if (m_lines.isEmpty())
        return;
    m_lines.clear();
    changed();
}

void TVTAttributes::setStringAttribute(const QString &name, const QString &value)
{
    const int i = indexOf(name);
    if (i >= 0) {
        // Compared exactly: a change of letter case is a change (a file
        // renamed from a.sym to A.sym is another file on this system).
        if (m_lines[i].second == value)
            return;
        if (value.isEmpty())
            m_lines.removeAt(i);
        else
            m_lines[i].second = value;
    } else {
        m_lines.append({name, value});
    }
    changed();
}

// The caller has already compared the parsed values, so the texts are not compared here: setting
// 16 over a line holding "$10" keeps "$10" and reports no change.
void TVTAttributes::replaceOrAppend(const QString &name, const QString &text, bool typedEqual)
{
    const int i = indexOf(name);
    if (i >= 0) {
        if (typedEqual)
            return;
        m_lines[i].second = text;
    } else {
        m_lines.append({name, text});
    }
    changed();
}

// An empty value counts as not found, so setBoolAttribute() writes over it even when false is
// being set.
bool TVTAttributes::getBoolAttribute(const QString &name, bool *found) const
{
    const QString text = value(name);
    if (found)
        *found = !text.isEmpty();
    return text == QLatin1String("1");
}

void TVTAttributes::setBoolAttribute(const QString &name, bool value)
{
    bool found = false;
    const bool current = getBoolAttribute(name, &found);
    replaceOrAppend(name, value ? QStringLiteral("1") : QStringLiteral("0"), found && current == value);
}

// The number is gathered in 64 bits and checked against the range only after the sign is applied:
// "-2147483648" passes while "2147483648" fails. On failure the output is left untouched.
bool TVTAttributes::parseInt(const QString &text, qint32 *value)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    bool ok = false;
    bool hex = true;
    qint64 v = 0;
    if (t.startsWith(QLatin1Char('$')))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else if (!t.isEmpty() && t[0].isDigit()) {
        v = t.toLongLong(&ok, 10);
        hex = false;
    }
    if (!ok)
        return false;
    if (hex) {
        // Hexadecimal texts cover the whole 32-bit pattern ($FFFFFFFF is -1).
        if (v > 0xFFFFFFFFLL)
            return false;
        // The pattern becomes a signed number before a leading minus is applied, so "-$FFFFFFFF"
        // gives 1.
        v = qint32(quint32(v));
    }
    if (negative)
        v = -v;
    if (v > INT32_MAX || v < INT32_MIN)
        return false;
    *value = qint32(v);
    return true;
}

qint32 TVTAttributes::getIntAttribute(const QString &name, bool *found) const
{
    qint32 v = 0;
    const bool ok = parseInt(value(name), &v);
    if (found)
        *found = ok;
    return ok ? v : 0;
}

void TVTAttributes::setIntAttribute(const QString &name, qint32 value)
{
    bool found = false;
    const qint32 current = getIntAttribute(name, &found);
    replaceOrAppend(name, QString::number(value), found && current == value);
}

QList<TVTAttributes::Line> TVTAttributes::linesForSaving()
{
    if (!m_privilegedName.isEmpty()) {
        const int i = indexOf(m_privilegedName);
        // Index 0 is already in front and -1 means there is no such attribute. The move is made in
        // the stored list itself, so it also shifts the positions that line() and valueAt() use
        // afterwards.
        if (i > 0)
            m_lines.move(i, 0);
    }
    return m_lines;
}

void TVTAttributes::saveToXml(TXmlElement &element)
{
    for (const Line &l : linesForSaving())
        element.appendAttribute(l.first, l.second);
}

void TVTAttributes::loadFromXml(const TXmlElement &element)
{
    m_lines.clear();
    // An attribute written with an empty value was an empty setting: keep it.
    for (const TXmlElement::Attribute &a : element.attributes())
        m_lines.append({a.first, a.second});
}
