/*
 * Connects the gauge panel to its host application as an add-in. On connection TVTAddIn checks the
 * host's version, hands over the shared TCommands object, and registers the document type, the
 * commands of kCommands and their toolbar buttons, in that order. A command number given to
 * TCommands::Run goes to an open panel window or a newly added one, while status queries look at
 * the active window alone. OnDisconnection gives up what OnConnection set, and the destructor
 * calls it too.
 */
#include "addins/gaugepanel/panel/VTAddIn.h"

#include "addins/gaugepanel/panel/PanelTexts.h"
#include "addins/gaugepanel/panel/PanelThreads.h"
#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "common/ZentLanguage.h"
#include "platform/com/DispatchCall.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QDir>

#include <iterator>

namespace {

// The number given to AddCommand as picture offset is also what status queries are asked with.
// Numbers don't follow the row order (AddButton, 25, stands between 15 and 16), so find a row by
// its number and not by its index.
struct TCommandRow {
    const char *name;
    int number;
    const TResStringRec *text;
};
// In the order of registration; the number is the picture offset.
const TCommandRow kCommands[] = {
    {"ShowStructure", 3, &PanelTexts_CmdShowStructure},
    {"DesignMode", 1, &PanelTexts_CmdDesignMode},
    {"RunMode", 2, &PanelTexts_CmdRunMode},
    {"AddValueIndicator", 4, &PanelTexts_CmdAddValueIndicator},
    {"AddBar", 5, &PanelTexts_CmdAddBar},
    {"AddVerticalBar", 6, &PanelTexts_CmdAddVerticalBar},
    {"AddHorizontalBar", 7, &PanelTexts_CmdAddHorizontalBar},
    {"AddAnalog120Meter", 8, &PanelTexts_CmdAddAnalog120Meter},
    {"AddAnalog180Meter", 9, &PanelTexts_CmdAddAnalog180Meter},
    {"AddAnalog270Meter", 10, &PanelTexts_CmdAddAnalog270Meter},
    {"AddAnalog360Meter", 11, &PanelTexts_CmdAddAnalog360Meter},
    {"AddVerticalMeter", 12, &PanelTexts_CmdAddVerticalMeter},
    {"AddHorizontalMeter", 13, &PanelTexts_CmdAddHorizontalMeter},
    {"AddLED", 14, &PanelTexts_CmdAddLED},
    {"AddTrend", 15, &PanelTexts_CmdAddTrend},
    {"AddButton", 25, &PanelTexts_CmdAddButton},
    {"AddVerticalSlider", 16, &PanelTexts_CmdAddVerticalSlider},
    {"AddHorizontalSlider", 17, &PanelTexts_CmdAddHorizontalSlider},
    {"AddDial", 18, &PanelTexts_CmdAddDial},
    {"AddToggleSwitch", 19, &PanelTexts_CmdAddToggleSwitch},
    {"AddRockerSwitch", 20, &PanelTexts_CmdAddRockerSwitch},
    {"AddValueEdit", 26, &PanelTexts_CmdAddValueEdit},
    {"AddLabel", 21, &PanelTexts_CmdAddLabel},
    {"AddClock", 22, &PanelTexts_CmdAddClock},
    {"AddPictureBox", 23, &PanelTexts_CmdAddPictureBox},
    {"AddBitmapList", 24, &PanelTexts_CmdAddBitmapList},
    {"AddShape", 27, &PanelTexts_CmdAddShape}};

} // namespace

// Returns null for a number without a row, so callers must test the result.
const char *PanelCommandName(int number)
{
    for (const TCommandRow &c : kCommands)
        if (c.number == number)
            return c.name;
    return nullptr;
}

namespace {

// The add-in toolbar; an empty name is a separator.
const char *const kToolbar[] = {"ShowStructure", "", "DesignMode", "RunMode", "", "AddValueIndicator", "AddBar",
                                "AddVerticalBar", "AddHorizontalBar", "AddAnalog120Meter", "AddAnalog180Meter",
                                "AddAnalog270Meter", "AddAnalog360Meter", "AddVerticalMeter", "AddHorizontalMeter",
                                "AddLED", "AddTrend", "", "AddButton", "AddVerticalSlider", "AddHorizontalSlider",
                                "AddDial", "AddToggleSwitch", "AddRockerSwitch", "AddValueEdit", "", "AddLabel",
                                "AddClock", "AddPictureBox", "AddBitmapList", "AddShape"};

// At most one command object per library; a second connection reuses it.
TCommands *g_commands = nullptr;
// Empty until OnConnection has read the host's name; messages shown before that need another
// caption.
QString g_appTitle;

// The host names a document window by its document kind or by the class of
// its content (InstrumentsPanel): either is a panel window.
bool IsPanelKind(const QString &kind)
{
    // The class id is compared as text, where hexadecimal letters may come in either case.
    return kind.compare(GaugePanel6::vtDocumentKindInstrumentsPanel, Qt::CaseInsensitive) == 0
           || kind.compare(CLSID_InstrumentsPanel.toString(), Qt::CaseInsensitive) == 0;
}

// Accepts a null window and returns null for it, which lets callers chain it to a search that
// found nothing.
ComPtr<IInstrumentsPanel> PanelOf(IVTWindow *window)
{
    ComPtr<IDispatch> object = window ? window->Object() : ComPtr<IDispatch>();
    return object ? object.as<IInstrumentsPanel>() : ComPtr<IInstrumentsPanel>();
}

} // namespace

// ---------------------------------------------------------------------------
// TCommands

TCommands::TCommands(IVTApplication *app)
    : TAutoIntfObjectEx(&GaugePanel6TypeLib(), IID_IPanelCommands), m_pApp(app)
{
}

// The active window wins over other panels, so a command lands in the panel the user is working
// in. With activeOnly the search ends there.
ComPtr<IVTWindow> TCommands::FindPanelWindow(bool activeOnly)
{
    if (!m_pApp)
        return {};
    ComPtr<IVTWindow> active = m_pApp->ActiveWindow();
    if (active && IsPanelKind(active->ObjectKind()))
        return active;
    if (activeOnly)
        return {};
    ComPtr<IVTWindows> windows = m_pApp->Windows();
    const int count = windows ? windows->Count() : 0;
    // The host's collection counts from 1, so the last index is count itself.
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTWindow> window = windows->Item(Variant(int32_t(i)));
        if (window && IsPanelKind(window->ObjectKind()))
            return window;
    }
    return {};
}

void TCommands::Run(int number)
{
    if (!m_pApp)
        return;
    // Searches all windows, since a command may be given while another kind of document is in
    // front.
    ComPtr<IVTWindow> window = FindPanelWindow(false);
    if (!window) {
        ComPtr<IVTDocuments> docs = m_pApp->Documents();
        // If the host refuses the new document, doc and window stay null and the command ends
        // without effect or message.
        ComPtr<IVTDocument> doc = docs ? docs->Add(QString(GaugePanel6::vtDocumentKindInstrumentsPanel), Variant())
                                       : ComPtr<IVTDocument>();
        window = doc ? doc->ActiveWindow() : ComPtr<IVTWindow>();
    }
    if (ComPtr<IInstrumentsPanel> panel = PanelOf(window.get())) {
        panel->ExecuteCommand(number);
        // Done after the command, and only if the window really held a panel.
        window->setIsActive(true);
    }
}

int32_t TCommands::QueryCommandStatus(int32_t nCmdID)
{
    // Only 1 to 3 (DesignMode, RunMode, ShowStructure) depend on a panel's state. The others
    // report 1 even with no panel open, because Run adds one when needed.
    if (nCmdID < 1 || nCmdID > 3)
        return 1;
    // Asks for the active window only: a panel in the background must not decide the state shown
    // for the mode commands.
    ComPtr<IInstrumentsPanel> panel = PanelOf(FindPanelWindow(true).get());
    return panel ? panel->QueryCommandStatus(nCmdID) : 0;
}

// ---------------------------------------------------------------------------
// TVTAddIn

TVTAddIn::TVTAddIn() : TAutoObjectEx(&GaugePanel6TypeLib(), GUID {})
{
    // Done in the constructor because OnConnection may need a text at once, for the wrong version
    // message.
    RegisterPanelTexts();
    ApplyPanelLanguage(ZentReadHostLanguage());
}

TVTAddIn::~TVTAddIn() { OnDisconnection(true); }

int TVTAddIn::AddInLanguage() { return ZentReadHostLanguage() == ZENT_LANGUAGE_GERMAN ? 7 : 9; }

// "6.2.1" gives 6, and so does "6" without a dot. Text that isn't a number gives 0, which
// OnConnection rejects like any version other than 6.
int TVTAddIn::MajorVersion(const QString &version)
{
    QString major;
    AfxExtractSubString(major, version, 0, u'.');
    bool ok = false;
    const int n = major.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString TVTAddIn::DocumentString()
{
    // The fields are known by position alone, so the empty ones must stay to keep those after them
    // in place.
    const QStringList fields {QString(GaugePanel6::vtDocumentKindInstrumentsPanel),
                              ZentGetResourceString(PanelTexts_DocName),
                              ZentGetResourceString(PanelTexts_DocNewName),
                              ZentGetResourceString(PanelTexts_DocOpenFilter),
                              QStringLiteral(".ipf"),
                              ZentGetResourceString(PanelTexts_DocSaveFilter),
                              QStringLiteral(".ipf"),
                              ZentGetResourceString(PanelTexts_DocDescription),
                              QString(),
                              QString(),
                              QStringLiteral("1"),
                              QStringLiteral("Instruments"),
                              QString()};
    return fields.join(QLatin1Char('\n'));
}

bool TVTAddIn::OnConnection(IDispatch *pApp, bool, int32_t dwCookie)
{
    m_dwCookie = dwCookie;
    if (!pApp)
        throw EOleSysError(E_POINTER);
    // The version by name first: a host of another generation may not be an IVTApplication of ours.
    const QString version = dispatchGet(pApp, QStringLiteral("Version")).toString();
    if (MajorVersion(version) != 6) {
        // Uses the caption from the resources, as the host's name hasn't been read yet.
        AfxMessageBox(ZentGetResourceString(PanelTexts_WrongVersion), mtWarning, MsgButtons({mbOK}),
                      ZentGetResourceString(PanelTexts_Caption));
        return false;
    }
    m_pApp = ComPtr<IDispatch>(pApp).as<IVTApplication>();
    ComPtr<IThreadSyncHelper> sync = ComPtr<IDispatch>(pApp).as<IThreadSyncHelper>();
    if (!m_pApp)
        throw EOleSysError(E_NOINTERFACE);
    PanelThreads::SetSyncHelper(sync.get());
    g_appTitle = m_pApp->Name();
    // If a later step returns false, this object and m_pApp remain set until OnDisconnection,
    // which runs at the latest in the destructor.
    if (!g_commands) {
        g_commands = new TCommands(m_pApp.get());
        g_commands->setCountedObject(true);
        // This is the reference held by g_commands; OnDisconnection releases it.
        g_commands->ObjAddRef();
    }
    m_pApp->SetAddInInfo(0, g_commands->dispatch(), 128, 0, dwCookie);
    ComPtr<IVTDocuments> docs = m_pApp->Documents();
    if (!docs || !docs->AddDocumentType(DocumentString(), CLSID_InstrumentsPanel.toString(), QString(), false, dwCookie)) {
        AfxMessageBox(ZentGetResourceString(PanelTexts_DocTypeRefused), mtError, MsgButtons({mbOK}), g_appTitle);
        return false;
    }
    for (const TCommandRow &c : kCommands) {
        const QString name = QString::fromLatin1(c.name);
        // Name and text are joined with nothing between them, so any separator must be part of the
        // text resource. The first refused command ends the connection attempt.
        if (!m_pApp->AddCommand(name + ZentGetResourceString(*c.text), name, c.number, dwCookie))
            return false;
    }
    // Buttons refer to commands by name, so they come after all commands are registered. Their
    // results are not checked.
    for (const char *name : kToolbar)
        m_pApp->AddCommandBarButton(QString::fromLatin1(name), dwCookie);
    return true;
}

// Can run twice, from the host and from the destructor: the second time g_commands is null and
// nothing is released again.
void TVTAddIn::OnDisconnection(bool)
{
    m_pApp = {};
    PanelThreads::SetSyncHelper(nullptr);
    if (g_commands) {
        g_commands->ObjRelease();
        g_commands = nullptr;
    }
}

void TVTAddIn::QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status)
{
    // Without a command object the status is 0, as for a mode command with no active panel.
    Status = g_commands ? VtCommandStatus(g_commands->QueryCommandStatus(nBitmapOffset)) : VtCommandStatus(0);
}
