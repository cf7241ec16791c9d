/*
 * Turns localization resource text into a list of languages and back. When reading, a byte-order
 * mark lets the whole body be decoded at once, while unmarked bytes go through readAnsi() line by
 * line. Both routes feed line(), which passes headers to section() and stores other lines in the
 * dictionary that section() chose last, so lines must arrive in file order. Problems are collected
 * with their line numbers and returned, and reading goes on. Writing formats each section with
 * sectionText() before encoding it.
 */
#include "common/ZentLocalizerStorage.h"

#include "common/CodePage.h"
#include "common/LocaleInfo.h"

#include <QHash>
#include <QIODevice>
#include <QStringDecoder>

namespace {

const QString kSourceSection = QStringLiteral("Resource Strings");

enum class TEncoding { Ansi, Utf8, Utf16LE, Utf16BE };

// Sets bomLength to the number of bytes to skip before decoding. Text without a mark counts as
// ANSI, even if its bytes happen to be valid UTF-8.
TEncoding detectEncoding(const QByteArray &data, int &bomLength)
{
    if (data.startsWith("\xEF\xBB\xBF")) {
        bomLength = 3;
        return TEncoding::Utf8;
    }
    if (data.startsWith("\xFF\xFE")) {
        bomLength = 2;
        return TEncoding::Utf16LE;
    }
    if (data.startsWith("\xFE\xFF")) {
        bomLength = 2;
        return TEncoding::Utf16BE;
    }
    bomLength = 0;
    return TEncoding::Ansi;
}

// Splits at CR LF, CR or LF, as a string list reads a text.
template <typename Text>
QList<Text> splitLines(const Text &text)
{
    QList<Text> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto c = text.at(i);
        if (c == '\r' || c == '\n') {
            lines << text.mid(start, i - start);
            // CR LF is taken as one line end. Empty lines are kept, so the list index plus one is
            // the line number in reported problems.
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == '\n')
                ++i;
            start = i + 1;
        }
    }
    // A line end at the very end adds no empty line: "a\r\nb\r\n" gives "a" and "b".
    if (start < text.size())
        lines << text.mid(start);
    return lines;
}

bool isSectionHeader(const QString &line)
{
    return line.size() >= 2 && line.startsWith(u'[') && line.endsWith(u']');
}

// Serves one load: the current section and the sections seen so far carry over from line to line.
class TResourceReader
{
public:
    TResourceReader(TzentLanguages &languages) : m_languages(languages) {}

    QList<TLocalizationProblem> read(const QByteArray &data)
    {
        int bom = 0;
        const TEncoding encoding = detectEncoding(data, bom);
        const QByteArray body = data.mid(bom);
        if (encoding == TEncoding::Ansi) {
            readAnsi(body);
        } else {
            // Stateless makes a character cut off at the end of the data an error; otherwise the
            // decoder would hold it back for a next call. Invalid input turns into replacement
            // characters, which the loop looks for line by line to report where they are.
            QStringDecoder decoder(encoding == TEncoding::Utf8 ? QStringDecoder::Utf8
                                   : encoding == TEncoding::Utf16LE ? QStringDecoder::Utf16LE
                                                                    : QStringDecoder::Utf16BE,
                                   QStringConverter::Flag::Stateless);
            const QString text = decoder.decode(body);
            const QList<QString> lines = splitLines(text);
            for (int i = 0; i < lines.size(); ++i) {
                if (lines[i].contains(QChar::ReplacementCharacter))
                    problem(i + 1, QStringLiteral("characters that are not valid in the text's encoding"));
                line(i + 1, lines[i]);
            }
        }
        return m_problems;
    }

private:
    // Without a byte-order mark the bytes of each section are decoded in the
    // code page of the last language section at or before it.
    void readAnsi(const QByteArray &body)
    {
        int codePage = LocaleInfo::SystemAnsiCodePage();
        // The bytes are split before decoding because a header can change the code page for the
        // lines that follow. This cuts no character in two, as CR and LF are not trail bytes in
        // the Windows double-byte code pages.
        const QList<QByteArray> lines = splitLines(body);
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray trimmed = lines[i].trimmed();
            if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
                bool number = false;
                const uint localeId = trimmed.mid(1, trimmed.size() - 2).trimmed().toUInt(&number, 10);
                if (number) {
                    const int localeCodePage = LocaleInfo::AnsiCodePage(localeId);
                    // A locale without an ANSI code page of its own yields 0 and is read in the
                    // system's. Headers that are not numbers leave the code page as it was.
                    codePage = localeCodePage ? localeCodePage : LocaleInfo::SystemAnsiCodePage();
                }
            }
            bool clean = true;
            const QString text = CodePage::Decode(lines[i], codePage, &clean);
            if (!clean)
                problem(i + 1, QStringLiteral("bytes that are not valid in code page %1").arg(codePage));
            line(i + 1, text);
        }
    }

    void problem(int lineNumber, const QString &text) { m_problems << TLocalizationProblem{lineNumber, text}; }

    void line(int lineNumber, const QString &raw)
    {
        const QString text = raw.trimmed();
        if (text.isEmpty() || text.startsWith(u';'))
            return;
        if (isSectionHeader(text)) {
            section(lineNumber, text.mid(1, text.size() - 2).trimmed());
            return;
        }
        if (!m_dictionary) {
            // Lines of a skipped section stay silent, since its header was already reported; lines
            // before the first section are reported one by one.
            if (!m_skipping)
                problem(lineNumber, QStringLiteral("a key line outside of any known section"));
            return;
        }
        // The first "=" separates, so the value may contain more: A="x=y" gives the name A and the
        // text x=y.
        const qsizetype eq = text.indexOf(u'=');
        const QString name = (eq < 0 ? text : text.left(eq)).trimmed();
        const QString value = eq < 0 ? QString() : text.mid(eq + 1).trimmed();
        // A line without "=" is still stored, as a name with an empty text.
        if (eq < 0)
            problem(lineNumber, QStringLiteral("a line without \"=\""));
        else if (value.size() < 2 || ((value.at(0) == u'"' || value.at(0) == u'\'') && value.back() != value.at(0)))
            problem(lineNumber, QStringLiteral("the value of \"%1\" is not enclosed in quotes").arg(name));
        if (!m_dictionary->AddIfAbsent(name, TzentLocalizerStorage::UnescapeValue(value)))
            problem(lineNumber, QStringLiteral("\"%1\" is repeated; its first line counts").arg(name));
    }

    void section(int lineNumber, const QString &name)
    {
        m_skipping = false;
        // The lookup goes by the header's text. Skipped sections are not entered here, so a second
        // one of the same name is reported as unknown again.
        const auto seen = m_seenSections.constFind(name);
        if (seen != m_seenSections.constEnd()) {
            problem(lineNumber, QStringLiteral("section [%1] is repeated; its lines join the first one").arg(name));
            m_dictionary = seen.value();
            return;
        }
        if (name == kSourceSection) {
            m_dictionary = &m_languages.CustomResStrings;
            // Source texts from an earlier load are replaced, while languages are added to those
            // already in the list.
            m_dictionary->Clear();
        } else {
            bool number = false;
            const uint localeId = name.toUInt(&number, 10);
            if (!number) {
                problem(lineNumber, QStringLiteral("section [%1] is neither a locale number nor \"Resource Strings\"; skipped").arg(name));
                m_dictionary = nullptr;
                m_skipping = true;
                return;
            }
            TzentLanguage &language = m_languages.Add();
            language.LocaleID = localeId;
            // The pointer stays good while further languages are added, because the list holds
            // each language through a pointer and does not move it.
            m_dictionary = &language.Dictionary;
        }
        m_seenSections.insert(name, m_dictionary);
    }

    TzentLanguages &m_languages;
    TLocalizerDictionary *m_dictionary = nullptr;
    bool m_skipping = false;
    QHash<QString, TLocalizerDictionary *> m_seenSections;
    QList<TLocalizationProblem> m_problems;
};

QString sectionText(const QString &name, const TLocalizerDictionary &dictionary)
{
    // The result has the form [1031], then lines such as Name="Text", then an empty line, which
    // the reader ignores.
    QString text = u'[' + name + QStringLiteral("]\r\n");
    for (const TLocalizerDictionary::TLine &line : dictionary.Lines())
        text += line.Name + u'=' + TzentLocalizerStorage::EscapeValue(line.Value) + QStringLiteral("\r\n");
    return text + QStringLiteral("\r\n");
}

} // namespace

QList<TLocalizationProblem> TzentLocalizerStorage::LoadFromStream(QIODevice &stream, TzentLanguages &languages)
{
    return LoadFromData(stream.readAll(), languages);
}

QList<TLocalizationProblem> TzentLocalizerStorage::LoadFromData(const QByteArray &data, TzentLanguages &languages)
{
    return TResourceReader(languages).read(data);
}

void TzentLocalizerStorage::SaveToStream(QIODevice &stream, const TzentLanguages &languages, bool ansiFormat)
{
    stream.write(SaveToData(languages, ansiFormat));
}

QByteArray TzentLocalizerStorage::SaveToData(const TzentLanguages &languages, bool ansiFormat)
{
    QByteArray out;
    QString unicode;
    for (int i = 0; i < languages.Count(); ++i) {
        const TzentLanguage &language = languages.Item(i);
        const QString text = sectionText(QString::number(language.LocaleID), language.Dictionary);
        if (ansiFormat) {
            // Each language is encoded by itself, since two locales may need different code pages
            // in the same output.
            const int codePage = LocaleInfo::AnsiCodePage(language.LocaleID);
            out += CodePage::Encode(text, codePage ? codePage : LocaleInfo::SystemAnsiCodePage());
        } else {
            unicode += text;
        }
    }
    const QString source = sectionText(kSourceSection, languages.CustomResStrings);
    if (ansiFormat)
        return out + CodePage::Encode(source, LocaleInfo::SystemAnsiCodePage());
    unicode += source;
    // The mark FF FE is what makes detectEncoding() choose UTF-16LE when the data is read again.
    QByteArray utf16("\xFF\xFE", 2);
    for (QChar c : unicode) {
        // Low byte first: U+00E4 is written as E4 00. Characters beyond U+FFFF are already two
        // units in a QString and go out as such.
        utf16 += char(c.unicode() & 0xFF);
        utf16 += char(c.unicode() >> 8);
    }
    return utf16;
}

QString TzentLocalizerStorage::EscapeValue(const QString &text)
{
    QString value = text;
    // Existing backslash-n pairs are doubled before line breaks are converted. In the other order,
    // the " \n" made from a line break would be doubled too and read back as plain characters.
    // C:\new becomes "C:\\new", and a, CR LF, b becomes "a \nb".
    value.replace(QStringLiteral("\\n"), QStringLiteral("\\\\n"), Qt::CaseInsensitive);
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" \\n"));
    return u'"' + value + u'"';
}

QString TzentLocalizerStorage::UnescapeValue(const QString &value)
{
    // Hand-edited resources may hold a value of one character or none: that
    // gives an empty text rather than a read beyond the value.
    QString text = value;
    // The space tells a line break from a doubled backslash-n, and this step must come first. A
    // stored " \\n" does not match here and then becomes " \n"; with the steps swapped it would
    // end up as a line break.
    text.replace(QStringLiteral(" \\n"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    text.replace(QStringLiteral("\\\\n"), QStringLiteral("\\n"), Qt::CaseInsensitive);
    if (text.size() < 2)
        return QString();
    // Removes the first and last characters, which are the quotes in a value written by
    // EscapeValue(); "" gives an empty text.
    return text.mid(1, text.size() - 2);
}
