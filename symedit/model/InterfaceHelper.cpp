/*
 * Hands out COM objects of the symbol library and of the database add-in, and wraps the imports,
 * exports and file loads that use them. GetISymbolsObject tries the library file first and then,
 * where allowed, the registered class. Add-in calls pass the version check of GetUsedCANdbVersion
 * and then addInObject, which loads the file that GetRegisteredCANdbPath finds; only version 6
 * gets through. Objects and error texts come back through output parameters, and after a failure
 * the object is null. A version once found is kept, while a failed search is repeated on the next
 * call.
 */
#include "symedit/model/InterfaceHelper.h"

#include "symedit/model/ArxmlInterface.h"
#include "symedit/model/SymEditTexts.h"

#include "mivosym/automation/MivoSymIntf.h"
#include "platform/com/COMObjectLoader.h"
#include "platform/com/ComRuntime.h"
#include "platform/com/TypeLibRegistration.h"
#include "platform/win/VersionInfo.h"
#include "typelibs/DbcAddIn6.h"
#include "typelibs/Veltrix6/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <exception>

namespace symedit {

namespace {

// One value for the whole process, passed to the add-in's import and export calls; it stays 0
// until SetApplicationHandle is called.
std::int32_t g_applicationHandle = 0;

// The folder (with its separator) of a registered type library's file; empty when the
// library is not registered or its file is missing.
QString registeredFolder(const GUID &libid)
{
    const QString file = RegisteredTypeLibPath(libid, 1, 0);
    if (file.isEmpty() || !QFileInfo::exists(file))
        return QString();
    // absolutePath ends without a separator, the same form as m_editorFolder, so locateMainProgram
    // can compare the two as plain text.
    return QFileInfo(file).absolutePath();
}

} // namespace

TIInterfaceHelper::TIInterfaceHelper(bool allowRegistered, const QString &libraryPath, const QString &editorFolder)
    : m_allowRegistered(allowRegistered)
{
    // An empty library path or editor folder stands for the folder of the running program.
    m_path = libraryPath.isEmpty() ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("MivoSym.so"))
                                   : libraryPath;
    m_loader = std::make_unique<TCOMObjectLoader>(m_path);
    // Made absolute because it is later compared with the folder of the registered library.
    m_editorFolder =
        QDir(editorFolder.isEmpty() ? QCoreApplication::applicationDirPath() : editorFolder).absolutePath();
    // Needs m_editorFolder, so it has to come after it is set.
    locateMainProgram();
}

// The main program's add-ins are used only from that program's folder: the one it is registered
// for, or, while no main program is registered at all (a fresh installation whose main program
// has not run yet), the editor's own folder when it holds the main program.
void TIInterfaceHelper::locateMainProgram() const
{
    // The main program must lie in the editor's folder in both cases; without it the version stays
    // unknown.
    const QString mainProgram = QDir(m_editorFolder).filePath(QStringLiteral("Veltrix"));
    if (!QFileInfo::exists(mainProgram))
        return;
    const platform::ModuleVersion version = platform::VersionInfo::fileVersion(mainProgram);
    if (!version.valid || version.major != 6)
        return;
    const QString registered = registeredFolder(LIBID_Veltrix6);
    // An empty folder has two causes: nothing is registered, or the registered file is missing.
    // The second query separates them, and only the first cause lets the editor's own folder
    // count.
    if (registered == m_editorFolder || (registered.isEmpty() && RegisteredTypeLibPath(LIBID_Veltrix6, 1, 0).isEmpty()))
        m_nVTVersion = 6;
}

void TIInterfaceHelper::SetApplicationHandle(std::int32_t handle) { g_applicationHandle = handle; }

bool TIInterfaceHelper::GetRegisteredCANdbPath(QString &path) const
{
    path.clear();
    // Asked again while unknown: a main program or add-in registered later is seen at once.
    if (m_nVTVersion < 0)
        locateMainProgram();
    if (m_nVTVersion != 6)
        return false;
    // The registered file wins while it exists; otherwise the fixed place below the editor's
    // folder is tried. The path is filled only on success.
    QString file = RegisteredTypeLibPath(LIBID_DbcAddIn6, 1, 0);
    if (file.isEmpty() || !QFileInfo::exists(file))
        file = QDir(m_editorFolder).filePath(QStringLiteral("AddIns/DbcAddIn.so")); // where it is installed
    if (!QFileInfo::exists(file))
        return false;
    path = QFileInfo(file).absoluteFilePath();
    return true;
}

bool TIInterfaceHelper::GetFileVersionRecord(const QString &fileName, TFileVersion &version)
{
    const platform::ModuleVersion v = platform::VersionInfo::fileVersion(fileName);
    // The record is overwritten on failure too, so no values of an earlier call remain in it.
    version = v.valid ? TFileVersion{v.major, v.minor, v.release, v.build} : TFileVersion{};
    return v.valid;
}

bool TIInterfaceHelper::GetFileVersionParts(const QString &fileName, int &main, int &sub, int &revision, int &build)
{
    TFileVersion v;
    const bool ok = GetFileVersionRecord(fileName, v);
    main = v.nMain;
    sub = v.nSub;
    revision = v.nRevision;
    build = v.nBuild;
    return ok;
}

int TIInterfaceHelper::GetUsedCANdbVersion()
{
    QString path;
    // A negative value means "not found yet" and leads to a new search on each call. 0 means that
    // the file was found but has no readable version; it is kept like a real version and not
    // looked up again.
    if (m_nCANdbVersion < 0 && GetRegisteredCANdbPath(path)) {
        TFileVersion v;
        m_nCANdbVersion = GetFileVersionRecord(path, v) ? v.nMain : 0;
    }
    return m_nCANdbVersion;
}

bool TIInterfaceHelper::addInObject(const CLSID &clsid, ComPtr<IDispatch> &object, QString &errorText)
{
    object = nullptr;
    errorText.clear();
    const int v = GetUsedCANdbVersion();
    // Covers both the add-in that was not found (negative) and the one without a readable version
    // (0).
    if (v <= 0) {
        errorText = ZentGetResourceString(SYMObj_ErrCANdbNotInstalled);
        return false;
    }
    if (v != 6) {
        errorText = ZentFormat(SYMObj_ErrCANdbNotSupported, {v});
        return false;
    }
    try {
        QString path;
        GetRegisteredCANdbPath(path);
        // By absolute path: the registered file itself, no search path.
        if (!m_addInLoader || m_addInLoader->fileName() != path)
            m_addInLoader = std::make_unique<TCOMObjectLoader>(path);
        // A success code alone is not enough; the call must also have delivered an object.
        if (m_addInLoader->GetObjectInterface(clsid, object) && object)
            return true;
        object = nullptr;
        errorText = ZentFormat(SYMObj_ErrCANdbFailed, {v});
        return false;
    } catch (const std::exception &e) {
        object = nullptr;
        errorText = ZentFormat(SYMObj_ErrCANdbExcepted, {v, QString::fromUtf8(e.what())});
        return false;
    }
}

bool TIInterfaceHelper::GetICANdbTranslateObject(ComPtr<IDispatch> &object, QString &errorText)
{
    return addInObject(CLSID_CANdbTranslate, object, errorText);
}

bool TIInterfaceHelper::GetICANdbFileObject(ComPtr<IDispatch> &object, QString &errorText)
{
    return addInObject(CLSID_CANdbFile, object, errorText);
}

TResultType TIInterfaceHelper::ImportCANdb(bool supportJ1939, ComPtr<ISymbols> &objSyms, QString &errorText)
{
    objSyms = nullptr;
    errorText.clear();
    // Reported as canceled with an empty text, so a caller has nothing to show. Each resError
    // below comes with a text.
    if (GetUsedCANdbVersion() != 6)
        return resCanceled;
    ComPtr<IDispatch> object;
    if (!GetICANdbTranslateObject(object, errorText))
        return resError;
    try {
        ComPtr<ICANdbTranslate> translate = queryInterface<ICANdbTranslate>(object.get());
        if (!translate) {
            errorText = ZentFormat(SYMObj_ErrCANdbQuery, {6});
            return resError;
        }
        ComPtr<IDispatch> result = translate->ImportDBEx(g_applicationHandle, supportJ1939 ? DbcAddIn6::J1939Flags : 0);
        ComPtr<ISymbols> symbols = result ? queryInterface<ISymbols>(result.get()) : ComPtr<ISymbols>();
        // No result, or one that is not a symbol object, counts as a cancel by the user and not as
        // an error.
        if (!symbols)
            return resCanceled;
        // A trial only: it proves that the symbol library itself can be loaded, and the object is
        // dropped again at the end of the block.
        ComPtr<ISymbols> check;
        if (!GetISymbolsObject(check, errorText))
            return resError;
        // Assigned last, so objSyms is still null on every path that fails.
        objSyms = symbols;
        return resOK;
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString::fromUtf8(e.what())});
        return resError;
    } catch (...) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString()});
        return resError;
    }
}

bool TIInterfaceHelper::ExportCANdb(ISymbols *objSyms, bool supportJ1939, QString &errorText)
{
    errorText.clear();
    // Returns false with an empty text, as does an export that the add-in itself answers with
    // false. A text is set only when the add-in could not be used or an exception occurred.
    if (GetUsedCANdbVersion() != 6 || !objSyms)
        return false;
    ComPtr<IDispatch> object;
    if (!GetICANdbTranslateObject(object, errorText))
        return false;
    try {
        ComPtr<ICANdbTranslate> translate = queryInterface<ICANdbTranslate>(object.get());
        if (!translate) {
            errorText = ZentFormat(SYMObj_ErrCANdbQuery, {6});
            return false;
        }
        return translate->ExportDBEx(objSyms, g_applicationHandle, supportJ1939 ? DbcAddIn6::J1939Flags : 0);
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString::fromUtf8(e.what())});
        return false;
    } catch (...) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString()});
        return false;
    }
}

bool TIInterfaceHelper::OpenCANdb(const QString &fileName, bool supportJ1939, ComPtr<ISymbols> &objSyms,
                                  QString &errorText)
{
    objSyms = nullptr;
    errorText.clear();
    // Unlike ImportCANdb, a missing add-in is an error with a text here.
    if (GetUsedCANdbVersion() != 6) {
        errorText = ZentGetResourceString(SYMObj_ErrCANdbNotInstalled);
        return false;
    }
    ComPtr<IDispatch> object;
    if (!GetICANdbFileObject(object, errorText))
        return false;
    try {
        ComPtr<ICANdbFile> file = queryInterface<ICANdbFile>(object.get());
        if (!file) {
            errorText = ZentFormat(SYMObj_ErrCANdbQuery, {6});
            return false;
        }
        ComPtr<IDispatch> result = file->OpenFileEx(fileName, supportJ1939 ? DbcAddIn6::J1939Flags : 0);
        ComPtr<ISymbols> symbols = result ? queryInterface<ISymbols>(result.get()) : ComPtr<ISymbols>();
        ComPtr<ISymbols> check;
        // The library is tried only when the add-in delivered symbols. Without symbols the result
        // is false and the text stays empty.
        if (!symbols || !GetISymbolsObject(check, errorText))
            return false;
        objSyms = symbols;
        return true;
    } catch (const std::exception &e) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString::fromUtf8(e.what())});
        return false;
    } catch (...) {
        errorText = ZentFormat(SYMObj_ErrInterfaceExcepted, {QString()});
        return false;
    }
}

// Defined here because unique_ptr needs the complete TCOMObjectLoader to delete it.
TIInterfaceHelper::~TIInterfaceHelper() = default;

bool TIInterfaceHelper::GetISymbolsObject(ComPtr<ISymbols> &object)
{
    QString ignored;
    return GetISymbolsObject(object, ignored);
}

bool TIInterfaceHelper::GetKeywords(QStringList &words)
{
    words.clear();
    ComPtr<ISymbols> lib;
    if (!GetISymbolsObject(lib))
        return false;
    try {
        ComPtr<ISymbolsTools> tools = queryInterface<ISymbolsTools>(lib.get());
        if (!tools)
            return false;
        // Keywords are numbered from 0. If a call throws halfway, the words read so far remain in
        // the list, so it should be used only when the result is true.
        const int n = tools->GetKeywordCount();
        for (int i = 0; i < n; ++i)
            words << tools->GetKeyword(i).toString();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool TIInterfaceHelper::GetISymbolsObject(ComPtr<ISymbols> &object, QString &errorText)
{
    object = nullptr;
    errorText.clear();
    try {
        // The file beside the program first; when it is missing or does not load, the
        // registered class where that is allowed.
        if (QFileInfo::exists(m_path) && m_loader->GetObjectInterface(CLSID_Symbols, object) && object)
            return true;
        // Clears what a failed first attempt may have left, before the pointer is handed out for
        // writing again.
        object = nullptr;
        if (!m_allowRegistered) {
            errorText = ZentGetResourceString(SYMObj_ErrInterfaceSymNotLoaded);
            return false;
        }
        // In-process only: the registered class is loaded into this program and not started as a
        // separate server.
        const HRESULT hr = CoCreateInstance(CLSID_Symbols, nullptr, CLSCTX_INPROC_SERVER, IID_ISymbols, object.putVoid());
        if (FAILED(hr) || !object) {
            object = nullptr;
            errorText = ZentFormat(SYMObj_ErrInterfaceSymFailed, {hresultText(hr)});
            return false;
        }
        return true;
    } catch (const std::exception &e) {
        object = nullptr;
        errorText = ZentFormat(SYMObj_ErrInterfaceSymExcepted, {QString::fromUtf8(e.what())});
        return false;
    }
}

TResultType TIInterfaceHelper::RunArxmlImport(TArxmlInterface &arxml, QWidget *owner, int formatVersion,
                                              ComPtr<ISymbols> &objSyms)
{
    // objSyms must already hold a library object. The target is a plain copy of its pointer, and
    // the reference stays with objSyms.
    ISymbols *target = objSyms.get();
    // A false result is taken as a cancel, so there is no error text on this path.
    if (!arxml.Import(owner, formatVersion, &target)) {
        objSyms = nullptr;
        return resCanceled;
    }
    return resOK;
}

bool TIInterfaceHelper::RunArxmlLoad(TArxmlInterface &arxml, const QString &fileName, ComPtr<ISymbols> &objSyms,
                                     QString &errorText, QStringList *errorList)
{
    ISymbols *target = objSyms.get();
    // The format is fixed here, while the interactive import takes it from its caller.
    if (!arxml.Load(fileName, kFormat60, &target)) {
        arxml.GetLastErrorText(errorText);
        // The interface's own message comes first; the general text is used only when it gives
        // none.
        if (errorText.isEmpty())
            errorText = ZentGetResourceString(SYMObj_ImportNotInstalled);
        objSyms = nullptr;
        return false;
    }
    // Messages can be collected after a successful load too. The list is optional and is not
    // touched when the load fails.
    if (errorList)
        arxml.GetLastErrorList(errorList);
    return true;
}

TResultType TIInterfaceHelper::ImportARXML(QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms,
                                           QString &errorText)
{
    errorText.clear();
    // The empty symbol object has to exist first, because the import works on the object passed to
    // it.
    if (!GetISymbolsObject(objSyms, errorText))
        return resError;
    return RunArxmlImport(ArxmlInterface(), owner, formatVersion, objSyms);
}

bool TIInterfaceHelper::OpenARXML(const QString &fileName, ComPtr<ISymbols> &objSyms, QString &errorText,
                                  QStringList *errorList)
{
    errorText.clear();
    // On failure objSyms is null, errorText says why and errorList is left as it was.
    if (!GetISymbolsObject(objSyms, errorText))
        return false;
    return RunArxmlLoad(ArxmlInterface(), fileName, objSyms, errorText, errorList);
}

} // namespace symedit
