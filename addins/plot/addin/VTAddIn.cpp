/*
 * Connects the plotter to the host and carries out its four commands. OnConnection checks the
 * host's version, then registers the shared command object, the document type, the commands and
 * their buttons; OnDisconnection gives the shared state back. The commands look up the active
 * plotter each time they run, while an import remembers the one that was active at its start. An
 * import goes from choosing a trace, through a timer wait if the trace is still loading, to
 * collecting signals, choosing among them and handing them to a plotter.
 */
#include "addins/plot/addin/VTAddIn.h"

#include "addins/plot/addin/DlgSignals.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/PlotThreads.h"
#include "addins/plot/props/DlgImport.h"
#include "common/AfxMessageBox.h"
#include "common/AfxTools.h"
#include "common/ZentLanguage.h"
#include "platform/com/DispatchCall.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/Tracer.h"
#include "typelibs/Veltrix6/Windows.h"
#include "common/automation/Enum_Impl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <algorithm>

using namespace plotaddin;

namespace {

// Empty until OnConnection has accepted a host, because the path is built from the host's own
// folder.
QString g_helpFile;
// At most one command object per library; a second connection reuses it.
TCommands *g_commands = nullptr;

struct TCommandRow {
    const char *name;
    const TResStringRec *info;
};
// A row's position is the offset the command is registered with and later queried by.
// QueryCommandStatus relies on PlotterShow being 0 and PlotterImport being 3, so new rows belong
// at the end.
const TCommandRow kCommands[] = {{"PlotterShow", &AddIn_CmdPlotterShowInfo},
                                 {"PlotterStart", &AddIn_CmdPlotterStartInfo},
                                 {"PlotterStop", &AddIn_CmdPlotterStopInfo},
                                 {"PlotterImport", &AddIn_CmdPlotterImportInfo}};

} // namespace

// ---------------------------------------------------------------------------
// TCommands

// The host names a document window by its document kind or by the class of
// its content (the Plotter class here): either is a plot window.
bool TCommands::IsPlotterKind(const QString &kind)
{
    return kind.compare(QLatin1String(Plot6::vtDocumentKindPlotter), Qt::CaseInsensitive) == 0
           || kind.compare(CLSID_Plotter.toString(), Qt::CaseInsensitive) == 0;
}

// Accepts a null application; the signals stay empty then, and the commands test m_app before
// using it.
TCommands::TCommands(IVTApplication *app)
    : TAutoIntfObjectEx(&Plot6TypeLib(), IID_IPlotterCommands), m_app(app),
      m_signals(app ? app->Signals() : ComPtr<IVTSignals>())
{
}

// Defined here because the header only declares QTimer, and destroying the unique_ptr needs the
// complete type.
TCommands::~TCommands() = default;

// An active plotter window settles the answer, even with create set: if it has no object, the
// result is null and no document is added. A new document is made only when another kind of
// window, or none, is active. Callers have to expect null in either mode.
ComPtr<IPlotterControl> TCommands::GetActivePlotter(bool create)
{
    if (!m_app)
        return {};
    if (ComPtr<IVTWindow> window = m_app->ActiveWindow()) {
        if (IsPlotterKind(window->ObjectKind())) {
            ComPtr<IDispatch> object = window->Object();
            return object ? object.as<IPlotterControl>() : ComPtr<IPlotterControl>();
        }
    }
    if (!create)
        return {};
    ComPtr<IVTDocuments> docs = m_app->Documents();
    ComPtr<IVTDocument> doc = docs ? docs->Add(QString::fromLatin1(Plot6::vtDocumentKindPlotter), Variant())
                                   : ComPtr<IVTDocument>();
    ComPtr<IVTWindow> window = doc ? doc->ActiveWindow() : ComPtr<IVTWindow>();
    ComPtr<IDispatch> object = window ? window->Object() : ComPtr<IDispatch>();
    return object ? object.as<IPlotterControl>() : ComPtr<IPlotterControl>();
}

// Adds a new plot document on every call, even when a plotter is already active.
void TCommands::PlotterShow()
{
    if (ComPtr<IVTDocuments> docs = m_app ? m_app->Documents() : ComPtr<IVTDocuments>())
        docs->Add(QString::fromLatin1(Plot6::vtDocumentKindPlotter), Variant());
}

void TCommands::PlotterStart()
{
    if (ComPtr<IPlotterControl> plotter = GetActivePlotter(false))
        plotter->Start();
}

void TCommands::PlotterStop()
{
    if (ComPtr<IPlotterControl> plotter = GetActivePlotter(false))
        plotter->Stop();
}

// Lists the signals in the order they first appear in the trace. If the entries carry A, B, A and
// C, the result is A, B, C.
QList<ComPtr<IVTSignal>> TCommands::CollectSignals(IVTTracer *tracer)
{
    QList<ComPtr<IVTSignal>> found;
    ComPtr<IVTMessages> entries = tracer ? tracer->Messages() : ComPtr<IVTMessages>();
    const int count = entries ? entries->Count() : 0;
    // The host's collections count from 1, so the loops run up to and including the count.
    for (int e = 1; e <= count; ++e) {
        ComPtr<IVTMessage> entry = entries->Item(e);
        ComPtr<IVTTraceMessage> traced = entry ? entry.as<IVTTraceMessage>() : ComPtr<IVTTraceMessage>();
        // Entries of other types are passed over, and so are data entries without a multiplexer,
        // whose variable count becomes 0 below.
        if (!traced || traced->Type() != vtTraceEntryTypeData)
            continue;
        ComPtr<IVTMultiplexer> mux = entry->Multiplexer();
        ComPtr<IVTVariables> variables = mux ? mux->Variables() : ComPtr<IVTVariables>();
        const int n = variables ? variables->Count() : 0;
        for (int v = 1; v <= n; ++v) {
            ComPtr<IVTVariable> variable = variables->Item(Variant(int32_t(v)));
            if (!variable || variable->DataType() == vtDataTypeString)
                continue;
            ComPtr<IVTSignal> signal = variable->Signal();
            // Two signals count as the same when their interface pointers are equal; names are not
            // compared. Each variable is checked against the whole list found so far, so the time
            // taken grows with both the trace and the number of signals.
            if (signal && std::none_of(found.begin(), found.end(), [&](const ComPtr<IVTSignal> &s) { return s.get() == signal.get(); }))
                found.append(signal);
        }
    }
    return found;
}

namespace {

// Empty by default, in which case dialogs run through exec(). It is shared by all command objects.
TCommands::TDialogRunner g_dialogRunner;

// Centred over the host's main window, with the host's dialog keys routed to it.
int runCommandDialog(IVTApplication *app, QDialog &dialog)
{
    // Half of the spare width goes to the left: an owner at 100 that is 1000 wide puts a dialog of
    // 400 at 100 + 300 = 400. A dialog without a parent keeps its own position.
    if (QWidget *owner = dialog.parentWidget()) {
        const QRect frame = owner->frameGeometry();
        dialog.move(frame.left() + (frame.width() - dialog.width()) / 2, frame.top() + (frame.height() - dialog.height()) / 2);
    }
    ComPtr<IApplication> host = app ? ComPtr<IDispatch>(app).as<IApplication>() : ComPtr<IApplication>();
    // The host knows the dialog by its window handle for as long as it runs; 0 takes it back
    // afterwards, so that the host does not keep a handle to a closed window.
    if (host)
        host->SetDialogHandle(int64_t(dialog.winId()));
    const int result = g_dialogRunner ? g_dialogRunner(dialog) : dialog.exec();
    if (host)
        host->SetDialogHandle(0);
    return result;
}

// Takes the first visible main window, otherwise whatever window is active. The result can be
// null, and the dialog then has no parent and is not centred.
QWidget *hostMainWidget()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible())
            return w;
    return QApplication::activeWindow();
}

} // namespace

void TCommands::SetDialogRunner(TDialogRunner runner) { g_dialogRunner = std::move(runner); }

// The source comes from the import dialog, the signals from the signal
// selection (those the active plotter shows checked in advance); they go into
// the plotter that was active when the command ran (a trace file the dialog
// opens becomes the active window), else into a new one. A trace file the
// dialog opened is read on the host's worker: the flow goes on once it has
// loaded, polled every 50 ms rather than in a nested event loop, and ends
// quietly when that plotter or the trace was closed meanwhile.
void TCommands::PlotterImport()
{
    m_loadWait.reset();  // a new import replaces one still waiting
    // Fetched before the source is picked, because opening a trace file there changes the active
    // window and a later lookup would miss this plotter.
    ComPtr<IPlotterControl> last = GetActivePlotter(false);
    const TImportSource source =
        PickImportSource(m_app.get(), last ? last->GetImportTraceDocName() : QString(), nullptr);
    if (!source.Tracer)
        return;
    // A trace that is not loading is imported from straight away, without the timer.
    if (source.Tracer->TraceState() != vtTraceLoading) {
        ImportFrom(source.Tracer.get(), last.get());
        return;
    }
    m_loadWait = std::make_unique<QTimer>();
    m_loadWait->setInterval(kLoadPollMs);
    // The source and the plotter are captured by value, so their references last through the wait.
    // The document may still be closed in the meantime, which is why the state is checked again
    // once loading ends.
    connect(m_loadWait.get(), &QTimer::timeout, this, [this, source, last] {
        if (source.Tracer->TraceState() == vtTraceLoading)
            return;
        // The timer is still emitting timeout here, so it must not be destroyed on the spot. The
        // member gives it up first and deleteLater() removes it once control is back in the event
        // loop; a later reset() then has nothing to delete a second time.
        m_loadWait.release()->deleteLater();
        // Only a document still open after loading is imported from.
        ComPtr<IVTDocuments> docs = m_app ? m_app->Documents() : ComPtr<IVTDocuments>();
        ComPtr<IVTDocument> doc;
        try {
            doc = docs ? docs->Item(Variant(source.FileName)) : ComPtr<IVTDocument>();
        } catch (...) {
            return;  // the collection raises for a name it does not hold
        }
        // Three things must still hold: the file is among the open documents, the tracer still
        // belongs to a document, and the plotter is in a window. No plotter at the start is fine
        // too, as ImportFrom then makes one.
        if (doc && source.Tracer->Document() && (!last || IsShown(last.get())))
            ImportFrom(source.Tracer.get(), last.get());
    });
    m_loadWait->start();
}

// Walks the host's windows and asks only plot windows for their object. The match is by interface
// pointer, so a different plotter showing the same document name does not count.
bool TCommands::IsShown(IPlotterControl *plotter)
{
    ComPtr<IVTWindows> windows = m_app ? m_app->Windows() : ComPtr<IVTWindows>();
    const int count = windows ? windows->Count() : 0;
    for (int i = 1; i <= count; ++i) {
        ComPtr<IVTWindow> window = windows->Item(Variant(int32_t(i)));
        ComPtr<IDispatch> object = window && IsPlotterKind(window->ObjectKind()) ? window->Object() : ComPtr<IDispatch>();
        if (object && object.as<IPlotterControl>().get() == plotter)
            return true;
    }
    return false;
}

void TCommands::ImportFrom(IVTTracer *tracer, IPlotterControl *target)
{
    // Keeps the tracer alive while the signal dialog runs its own event loop, during which the
    // trace could be closed.
    ComPtr<IVTTracer> keep(tracer);
    const QList<ComPtr<IVTSignal>> found = CollectSignals(tracer);
    if (found.isEmpty()) {
        AfxMessageBox(ZentGetResourceString(Commands_NoSignalsFound), mtInformation, MsgButtons({mbOK}),
                      QStringLiteral("Plotter"));
        return;
    }
    TSignalsDialog dialog(hostMainWidget());
    // The signals the target plotter shows already are checked in advance.
    if (target) {
        if (ComPtr<IEnumVARIANT> shown = target->GetChannelSignals()) {
            Variant item;
            // Next() hands out one item at a time and answers something other than S_OK at the
            // end. The try block sits inside the loop so that one unsuitable item is skipped and
            // the rest are still read.
            while (shown->Next(1, &item, nullptr) == S_OK) {
                try {
                    if (ComPtr<IDispatch> dispatch = item.toDispatch())
                        if (ComPtr<IVTSignal> signal = dispatch.as<IVTSignal>())
                            dialog.m_signals.append(signal);
                } catch (...) {
                    // not an object: nothing to check in advance
                }
                // Emptied before the next call, so that the previous object is released and not
                // overwritten.
                item = Variant();
            }
        }
    }
    // m_signals works in both directions: before Initialize it holds the signals to check in
    // advance, and after the dialog is accepted it holds the user's choice.
    dialog.Initialize(m_app.get(), found);
    if (runCommandDialog(m_app.get(), dialog) != QDialog::Accepted || dialog.m_signals.isEmpty())
        return;
    // A new plotter is made only after the choice is confirmed, so cancelling or choosing nothing
    // leaves no empty plot document behind.
    ComPtr<IPlotterControl> plotter = target ? ComPtr<IPlotterControl>(target) : GetActivePlotter(true);
    if (!plotter)
        return;
    // These are plain pointers without references of their own. The dialog's list holds the
    // references and lives until this method ends, so it has to outlast the import call.
    QList<IVTSignal *> items;
    for (const ComPtr<IVTSignal> &s : dialog.m_signals)
        items.append(s.get());
    ComPtr<IEnumVARIANT> list = TEnumVariant::create(static_cast<IPlotterCommands *>(this), items);
    plotter->ImportSignals(tracer, list.get(), dialog.SeparateYAxesCheckBox->isChecked(),
                           dialog.ZoomXAxisCheckBox->isChecked(), dialog.ZoomYAxesCheckBox->isChecked());
}

void TCommands::QueryCommandStatus(int32_t offset, VtCommandStatus &status)
{
    // Showing a plotter needs no active one, so this command is enabled in every state.
    if (offset == 0) {
        status = vtCommandStatusEnabled;
        return;
    }
    if (ComPtr<IPlotterControl> plotter = GetActivePlotter(false)) {
        // The control takes the status as a plain integer, so it is converted on the way in and
        // back; the caller's value goes in as the starting point.
        int32_t answer = int32_t(status);
        plotter->QueryCommandStatus(offset, answer);
        status = VtCommandStatus(answer);
        return;
    }
    // Without an active plotter, start and stop are off. Import stays available if the host has at
    // least one signal, since it can make its own plotter.
    status = offset == 3 && m_signals && m_signals->Count() >= 1 ? vtCommandStatusEnabled : VtCommandStatus(0);
}

// ---------------------------------------------------------------------------
// TVTAddIn

TVTAddIn::TVTAddIn() : TAutoObjectEx(&Plot6TypeLib(), GUID {})
{
    // The texts are set up on construction because OnConnection needs them from the start, even
    // for the message that rejects a host.
    RegisterPlotAddInTexts();
    ApplyPlotAddInLanguage(ZentReadHostLanguage());
}

TVTAddIn::~TVTAddIn() { OnDisconnection(true); }

// The whole first field has to be the number 6: "6.2" passes, while "60.1" gives 60 and fails. An
// empty or non-numeric field fails the conversion and is rejected as well.
bool TVTAddIn::IsVersion6(const QString &version)
{
    QString major;
    AfxExtractSubString(major, version, 0, u'.');
    bool ok = false;
    const int n = major.trimmed().toInt(&ok);
    return ok && n == 6;
}

QString TVTAddIn::DocumentString()
{
    // The fields are told apart by position alone, so the two empty ones must stay, and a
    // translated text must not contain a line feed, which would shift all the fields after it.
    const QStringList fields {QString::fromLatin1(Plot6::vtDocumentKindPlotter),
                              QStringLiteral("Plot"),
                              ZentGetResourceString(AddIn_DocNewName),
                              ZentGetResourceString(AddIn_DocOpenFilter),
                              QStringLiteral(".plt"),
                              ZentGetResourceString(AddIn_DocSaveFilter),
                              QStringLiteral(".plt"),
                              ZentGetResourceString(AddIn_DocDescription),
                              QString(),
                              QString(),
                              QStringLiteral("1"),
                              QStringLiteral("Plotter")};
    return fields.join(QLatin1Char('\n'));
}

QString TVTAddIn::HelpFile() { return g_helpFile; }

// Ends in one of three ways: an exception for a null host or one lacking a required interface,
// false for a wrong version or a refused command, and true once everything is registered. The
// version is checked before any shared state is touched.
bool TVTAddIn::OnConnection(IDispatch *pApp, bool, int32_t dwCookie)
{
    if (!pApp)
        throw EOleSysError(E_POINTER);
    // The version by name first: a host of another generation may not be an IVTApplication of ours.
    const QString version = dispatchGet(pApp, QStringLiteral("Version")).toString();
    if (!IsVersion6(version)) {
        AfxMessageBox(ZentGetResourceString(AddIn_WrongVeltrixVersion), mtError, MsgButtons({mbOK}),
                      QStringLiteral("Plotter"));
        return false;
    }
    m_pApp = ComPtr<IDispatch>(pApp).as<IVTApplication>();
    ComPtr<IThreadSyncHelper> sync = ComPtr<IDispatch>(pApp).as<IThreadSyncHelper>();
    if (!m_pApp || !sync)
        throw EOleSysError(E_NOINTERFACE);
    PlotThreads::SetSyncHelper(sync.get());
    m_dwCookie = dwCookie;
    g_helpFile = QDir(m_pApp->Path()).filePath(QStringLiteral("Help/") + ZentGetResourceString(Plotter_HelpFile));
    // The reference taken here belongs to the global pointer and is returned by ObjRelease in
    // OnDisconnection. It keeps the command object alive between the host's calls.
    if (!g_commands) {
        g_commands = new TCommands(m_pApp.get());
        g_commands->setCountedObject(true);
        g_commands->ObjAddRef();
    }
    m_pApp->SetAddInInfo(0, g_commands->dispatch(), 128, 0, dwCookie);
    if (ComPtr<IVTDocuments> docs = m_pApp->Documents())
        docs->AddDocumentType(DocumentString(), CLSID_Plotter.toString(), QString(), false, dwCookie);
    // The index passed along is the offset QueryCommandStatus later receives. The command's name
    // and its info text are joined without a separator.
    for (int i = 0; i < int(std::size(kCommands)); ++i) {
        const QString name = QString::fromLatin1(kCommands[i].name);
        if (!m_pApp->AddCommand(name + ZentGetResourceString(*kCommands[i].info), name, i, dwCookie))
            return false;
    }
    // The buttons refer to commands by name, so they come in a loop of their own, after all the
    // commands have been accepted.
    for (const TCommandRow &c : kCommands)
        m_pApp->AddCommandBarButton(QString::fromLatin1(c.name), dwCookie);
    return true;
}

// Runs again from the destructor after the host's own call, so it must tolerate repetition: the
// second time the pointers are already empty and nothing is released twice.
void TVTAddIn::OnDisconnection(bool)
{
    m_pApp = {};
    PlotThreads::SetSyncHelper(nullptr);
    if (g_commands) {
        g_commands->ObjRelease();
        g_commands = nullptr;
    }
}

void TVTAddIn::QueryCommandStatus(int32_t nBitmapOffset, VtCommandStatus &Status)
{
    if (g_commands)
        g_commands->QueryCommandStatus(nBitmapOffset, Status);
    else
        Status = VtCommandStatus(0);  // not connected: nothing to run the commands on
}
