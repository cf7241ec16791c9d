/*
 * Serves typed reads and writes of named settings from one of two stores: a section of an ini file
 * when the wrapper was built with one, otherwise a list of name=value strings. The public methods
 * test m_ini to choose the store; list access goes through value() and setValue(), which both find
 * the entry with indexOf(). They return S_OK even when an entry is missing, so the caller sees
 * that only as its default.
 */
#include "veltrix/app/StorageFile.h"

#include "common/IniFile.h"

TStorageFileWrapper::TStorageFileWrapper(TMemIniFile *ini, const QString &section) : m_ini(ini), m_strSection(section) {}

TStorageFileWrapper::TStorageFileWrapper(QStringList *strings) : m_strings(strings) {}

int TStorageFileWrapper::indexOf(const QString &name) const
{
    // The first match wins when a name occurs twice, and an entry without an equals sign never
    // matches.
    for (int i = 0; i < m_strings->size(); ++i) {
        const QString &pair = m_strings->at(i);
        const int eq = int(pair.indexOf(u'='));
        if (eq >= 0 && QStringView(pair).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStorageFileWrapper::value(const QString &name) const
{
    const int i = indexOf(name);
    // Only the first equals sign separates, so "Title=a=b" gives "a=b".
    return i < 0 ? QString() : m_strings->at(i).mid(m_strings->at(i).indexOf(u'=') + 1);
}

void TStorageFileWrapper::setValue(const QString &name, const QString &text)
{
    const int i = indexOf(name);
    // Empty text is stored as no entry at all; ReadString answers its default in both cases.
    if (text.isEmpty()) {
        if (i >= 0)
            m_strings->removeAt(i);
    } else if (i >= 0) {
        (*m_strings)[i] = name + u'=' + text;
    } else {
        m_strings->append(name + u'=' + text);
    }
}

HRESULT TStorageFileWrapper::ReadBool(const QString &name, bool def, bool *result)
{
    if (m_ini) {
        *result = m_ini->ReadBool(m_strSection, name, def);
    } else {
        const QString v = value(name);
        *result = v.isEmpty() ? def : v == QLatin1String("1");
    }
    return S_OK;
}

HRESULT TStorageFileWrapper::WriteBool(const QString &name, bool v)
{
    if (m_ini)
        m_ini->WriteBool(m_strSection, name, v);
    else
        setValue(name, v ? QStringLiteral("1") : QStringLiteral("0"));
    return S_OK;
}

HRESULT TStorageFileWrapper::ReadInteger(const QString &name, int32_t def, int32_t *result)
{
    if (m_ini) {
        *result = m_ini->ReadInteger(m_strSection, name, def);
    } else {
        bool ok = false;
        // toInt fails on empty, non-numeric or out-of-range text, such as "12abc", and the default
        // is used instead.
        const int v = value(name).trimmed().toInt(&ok);
        *result = ok ? v : def;
    }
    return S_OK;
}

HRESULT TStorageFileWrapper::WriteInteger(const QString &name, int32_t v)
{
    if (m_ini)
        m_ini->WriteInteger(m_strSection, name, v);
    else
        setValue(name, QString::number(v));
    return S_OK;
}

HRESULT TStorageFileWrapper::ReadString(const QString &name, const QString &def, QString *result)
{
    if (m_ini) {
        *result = m_ini->ReadString(m_strSection, name, def);
    } else {
        const QString v = value(name);
        *result = v.isEmpty() ? def : v;
    }
    return S_OK;
}

HRESULT TStorageFileWrapper::WriteString(const QString &name, const QString &v)
{
    if (m_ini)
        m_ini->WriteString(m_strSection, name, v);
    else
        setValue(name, v);
    return S_OK;
}

// A list has no sections, so without an ini file the answer is 0.
HRESULT TStorageFileWrapper::ReadSectionInteger(const QString &section, const QString &name, int32_t *result)
{
    *result = m_ini ? m_ini->ReadInteger(section, name, 0) : 0;
    return S_OK;
}

HRESULT TStorageFileWrapper::ReadSectionString(const QString &section, const QString &name, QString *result)
{
    *result = m_ini ? m_ini->ReadString(section, name, QString()) : QString();
    return S_OK;
}
