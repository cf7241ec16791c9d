/*
 * Answers automation calls for one open document by forwarding them to the document behind m_doc.
 * Simple getters read it directly in the calling thread, while setters, Close, Save, printing and
 * the members that hand out windows or the tool object go through the main thread and carry their
 * result out in a local. m_doc turns null when the document is destroyed or Detach is called, so
 * the main-thread work tests it again just before use. Text members go through textDocument(),
 * which is also null for documents of another kind.
 */
#include "veltrix/app/AutoDocument.h"

#include "platform/com/OleException.h"
#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AutoDocuments.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/DocTexts.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/FileDialogs.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/AutoTextSelection.h"
#include "veltrix/app/TextSelection.h"

#include <QFileInfo>
#include <QWidget>

namespace {

// Callers capture their locals by reference, which is sound only because run returns after the
// work is done.
void onMain(const std::function<void()> &work) { platform::MainThread::run(work); }

// A program started for automation with its window hidden has no user.
bool userCanChooseFile()
{
    if (!FileDialogs::CanBeAnswered())
        return false;
    TApplication *app = TApplication::Instance();
    // Outside automation mode, or with no application object at all, a user is assumed; only an
    // automation start has to prove one by a visible main window.
    if (!app || app->StartMode() != TStartMode::Automation)
        return true;
    IMainWindow *main = app->GetMainWnd();
    return main && main->Widget() && main->Widget()->isVisible();
}

} // namespace

// The interface identity is chosen here once: m_text also decides later what QueryInterface may
// answer, so it has to agree with the type of doc.
TAutoDocument::TAutoDocument(TDocument *doc, bool text)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), text ? IID_IVTTextDocument : IID_IVTDocument), m_doc(doc), m_text(text)
{
}

TAutoDocument *TAutoDocument::create(TDocument *doc)
{
    auto *object = new TAutoDocument(doc, qobject_cast<TTextDocument *>(doc) != nullptr);
    object->setCountedObject(true);
    // This reference belongs to whoever receives the raw pointer and has to be released by them;
    // without it the count would not cover that holder.
    object->ObjAddRef();
    return object;
}

HRESULT TAutoDocument::QueryInterface(const IID &iid, void **object)
{
    // The class implements the text interfaces for every document, so a non-text one has to refuse
    // them before the base class sees the request. The out pointer is cleared because COM expects
    // null along with E_NOINTERFACE.
    if (!m_text && (iid == IID_IVTTextDocument || iid == IID_ITextDocument)) {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    return TAutoIntfObjectEx::QueryInterface(iid, object);
}

TTextDocument *TAutoDocument::textDocument() const { return qobject_cast<TTextDocument *>(m_doc.data()); }

int TAutoDocument::SaveChangesMode(const Variant &value)
{
    const Variant v = value.dereferenced();
    // COM passes an omitted optional argument as VT_ERROR, so it counts as missing just like an
    // empty variant.
    if (v.isEmpty() || v.vt() == VT_ERROR)
        return 1;
    // Integers are not checked against the three known values: 2 gives 2, and 7 would reach the
    // document as 7.
    if (v.vt() == VT_I2 || v.vt() == VT_I4 || v.vt() == VT_UI1 || v.vt() == VT_I1 || v.vt() == VT_UI2 ||
        v.vt() == VT_UI4 || v.vt() == VT_INT || v.vt() == VT_UINT)
        return v.toInt();
    if (v.vt() == VT_BSTR) {
        const QString s = v.toString();
        const char *names[] = {"vtSaveChangesYes", "vtSaveChangesNo", "vtSaveChangesPrompt"};
        // The position in the table gives the value: "VTSAVECHANGESNO" matches index 1 and returns
        // 2. Text holding a digit, such as "2", matches no name and ends at the default 1.
        for (int i = 0; i < 3; ++i)
            if (s.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
                return i + 1;
    }
    return 1;
}

QString TAutoDocument::Name() { return m_doc ? m_doc->Name() : QString(); }

void TAutoDocument::setName(const QString &value)
{
    onMain([&] {
        // Only a document without a full name can be renamed this way; for others the call is
        // silently ignored.
        if (m_doc && m_doc->FullName().isEmpty())
            m_doc->SetName(value);
    });
}

QString TAutoDocument::FullName() { return m_doc ? m_doc->FullName() : QString(); }

ComPtr<IVTApplication> TAutoDocument::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IVTDocuments> TAutoDocument::Collection()
{
    TDocuments *list = m_doc ? m_doc->Collection() : nullptr;
    return list ? ComPtr<IVTDocuments>(list->AutoObject()) : nullptr;
}

QString TAutoDocument::Path()
{
    // The folder is derived from the full name, so "C:/work/a.txt" gives "C:/work"; a document
    // without a full name gives an empty string.
    return m_doc && !m_doc->FullName().isEmpty() ? QFileInfo(m_doc->FullName()).absolutePath() : QString();
}

bool TAutoDocument::IsActive() { return m_doc && m_doc->IsWindowActive(); }

void TAutoDocument::setIsActive(bool value)
{
    onMain([&] {
        if (m_doc)
            m_doc->ActivateWindow(value);
    });
}

QString TAutoDocument::Type() { return m_doc ? m_doc->Type() : QString(); }

// Windows have their automation objects in the window subsystem.
ComPtr<IVTWindow> TAutoDocument::ActiveWindow()
{
    ComPtr<IVTWindow> result;
    platform::MainThread::run([&] {
        // The cast gives null for a window that is no TWindow, so the caller then gets an empty
        // pointer, just as with no active window.
        auto *window = m_doc ? qobject_cast<TWindow *>(m_doc->ActiveWindow()) : nullptr;
        if (window)
            result = ComPtr<IVTWindow>(static_cast<IVTWindow *>(window->AutoObject()));
    });
    return result;
}

bool TAutoDocument::IsSaved() { return !m_doc || m_doc->IsSaved(); }

void TAutoDocument::setIsSaved(bool value)
{
    onMain([&] {
        if (m_doc)
            m_doc->SetIsSaved(value);
    });
}

bool TAutoDocument::IsReadOnly() { return m_doc && m_doc->IsReadOnly(); }

void TAutoDocument::setIsReadOnly(bool value)
{
    onMain([&] {
        if (m_doc)
            m_doc->SetIsReadOnly(value);
    });
}

VtSaveStatus TAutoDocument::Close(const Variant &vSaveChanges)
{
    const int mode = SaveChangesMode(vSaveChanges);
    VtSaveStatus result = vtSaveSucceeded;
    onMain([&] {
        // The status is kept in a local and m_doc is not touched again after Close, which may have
        // ended the document.
        if (m_doc)
            result = VtSaveStatus(m_doc->Close(mode));
    });
    return result;
}

ComPtr<IVTWindow> TAutoDocument::NewWindow()
{
    ComPtr<IVTWindow> result;
    onMain([&] {
        auto *window = m_doc ? qobject_cast<TWindow *>(m_doc->CreateNewWindow()) : nullptr;
        if (window)
            result = ComPtr<IVTWindow>(static_cast<IVTWindow *>(window->AutoObject()));
    });
    return result;
}

VtSaveStatus TAutoDocument::Save(const Variant &vFileName, const Variant &vBoolPrompt)
{
    const Variant name = vFileName.dereferenced();
    const Variant prompt = vBoolPrompt.dereferenced();
    // A name that is not a string counts as missing, and the prompt counts only as a real VT_BOOL:
    // an integer 1 leaves ask false.
    const QString file = name.vt() == VT_BSTR ? name.toString() : QString();
    const bool ask = prompt.vt() == VT_BOOL && prompt.toBool();
    VtSaveStatus result = vtSaveSucceeded;
    bool nobodyToAsk = false;
    onMain([&] {
        if (!m_doc)
            return;
        // Without a name the save road asks in a dialog; where nobody could
        // answer it the call would never return.
        nobodyToAsk = file.isEmpty() && !ask && !userCanChooseFile();
        if (!nobodyToAsk)
            result = VtSaveStatus(m_doc->Save(file, ask));
    });
    // Thrown here and not inside the lambda, so that the error rises in the calling thread, where
    // the automation call can report it.
    if (nobodyToAsk)
        throw EOleSysError(E_FAIL, ZentGetResourceString(Document_SaveNeedsFileName));
    return result;
}

bool TAutoDocument::PrintOut()
{
    bool printed = false;
    onMain([&] {
        if (m_doc)
            printed = m_doc->Print();
    });
    return printed;
}

QString TAutoDocument::Kind() { return m_doc ? m_doc->Kind() : QString(); }

ComPtr<IDispatch> TAutoDocument::Object()
{
    ComPtr<IDispatch> result;
    onMain([&] {
        if (m_doc)
            result = ComPtr<IDispatch>(m_doc->GetToolObject());
    });
    return result;
}

void TAutoDocument::SetDocumentFullName(const QString &fullName)
{
    onMain([&] {
        if (m_doc) {
            // The name goes first because UpdateFileDate takes no argument and has to work from
            // what the document already holds.
            m_doc->_SetFullName(fullName);
            m_doc->UpdateFileDate();
        }
    });
}

bool TAutoDocument::Apply()
{
    TTextDocument *text = textDocument();
    return text && text->Apply();
}

int32_t TAutoDocument::TabSize()
{
    TTextDocument *t = textDocument();
    // -1 also tells the caller that the document is not a text document.
    return t ? t->TabSize() : -1;
}

void TAutoDocument::setTabSize(int32_t value)
{
    onMain([&] {
        if (TTextDocument *t = textDocument())
            t->ChangeTabSize(value);
    });
}

QString TAutoDocument::Language()
{
    TTextDocument *t = textDocument();
    return t ? t->GetLanguage() : QString();
}

void TAutoDocument::setLanguage(const QString &value)
{
    onMain([&] {
        if (TTextDocument *t = textDocument())
            t->AssignLanguage(value);
    });
}

ComPtr<IVTTextSelection> TAutoDocument::Selection()
{
    TTextDocument *t = textDocument();
    return t ? ComPtr<IVTTextSelection>(t->Selection()->AutoObject()) : nullptr;
}
