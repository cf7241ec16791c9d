#include "common/IniFile.h"

#include "common/CodePage.h"
#include "common/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool parseInt(const QString &text, int *value)
{
    const QString t = text.trimmed();
    bool ok = false;
    qint64 v = 0;
    if (t.startsWith(u'$'))
        v = t.mid(1).toLongLong(&ok, 16);
    else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = t.mid(2).toLongLong(&ok, 16);
    else
        v = t.toLongLong(&ok, 10);
    if (!ok || v < INT_MIN || v > 0xFFFFFFFFLL)
        return false;
    *value = int(qint32(quint32(v)));
    return true;
}

} // namespace

TMemIniFile::TMemIniFile(const QString &fileName) : m_fileName(fileName)
{
    Load(&m_loadError);
}

bool TMemIniFile::Load(QString *error)
{
    Clear();
    m_loadError.clear();
    if (m_fileName.isEmpty() || !QFileInfo::exists(m_fileName))
        return true;
    auto fail = [&](const QString &why) {
        m_loadError = QStringLiteral("%1: %2").arg(m_fileName, why);
        if (error)
            *error = m_loadError;
        return false;
    };
    if (QFileInfo(m_fileName).isDir())
        return fail(QStringLiteral("is a folder, not a file"));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    m_bom = bytes.startsWith("\xEF\xBB\xBF");
    if (m_bom)
        bytes.remove(0, 3);
    if (bytes.contains('\0'))
        return fail(QStringLiteral("holds binary data, not text"));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = CodePage::Decode(bytes, 1252);
    SetText(text);
    return true;
}

void TMemIniFile::SetText(const QString &text)
{
    m_prelude.clear();
    m_sections.clear();
    m_indexed = false;
    m_crlf = text.contains(QLatin1String("\r\n")) || !text.contains(u'\n');
    QVector<Line> *target = &m_prelude;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        QString raw = lines[i];
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        if (i == lines.size() - 1 && raw.isEmpty())
            break;   // the line end after the last line
        const QString t = raw.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']')) {
            m_sections.append(Section{t.mid(1, t.size() - 2).trimmed(), {}});
            target = &m_sections.last().lines;
            continue;
        }
        const int eq = raw.indexOf(u'=');
        const bool comment = t.isEmpty() || t.startsWith(u';') || t.startsWith(u'#');
        if (comment || eq <= 0 || raw.left(eq).trimmed().isEmpty())
            target->append(Line{QString(), raw});
        else
            target->append(Line{raw.left(eq).trimmed(), raw.mid(eq + 1)});
    }
}

QString TMemIniFile::Text() const
{
    const QString eol = m_crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QString out;
    auto put = [&](const QVector<Line> &lines) {
        for (const Line &l : lines)
            out += (l.name.isEmpty() ? l.value : l.name + u'=' + l.value) + eol;
    };
    put(m_prelude);
    for (const Section &s : m_sections) {
        out += u'[' + s.name + u']' + eol;
        put(s.lines);
    }
    return out;
}

bool TMemIniFile::UpdateFile(QString *error) const
{
    TSaveFile file(m_fileName);
    QByteArray bytes = Text().toUtf8();
    if (m_bom)
        bytes.prepend("\xEF\xBB\xBF");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(m_fileName, file.errorString());
        return false;
    }
    return true;
}

const TMemIniFile::Section *TMemIniFile::findSection(const QString &name) const
{
    if (!m_indexed) {
        m_index.clear();
        for (qsizetype i = m_sections.size() - 1; i >= 0; --i)
            m_index.insert(m_sections[i].name.toCaseFolded(), i); // the first of a name wins
        m_indexed = true;
    }
    const auto it = m_index.constFind(name.toCaseFolded());
    return it == m_index.cend() ? nullptr : &m_sections[it.value()];
}

TMemIniFile::Section *TMemIniFile::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

const TMemIniFile::Line *TMemIniFile::findLine(const QString &section, const QString &ident) const
{
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.name.isEmpty() && l.name.compare(ident, Qt::CaseInsensitive) == 0)
                return &l;
    return nullptr;
}

QString TMemIniFile::ReadString(const QString &section, const QString &ident, const QString &def) const
{
    const Line *l = findLine(section, ident);
    return l ? l->value : def;
}

void TMemIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    if (const Line *l = findLine(section, ident)) {
        const_cast<Line *>(l)->value = value;
        return;
    }
    Section *s = findSection(section);
    if (!s) {
        m_sections.append(Section{section, {}});
        if (m_indexed)
            m_index.insert(section.toCaseFolded(), m_sections.size() - 1); // the name was not there
        s = &m_sections.last();
    }
    // A new key goes after the section's last key, before trailing blank lines.
    int at = int(s->lines.size());
    while (at > 0 && s->lines[at - 1].name.isEmpty() && s->lines[at - 1].value.trimmed().isEmpty())
        --at;
    s->lines.insert(at, Line{ident, value});
}

int TMemIniFile::ReadInteger(const QString &section, const QString &ident, int def) const
{
    int v = def;
    return parseInt(ReadString(section, ident, QString()), &v) ? v : def;
}

void TMemIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TMemIniFile::ReadBool(const QString &section, const QString &ident, bool def) const
{
    return ReadInteger(section, ident, def ? 1 : 0) != 0;
}

void TMemIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TMemIniFile::SectionExists(const QString &section) const { return findSection(section) != nullptr; }

bool TMemIniFile::ValueExists(const QString &section, const QString &ident) const
{
    return findLine(section, ident) != nullptr;
}

QStringList TMemIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        names << s.name;
    return names;
}

QStringList TMemIniFile::ReadSection(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.name.isEmpty())
                names << l.name;
    return names;
}

QStringList TMemIniFile::ReadSectionValues(const QString &section) const
{
    QStringList pairs;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.name.isEmpty())
                pairs << l.name + u'=' + l.value;
    return pairs;
}

void TMemIniFile::EraseSection(const QString &section)
{
    m_sections.removeIf([&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    m_indexed = false;
}

void TMemIniFile::DeleteKey(const QString &section, const QString &ident)
{
    if (Section *s = findSection(section))
        s->lines.removeIf([&](const Line &l) {
            return !l.name.isEmpty() && l.name.compare(ident, Qt::CaseInsensitive) == 0;
        });
}

void TMemIniFile::Clear()
{
    m_prelude.clear();
    m_sections.clear();
    m_indexed = false;
    m_bom = false;
}
