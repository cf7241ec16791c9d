/*
 * Holds an ini file as a plain list of lines and edits that list in place, so untouched lines keep
 * their text and order. Loading fills the list and saving joins it again. No index is kept: a read
 * or write first finds the section's line range, then searches for the key inside it. Insertions
 * and erasures shift the line positions, so a range found before such an edit must not be used
 * after it.
 */
#include "platform/mivorp/ProfileIni.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

// Text after the first ']' is ignored, so "[A] x" opens section A. An unclosed "[A" is no section,
// and name is set only on success.
bool TProfileIni::IsSection(const QString &line, QString &name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    const int close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return false;
    name = t.mid(1, close - 1).trimmed();
    return true;
}

bool TProfileIni::IsKey(const QString &line, QString &key, QString &value)
{
    const QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('[')))
        return false;
    const int eq = t.indexOf(QLatin1Char('='));
    // An '=' in first place leaves no key. Only the first '=' splits, so "a=b=c" gives the key a
    // and the value "b=c".
    if (eq <= 0)
        return false;
    key = t.left(eq).trimmed();
    value = t.mid(eq + 1).trimmed();
    // The size test spares a lone quote, which is first and last character at once.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return !key.isEmpty();
}

void TProfileIni::LoadFromData(const QByteArray &data)
{
    m_lines.clear();
    m_error.clear();
    if (data.contains('\0')) {
        m_error = QStringLiteral("the file holds binary data, not text");
        return;
    }
    QString text = QString::fromLatin1(data);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
    // A final line break makes split() return one empty string too many; kept, it would add a
    // blank line at each save.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
}

bool TProfileIni::Load(const QString &fileName)
{
    m_lines.clear();
    m_error.clear();
    QFile f(fileName);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("%1 cannot be read: %2").arg(fileName, f.errorString());
        return false;
    }
    LoadFromData(f.readAll());
    if (!m_error.isEmpty())
        m_error = fileName + QStringLiteral(": ") + m_error;
    return m_error.isEmpty();
}

QByteArray TProfileIni::Data() const
{
    QByteArray out;
    // Every line gets CR LF, so a file read with bare LF endings is converted when it is saved.
    for (const QString &l : m_lines)
        out += l.toLatin1() + "\r\n";
    return out;
}

bool TProfileIni::Save(const QString &fileName)
{
    QSaveFile f(fileName);
    bool ok = f.open(QIODevice::WriteOnly) && f.write(Data()) >= 0;
    // The flush before the commit: QSaveFile::commit writes what it still
    // buffers without looking at how that went, and a write the system stops
    // short (a full disk) would replace the file with a cut one. The device
    // has no text for that failure; errno has.
    QString why;
    // Reset so that a failed flush cannot be explained by an error left over from an earlier call.
    errno = 0;
    if (ok && !f.flush()) {
        ok = false;
        why = qt_error_string(errno);
    }
    if (!ok || !f.commit()) {
        m_error = QStringLiteral("%1 cannot be written: %2").arg(fileName, why.isEmpty() ? f.errorString() : why);
        return false;
    }
    return true;
}

// For an empty section the result equals end. A found body starts at 1 or later, because its
// header stands above it.
int TProfileIni::FindSection(const QString &section, int &end) const
{
    QString name;
    for (int i = 0; i < m_lines.size(); ++i) {
        if (!IsSection(m_lines[i], name) || name.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        end = i + 1;
        while (end < m_lines.size() && !IsSection(m_lines[end], name))
            ++end;
        return i + 1;
    }
    end = -1;
    return -1;
}

int TProfileIni::FindKey(int begin, int end, const QString &key) const
{
    QString k, v;
    for (int i = begin; i < end; ++i)
        if (IsKey(m_lines[i], k, v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TProfileIni::ReadString(const QString &section, const QString &key, const QString &def) const
{
    int end = 0;
    const int begin = FindSection(section, end);
    // The default stands in for a missing section or key only; "Devices=" yields an empty string.
    if (begin < 0)
        return def;
    const int at = FindKey(begin, end, key);
    if (at < 0)
        return def;
    QString k, v;
    IsKey(m_lines[at], k, v);
    return v;
}

int TProfileIni::ReadInteger(const QString &section, const QString &key, int def) const
{
    // As the profile functions: the leading decimal digits, 0 when there are none.
    const QString v = ReadString(section, key, QString());
    // An empty value counts as missing here, whereas "x" gives 0 and "-5x" gives -5.
    if (v.isEmpty())
        return def;
    int i = 0, sign = 1;
    if (v[0] == QLatin1Char('-')) {
        sign = -1;
        i = 1;
    }
    long long n = 0;
    // The bound on n ends the loop long before a run of digits could overflow long long.
    for (; i < v.size() && v[i].isDigit() && n < 0x7FFFFFFF; ++i)
        n = n * 10 + v[i].digitValue();
    return int(sign * n);
}

bool TProfileIni::SectionExists(const QString &section) const
{
    int end = 0;
    return FindSection(section, end) >= 0;
}

void TProfileIni::WriteString(const QString &section, const QString &key, const QString &value)
{
    int end = 0;
    const int begin = FindSection(section, end);
    const QString line = key + QLatin1Char('=') + value;
    if (begin < 0) {
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    const int at = FindKey(begin, end, key);
    if (at >= 0) {
        // The whole line is replaced, so quotes and spacing around the old value go with it.
        m_lines[at] = line;
        return;
    }
    // After the section's last value, before the blank lines that close it.
    int insert = end;
    while (insert > begin && m_lines[insert - 1].trimmed().isEmpty())
        --insert;
    // With the lines "[A]", "x=1", "" and "[B]", begin is 1 and end is 3; insert drops to 2,
    // between x=1 and the blank line.
    m_lines.insert(insert, line);
}

void TProfileIni::EraseSection(const QString &section)
{
    int end = 0;
    const int begin = FindSection(section, end);
    if (begin < 0)
        return;
    // begin - 1 takes the header along. Comments and blank lines up to the next header go too,
    // while a later section of the same name stays.
    m_lines.erase(m_lines.begin() + (begin - 1), m_lines.begin() + end);
}
