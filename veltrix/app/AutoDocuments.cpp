/*
 * Serves the automation collection of open documents by translating its calls into calls on the
 * list behind m_owner, and hands back the documents' own automation objects. m_owner is a plain
 * pointer, so Detach has to be called before the list is destroyed. Opening, closing, saving and
 * lookups by name run on the main thread, where m_owner is tested and results are written to
 * locals captured by reference. Count, TranslateFileName and Item by position read the list in the
 * calling thread. The later methods serve the IDocuments interface in the same way.
 */
#include "veltrix/app/AutoDocuments.h"

#include "common/automation/Enum_Impl.h"
#include "platform/threads/MainThread.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/DocTemplateIntf.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"

namespace {

// Only the signed 16-bit and 32-bit types count as a position; a direct index of another numeric
// type falls through to the null result of Resolve.
bool isInteger(const Variant &v) { return v.valueType() == VT_I2 || v.valueType() == VT_I4; }

} // namespace

TAutoDocuments::TAutoDocuments(TDocuments *owner) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTDocuments), m_owner(owner) {}

TAutoDocuments *TAutoDocuments::create(TDocuments *owner)
{
    auto *object = new TAutoDocuments(owner);
    object->setCountedObject(true);
    // The caller receives the object with this one reference and has to release it.
    object->ObjAddRef();
    return object;
}

ComPtr<IVTDocument> TAutoDocuments::autoOf(TDocument *doc)
{
    // The cast names the interface base to hand out, and a null document becomes an empty pointer,
    // so callers need no test of their own.
    return doc ? ComPtr<IVTDocument>(static_cast<IVTDocument *>(doc->AutoObject())) : nullptr;
}

TDocument *TAutoDocuments::Resolve(const Variant &index) const
{
    if (!m_owner)
        return nullptr;
    if (index.vt() == (VT_BYREF | VT_VARIANT)) {
        // A variant inside a variant is taken as text: a non-zero number is
        // a position, anything else a name.
        const QString text = index.dereferenced().toString();
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        // Positions start at 1 for callers and at 0 in the list: " 3 " is trimmed, read as 3 and
        // fetches GetDocument(2). "0" and "notes.txt" both go to Find, which gets the text
        // untrimmed.
        return ok && n != 0 ? m_owner->GetDocument(n - 1) : m_owner->Find(text);
    }
    const Variant v = index.dereferenced();
    if (isInteger(v))
        return m_owner->GetDocument(v.toInt() - 1);
    if (v.valueType() == VT_BSTR)
        return m_owner->Find(v.toString());
    return nullptr;
}

ComPtr<IVTDocument> TAutoDocuments::Item(const Variant &index)
{
    TDocument *doc = nullptr;
    // The dereferenced value alone could look like an integer even for a variant inside a variant.
    // Resolve treats that form as text and may search by name, so the second test sends it to the
    // main thread.
    if (isInteger(index.dereferenced()) && index.vt() != (VT_BYREF | VT_VARIANT))
        doc = Resolve(index);   // by position: answered on the calling thread
    else
        platform::MainThread::run([&] { doc = Resolve(index); });
    return autoOf(doc);
}

ComPtr<IVTApplication> TAutoDocuments::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoDocuments::Parent()
{
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

int32_t TAutoDocuments::Count() { return m_owner ? m_owner->GetCount() : 0; }

ComPtr<IVTDocument> TAutoDocuments::Add(const QString &docKind, const Variant &vtReserved)
{
    QString reserved;
    const Variant r = vtReserved.dereferenced();
    if (r.valueType() == VT_BSTR) {
        reserved = r.toString();
    } else if (!r.isEmpty() && r.valueType() != VT_ERROR) {
        // Other types are turned into text, so an integer 5 arrives as "5". A value that cannot be
        // converted is treated as if the argument were missing instead of failing the whole call.
        try {
            reserved = r.converted(VT_BSTR).toString();
        } catch (...) {
            reserved.clear();
        }
    }
    TDocument *doc = nullptr;
    platform::MainThread::run([&] {
        if (!m_owner)
            return;
        doc = m_owner->Add(docKind, reserved);
        if (doc) {
            // The mark is set before the window is created, so it is already in place for anything
            // that runs during that creation. Both steps share one main-thread call, so the caller
            // gets the document with its window request already made.
            doc->SetCreatedByAutomation(true);
            doc->CreateNewWindow();
        }
    });
    return autoOf(doc);
}

ComPtr<IVTDocument> TAutoDocuments::Open(const QString &filename, const Variant &vtDocType, const Variant &vtBoolReadOnly)
{
    if (filename.isEmpty())
        return nullptr;
    const Variant t = vtDocType.dereferenced();
    const Variant ro = vtBoolReadOnly.dereferenced();
    // A type that is missing or not a string becomes "auto", and read-only needs a real VT_BOOL,
    // so an integer 1 opens the document for writing.
    const QString type = t.valueType() == VT_BSTR ? t.toString() : QStringLiteral("auto");
    const bool readOnly = ro.valueType() == VT_BOOL && ro.toBool();
    TDocument *doc = nullptr;
    platform::MainThread::run([&] {
        if (m_owner)
            doc = m_owner->Open(filename, type, readOnly);
    });
    return autoOf(doc);
}

bool TAutoDocuments::AddDocumentType(const QString &szDocString, const QString &szDocumentCLSID,
                                     const QString &szWindowCLSID, bool Binary, int32_t dwCookie)
{
    bool added = false;
    platform::MainThread::run([&] {
        // The argument order differs from the automation method: the window class goes last. The
        // cookie keeps its bits but becomes unsigned, so -1 is passed as 4294967295.
        if (m_owner)
            added = m_owner->AddDocumentType(szDocString, szDocumentCLSID, quint32(dwCookie), Binary, szWindowCLSID);
    });
    return added;
}

VtSaveStatus TAutoDocuments::CloseAll(const Variant &vSaveChanges)
{
    // Uses the same reading of the argument as closing a single document, so a missing value means
    // 1 here too.
    const int mode = TAutoDocument::SaveChangesMode(vSaveChanges);
    int result = 1;
    platform::MainThread::run([&] {
        if (m_owner)
            result = m_owner->CloseAll(mode);
    });
    return VtSaveStatus(result);
}

VtSaveStatus TAutoDocuments::SaveAll(const Variant &vBoolPrompt)
{
    const Variant p = vBoolPrompt.dereferenced();
    const bool prompt = p.valueType() == VT_BOOL && p.toBool();
    int result = 1;
    platform::MainThread::run([&] {
        if (m_owner)
            result = m_owner->SaveAll(prompt, nullptr);
    });
    return VtSaveStatus(result);
}

ComPtr<IUnknown> TAutoDocuments::NewEnum()
{
    // The objects are gathered in one main-thread step, so the enumerator works from a snapshot:
    // documents opened afterwards do not appear in it.
    QList<TAutoDocument *> items;
    platform::MainThread::run([&] {
        if (m_owner)
            for (TDocument *d : m_owner->Documents())
                items << d->AutoObject();
    });
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTDocuments *>(this), items).get());
}

QString TAutoDocuments::TranslateFileName(const QString &filename)
{
    return m_owner ? m_owner->ExpandVariables(filename) : QString();
}

// ---------------------------------------------------------------------------------
// IDocuments

intptr_t TAutoDocuments::FileTypeIcon(const QString &ext)
{
    intptr_t handle = 0;
    platform::MainThread::run([&] {
        // The extension is compared without regard to case, and the first match that also has an
        // image wins. A matching template with a negative image index is skipped, so a later one
        // for the same extension can still supply the icon; with none the handle stays 0.
        if (m_owner)
            for (const auto &t : m_owner->Templates())
                if (t->DefaultExt().compare(ext, Qt::CaseInsensitive) == 0 && t->FileTypeImageIndex() >= 0) {
                    handle = t->Interface()->IconHandle();
                    break;
                }
    });
    return handle;
}

int32_t TAutoDocuments::FileTypeImageIndex(const QString &ext)
{
    // -1 stays as the answer when the list is gone.
    int32_t index = -1;
    platform::MainThread::run([&] {
        if (m_owner)
            index = m_owner->GetFileTypeImageIndex(ext);
    });
    return index;
}

ComPtr<IUnknown> TAutoDocuments::DocTemplates()
{
    QList<IDocTemplate *> types;
    platform::MainThread::run([&] {
        if (m_owner)
            for (const auto &t : m_owner->Templates())
                types << t->Interface();
    });
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTDocuments *>(this), types).get());
}

IDocTemplate *TAutoDocuments::FindDocTemplate(const QString &kind, const QString &reserved)
{
    IDocTemplate *found = nullptr;
    platform::MainThread::run([&] {
        if (m_owner)
            if (TDocTemplate *t = m_owner->FindDocTemplate(kind, reserved))
                found = t->Interface();
    });
    return found;
}

void TAutoDocuments::OpenProjectFile(IUnknown *projectFileItem)
{
    if (!projectFileItem)
        return;
    // The item may be the file itself or a project item that wraps it, so the direct query comes
    // first and the item's Object is asked only when that fails. If neither leads to a VTFile the
    // call does nothing.
    ComPtr<VTFile> file = queryInterface<VTFile>(projectFileItem);
    if (!file)
        if (auto item = queryInterface<IVTProjectItem>(projectFileItem))
            if (ComPtr<IDispatch> object = item->Object())
                file = object.as<VTFile>();
    if (!file)
        return;
    // The name is read in the calling thread, so only a string crosses to the main thread and the
    // project's interface pointers are not used there.
    const QString name = file->FullName();
    platform::MainThread::run([&] {
        if (m_owner && !name.isEmpty())
            m_owner->OpenFileByName(name);
    });
}

QString TAutoDocuments::OpenFilter(bool includeProject)
{
    QString filter;
    platform::MainThread::run([&] {
        if (m_owner)
            filter = m_owner->GetOpenFilter(includeProject);
    });
    return filter;
}

ComPtr<IDispatch> TAutoDocuments::OpenFileByName(const QString &name)
{
    ComPtr<IDispatch> result;
    platform::MainThread::run([&] {
        // The cast to IVTDocument settles which base the IDispatch pointer is taken from.
        if (m_owner)
            if (TDocument *doc = m_owner->OpenFileByName(name))
                result = ComPtr<IDispatch>(static_cast<IVTDocument *>(doc->AutoObject()));
    });
    return result;
}
