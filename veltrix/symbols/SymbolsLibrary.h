// The road to the symbols library: symbol files are read only through it.
// Parse hands it a file's text (decrypted first for encrypted files) and
// builds a collection from its answers.
#pragma once

#include <QString>

#include <memory>

class TSymbols;
struct ISymbols;
struct TParseErrorInfo;
template <class T> class ComPtr;

namespace SymbolsLibrary {

// The module the library is loaded from; empty: "MivoSym.so" in the
// program's folder.
void SetModulePath(const QString &path);

// A new object of the library; null (and error set) when it cannot be made.
ComPtr<ISymbols> Create(QString *error);

struct TParseOptions {
    QString documentName;       // the file's name: base name and default title
    bool encrypted = false;     // decrypt with the configured pass phrase first
    QChar decimalSeparator = u'.';
    QString defaultMuxChar;     // empty: the library's own
    int language = 0;           // 0: the library's own
};

// A new collection in out, or false with the error in err: the library's
// parse error, "symbols library not available", an empty text, or an error
// raised while the collection was built. A failure never touches out.
// Empty when a symbol file of `size` bytes may be read; else the refusal
// naming the file and the limit, in the program's language.
QString FileSizeRefusal(const QString &fileName, qint64 size);

bool Parse(const QString &text, const TParseOptions &options, std::unique_ptr<TSymbols> *out,
           TParseErrorInfo *err);

} // namespace SymbolsLibrary
