/*
 * Derives the ini file's location from the folder that holds the HKEY_LOCAL_MACHINE registry file,
 * computed anew at each call.
 */
#include "platform/mivorp/MivoRPFiles.h"

#include "platform/registry/Registry.h"

#include <QFileInfo>

namespace MivoRP {

QString ConfigFolder() { return QFileInfo(TRegistry::FileName(HKEY_LOCAL_MACHINE)).absolutePath(); }

QString Ini32Path() { return ConfigFolder() + QStringLiteral("/MivoRP32.ini"); }

} // namespace MivoRP
