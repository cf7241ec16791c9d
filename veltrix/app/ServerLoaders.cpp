/*
 * Hands out loaders for server modules and creates project objects. Two loaders are fixed and last
 * as long as the program; the J1939 one is built on demand, kept, and dropped when its finder
 * changes or on request. One mutex guards that loader and its finder.
 */
#include "veltrix/app/ServerLoaders.h"

#include "projectsystem/server/ProjectClass.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>

#include <memory>

namespace {

QMutex g_j1939Lock;
ServerLoaders::TJ1939AddInFinder g_j1939Finder;
std::unique_ptr<TCOMObjectLoader> g_j1939Loader;

} // namespace

TCOMObjectLoader &ServerLoaders::MivoSym()
{
    static TCOMObjectLoader loader(QStringLiteral("MivoSym.so"));
    return loader;
}

TCOMObjectLoader &ServerLoaders::Mivo4()
{
    static TCOMObjectLoader loader(QStringLiteral("Mivo4.so"));
    return loader;
}

void ServerLoaders::SetJ1939AddInFinder(TJ1939AddInFinder finder)
{
    QMutexLocker lock(&g_j1939Lock);
    g_j1939Finder = std::move(finder);
    // The kept loader may stem from the old finder's path, so the next J1939AddIn call has to
    // build a new one.
    g_j1939Loader.reset();
}

TCOMObjectLoader *ServerLoaders::J1939AddIn()
{
    // The returned pointer stays owned here and is valid only until the next reset or change of
    // finder.
    QMutexLocker lock(&g_j1939Lock);
    if (g_j1939Loader)
        return g_j1939Loader.get();
    QString path;
    if (!g_j1939Finder) {
        path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("AddIns/J1939AddIn.so"));
    } else {
        // Runs with the mutex held, and the mutex is not recursive: a finder must not call back
        // into the J1939 functions here.
        const std::optional<QString> found = g_j1939Finder();
        if (!found)
            return nullptr;
        path = *found;
    }
    g_j1939Loader = std::make_unique<TCOMObjectLoader>(path);
    return g_j1939Loader.get();
}

void ServerLoaders::ResetJ1939AddIn()
{
    QMutexLocker lock(&g_j1939Lock);
    g_j1939Loader.reset();
}

ComPtr<IDispatch> ServerLoaders::CreateProject()
{
    ComPtr<IVTProject> project = ProjectClass::CreateLinked();
    // The host binds every project it makes: its message boxes are on.
    project->setMessageBoxesAllowed(true);
    return project.as<IDispatch>();
}
