/*
 * Supplies the values of path variables such as $(LibDir). Source returns a function that works
 * out each value when asked, from the application, its active document and project, the document
 * types and the platform's folders, so a change of active project shows at the next expansion.
 * Where the part behind a variable is absent, most values come out empty rather than raising an
 * error.
 */
#include "veltrix/app/AppPathVariables.h"

#include "platform/win/ShellFolders.h"
#include "platform/win/VersionInfo.h"
#include "projectsystem/Project_Impl.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/MainWindowIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

namespace {

// Looks the folder up through the document type registered for the extension; empty when there is
// no type list or no such type.
QString typeFolder(TApplication *app, const char *extension)
{
    IDocumentTypes *types = app->DocumentTypes();
    IDocumentType *type = types ? types->FindByExtension(QLatin1String(extension)) : nullptr;
    return type ? type->DefaultFolder() : QString();
}

// The source lives in a function-local static, so it is constructed on first use and can be set
// before a path is expanded.
std::function<QString()> &currentDevice()
{
    static std::function<QString()> source;
    return source;
}

QString activeDocument()
{
    TAppWindows *windows = TAppWindows::Instance();
    TDocument *doc = windows ? windows->GetActiveDocument() : nullptr;
    return doc ? doc->FullName() : QString();
}

} // namespace

// Replaces the earlier source; an empty function makes CurDevice expand to nothing again.
void AppPathVariables::SetCurrentDeviceSource(std::function<QString()> source)
{
    currentDevice() = std::move(source);
}

TPathVariables::TValueSource AppPathVariables::Source(TApplication *app)
{
    // The lambda keeps the bare application pointer, so the application must outlive every copy of
    // the returned source.
    return [app](TPathVariables::Variable v, const QString &given) -> QString {
        using V = TPathVariables;
        // The active document stands in only for the file variables and only when no file was
        // given. The range test relies on the enumerators from FileDir to FilePath being
        // neighbours; one placed between them would take part too.
        const QString file = given.isEmpty() && v >= V::FileDir && v <= V::FilePath ? activeDocument() : given;
        const QFileInfo info(file);
        TProject *project = app->ActiveProject();
        const QString projectPath = project ? project->fullName() : QString();
        switch (v) {
        case V::CurDir: return QDir::currentPath();
        case V::FileDir: return file.isEmpty() ? QString() : info.absolutePath();
        // The dot is added only when there is a suffix, so "notes" gives an empty text, not ".".
        // For "a.tar.gz" the suffix is the last part and the value is ".gz".
        case V::FileExt: return info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
        case V::FileName: return info.fileName();
        case V::FilePath: return file;
        // The first call fetches the stored function, the second runs it, so the device is asked
        // for at each expansion.
        case V::CurDevice: return currentDevice() ? currentDevice()() : QString();
        case V::PrjFile: return QFileInfo(projectPath).fileName();
        case V::PrjDir: return projectPath.isEmpty() ? QString() : QFileInfo(projectPath).absolutePath();
        case V::PrjPath: return projectPath;
        case V::MainHWnd: {
            IMainWindow *main = app->GetMainWnd();
            // winId makes Qt create the native window if it has none yet. Without a main window
            // the value is "0", so the expanded text still holds a number.
            return main && main->Widget() ? QString::number(main->Widget()->winId()) : QStringLiteral("0");
        }
        case V::DefPrjDir: {
            IDocumentTypes *types = app->DocumentTypes();
            IDocumentType *type = types ? types->ProjectType() : nullptr;
            return type ? type->DefaultFolder() : QString();
        }
        case V::LibDir: {
            // The setting may hold variables itself, but not its own.
            // Without one it is the library the first start makes: an empty
            // value made "$(LibDir)/Macros" the root's "/Macros".
            TPathVariables *all = TPathVariables::Instance();
            const QString setting = app->LibraryDirectory().isEmpty() ? QStringLiteral("$(MyDocsDir)/Veltrix 6")
                                                                      : app->LibraryDirectory();
            // Leaving LibDir out of the allowed set stops a setting that names $(LibDir) from
            // expanding itself endlessly. With documents in /home/u/Documents, the default becomes
            // /home/u/Documents/Veltrix 6; without a TPathVariables instance the text is returned
            // unexpanded.
            return all ? all->ExpandPath(setting, TPathVariables::Of({V::LibDir})) : setting;
        }
        // The library subfolders come from the default folders of their document types and aren't
        // put together from LibDir here.
        case V::LibSymDir: return typeFolder(app, ".sym");
        case V::LibMacroDir: return typeFolder(app, ".mac");
        case V::LibVBSMacroDir: return typeFolder(app, ".vbs");
        case V::LibXmtDir: return typeFolder(app, ".xmt");
        case V::LibTraceDir: return typeFolder(app, ".trc");
        case V::Desktop: return platform::ShellFolders::path(platform::ShellFolders::Desktop);
        case V::MyDocsDir: return platform::ShellFolders::path(platform::ShellFolders::Documents);
        case V::CommonDocsDir: return platform::ShellFolders::path(platform::ShellFolders::CommonDocuments);
        case V::AppDir: return TApplication::GetProgramDir();
        case V::Version: return TApplication::GetExeVersion();
        case V::Platform: return QStringLiteral("Linux");
        case V::AppDataDir: return TApplication::GetUserDataDir();
        case V::DebugLogFile:
            // With logging off the value is a message text, not a path, so callers can't assume it
            // names a file.
            return app->DebugLogEnabled() ? app->GetDebugLogFileName() : ZentGetResourceString(App_DebugLogNotEnabled);
        case V::Copyright: return platform::VersionInfo::copyright();
        case V::VariableCount: break;
        }
        // Reached by VariableCount and by values outside the enumeration; both give an empty text.
        return QString();
    };
}
