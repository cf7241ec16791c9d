/*
 * Connects the add-in to the host and answers its command queries. OnConnection keeps the
 * application, sets up language and help file, checks the version, hands over the command object
 * and finally registers the document type that links the file class with its window class.
 * OnDisconnection undoes the add-in's own state and also runs from the destructor. The hosted flag
 * and the help file path are shared by the whole module.
 */
#include "addins/dbc/server/VTAddIn.h"

#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/ui/DbcMessages.h"
#include "common/ZentLanguage.h"
#include "platform/com/OleException.h"

#include <QDir>

namespace {

QString g_helpFile;

// Compares only the part before the first dot: "6.2.1" and "6" match, "60.1" gives "60" and does
// not.
bool isVersion6(const QString &version)
{
    const qsizetype dot = version.indexOf(QLatin1Char('.'));
    return (dot < 0 ? version : version.left(dot)).trimmed() == QLatin1String("6");
}

} // namespace

TCommands::TCommands(IVTApplication *app) : TAutoIntfObjectEx(&DbcAddIn6TypeLib(), IID_ICANdbImportCommands), m_app(app) {}

void TCommands::ImportDBC()
{
    if (ComPtr<IVTDocuments> docs = m_app ? m_app->Documents() : ComPtr<IVTDocuments>())
        docs->Add(QString::fromLatin1(kDbcDocumentKind), Variant());
}

void TCommands::QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status)
{
    if (ComPtr<IVTWindow> window = m_app ? m_app->ActiveWindow() : ComPtr<IVTWindow>()) {
        // Compared ignoring case, since the same class id may be written with upper or lower case
        // hex digits.
        if (window->ObjectKind().compare(CLSID_CANdbImport.toString(), Qt::CaseInsensitive) == 0) {
            ComPtr<IDispatch> object = window->Object();
            if (ComPtr<ICANdbImport> control = object ? object.as<ICANdbImport>() : ComPtr<ICANdbImport>()) {
                int32_t status = 0;
                control->QueryCommandStatus(nBitmapOffset, status);
                Status = VtCommandStatus(status);
                return;
            }
        }
    }
    Status = nBitmapOffset == 0 ? vtCommandStatusEnabled : VtCommandStatus(0);
}

TVTAddIn::TVTAddIn() : TAutoObjectEx(&DbcAddIn6TypeLib(), GUID {}) { dbcaddin::RegisterDbcAddInTexts(); }

// Harmless after an earlier disconnection, which has already cleared both pointers.
TVTAddIn::~TVTAddIn() { OnDisconnection(true); }

QString TVTAddIn::DocumentString()
{
    // The fields count by position, so the empty strings must stay to keep the last two in place.
    const QStringList fields {QString::fromLatin1(kDbcDocumentKind),
                              QStringLiteral("CANdb Import"),
                              ZentGetResourceString(dbcaddin::AddIn_FileNewName),
                              ZentGetResourceString(dbcaddin::AddIn_OpenFilterName),
                              QStringLiteral(".dbc"),
                              QString(), QString(), QString(), QString(), QString(),
                              QStringLiteral("1"),
                              QStringLiteral("CANdbImport")};
    return fields.join(QLatin1Char('\n'));
}

QString TVTAddIn::HelpFile() { return g_helpFile; }

bool TVTAddIn::OnConnection(IDispatch *pApp, bool, int32_t dwCookie)
{
    // A null application raises an error, while an object that is no IVTApplication is just
    // refused with false.
    if (!pApp)
        throw EOleSysError(E_POINTER);
    m_dwCookie = dwCookie;
    m_pApp = ComPtr<IDispatch>(pApp).as<IVTApplication>();
    if (!m_pApp)
        return false;
    // Must come before the texts are fetched: the help file name, the version warning and the
    // document type's names all depend on the language.
    dbcaddin::ApplyDbcAddInLanguage(ZentReadHostLanguage());
    dbcaddin::SetDbcAddInHosted(true);
    g_helpFile = QDir(m_pApp->Path()).filePath(QStringLiteral("Help/") + ZentGetResourceString(dbcaddin::AddIn_HelpFile));
    if (!isVersion6(m_pApp->Version())) {
        dbcaddin::ShowMessage(dbcaddin::TMsgKind::Warning, ZentGetResourceString(dbcaddin::Localize_SWrongHostVersion));
        return false;
    }
    m_commands = new TCommands(m_pApp.get());
    // The object is held by a raw pointer, so the add-in takes a reference of its own here;
    // OnDisconnection gives it back.
    m_commands->setCountedObject(true);
    m_commands->ObjAddRef();
    // Linux has no module instance handle to give, and the add-in has no
    // command images: it adds no commands of its own.
    m_pApp->SetAddInInfo(0, m_commands->dispatch(), -1, -1, dwCookie);
    ComPtr<IVTDocuments> docs = m_pApp->Documents();
    return docs
        && docs->AddDocumentType(DocumentString(), CLSID_CANdbFile.toString(), CLSID_CANdbImport.toString(), false,
                                 dwCookie);
}

void TVTAddIn::OnDisconnection(bool)
{
    // Only an instance that got hold of the application clears the flag, so one that never
    // connected does not reset it for another. A refused version still counts, because m_pApp is
    // already set by then.
    if (m_pApp)
        dbcaddin::SetDbcAddInHosted(false);
    m_pApp = {};
    if (m_commands) {
        // Released, not deleted, because others may still hold references to the command object.
        m_commands->ObjRelease();
        m_commands = nullptr;
    }
}

void TVTAddIn::QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status)
{
    // Before connecting and after disconnecting there is no command object, so the same default as
    // in TCommands applies: offset 0 is enabled, others get 0.
    if (m_commands)
        m_commands->QueryCommandStatus(nBitmapOffset, Status);
    else
        Status = nBitmapOffset == 0 ? vtCommandStatusEnabled : VtCommandStatus(0);
}
