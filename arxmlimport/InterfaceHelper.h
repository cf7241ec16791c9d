#pragma once
// Obtains a symbols object: from the symbols library module beside this
// library (loaded by its absolute path, never by a search), else, when
// allowed and the module is missing, from the registered class.

#include "platform/com/ComPtr.h"

#include <QString>

struct ISymbols;

namespace arxml {

enum TISymbolsLoadType { isltNone, isltDynamic, isltRegistered };

class TIInterfaceHelper
{
public:
    explicit TIInterfaceHelper(bool canLoadRegistered) : m_fCanLoadRegistered(canLoadRegistered) {}

    bool GetISymbolsObject(ComPtr<ISymbols> &obj);
    TISymbolsLoadType LoadType() const { return m_eLoadType; }
    const QString &LastError() const { return m_lastError; }

    // The module's path: "MivoSym.so" in the folder of the module that holds
    // this code; tests point it elsewhere (empty: back to that default).
    static void SetModulePath(const QString &path);
    static QString ModulePath();

private:
    bool m_fCanLoadRegistered;
    TISymbolsLoadType m_eLoadType = isltNone;
    QString m_lastError;
};

} // namespace arxml
