#pragma once
// TArxmlInterface: the editor's binding of ArxmlImport.so. The library is loaded from the
// editor's own folder by absolute path when it exists there, its four exports bound by name;
// calls pass the editor's language and keep the last code, which becomes a message together
// with the library's own error text.

#include "arxmlimport/ArxmlImportApi.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class QWidget;
struct ISymbols;

namespace symedit {

class TArxmlInterface
{
public:
    // folder: the editor's folder (the library file beside the program).
    explicit TArxmlInterface(const QString &folder);
    ~TArxmlInterface();
    TArxmlInterface(const TArxmlInterface &) = delete;
    TArxmlInterface &operator=(const TArxmlInterface &) = delete;

    // 0 the user's interface language, 7 German, 9 English.
    int Language() const { return FnLanguage; }
    void SetLanguage(int language) { FnLanguage = language; }
    bool IsDllLoaded() const { return FhModule != nullptr; }
    bool GetIsDllLoaded() const { return IsDllLoaded(); }
    std::uint32_t LastError() const { return FdwLastError; }
    const QString &FilePath() const { return FsFilePath; }
    bool HasImport() const { return FImportARXML != nullptr; }
    bool HasLoad() const { return FLoadARXML != nullptr; }

    bool Load(const QString &file, int format, ISymbols **symbols);
    bool Import(QWidget *owner, int format, ISymbols **symbols);
    // The message of the last code (English unless Language is 7), followed by "\n\r" and the
    // library's text when it has one; true when the result is not empty.
    bool GetLastErrorText(QString &errorText) const;
    // The library's text split into its non-empty lines.
    bool GetLastErrorList(QStringList *errors) const;
    // The message of a code in a language (7 German, else English).
    static QString CodeText(std::uint32_t code, int language);

private:
    QString libraryText() const;

    int FnLanguage = 9;
    QString FsFilePath;
    void *FhModule = nullptr;
    std::uint32_t FdwLastError = 0;
    TImportARXML FImportARXML = nullptr;
    TLoadARXML FLoadARXML = nullptr;
    TConvertARXML FConvertARXML = nullptr;
    TGetLastErrors FGetLastErrors = nullptr;
};

// The process's instance, made on first use for the program's folder.
TArxmlInterface &ArxmlInterface();
// Tests and tools put another instance in its place (nullptr: back to the program's).
void SetArxmlInterface(TArxmlInterface *instance);

} // namespace symedit
