#include "veltrix/connections/J1939DefaultSymbols.h"

#include "veltrix/connections/ConnectionsHost.h"

#include <QDir>

namespace J1939DefaultSymbols {

QString Name() { return QStringLiteral("J1939Default.sym"); }

// Exactly the stored name: a file of that name elsewhere is a file of its own.
bool IsName(const QString &name) { return name == Name(); }

QString PathIn(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("Data/") + Name());
}

QString Path() { return PathIn(ConnectionsHost().ProgramDir()); }

} // namespace J1939DefaultSymbols
