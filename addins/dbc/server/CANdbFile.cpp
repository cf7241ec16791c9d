/*
 * Keeps one parsed DBC model and serves it in two ways: by path through OpenFile, or as a document
 * object whose bytes arrive in OnLoad. For a document, OnDocumentCreate takes the host pointers,
 * OnLoad parses and applies the project's stored choice, and FileObjects lends the model to the
 * window. The file name may still be missing while loading, so the project item is looked up on
 * demand and a parse error waits behind a flag until there is a name.
 */
#include "addins/dbc/server/CANdbFile.h"

#include "addins/dbc/ui/DbcAddInTexts.h"
#include "addins/dbc/server/CANdbTranslate.h"
#include "addins/dbc/server/SymbolsSource.h"
#include "platform/com/OleException.h"

#include <QFileInfo>

namespace {

const QString kSelectedIDs = QStringLiteral("SelectedIDs");
const QString kJ1939AddInGuid = QStringLiteral("{261461CD-BDE5-46E9-8BC5-D2E887C67A3E}");
constexpr int32_t kOutputError = 3;

bool j1939AddInConnected(IVTApplication *app)
{
    ComPtr<IVTAddIns> addIns = app->AddIns();
    if (!addIns)
        return false;
    // Host collections count from 1, so the loop includes Count itself.
    for (int32_t i = 1, n = addIns->Count(); i <= n; ++i) {
        ComPtr<IVTAddIn> addIn = addIns->Item(Variant(i));
        if (addIn && addIn->Guid() == kJ1939AddInGuid && addIn->IsConnected())
            return true;
    }
    return false;
}

// The reason with its place (file:line:column), so the editor's user finds it.
QString parseErrorText(const dbc::TDBCFile &file, const QString &name)
{
    const dbc::TDbcError &e = file.Error();
    const QString where = e.Line > 0 ? QStringLiteral("%1:%2:%3: ").arg(name).arg(e.Line).arg(e.Column) : QString();
    return ZentFormat(dbcaddin::Localize_SParsingErrorFmt, {QFileInfo(name).fileName(), where + file.LastError()});
}

} // namespace

ComPtr<VTFile> DbcProjectFileOf(IVTApplication *app, const QString &fullName)
{
    if (!app || fullName.isEmpty())
        return {};
    ComPtr<IDispatch> project = app->ActiveProject();
    ComPtr<IProject> priv = project ? project.as<IProject>() : ComPtr<IProject>();
    return priv ? priv->FindFileItem(fullName) : ComPtr<VTFile>();
}

// The result tells a stored attribute from a missing one; without an item or its attributes, value
// keeps what the caller put in.
bool DbcReadSelectedIDs(VTFile *file, QString &value)
{
    ComPtr<VTAttributes> attributes = file ? file->Attributes() : ComPtr<VTAttributes>();
    bool found = false;
    if (attributes)
        value = attributes->GetStringAttribute(Variant(kSelectedIDs), found);
    return found;
}

TCANdbFile::TCANdbFile()
    : TAutoObjectEx(&DbcAddIn6TypeLib(), IID_ICANdbFile),
      m_dbcFile(std::make_unique<dbc::TDBCFile>(&dbcaddin::NewSymbolsObject))
{
    dbcaddin::RegisterDbcAddInTexts();
}

TCANdbFile::~TCANdbFile() = default;

// A request for ISymbols runs Symbols() afresh each time. Exceptions must not cross the COM
// boundary, so they become E_FAIL, and a null result becomes E_NOINTERFACE. detach passes the
// reference on to the caller, who has to release it.
HRESULT TCANdbFile::QueryInterface(const IID &iid, void **object)
{
    if (iid != IID_ISymbols)
        return TAutoObjectEx::QueryInterface(iid, object);
    if (!object)
        return E_POINTER;
    *object = nullptr;
    ComPtr<ISymbols> symbols;
    try {
        symbols = Symbols();
    } catch (...) {
        return E_FAIL;
    }
    if (!symbols)
        return E_NOINTERFACE;
    *object = symbols.detach();
    return S_OK;
}

void TCANdbFile::setNames(const QString &fullName)
{
    m_strFullName = fullName;
    m_strFileName = QFileInfo(fullName).completeBaseName();
}

ComPtr<IDispatch> TCANdbFile::OpenFile(const QString &sDBCName)
{
    if (QFileInfo(sDBCName).isFile()) {
        m_strFileName = QFileInfo(sDBCName).completeBaseName();
        // The symbol editor opens files with no host: its reader's reasons
        // speak the editor's language, as the import dialog does.
        if (!dbcaddin::DbcAddInHosted())
            dbcaddin::ApplyDbcAddInLanguage(SymbolEditorLanguage());
        // The model counts as loading until SetOpened(true), which comes before the error check so
        // that IsLoading ends even when a parse error is thrown below.
        m_dbcFile->SetOpened(false);
        m_dbcFile->LoadFromFile(sDBCName);
        m_dbcFile->SetOpened(true);
        if (!m_dbcFile->LastError().isEmpty())
            throw EOleSysError(E_FAIL, parseErrorText(*m_dbcFile, sDBCName));
        m_dbcFile->SetSelectedSymbols(QStringLiteral("ALL"));
        m_dbcFile->CopyImportSymbols();
    }
    return ComPtr<IDispatch>(m_dbcFile->SelSymbols());
}

ComPtr<IDispatch> TCANdbFile::OpenFileEx(const QString &sDBCName, int32_t lFlags)
{
    // Set ahead of OpenFile so that the flag is in force while the file is read; it stays on the
    // model for later OpenFile calls.
    m_dbcFile->SetJ1939Supported(DbcAddIn6::J1939FromFlags(lFlags));
    return OpenFile(sDBCName);
}

bool TCANdbFile::IsLoading() { return !m_dbcFile->Opened(); }

void TCANdbFile::QueryCommandStatus(int32_t ID, int32_t &Status)
{
    // Asking for command 1 has a side effect: it writes the selection to the project item, and
    // Status is 1 only if that worked. Any other ID gives 0 and writes nothing.
    Status = ID == 1 && StoreSelection(QString()) ? 1 : 0;
}

// The host names the document's file only once it has loaded: the item is
// looked up again while there is none.
ComPtr<VTFile> TCANdbFile::findProjectFile() const
{
    if (m_iVTFile)
        return m_iVTFile;
    return DbcProjectFileOf(m_iApp.get(), m_iDocument ? m_iDocument->FullName() : m_strFullName);
}

// A non-empty text is refused with false, as is a document without a project item. The item found
// is kept in m_iVTFile, so later calls skip the lookup.
bool TCANdbFile::StoreSelection(const QString &text)
{
    m_iVTFile = findProjectFile();
    if (!m_iVTFile || !text.isEmpty())
        return false;
    ComPtr<VTAttributes> attributes = m_iVTFile->Attributes();
    if (!attributes)
        return false;
    attributes->SetStringAttribute(kSelectedIDs, m_dbcFile->GetSelectedSymbols(dbc::skAll));
    return true;
}

bool TCANdbFile::LoadSelection(const QString &text)
{
    m_iVTFile = findProjectFile();
    if (!m_iVTFile || !text.isEmpty())
        return false;
    QString ids;
    DbcReadSelectedIDs(m_iVTFile.get(), ids);
    m_dbcFile->SetSelectedSymbols(ids);
    return true;
}

int32_t TCANdbFile::ListConnections(QStringList &list)
{
    m_iVTFile = findProjectFile();
    if (m_iApp && m_iVTFile) {
        const QString name = m_iVTFile->Name();
        ComPtr<IVTConnections> connections = m_iApp->Connections();
        for (int32_t i = 1, n = connections ? connections->Count() : 0; i <= n; ++i) {
            ComPtr<IVTConnection> c = connections->Item(Variant(i));
            // Connections are matched by the item's name without regard to case, so Engine.DBC and
            // engine.dbc count as the same file.
            if (c && c->SymbolsFileName().compare(name, Qt::CaseInsensitive) == 0)
                list << c->Name();
        }
    }
    return int32_t(list.size());
}

void TCANdbFile::OnDocumentCreate(IVTDocument *pDoc)
{
    m_eCaller = ctHost;
    m_iDocument = ComPtr<IVTDocument>(pDoc);
    setNames(pDoc ? pDoc->FullName() : QString());
    m_iApp = pDoc ? pDoc->Application() : ComPtr<IVTApplication>();
    // Without a connected J1939 add-in the model's setting is left as it is, not switched off.
    if (m_iApp && j1939AddInConnected(m_iApp.get()))
        m_dbcFile->SetJ1939Supported(true);
    m_iVTFile = {};
}

// Runs from OnLoad and again from FileObjects, until the application and the name are both known.
// The flag is cleared before the output, so one failed load is reported at most once.
void TCANdbFile::writePendingOutput()
{
    if (m_iDocument && m_strFullName.isEmpty())
        setNames(m_iDocument->FullName());
    if (!m_outputPending || !m_iApp || m_strFullName.isEmpty())
        return;
    m_outputPending = false;
    if (ComPtr<IApplication> priv = m_iApp.as<IApplication>())
        priv->OutputMessage(QStringLiteral("%1 - %2").arg(QFileInfo(m_strFullName).fileName(), m_dbcFile->LastError()),
                            kOutputError);
}

// The window asks for the model once the host has named the file.
dbc::TDBCFile *TCANdbFile::FileObjects()
{
    writePendingOutput();
    return m_dbcFile.get();
}

void TCANdbFile::OnDocumentDestroy()
{
    m_iVTFile = {};
    m_iDocument = {};
    m_iApp = {};
}

void TCANdbFile::OnSave(IVTStream *) { throw EOleSysError(E_NOTIMPL); }

bool TCANdbFile::OnLoad(IVTStream *pStream)
{
    if (m_iDocument)
        setNames(m_iDocument->FullName());
    QByteArray bytes;
    if (pStream) {
        // Negative sizes count as zero, and the buffer shrinks to what was really read: a Size of
        // 1000 with 800 bytes read leaves 800 for the parser.
        bytes.resize(qMax(0, pStream->Size()));
        pStream->Seek(0, 0);
        bytes.resize(qMax(0, pStream->Read(reinterpret_cast<uint8_t *>(bytes.data()), int32_t(bytes.size()))));
    }
    m_dbcFile->SetOpened(false);
    m_dbcFile->LoadFromStream(bytes);
    m_dbcFile->SetOpened(true);
    m_outputPending = !m_dbcFile->LastError().isEmpty();
    writePendingOutput();
    // Stopped before anything was read (no DBC file at all): there is no
    // document to show, and the host opens no empty window for it; its box
    // says why, and where.
    if (!m_dbcFile->LastError().isEmpty() && m_dbcFile->SymbolObjects().GlSyms.empty())
        throw EOleSysError(E_FAIL, m_dbcFile->LastError());
    m_iVTFile = DbcProjectFileOf(m_iApp.get(), m_strFullName);
    QString ids;
    // Only a stored choice replaces the selection left by the load. While the file has no name the
    // lookup finds no item, and TCANdbImport::OnWindowCreate repeats it later.
    if (DbcReadSelectedIDs(m_iVTFile.get(), ids))
        m_dbcFile->SetSelectedSymbols(ids);
    return true;
}

HRESULT TCANdbFile::QueryFileCommandEnabled(int32_t nCommand, bool &bEnabled)
{
    bEnabled = nCommand == 1;
    return S_OK;
}

HRESULT TCANdbFile::Apply(bool &)
{
    try {
        ComPtr<IVTSymbolsManager> manager = m_iApp ? m_iApp->SymbolsManager() : ComPtr<IVTSymbolsManager>();
        if (manager && m_iDocument)
            manager->UpdateSymbols(m_iDocument.get());
        return S_OK;
    } catch (...) {
        return SafeCallException();
    }
}

ComPtr<ISymbols> TCANdbFile::Symbols()
{
    m_iVTFile = findProjectFile();
    if (!m_iVTFile)
        return {};
    // A failed copy also yields null, which QueryInterface reports as E_NOINTERFACE.
    if (!m_dbcFile->CopyImportSymbols())
        return {};
    ComPtr<ISymbols> selected = m_dbcFile->SelSymbols();
    if (selected) {
        const QString name = m_iVTFile->Name();
        // Cuts at the last dot only: Powertrain.dbc is titled Powertrain, a.b.dbc becomes a.b, and
        // a name without a dot stays whole.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        selected->SetTitle(dot < 0 ? name : name.left(dot));
    }
    return selected;
}
