#include "tools/AddInRegistrar/AddInRegistrar.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

#include <dlfcn.h>

namespace {

using TRegisterFunction = std::int32_t (*)();

bool callExport(const QString &fileName, const char *exportName)
{
    // The checked file itself, never one found along a search path.
    const QByteArray path = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return false;
    bool ok = false;
    if (auto f = reinterpret_cast<TRegisterFunction>(dlsym(module, exportName)))
        ok = f() >= 0;
    // The module stays mapped until the registrar ends, as the program keeps
    // its server modules: what its registration keeps in its own statics
    // (the registry's and localizer's singletons) would be cut off, not
    // freed, by an unload, and the leak check of an instrumented build then
    // fails the run.
    return ok;
}

} // namespace

bool AddInRegistrar::RegisterServer(const QString &fileName) { return callExport(fileName, "DllRegisterServer"); }
bool AddInRegistrar::UnregisterServer(const QString &fileName) { return callExport(fileName, "DllUnregisterServer"); }

int AddInRegistrar::Run(const QStringList &arguments)
{
    if (arguments.size() < 3)
        return ecTooFewArguments;
    const QString &fileName = arguments.at(0);
    if (!QFileInfo(fileName).isFile())
        return ecFileMissing;
    bool number = false;
    int type = arguments.at(1).toInt(&number);
    if (!number)
        type = 0;
    if (type < 0 || type > 2)
        return ecFailed;
    const QString command = arguments.at(2);
    bool ok = false;
    if (command.compare(QLatin1String("/register"), Qt::CaseInsensitive) == 0)
        ok = type == 0 && RegisterServer(fileName);
    else if (command.compare(QLatin1String("/unregister"), Qt::CaseInsensitive) == 0)
        ok = type == 0 && UnregisterServer(fileName);
    else
        return ecFailed;
    return ok ? ecDone : ecFailed;
}
