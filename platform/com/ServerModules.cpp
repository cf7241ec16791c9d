/*
 * Loads server modules on demand and caches their entry points in a table keyed by file, guarded
 * by one mutex. A lookup first tries the table, and only a miss checks the path, loads the library
 * and resolves its exports. A module enters the table only when it has DllGetClassObject, so a
 * failed attempt leaves no entry and the next call tries again.
 */
#include "platform/com/ServerModules.h"

#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>

#include <memory>

namespace {

struct Module
{
    std::shared_ptr<QLibrary> library;
    DllGetClassObjectFunc getClassObject = nullptr;
    DllCanUnloadNowFunc canUnloadNow = nullptr;
};

QMutex &modulesMutex()
{
    static QMutex mutex;
    return mutex;
}

// Callers must hold modulesMutex() for as long as they use the table or an iterator into it.
QHash<QString, Module> &modules()
{
    static QHash<QString, Module> loaded;
    return loaded;
}

// Resolves symbolic links, so a link and its target share one entry. The canonical path is empty
// for a file that does not exist, hence the fallback to the absolute path.
QString keyOf(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

DllGetClassObjectFunc ServerModules::classObjectEntry(const QString &absolutePath, QString *error, bool *notLoaded)
{
    if (notLoaded)
        *notLoaded = true;
    const QString key = keyOf(absolutePath);
    // Held across the load as well, so that two threads asking for the same new module do not both
    // load it.
    QMutexLocker lock(&modulesMutex());
    auto it = modules().find(key);
    if (it != modules().end()) {
        if (notLoaded)
            *notLoaded = false;
        return it->getClassObject;
    }
    if (!QFileInfo(absolutePath).isAbsolute()) {
        if (error)
            *error = QStringLiteral("Server module path %1 is not absolute").arg(absolutePath);
        return nullptr;
    }
    if (!QFileInfo::exists(absolutePath)) {
        if (error)
            *error = QStringLiteral("Server module %1 does not exist").arg(absolutePath);
        return nullptr;
    }
    auto library = std::make_shared<QLibrary>(absolutePath);
    if (!library->load()) {
        if (error)
            *error = library->errorString();
        return nullptr;
    }
    // From here on the file itself has loaded, so a null result with *notLoaded false means that
    // the export is lacking.
    if (notLoaded)
        *notLoaded = false;
    Module m;
    m.getClassObject = reinterpret_cast<DllGetClassObjectFunc>(library->resolve("DllGetClassObject"));
    m.canUnloadNow = reinterpret_cast<DllCanUnloadNowFunc>(library->resolve("DllCanUnloadNow"));
    if (!m.getClassObject) {
        if (error)
            *error = QStringLiteral("Module %1 does not export DllGetClassObject").arg(absolutePath);
        // Needed explicitly, because destroying a QLibrary does not unload the library.
        library->unload();
        return nullptr;
    }
    m.library = std::move(library);
    DllGetClassObjectFunc entry = m.getClassObject;
    modules().insert(key, std::move(m));
    return entry;
}

void ServerModules::freeUnused()
{
    // Modules stay mapped until the process ends, even when they agree to be
    // unloaded: Qt keeps the meta types and meta objects a module registered
    // and never forgets them, so unmapping it would leave Qt pointing into
    // freed code. Asking still lets a module release what it holds.
    QMutexLocker lock(&modulesMutex());
    // The export is optional, and its answer is ignored.
    for (const Module &m : std::as_const(modules()))
        if (m.canUnloadNow)
            m.canUnloadNow();
}

bool ServerModules::isLoaded(const QString &absolutePath)
{
    QMutexLocker lock(&modulesMutex());
    return modules().contains(keyOf(absolutePath));
}
