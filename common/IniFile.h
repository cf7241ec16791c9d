#pragma once
// An ini file held in memory: sections of name=value lines read from a file,
// changed in memory and written back in one piece. Layout files, window
// sections and the storage wrapper use it because users and older versions
// edit these files by hand: the order of sections and keys, comments, blank
// lines, unknown sections and a leading byte-order mark all survive a round
// trip, names are found without regard to case, and values are taken as they
// stand (no quoting or escaping, unlike QSettings). The text is UTF-8; a file
// that is not valid UTF-8 is read as Windows-1252, as older programs wrote it.
// Writing goes to a temporary file in the same folder that is renamed over
// the old one, so a failed write leaves the old file as it was.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class TMemIniFile
{
public:
    TMemIniFile() = default;
    // Reads the file when it exists; LoadError() tells why it could not.
    explicit TMemIniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }
    // Reads the file again; false with *error naming the file and the reason
    // (a missing file is no error: it reads as empty).
    bool Load(QString *error = nullptr);
    QString LoadError() const { return m_loadError; }
    // Writes the file (temporary file and rename); false with *error.
    bool UpdateFile(QString *error = nullptr) const;

    void SetText(const QString &text);
    QString Text() const;

    QString ReadString(const QString &section, const QString &ident, const QString &def) const;
    void WriteString(const QString &section, const QString &ident, const QString &value);
    // Decimal or hexadecimal with "$" or "0x"; the default for anything else.
    int ReadInteger(const QString &section, const QString &ident, int def) const;
    void WriteInteger(const QString &section, const QString &ident, int value);
    // A number: 0 is false, anything else true; the default for no number.
    bool ReadBool(const QString &section, const QString &ident, bool def) const;
    void WriteBool(const QString &section, const QString &ident, bool value);

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString &section) const;          // the names
    QStringList ReadSectionValues(const QString &section) const;    // "name=value"
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &ident);
    void Clear();

    bool HasByteOrderMark() const { return m_bom; }

private:
    struct Line {
        QString name;   // empty for a comment or blank line
        QString value;  // the value, or the whole raw line when name is empty
    };
    struct Section {
        QString name;
        QVector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    const Line *findLine(const QString &section, const QString &ident) const;

    QString m_fileName;
    QString m_loadError;
    QVector<Line> m_prelude;       // lines before the first section header
    QVector<Section> m_sections;
    // Folded section name -> position of its first section, built when first
    // asked after a change: a file of many sections loads in linear time.
    mutable QHash<QString, qsizetype> m_index;
    mutable bool m_indexed = false;
    bool m_bom = false;
    bool m_crlf = true;
};
