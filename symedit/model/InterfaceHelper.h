#pragma once
// TIInterfaceHelper: finds the symbols library beside the editor and makes its objects.
// "MivoSym.so" is loaded from the editor's folder by file name (no search path); when it is
// missing or does not load, the registered class is created, and only when that is allowed.

#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"
#include "symedit/model/SymTypes.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

struct ISymbols;
struct IDispatch;
class QWidget;
class TCOMObjectLoader;

namespace symedit {

class TArxmlInterface;

// The four parts of a file's version.
struct TFileVersion
{
    std::int32_t nMain = 0;
    std::int32_t nSub = 0;
    std::int32_t nRevision = 0;
    std::int32_t nBuild = 0;
};

class TIInterfaceHelper
{
public:
    // A file's version; false (and zeros) when the file has none.
    static bool GetFileVersionRecord(const QString &fileName, TFileVersion &version);
    static bool GetFileVersionParts(const QString &fileName, int &main, int &sub, int &revision, int &build);

    // editorFolder: where the editor runs (the program's folder when empty); the DBC add-in of
    // the main program is used only when that folder holds the main program 6, registered there
    // or not registered anywhere yet. The add-in is the registered one, else the installed
    // "AddIns/DbcAddIn.so" of that folder.
    explicit TIInterfaceHelper(bool allowRegistered, const QString &libraryPath = QString(),
                               const QString &editorFolder = QString());
    ~TIInterfaceHelper();

    // True and a new symbols object; false, no object and the reason otherwise.
    bool GetISymbolsObject(ComPtr<ISymbols> &object, QString &errorText);
    bool GetISymbolsObject(ComPtr<ISymbols> &object);
    // The keywords of the symbol-file text the library knows; false without a library.
    bool GetKeywords(QStringList &words);
    const QString &LibraryPath() const { return m_path; }

    // The DBC road through the add-in's translate and file objects (version 6 only).
    int GetUsedCANdbVersion();
    bool GetRegisteredCANdbPath(QString &path) const;
    int MainProgramVersion() const { return m_nVTVersion; }
    bool GetICANdbTranslateObject(ComPtr<IDispatch> &object, QString &errorText);
    bool GetICANdbFileObject(ComPtr<IDispatch> &object, QString &errorText);
    TResultType ImportCANdb(bool supportJ1939, ComPtr<ISymbols> &objSyms, QString &errorText);
    bool ExportCANdb(ISymbols *objSyms, bool supportJ1939, QString &errorText);
    bool OpenCANdb(const QString &fileName, bool supportJ1939, ComPtr<ISymbols> &objSyms, QString &errorText);
    // The handle the add-in's dialogs take as their owner (the main window's winId).
    static void SetApplicationHandle(std::int32_t handle);

    // The ARXML road: the import dialog of the library over owner into a new symbols object
    // (resCanceled without text when the library answers anything but 0), and the reading of a
    // file without questions (the library's error text and lines on failure).
    TResultType ImportARXML(QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms, QString &errorText);
    bool OpenARXML(const QString &fileName, ComPtr<ISymbols> &objSyms, QString &errorText, QStringList *errorList);
    // The same over a symbols object obtained elsewhere.
    static TResultType RunArxmlImport(TArxmlInterface &arxml, QWidget *owner, int formatVersion, ComPtr<ISymbols> &objSyms);
    static bool RunArxmlLoad(TArxmlInterface &arxml, const QString &fileName, ComPtr<ISymbols> &objSyms,
                             QString &errorText, QStringList *errorList);

private:
    bool addInObject(const CLSID &clsid, ComPtr<IDispatch> &object, QString &errorText);
    void locateMainProgram() const;

    bool m_allowRegistered;
    QString m_path;
    QString m_editorFolder;
    std::unique_ptr<TCOMObjectLoader> m_loader;
    std::unique_ptr<TCOMObjectLoader> m_addInLoader;
    int m_nCANdbVersion = -1;
    mutable int m_nVTVersion = -1;
};

} // namespace symedit
