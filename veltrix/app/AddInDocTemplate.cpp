/*
 * Describes an add-in's document type and completes it from the registry. The constructor stores
 * the class ids, Initialize derives HasDocument, the module name and HasWindow from them, and
 * CreateNewDocument passes the binary flag to the new document. TAddInDocument reads HasWindow and
 * HasDocument to decide who receives its content, so Initialize has to run before documents are
 * made.
 */
#include "veltrix/app/AddInDocTemplate.h"

#include "common/Debug.h"
#include "platform/com/Guid.h"
#include "platform/registry/Registry.h"
#include "veltrix/app/AddInDocument.h"

namespace {

// Longest module path the registry value may give.
constexpr int MaxModulePath = 260;

} // namespace

TAddInDocTemplate::TAddInDocTemplate(const QString &docString, const QString &documentCLSID,
                                     const QString &windowCLSID, TDocumentClass classDoc, bool binary,
                                     quint32 cookie)
    : TDocTemplate(docString, std::move(classDoc)), m_fBinary(binary), m_dwCookie(cookie),
      m_strDocumentCLSID(documentCLSID), m_strWindowCLSID(windowCLSID)
{
    SetType(QStringLiteral("Tool"));
}

bool TAddInDocTemplate::Initialize()
{
    ClearModuleName();
    if (m_strWindowCLSID.isEmpty())
        m_strWindowCLSID = m_strDocumentCLSID;
    // Two different classes mean a separate document object. An empty window id was set to the
    // document id above, so that case counts as one class.
    if (m_strDocumentCLSID.compare(m_strWindowCLSID, Qt::CaseInsensitive) != 0)
        SetHasDocument(true);
    GUID windowClass;
    if (!GUID::tryParse(m_strWindowCLSID, windowClass))
        return false;
    const QString classKey = QStringLiteral("\\CLSID\\") + windowClass.toString();
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CLASSES_ROOT);
    const QString serverKey = classKey + QStringLiteral("\\InprocServer32");
    if (reg.OpenKeyReadOnly(serverKey))
        SetModuleName(reg.ReadString(QString()).left(MaxModulePath));
    else
        DebugOut(QStringLiteral("Fehler beim Öffnen von %1 !").arg(serverKey));
    reg.CloseKey();
    // A missing InprocServer32 key is just logged, while a missing Control key leaves the type
    // without a window.
    if (!reg.OpenKeyReadOnly(classKey + QStringLiteral("\\Control")))
        SetHasWindow(false);
    return true;
}

TDocument *TAddInDocTemplate::CreateNewDocument(TDocuments *collection)
{
    TDocument *doc = TDocTemplate::CreateNewDocument(collection);
    if (auto *addIn = qobject_cast<TAddInDocument *>(doc))
        addIn->SetBinary(m_fBinary);
    return doc;
}
