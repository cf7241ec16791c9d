/*
 * Creates the language object for a text document by name and turns its words and keys into
 * highlighting rules for an editor. Create looks the name up in a table of registered factories
 * and falls back to the plain base class. ConfigurePlusMemoSyntaxHighlighing then queries the
 * virtual getters of that object and colours what they return through StyleOf. The factory table
 * and the style function are shared by all languages, so both should be set before the languages
 * that need them are created or configured.
 */
#include "veltrix/app/Language.h"

#include "veltrix/ui/editor/MemoHighlighter.h"
#include "veltrix/ui/editor/PlusMemo.h"

#include <QHash>

namespace {

// A static inside the function is built on first use, so a factory can be registered from another
// file's static initialiser. Keys are lower case.
QHash<QString, TLanguage::TFactory> &factories()
{
    static QHash<QString, TLanguage::TFactory> f;
    return f;
}

TLanguage::TStyleOf g_style;

const char *const kNames[] = {"CAN Symbols", "CAN Symbols (Encrypted)", "Macro", "VBS Macro"};

// With styled false, weight and slant are left unset rather than set to normal.
QTextCharFormat formatOf(const TDisplayStyle &s, bool styled)
{
    QTextCharFormat f;
    f.setForeground(s.fore);
    if (s.back.isValid())
        f.setBackground(s.back);
    if (styled) {
        f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(s.italic);
    }
    return f;
}

} // namespace

void TextDoc::ClearParseErrorInfo(TParseErrorInfo &info) { info = TParseErrorInfo(); }

void TextDoc::InitParseErrorInfo(TParseErrorInfo &info, int type, int index, int length)
{
    info = TParseErrorInfo();
    info.type = type;
    info.index = index;
    info.length = length;
}

TLanguage::TLanguage(TTextDocument *doc, const QString &name) : m_strName(name), m_document(doc) {}

// False past the end, with *keyword untouched; callers count up from 0 until that happens.
bool TLanguage::GetKeyword(int index, QString *keyword) const
{
    if (index < 0 || index >= m_keywords.size())
        return false;
    *keyword = m_keywords[index];
    return true;
}

// An empty function brings back the built-in colours. Editors already configured keep their
// formats until they are configured again.
void TLanguage::SetStyleFunction(TStyleOf style) { g_style = std::move(style); }

TDisplayStyle TLanguage::StyleOf(const QString &item, bool dark)
{
    // A registered function answers for every item; the table below is then not consulted at all.
    if (g_style)
        return g_style(item, dark);
    // The standard colours of the text kind's display items, light and dark.
    struct Item {
        const char *name;
        QRgb light;
        QRgb darkColor;
        bool bold;
        bool italic;
    };
    static const Item items[] = {
        {"keyword", 0x0000C0, 0x82AAFF, true, false},  {"constant", 0x800080, 0xF78C6C, false, false},
        {"operator", 0x804000, 0x89DDFF, false, false}, {"comment", 0x008000, 0x6A9955, false, true},
        {"string", 0xA31515, 0xCE9178, false, false},   {"number", 0x098658, 0xB5CEA8, false, false},
    };
    for (const Item &i : items)
        if (item.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return TDisplayStyle{QColor(dark ? i.darkColor : i.light), QColor(), i.bold, i.italic};
    // An item name not in the table gets the plain text colour.
    return TDisplayStyle{QColor(dark ? 0xD4D4D4 : 0x000000), QColor(), false, false};
}

void TLanguage::ConfigurePlusMemoSyntaxHighlighing(TPlusMemo *memo) const
{
    TMemoHighlighter *h = memo->Highlighter();
    // The editor's own background decides between the colour sets: a base lightness of 127 counts
    // as dark, 128 as light.
    const bool dark = memo->palette().color(QPalette::Base).lightness() < 128;
    h->Clear();
    const TDisplayStyle keyword = StyleOf(QStringLiteral("keyword"), dark);
    QString word;
    // The getters are read from index 0 up to the first false, so an override must return false
    // past its last entry or the loop never ends. An empty word is skipped without ending it.
    for (int i = 0; GetKeyword(i, &word); ++i)
        if (!word.isEmpty())
            h->AddKeyword(word, formatOf(keyword, true));
    QStringList constants;
    GetConstants(&constants);
    const TDisplayStyle constant = StyleOf(QStringLiteral("constant"), dark);
    for (const QString &c : constants)
        h->AddKeyword(c, formatOf(constant, true));
    const TDisplayStyle op = StyleOf(QStringLiteral("operator"), dark);
    // The length decides: "<>" has two characters and gets bold or italic and true as third
    // argument, "+" gets colour only and false.
    for (int i = 0; GetOperator(i, &word); ++i)
        if (!word.isEmpty())
            h->AddKeyword(word, formatOf(op, word.size() > 1), word.size() > 1);
    TStartStopKey key;
    for (int i = 0; GetStartStopKey(i, &key); ++i)
        h->AddStartStopKey(key.strStart, key.strStop, formatOf(StyleOf(key.strName, dark), true), key.fWholeWord);
    h->rehighlight();
}

// A second registration under the same name replaces the first.
void TLanguage::RegisterFactory(const QString &name, TFactory factory) { factories().insert(name.toLower(), std::move(factory)); }

bool TLanguage::IsLanguageName(const QString &name)
{
    for (const char *n : kNames)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

std::unique_ptr<TLanguage> TLanguage::Create(TTextDocument *doc, const QString &name)
{
    for (const char *n : kNames) {
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) != 0)
            continue;
        const auto it = factories().constFind(name.toLower());
        // An empty factory counts as none. The factory gets the spelling from kNames, so "macro"
        // creates a language named "Macro".
        if (it != factories().constEnd() && it.value())
            return it.value()(doc, QLatin1String(n));
        return std::make_unique<TLanguage>(doc, QLatin1String(n));
    }
    // Null for a name outside kNames, even if a factory was registered under it.
    return nullptr;
}
