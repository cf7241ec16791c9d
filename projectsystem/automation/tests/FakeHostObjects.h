// The host's collections as the project server reads them: connections (with
// their private interface), message filters and open documents. Fakes hold
// plain values; none is counted, the test owns them.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/VT6ProjectSystem/Constants.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/DocTemplates.h"

#include <QList>
#include <QMap>

#include <memory>

// Plays one connection from plain fields: the test writes them and the getters hand them back. The
// setters have empty bodies, so calling setBus(2) through the interface leaves bus at 0; a test
// that needs another value must assign the field.
class TFakeConnection final : public TAutoIntfObjectEx<IVTConnection, IConnection>
{
public:
    TFakeConnection() : TAutoIntfObjectEx(nullptr, IID_IVTConnection) {}
    QString name, device, netName, bitRate;
    bool enabled = false, valid = false, j1939 = false;
    int32_t bus = 0;
    bool hasPrivate = true; // false: a connection without IConnection

    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // The class derives from IConnection whatever the flag says, so the refusal must come
        // before the base class is asked. The flag affects QueryInterface alone: a C++ cast still
        // reaches the interface. Clearing *object follows the COM rule that a failed query returns
        // null.
        if (!hasPrivate && iid == IID_IConnection) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return TAutoIntfObjectEx::QueryInterface(iid, object);
    }

    QString GetNetName() override { return netName; }
    QString GetBitRate() override { return bitRate; }
    QString GetSymbolsFullName() override { return {}; }
    bool ShowChangeDialog() override { return false; }

    QString Name() override { return name; }
    void setName(const QString &) override {}
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTConnections> Collection() override { return {}; }
    // Built afresh from the two fields: netName "Body" and device "D1" give "Body@D1". With both
    // empty the result is "@", not an empty string.
    QString Connection() override { return netName + QLatin1Char('@') + device; }
    QString Device() override { return device; }
    ComPtr<IDispatch> CommunicationObject() override { return {}; }
    bool IsValid() override { return valid; }
    int32_t Bus() override { return bus; }
    void setBus(int32_t) override {}
    bool IsEnabled() override { return enabled; }
    void setIsEnabled(bool) override {}
    // Two protocols can be played: j1939 picks vtProtocolJ1939, and its default false means
    // vtProtocolCAN.
    VtProtocol Protocol() override { return j1939 ? vtProtocolJ1939 : vtProtocolCAN; }
    void setProtocol(VtProtocol) override {}
    QString SymbolsFileName() override { return {}; }
    void setSymbolsFileName(const QString &) override {}
    ComPtr<IVTSymbols> Symbols() override { return {}; }
    bool CalculateBusLoad() override { return false; }
    void setCalculateBusLoad(bool) override {}
    VtConnectionType Type() override { return vtConnectionTypeMivo; }
    void setType(VtConnectionType) override {}
    void BeginUpdate() override {}
    void EndUpdate() override {}
    void AddMessageSink(IVTMessageSink *) override {}
    void RemoveMessageSink(IVTMessageSink *) override {}
    void setConnection(const QString &) override {}
    ComPtr<IVTMessageFilter> Filter() override { return {}; }
    void setFilter(IVTMessageFilter *) override {}
};

// The connections collection; a connection without the private interface
// stands for one of another implementation.
class TFakeConnections final : public TAutoIntfObjectEx<IVTConnections>
{
public:
    TFakeConnections() : TAutoIntfObjectEx(nullptr, IID_IVTConnections) {}
    // Holding pointers rather than objects keeps the reference returned by add() valid when the
    // vector grows, so a test can add several connections and fill them in afterwards.
    std::vector<std::unique_ptr<TFakeConnection>> items;
    TFakeConnection &add()
    {
        items.push_back(std::make_unique<TFakeConnection>());
        return *items.back();
    }

    ComPtr<IVTConnection> Item(const Variant &index) override
    {
        // Positions count from 1, and the index may arrive by reference. With two items, 1 and 2
        // read elements 0 and 1, while 0 or 3 raises DISP_E_BADINDEX, the latter with "Index 3 is
        // outside 1 to 2". An empty list refuses any index.
        const int32_t n = index.dereferenced().toInt();
        if (n < 1 || n > Count())
            throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2").arg(n).arg(Count()));
        // The unique_ptr keeps ownership, so the returned reference must not be used once the
        // collection is destroyed or the item erased.
        return ComPtr<IVTConnection>(static_cast<IVTConnection *>(items.at(n - 1).get()));
    }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return static_cast<int32_t>(items.size()); }
    ComPtr<IVTConnection> Add(const QString &, const Variant &) override { return {}; }
    void Remove(IVTConnection *) override {}
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { return {}; }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { return {}; }
    ComPtr<IUnknown> NewEnum() override { return {}; }
};

// Plays a number of filters without the filters themselves: Item returns an empty reference even
// for positions within count, so the code under test must not follow a filter taken from here.
class TFakeMessageFilters final : public TAutoIntfObjectEx<IVTMessageFilters>
{
public:
    TFakeMessageFilters() : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilters) {}
    int32_t count = 0;
    ComPtr<IVTMessageFilter> Item(const Variant &) override { return {}; }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return count; }
    ComPtr<IVTMessageFilter> Add(const Variant &) override { return {}; }
    void Remove(IVTMessageFilter *) override {}
    ComPtr<IUnknown> NewEnum() override { return {}; }
    ComPtr<IVTMessageFilter> Duplicate(IVTMessageFilter *) override { return {}; }
};

// An open document known by its full name, which is fixed at construction. It reports itself
// saved, and Close and Save answer vtSaveSucceeded without changing anything, so a document stays
// in TFakeDocuments::open until the test takes it out.
class TFakeDocument final : public TAutoIntfObjectEx<IVTDocument>
{
public:
    explicit TFakeDocument(QString fullName) : TAutoIntfObjectEx(nullptr, IID_IVTDocument), m_fullName(fullName) {}
    QString Name() override { return {}; }
    void setName(const QString &) override {}
    QString FullName() override { return m_fullName; }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTDocuments> Collection() override { return {}; }
    QString Path() override { return {}; }
    bool IsActive() override { return false; }
    void setIsActive(bool) override {}
    QString Type() override { return {}; }
    ComPtr<IVTWindow> ActiveWindow() override { return {}; }
    bool IsSaved() override { return true; }
    void setIsSaved(bool) override {}
    bool IsReadOnly() override { return false; }
    void setIsReadOnly(bool) override {}
    VtSaveStatus Close(const Variant &) override { return vtSaveSucceeded; }
    ComPtr<IVTWindow> NewWindow() override { return {}; }
    VtSaveStatus Save(const Variant &, const Variant &) override { return vtSaveSucceeded; }
    bool PrintOut() override { return false; }
    QString Kind() override { return {}; }
    ComPtr<IDispatch> Object() override { return {}; }

private:
    QString m_fullName;
};

// Open documents by full name, looked up as the host's list does: a name
// that is not open gives nothing.
// The project document type of the fake list: only its default folder matters.
class TFakeProjectType final : public IDocTemplate
{
public:
    QString defaultPath;
    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // Just IUnknown and IDocTemplate are answered, both with the same pointer. No AddRef is
        // needed on success because the count is a constant.
        if (iid != IID_IUnknown && iid != IID_IDocTemplate) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IDocTemplate *>(this);
        return S_OK;
    }
    // Owned by the list: references do not free it.
    uint32_t AddRef() override { return 1; }
    // The constant 1 says that references remain; the test must keep the object alive for as long
    // as projectType points to it.
    uint32_t Release() override { return 1; }
    QString CreationDescription() override { return {}; }
    QString DefaultExt() override { return QStringLiteral(".vtproj"); }
    QString DefaultPath() override { return defaultPath; }
    void setDefaultPath(const QString &path) override { defaultPath = path; }
    QString FileNewName() override { return {}; }
    int32_t FileTypeImageIndex() override { return 0; }
    bool HasDocument() override { return true; }
    bool HasWindow() override { return false; }
    int32_t IconNo() override { return 0; }
    intptr_t IconHandle() override { return 0; }
    // Parsed from the same constant that FindDocTemplate compares with, so the type found for a
    // kind also reports that kind.
    GUID Kind() override { return GUID::parse(VT6ProjectSystem::ProjectDocumentKind); }
    QString ModuleName() override { return {}; }
    int32_t OpenFilterCount() override { return 0; }
    QString OpenFilterEntry(int32_t) override { return {}; }
    QString OpenFilterExt(int32_t) override { return {}; }
    QString OpenFilterName(int32_t) override { return {}; }
    QString RegFileTypeId() override { return {}; }
    QString RegFileTypeName() override { return {}; }
    QString RegSubKey() override { return {}; }
    QString Reserved() override { return {}; }
    QString SaveFilter() override { return {}; }
    bool StoreMRU() override { return true; }
    void setStoreMRU(bool) override {}
    bool StoreMRUAlways() override { return false; }
    QString Type() override { return QStringLiteral("Generic"); }
    void *GetTemplate() override { return nullptr; }
};

// Answers document lookups, document types and file name variables from lists the test fills, and
// records the requests in asked and kindsAsked. Adding, opening and closing leave the open list
// untouched: CloseAll reports success while Count stays the same.
class TFakeDocuments final : public TAutoIntfObjectEx<IVTDocuments, IDocuments>
{
public:
    TFakeDocuments() : TAutoIntfObjectEx(nullptr, IID_IVTDocuments) {}
    std::vector<std::unique_ptr<TFakeDocument>> open;
    QStringList asked;
    // Argument variables and their values, replaced in file names.
    QList<QPair<QString, QString>> variables;
    // Null: the list has no project document type.
    TFakeProjectType *projectType = nullptr;
    QStringList kindsAsked;

    intptr_t FileTypeIcon(const QString &) override { return 0; }
    int32_t FileTypeImageIndex(const QString &) override { return -1; }
    ComPtr<IUnknown> DocTemplates() override { return {}; }
    // Records the kind before deciding, so a test also sees requests that found nothing. Letter
    // case is ignored because a GUID in text form may come in either. The result is a bare pointer
    // without an added reference, and is null both for another kind and when projectType is unset.
    IDocTemplate *FindDocTemplate(const QString &kind, const QString &) override
    {
        kindsAsked << kind;
        return kind.compare(QLatin1String(VT6ProjectSystem::ProjectDocumentKind), Qt::CaseInsensitive) == 0
                   ? projectType
                   : nullptr;
    }
    void OpenProjectFile(IUnknown *) override {}
    QString OpenFilter(bool) override { return {}; }
    ComPtr<IDispatch> OpenFileByName(const QString &) override { return {}; }

    // There is no lookup by position: the index is read as text and compared with the full names,
    // ignoring case. The name goes into asked first, so misses are recorded too, and the first
    // match wins when two documents share a name.
    ComPtr<IVTDocument> Item(const Variant &index) override
    {
        const QString name = index.dereferenced().toString();
        asked << name;
        for (const auto &d : open)
            if (d->FullName().compare(name, Qt::CaseInsensitive) == 0)
                return ComPtr<IVTDocument>(d.get());
        return nullptr;
    }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return static_cast<int32_t>(open.size()); }
    ComPtr<IVTDocument> Add(const QString &, const Variant &) override { return {}; }
    ComPtr<IVTDocument> Open(const QString &, const Variant &, const Variant &) override { return {}; }
    bool AddDocumentType(const QString &, const QString &, const QString &, bool, int32_t) override { return false; }
    VtSaveStatus CloseAll(const Variant &) override { return vtSaveSucceeded; }
    VtSaveStatus SaveAll(const Variant &) override { return vtSaveSucceeded; }
    ComPtr<IUnknown> NewEnum() override { return {}; }
    // Replaces the variables in list order, each on the result of the one before. With ("%A%",
    // "%B%x") followed by ("%B%", "C"), "%A%" becomes "%B%x" and then "Cx"; in the reverse order
    // it would stop at "%B%x".
    QString TranslateFileName(const QString &name) override
    {
        QString result = name;
        for (const auto &v : variables)
            result.replace(v.first, v.second, Qt::CaseInsensitive);
        return result;
    }
};
