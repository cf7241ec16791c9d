#pragma once
// TIInterfaceHelper: finds the symbols library beside the editor and makes its objects.
// "MivoSym.so" is loaded from the editor's folder by file name (no search path); only when it
// cannot be loaded at all is the registered class created, and only when that is allowed.

#include "platform/com/ComPtr.h"
#include "symedit/model/SymTypes.h"

#include <QString>
#include <QStringList>

#include <memory>

struct ISymbols;
class QWidget;
class TCOMObjectLoader;

namespace symedit {

class TArxmlInterface;

class TIInterfaceHelper
{
public:
    explicit TIInterfaceHelper(bool allowRegistered, const QString &libraryPath = QString());
    ~TIInterfaceHelper();

    // True and a new symbols object; false, no object and the reason otherwise.
    bool GetISymbolsObject(ComPtr<ISymbols> &object, QString &errorText);
    bool GetISymbolsObject(ComPtr<ISymbols> &object);
    // The keywords of the symbol-file text the library knows; false without a library.
    bool GetKeywords(QStringList &words);
    const QString &LibraryPath() const { return m_path; }

    // The ARXML road: the import dialog of the library over owner into a new symbols object
    // (resCanceled without text when the library answers anything but 0), and the reading of a
    // file without questions (the library's error text and lines on failure).
    TResultType ImportARXML(QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms, QString &errorText);
    bool OpenARXML(const QString &fileName, ComPtr<ISymbols> &objSyms, QString &errorText, QStringList *errorList);
    // The same over a symbols object obtained elsewhere.
    static TResultType RunArxmlImport(TArxmlInterface &arxml, QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms);
    static bool RunArxmlLoad(TArxmlInterface &arxml, const QString &fileName, ComPtr<ISymbols> &objSyms,
                             QString &errorText, QStringList *errorList);

private:
    bool m_allowRegistered;
    QString m_path;
    std::unique_ptr<TCOMObjectLoader> m_loader;
};

} // namespace symedit
