// The fixture symbol file and the symbols library of the build.
#pragma once

#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/SymbolsTexts.h"

#include <QFile>
#include <QString>

namespace testfiles {

inline QString path(const char *name)
{
    return QStringLiteral(VELTRIX_SYMBOLS_TEST_DATA "/") + QLatin1String(name);
}

inline QString read(const char *name)
{
    QFile f(path(name));
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Uses the library module this build made.
inline void useLibrary()
{
    SymbolsTexts::ApplyLanguage(9);
    SymbolsLibrary::SetModulePath(QStringLiteral(VELTRIX_MIVOSYM_MODULE));
}

} // namespace testfiles
