#include "tools/AddInRegistrar/AddInRegistrar.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>

#include <dlfcn.h>

namespace {

using TRegisterFunction = std::int32_t (*)();

bool callExport(const QString &fileName, const char *exportName, QString *message)
{
    auto fail = [&](const QString &why) {
        if (message)
            *message = why;
        return false;
    };
    // The checked file itself, never one found along a search path.
    const QByteArray path = QFile::encodeName(QFileInfo(fileName).absoluteFilePath());
    void *module = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return fail(QStringLiteral("%1 cannot be loaded: %2").arg(fileName, QString::fromLocal8Bit(dlerror())));
    // The module stays mapped until the registrar ends, as the program keeps
    // its server modules: what its registration keeps in its own statics
    // (the registry's and localizer's singletons) would be cut off, not
    // freed, by an unload, and the leak check of an instrumented build then
    // fails the run.
    auto f = reinterpret_cast<TRegisterFunction>(dlsym(module, exportName));
    if (!f)
        return fail(QStringLiteral("%1 has no %2").arg(fileName, QLatin1String(exportName)));
    const std::int32_t result = f();
    if (result < 0)
        return fail(QStringLiteral("%1 of %2 failed with 0x%3")
                        .arg(QLatin1String(exportName), fileName)
                        .arg(quint32(result), 8, 16, QLatin1Char('0')));
    return true;
}

int failed(QString *message, int code, const QString &why)
{
    if (message)
        *message = why;
    return code;
}

} // namespace

bool AddInRegistrar::RegisterServer(const QString &fileName, QString *message)
{
    return callExport(fileName, "DllRegisterServer", message);
}

bool AddInRegistrar::UnregisterServer(const QString &fileName, QString *message)
{
    return callExport(fileName, "DllUnregisterServer", message);
}

int AddInRegistrar::Run(const QStringList &arguments, QString *message)
{
    if (arguments.size() < 3)
        return failed(message, ecTooFewArguments,
                      QStringLiteral("Too few arguments. Usage: AddInRegistrar FILE TYPE /register|/unregister"));
    const QString &fileName = arguments.at(0);
    if (!QFileInfo(fileName).isFile())
        return failed(message, ecFileMissing, QStringLiteral("%1: no such file").arg(fileName));
    bool number = false;
    int type = arguments.at(1).toInt(&number);
    if (!number)
        type = 0;
    if (type < 0 || type > 2)
        return failed(message, ecFailed, QStringLiteral("Add-in type %1 is not 0, 1 or 2").arg(type));
    const QString command = arguments.at(2);
    const bool registering = command.compare(QLatin1String("/register"), Qt::CaseInsensitive) == 0;
    if (!registering && command.compare(QLatin1String("/unregister"), Qt::CaseInsensitive) != 0)
        return failed(message, ecFailed,
                      QStringLiteral("Unknown option \"%1\": /register or /unregister expected").arg(command));
    if (type != 0)
        return failed(message, ecFailed, QStringLiteral(".NET assemblies (types 1 and 2) cannot be registered here"));
    const bool ok = registering ? RegisterServer(fileName, message) : UnregisterServer(fileName, message);
    return ok ? ecDone : ecFailed;
}
