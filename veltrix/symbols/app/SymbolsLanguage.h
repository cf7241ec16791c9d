// The language of symbol-file text documents, "CAN Symbols" and "CAN
// Symbols (Encrypted)": keywords from the symbols library, highlighting keys,
// the template of a new file, and Parse, which builds a collection through
// the library (decrypting .csym text first).
#pragma once

#include "veltrix/app/Language.h"

#include <memory>

class TSymbols;

class TSymbolsLanguage final : public TLanguage
{
public:
    TSymbolsLanguage(TTextDocument *doc, bool encrypted);
    ~TSymbolsLanguage() override;

    static const char *const kName;
    static const char *const kEncryptedName;
    // The 14 lines of a new symbol file when the program has no template file.
    static QStringList BuiltInTemplate();

    bool GetKeyword(int index, QString *keyword) const override;
    bool GetStartStopKey(int index, TStartStopKey *key) const override;
    bool Parse(TParseErrorInfo *errInfo) override;
    // Puts the file into the open project and applies it to the connections.
    bool Apply() override;
    QString FileSizeRefusal(const QString &fileName, qint64 size) const override;

    // The collection of the last successful Parse; the symbols manager takes it.
    TSymbols *Symbols() const { return m_symbols.get(); }
    std::unique_ptr<TSymbols> TakeSymbols() { return std::move(m_symbols); }

private:
    std::unique_ptr<TSymbols> m_symbols;
};

// The macro compiler's text of a symbol command's error: true for the
// codes 41, 222 and 223, whose text it sets.
bool TranslateParseError(TParseErrorInfo &info);
