#pragma once
// TIInterfaceHelper: finds the symbols library beside the editor and makes its objects.
// "MivoSym.so" is loaded from the editor's folder by file name (no search path); only when it
// cannot be loaded at all is the registered class created, and only when that is allowed.

#include "platform/com/ComPtr.h"

#include <QString>
#include <QStringList>

#include <memory>

struct ISymbols;
class TCOMObjectLoader;

namespace symedit {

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

private:
    bool m_allowRegistered;
    QString m_path;
    std::unique_ptr<TCOMObjectLoader> m_loader;
};

} // namespace symedit
