// TLanguage: the editor language of a text document ("CAN Symbols", "CAN
// Symbols (Encrypted)", "Macro", "VBS Macro"). It knows the file's keywords,
// constants, operators and start/stop keys for highlighting, and can parse
// and apply the text. The languages of the symbols and macros subsystems
// derive from it and register a factory by name; a name without one gets
// this base, which highlights nothing and applies nothing.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TTextDocument;
class TPlusMemo;

struct TStartStopKey {
    QString strName;     // the display item that colours the span
    QString strStart;
    QString strStop;
    bool fWholeWord = false;
};

struct TParseErrorInfo {
    int type = 0;
    int index = 0;
    int length = 0;
    int line = 0;
    QString text;
    QString userText;
};

namespace TextDoc {
void ClearParseErrorInfo(TParseErrorInfo &info);
void InitParseErrorInfo(TParseErrorInfo &info, int type, int index, int length);
} // namespace TextDoc

// How a display item is drawn.
struct TDisplayStyle {
    QColor fore;
    QColor back;   // invalid: the editor's background
    bool bold = false;
    bool italic = false;
};

class TLanguage
{
public:
    TLanguage(TTextDocument *doc, const QString &name);
    virtual ~TLanguage() = default;

    QString Name() const { return m_strName; }
    TTextDocument *Document() const { return m_document; }
    bool IsReadOnly() const { return m_fIsReadOnly; }

    virtual bool GetKeyword(int index, QString *keyword) const;
    virtual void GetConstants(QStringList *constants) const { (void)constants; }
    virtual bool GetOperator(int index, QString *op) const { (void)index; (void)op; return false; }
    virtual bool GetStartStopKey(int index, TStartStopKey *key) const { (void)index; (void)key; return false; }
    virtual bool Parse(TParseErrorInfo *errInfo) { (void)errInfo; return false; }
    virtual bool SyntaxCheck(TParseErrorInfo *errInfo) { (void)errInfo; return false; }
    virtual bool Apply() { return false; }
    // Empty when a file of `size` bytes may be opened in this language; else
    // the refusal naming the file and the limit, for a reader that keeps
    // many times a file's size while the program waits for it.
    virtual QString FileSizeRefusal(const QString &fileName, qint64 size) const
    {
        (void)fileName, (void)size;
        return QString();
    }

    // The editor's highlighting from the language's words and keys. The
    // colours of the display items ("keyword", "constant", "operator",
    // "comment", "string", ...) come from the style function; the fonts-and-
    // colours subsystem registers its own.
    void ConfigurePlusMemoSyntaxHighlighing(TPlusMemo *memo) const;
    using TStyleOf = std::function<TDisplayStyle(const QString &item, bool dark)>;
    static void SetStyleFunction(TStyleOf style);
    static TDisplayStyle StyleOf(const QString &item, bool dark);

    // The four names with their factories (null: none registered).
    using TFactory = std::function<std::unique_ptr<TLanguage>(TTextDocument *doc, const QString &name)>;
    static void RegisterFactory(const QString &name, TFactory factory);
    static bool IsLanguageName(const QString &name);
    static std::unique_ptr<TLanguage> Create(TTextDocument *doc, const QString &name);

protected:
    QStringList m_keywords;
    void SetReadOnly(bool value) { m_fIsReadOnly = value; }

private:
    QString m_strName;
    TTextDocument *m_document;
    bool m_fIsReadOnly = false;
};
