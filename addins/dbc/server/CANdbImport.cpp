/*
 * Connects the DBC form to the document's model and brings the file with its ticked messages into
 * the active project. OnWindowCreate borrows the model from the document object, and
 * OnWindowDestroy takes it away from the form before that object is released. Changed ticks go to
 * the document object, while the host's Apply and the form's button share ApplyToProject, which
 * updates a file the project knows or adds it in place or as a copy. Project lookups go by
 * m_strFullName, so it has to change together with the document's name.
 */
#include "addins/dbc/server/CANdbImport.h"

#include "addins/dbc/core/File_Impl.h"
#include "addins/dbc/core/GlobalDekl.h"
#include "addins/dbc/server/CANdbFile.h"
#include "addins/dbc/server/ProjectCopy.h"
#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "addins/dbc/server/VTAddIn.h"
#include "addins/dbc/ui/CANdbForm.h"
#include "platform/registry/Registry.h"
#include "typelibs/VT6ProjectSystem/Constants.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "typelibs/Veltrix6/DocTemplates.h"

#include <QDir>
#include <QFileInfo>


using namespace dbcaddin;

namespace {

// The function-local static makes a replacement question common to all instances; while it is
// empty, the host is asked.
TCANdbImport::TAddToProjectQuestion &question()
{
    static TCANdbImport::TAddToProjectQuestion q;
    return q;
}

int askAddToProject(IVTApplication *app)
{
    if (question())
        return question()();
    ComPtr<IApplication> priv = app ? ComPtr<IVTApplication>(app).as<IApplication>() : ComPtr<IApplication>();
    try {
        return priv ? priv->AddSymbolsToProject() : 0;
    } catch (const std::exception &) {
        return 0; // a host without the question: nothing is added
    }
}

// A missing key or value reads as false, so the window then keeps its state after an apply.
bool minimizeSymbolsSetting(const QString &registryRoot)
{
    TRegistry reg(KEY_READ);
    reg.SetRootKey(HKEY_CURRENT_USER);
    if (!reg.OpenKeyReadOnly(registryRoot + QStringLiteral("\\General")) || !reg.ValueExists(QStringLiteral("MinimizeSymbols")))
        return false;
    return reg.ReadBool(QStringLiteral("MinimizeSymbols"));
}

} // namespace

TCANdbImport::TCANdbImport() : TAutoObjectEx(&DbcAddIn6TypeLib(), IID_ICANdbImport), m_form(new TCANdbForm), m_widget(m_form.data())
{
    RegisterDbcAddInTexts();
    // The button's handler: a failing host call must not leave the event loop.
    m_form->OnApply = [this] {
        try {
            ApplyToProject();
        } catch (const std::exception &e) {
            ShowMessage(TMsgKind::Error, QString::fromUtf8(e.what()));
        }
    };
    m_form->OnSelectionChanged = [this] { storeSelection(); };
}

TCANdbImport::~TCANdbImport()
{
    // The host owns the widget once it took it; otherwise it is ours.
    if (m_widget && !m_widget->parentWidget())
        delete m_widget.data();
}

void TCANdbImport::SetAddToProjectQuestion(TAddToProjectQuestion q) { question() = std::move(q); }

QWidget *TCANdbImport::Widget() { return m_form.data(); }

// A name without the .dbc ending, in upper or lower case, is ignored and the earlier path stays.
// LoadFile can return before the file is read; IsLoading tells when it is done.
void TCANdbImport::SetDBCFileName(const QString &sDBCName)
{
    if (!sDBCName.endsWith(QLatin1String(".dbc"), Qt::CaseInsensitive) || !m_form)
        return;
    m_strFullName = sDBCName;
    m_form->LoadFile(sDBCName, QString());
}

bool TCANdbImport::IsLoading()
{
    dbc::TDBCFile *file = m_form ? m_form->File() : nullptr;
    return file && !file->Opened();
}

bool TCANdbImport::OnWindowCreate(IVTWindow *pWnd)
{
    m_iWnd = ComPtr<IVTWindow>(pWnd);
    m_iApp = pWnd ? pWnd->Application() : ComPtr<IVTApplication>();
    m_iDocument = pWnd ? pWnd->Document() : ComPtr<IVTDocument>();
    ComPtr<IDispatch> object = m_iDocument ? m_iDocument->Object() : ComPtr<IDispatch>();
    if (object) {
        m_iFileDoc = object.as<ICANdbFile>();
        m_iFileDocEx = object.as<ICANdbFileEx>();
        m_iInternDBC = object.as<IDBCFileEx>();
    }
    // FileObjects also writes out a parse error that was waiting for the file's name. The model it
    // lends still belongs to the document object.
    dbc::TDBCFile *file = m_iInternDBC ? m_iInternDBC->FileObjects() : nullptr;
    if (!m_form)
        return false;
    m_strFullName = m_iDocument ? m_iDocument->FullName() : QString();
    // The document loaded before the host named its file; the project's
    // choice is read now that the name is known.
    QString ids;
    // The choice goes into the model before RefreshList further down reads it back for the ticks.
    if (file && DbcReadSelectedIDs(DbcProjectFileOf(m_iApp.get(), m_strFullName).get(), ids))
        file->SetSelectedSymbols(ids);
    m_form->SetDocumentMode();
    // A new document (the add-in's ImportDBC) has no file yet: the file row
    // chooses one, and the document takes its name once it is loaded.
    if (m_strFullName.isEmpty() && file) {
        m_form->ShowFileRow();
        m_form->OnFileLoaded = [this](const QString &name) { takeFileName(name); };
    }
    m_form->SetFile(file);
    m_form->RefreshList(file ? file->GetSelectedSymbols(dbc::skAll) : QString());
    QString folder;
    dbc::TColumnOrders columns {};
    dbc::ReadListSettings(folder, columns);
    m_form->SetFolder(folder);
    m_form->RestoreSort(columns);
    // A document that stopped parsing is listed as far as it was read, after one box.
    if (file && !file->LastError().isEmpty())
        ShowMessage(TMsgKind::Error,
                    ZentFormat(Localize_SParsingErrorFmt, {QFileInfo(m_strFullName).fileName(), file->LastError()}));
    return file != nullptr;
}

void TCANdbImport::OnWindowDestroy()
{
    if (m_form) {
        // Work on the model has to stop before SetFile(nullptr) takes it away, and the interface
        // pointers are released last because the document object owns that model. Folder and sort
        // order are saved in between, before the form loses its file.
        m_form->StopWork();
        dbc::WriteListSettings(m_form->Folder(), m_form->SortState());
        m_form->SetFile(nullptr);
    }
    m_iInternDBC = {};
    m_iFileDocEx = {};
    m_iFileDoc = {};
    m_iDocument = {};
    m_iWnd = {};
    m_iApp = {};
}

QString TCANdbImport::QueryHelpFile() { return TVTAddIn::HelpFile(); }

HRESULT TCANdbImport::QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled)
{
    bEnabled = nCommand == 1 && m_form && m_form->CanApply();
    return S_OK;
}

HRESULT TCANdbImport::Apply(bool &bSucceeded)
{
    // Exceptions are turned into an HRESULT for the host here, whereas the form's button shows
    // them in a box.
    try {
        bSucceeded = ApplyToProject();
        return S_OK;
    } catch (...) {
        return SafeCallException();
    }
}

// TCANdbFile already stores the selection when asked for the status of command 1, so a status of 1
// means the work is done. The direct StoreSelection call is the second way, for any other status.
void TCANdbImport::storeSelection()
{
    int32_t status = 0;
    if (m_iFileDoc)
        m_iFileDoc->QueryCommandStatus(1, status);
    if (status != 1 && m_iFileDocEx)
        m_iFileDocEx->StoreSelection(QString());
}

void TCANdbImport::takeFileName(const QString &name)
{
    // Window and document must agree on the path: ApplyToProject looks the project item up by
    // m_strFullName, the document object by the document's own name.
    m_strFullName = name;
    if (ComPtr<IDocument> doc = m_iDocument ? m_iDocument.as<IDocument>() : ComPtr<IDocument>())
        doc->SetDocumentFullName(name);
    // The project may know the file already: its choice of messages counts.
    dbc::TDBCFile *file = m_form ? m_form->File() : nullptr;
    QString ids;
    if (file && DbcReadSelectedIDs(DbcProjectFileOf(m_iApp.get(), name).get(), ids)) {
        // The list is refreshed only when the project holds a choice; otherwise the ticks from
        // loading stay.
        file->SetSelectedSymbols(ids);
        m_form->RefreshList(file->GetSelectedSymbols(dbc::skAll));
    }
}

// True means that the file was already in the project and the update was requested. After adding a
// file the result is false, as it is after a refusal or without a project.
bool TCANdbImport::ApplyToProject()
{
    if (m_strFullName.isEmpty())
        return false;  // a new document before its file is chosen
    ComPtr<IDispatch> project = m_iApp ? m_iApp->ActiveProject() : ComPtr<IDispatch>();
    if (!project) {
        ShowMessage(TMsgKind::Information, ZentGetResourceString(Localize_SFileApplyWithNoProj), mbOK,
                    QStringLiteral("Veltrix"));
        return false;
    }
    if (DbcProjectFileOf(m_iApp.get(), m_strFullName)) {
        // The choice is stored before the manager is told to update, so that the update can work
        // with the new one.
        storeSelection();
        if (ComPtr<IVTSymbolsManager> manager = m_iApp->SymbolsManager())
            manager->UpdateSymbols(m_iDocument.get());
        // A maximized window is left alone even if the setting asks for minimizing.
        if (m_iWnd && minimizeSymbolsSetting(m_iApp->RegistryRoot())
            && m_iWnd->WindowState() != vtWindowStateMaximized)
            m_iWnd->setWindowState(vtWindowStateMinimized);
        return true;
    }
    // A file next to the project file belongs to the project already: it is
    // added where it lies, without the question about a file outside it.
    const int answer = liesInProjectFolder(project.get()) ? apInPlace : askAddToProject(m_iApp.get());
    // An answer other than these two adds nothing.
    if (answer == apCopy) {
        QString target;
        if (copyIntoProjectFolder(project.get(), target))
            addToProject(project.get(), target);
    } else if (answer == apInPlace) {
        addToProject(project.get(), m_strFullName);
    }
    return false;
}

bool TCANdbImport::liesInProjectFolder(IDispatch *project) const
{
    ComPtr<IVTProject> vtProject = ComPtr<IDispatch>(project).as<IVTProject>();
    const QString folder = vtProject ? vtProject->Path() : QString();
    // Only the project folder itself counts, not its subfolders: with the project in C:/P,
    // C:/P/a.dbc is added in place, while C:/P/sub/a.dbc leads to the question. cleanPath evens
    // out differences such as a trailing slash, and a project without a path never matches.
    return !folder.isEmpty()
        && QDir::cleanPath(QFileInfo(m_strFullName).absolutePath()).compare(QDir::cleanPath(folder), Qt::CaseInsensitive) == 0;
}

bool TCANdbImport::copyIntoProjectFolder(IDispatch *project, QString &target)
{
    ComPtr<IVTProject> vtProject = ComPtr<IDispatch>(project).as<IVTProject>();
    if (!vtProject)
        return false;
    if (vtProject->Path().isEmpty()) {
        if (ShowMessage(TMsgKind::Confirmation, ZentGetResourceString(Localize_SProjectHasNoPath), mbYesNo) == idYes)
            vtProject->Save(Variant(), Variant());
        // The path is read again because the user can say no or the save can end without one; the
        // copy needs a folder.
        if (vtProject->Path().isEmpty())
            return false;
    }
    QString error;
    const TCopyResult result = CopyIntoFolder(
        m_strFullName, vtProject->Path(),
        [](const QString &existing) {
            return ShowMessage(TMsgKind::Warning, ZentFormat(Localize_SFileAlreadyExistsFmt, {existing}), mbYesNo) == idYes;
        },
        target, error);
    if (result == TCopyResult::Declined)
        return false;
    if (result == TCopyResult::Failed) {
        ShowMessage(TMsgKind::Information, ZentFormat(Localize_SFileCopyErrorFmt, {error}));
        return false;
    }
    // The file already lies at its destination, so the document keeps its name.
    if (result == TCopyResult::SameFile)
        return true;
    if (ComPtr<IDocument> doc = m_iDocument ? m_iDocument.as<IDocument>() : ComPtr<IDocument>())
        doc->SetDocumentFullName(target);
    // From here on the copy is the open file, so the next apply looks for the project item under
    // the new path.
    m_strFullName = target;
    return true;
}

// Called only with an active project, so m_iApp is set. An item that offers no VTFile or no
// attributes is still added, just without a stored selection.
bool TCANdbImport::addToProject(IDispatch *project, const QString &path)
{
    ComPtr<IVTProject> vtProject = ComPtr<IDispatch>(project).as<IVTProject>();
    dbc::TDBCFile *file = m_form ? m_form->File() : nullptr;
    if (!vtProject || !file)
        return false;
    ComPtr<IVTProjectItem> item = vtProject->AddItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    ComPtr<IDispatch> object = item ? item->Object() : ComPtr<IDispatch>();
    ComPtr<VTFile> fileItem = object ? object.as<VTFile>() : ComPtr<VTFile>();
    if (ComPtr<VTAttributes> attributes = fileItem ? fileItem->Attributes() : ComPtr<VTAttributes>())
        attributes->SetStringAttribute(QStringLiteral("SelectedIDs"), file->GetSelectedSymbols(dbc::skSelected));
    if (ComPtr<IVTSymbolsManager> manager = m_iApp->SymbolsManager())
        manager->UpdateSymbols(m_iDocument.get());
    return true;
}
