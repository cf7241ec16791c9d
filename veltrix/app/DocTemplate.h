// TDocTemplate: one kind of file the main program creates or opens. A type
// is defined by its document string, 13 fields separated by line feeds:
//   0 kind GUID, 1 base name of new documents, 2 name in the new-file dialog,
//   3 open-filter names and 4 open extensions (bar-separated, same order),
//   5 save-filter names and 6 save extensions, 7 creation description,
//   8 shell file-type id, 9 shell file-type name, 10 icon number,
//   11 settings subkey below "Software\Zent\Veltrix\6.0\", 12 reserved
//   (the sub-kind: a text type's editor language).
// A type's settings ("DefaultPath", "StoreMRU" and the "MRU" list) live in
// the current user's registry below its subkey. The document list owns the
// types; the class of the documents a type makes is a factory function.
#pragma once

#include "veltrix/app/DocumentTypesIntf.h"
#include "veltrix/app/RecentFileList.h"

#include <QIcon>
#include <QString>

#include <functional>
#include <memory>

class TDocument;
class TDocuments;
class TDocTemplateIntf;
struct IDocTemplate;

inline constexpr const char *kSettingsRoot = "Software\\Zent\\Veltrix\\6.0";
inline constexpr const char *kKindProject = "{396418BD-5B27-43D6-B07C-266FBCDD8376}";
inline constexpr const char *kKindText = "{80FDDCF6-A897-4A13-8893-1450FCB1754F}";
inline constexpr const char *kKindTransmitList = "{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}";
inline constexpr const char *kKindTrace = "{ABF79C99-1166-4A10-90D3-5058EB7E94C5}";
inline constexpr const char *kKindHtml = "{E76D8F30-5131-43C7-91E8-41CAC563CD90}";
inline constexpr const char *kKindCallbackLibrary = "{87684723-0EE3-46E4-A1EA-6573F90DCC4D}";

class TDocTemplate : public IDocumentType
{
public:
    // Makes an empty document of the type's class; null for a type that has none.
    using TDocumentClass = std::function<TDocument *(TDocuments *collection)>;

    // nMRUEntries > 0 sets the capacity and keeps a recent list always.
    TDocTemplate(const QString &docString, TDocumentClass classDoc, int nMRUEntries = 0);
    ~TDocTemplate() override;
    // A type whose class belongs to another subsystem gets it from there.
    void SetDocumentClass(TDocumentClass classDoc) { m_classDoc = std::move(classDoc); }
    TDocTemplate(const TDocTemplate &) = delete;
    TDocTemplate &operator=(const TDocTemplate &) = delete;

    // --- the fields -------------------------------------------------------------
    QString Kind() const { return m_strKind; }
    QString Type() const { return m_strType; }
    QString Reserved() const { return m_strReserved; }
    QString DocName() const { return m_strDocName; }
    QString FileNewName() const { return m_strFileNewName; }
    QString CreationDescription() const { return m_strCreationDescription; }
    QString DefaultExt() const { return m_strDefaultExt; }
    QString DefaultPath() const { return m_strDefaultPath; }
    void SetDefaultPath(const QString &path) { m_strDefaultPath = path; }
    QString SaveFilter() const { return m_strSaveFilter; }
    QString RegFileTypeId() const { return m_strRegFileTypeId; }
    QString RegFileTypeName() const { return m_strRegFileTypeName; }
    QString RegSubKey() const { return m_strRegSubKey; }
    // "Software\Zent\Veltrix\6.0\<subkey>"; empty without a subkey.
    QString SettingsKey() const;
    int IconNo() const { return m_nIconNo; }
    QString ModuleName() const { return m_strModuleName; }
    int FileTypeImageIndex() const { return m_nFileTypeImageIndex; }
    // The type's 16-pixel icon: null without a module or with a negative
    // icon number. An add-in type ("Tool") takes picture number IconNo of its
    // module's images (":/addins/<module name>/<number>.png", the convention
    // of the add-ins' command images, or a drawing of that name ending in
    // ".svg"); the others the program's own.
    virtual QIcon LoadTypeIcon() const;
    void SetFileTypeImageIndex(int index) { m_nFileTypeImageIndex = index; }
    bool HasDocument() const { return m_fHasDocument; }
    bool HasWindow() const { return m_fHasWindow; }
    bool StoreMRU() const { return m_fStoreMRU; }
    bool StoreMRUAlways() const { return m_fStoreMRUAlways; }
    int MRUEntries() const { return m_nMRUEntries; }
    TRecentFileList *RecentFileList() const { return m_recentFiles.get(); }
    bool IsProjectType() const;
    // The type as packages see it (IDocTemplate); it lives as long as the type.
    IDocTemplate *Interface();

    // The open-filter entries: "name|*ext", the extension without "*"
    // (".trc") and the name; empty outside 0 to count-1.
    int OpenFilterCount() const { return m_nOpenFilterCount; }
    QString GetOpenFilterEntry(int index) const;
    QString InternGetOpenFilterExt(int index) const;
    QString GetOpenFilterName(int index) const;
    // The open extensions, each with its leading "*" ("*.trc;*.crd").
    QStringList OpenFilterExts() const;

    // Whether ext (".sym") is one of the type's open extensions, compared
    // whole and without regard to case.
    bool MatchOpenFilterExt(const QString &ext) const;

    // --- operations ---------------------------------------------------------------
    virtual TDocument *CreateNewDocument(TDocuments *collection);
    virtual TDocument *OpenDocumentFile(TDocuments *collection, const QString &fileName);
    virtual void ReadSettings() {}
    virtual void WriteSettings();
    void DecreaseFileNewCount();
    void ChangeStoreMRU(bool value);

    // --- IDocumentType --------------------------------------------------------------
    QString DefaultFolder() const override { return m_strDefaultPath; }
    void SetDefaultFolder(const QString &folder) override { m_strDefaultPath = folder; }
    void SetKeepRecentList(bool keep) override { ChangeStoreMRU(keep); }
    IRecentFileList *RecentFiles() override { return m_recentFiles.get(); }

protected:
    void SetType(const QString &type) { m_strType = type; }
    void SetHasWindow(bool value) { m_fHasWindow = value; }
    void SetHasDocument(bool value) { m_fHasDocument = value; }
    void ClearModuleName() { m_strModuleName.clear(); }
    void SetModuleName(const QString &name) { m_strModuleName = name; }

private:
    void parse(const QString &docString);
    void readBaseSettings();

    int m_nMRUEntries = 10;
    int m_nFileTypeImageIndex = -1;
    QString m_strKind;
    QString m_strType = QStringLiteral("Generic");
    QString m_strReserved;
    QString m_strDocName;
    QString m_strFileNewName;
    QString m_strOpenFilter;
    int m_nOpenFilterCount = 0;
    QString m_strOpenFilterExts;
    QString m_strDefaultExt;
    QString m_strSaveFilter;
    QString m_strCreationDescription;
    QString m_strRegFileTypeId;
    QString m_strRegFileTypeName;
    QString m_strRegSubKey;
    QString m_strDefaultPath;
    int m_nIconNo = -1;
    TDocumentClass m_classDoc;
    int m_nFileNewCount = 0;
    std::unique_ptr<TRecentFileList> m_recentFiles;
    bool m_fHasDocument = false;
    bool m_fHasWindow = true;
    bool m_fStoreMRU = false;
    bool m_fStoreMRUAlways = false;
    QString m_strModuleName;
    std::unique_ptr<TDocTemplateIntf> m_intf;
};
