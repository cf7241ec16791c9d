#pragma once

// An ini file read and edited by the rules of the system's profile functions:
// "[Section]" lines open a section, "key=value" lines inside it hold values;
// section and key names compare without regard to case and the first match
// counts; blanks around names and values are dropped, and a value wrapped in
// one pair of double quotes loses them. Lines that are neither (comments,
// blank lines, anything else) are kept as they stand when the file is
// written again. Text is 8-bit (the system code page, Latin-1 here).

#include <QByteArray>
#include <QString>
#include <QStringList>

class TProfileIni
{
public:
    // Reads the file. A missing file is an empty profile; a file that cannot
    // be read or holds no text (NUL bytes) leaves the profile empty and
    // Error() names the problem.
    bool Load(const QString &fileName);
    void LoadFromData(const QByteArray &data);
    // Writes a temporary file beside the old one and renames it over it.
    bool Save(const QString &fileName);
    const QString &Error() const { return m_error; }

    QString ReadString(const QString &section, const QString &key, const QString &def = QString()) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    void WriteString(const QString &section, const QString &key, const QString &value);
    void EraseSection(const QString &section);
    bool SectionExists(const QString &section) const;
    QByteArray Data() const;

private:
    // First line of a section's body and the line after its end; -1 when missing.
    int FindSection(const QString &section, int &end) const;
    int FindKey(int begin, int end, const QString &key) const;
    static bool IsSection(const QString &line, QString &name);
    static bool IsKey(const QString &line, QString &key, QString &value);

    QStringList m_lines;
    QString m_error;
};
