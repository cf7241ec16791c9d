/*
 * Connects the symbols code to the application through factories, callbacks and a manager slot.
 * RegisterSymbolsManager hands over the language and template factories and the slot, which holds
 * initialize and cleanup. The first gives the symbols manager its host and fills the receive
 * seams; the second empties them and then ends the manager. Callbacks that need the manager look
 * it up at each call and yield null, false or nothing without one. The host loads a symbol file by
 * opening it as a document and taking the collection its language parsed.
 */
#include "veltrix/symbols/EditMsgSymbolsSource.h"
#include "veltrix/symbols/XmtSendSymbolRows.h"
#include "veltrix/symbols/FilterSymbols.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/symbols/app/SignalsRegistration.h"
#include "veltrix/symbols/ui/WatchRegistration.h"

#include "veltrix/symbols/MultiplexerTransmitRows.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsLibrary.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"
#include "veltrix/symbols/SymbolsTexts.h"
#include "veltrix/symbols/app/SymbolsApply.h"
#include "veltrix/symbols/app/SymbolsDocTemplate.h"
#include "veltrix/symbols/app/SymbolsLanguage.h"

#include "common/Debug.h"
#include "common/ZentResourceStrings.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "common/AfxMessageBox.h"
#include "packages/dialogs/DlgSelectBus.h"
#include "mivosym/automation/MivoSymIntf.h"
#include "packages/dialogs/DlgSelectBus.h"
#include "veltrix/app/AddInDocument.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppEvents.h"
#include "veltrix/app/OutputTool.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AutoApplication.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/MyDekl.h"
#include "veltrix/connections/ReceiveSeams.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

// The manager's host over the application object.
class TAppSymbolsHost final : public ISymbolsManagerHost
{
public:
    // A file item of the open project wins over the default lookup. An unknown name, or an item
    // without a full name, falls back to the base class.
    QString ResolveFileName(const QString &name) override
    {
        TApplication *app = TApplication::Instance();
        if (app && app->IsProjectOpen())
            if (TProjectItem *item = app->ActiveProject()->findFileItem(name))
                if (auto *file = item->objectAs<TVTFile>(); file && !file->fullName().isEmpty())
                    return file->fullName();
        return ISymbolsManagerHost::ResolveFileName(name);
    }
    bool HasApplication() override { return TApplication::Instance() != nullptr; }
    // The application's listeners (project manager, watch and timing
    // windows, add-ins, macros) learn of every set that comes and goes.
    void Activated(TSymbols *symbols) override
    {
        if (TApplication::Instance())
            TAppEvents::FireOnSymbolsActivate(dynamic_cast<QObject *>(AutoObjectOf(symbols)));
    }
    void Deactivated(TSymbols *symbols) override
    {
        if (!TApplication::Instance())
            return;
        // The automation object is fetched once, so both events carry the same subject, first for
        // the set about to go and then for the set gone.
        QObject *subject = dynamic_cast<QObject *>(AutoObjectOf(symbols));
        TAppEvents::FireOnSymbolsDeactivate(subject);
        TAppEvents::FireOnSymbolsDeactivated(subject);
    }
    bool IsOpeningProject() override { return AppStateHas(asProjectLoading); }
    void OutputMessage(const QString &text, int type) override
    {
        if (TApplication *app = TApplication::Instance())
            app->OutputMessageSafe(text, type);
    }
    void DebugOut(const QString &tag, const QString &text) override { ::DebugOut(tag, text); }
    void WarningBox(const QString &instruction, const QString &text) override
    {
        AfxMessageBox(instruction, text, mtWarning, MsgButtons({mbOK}));
    }
    // A file applied while several connections exist goes to those the user checks.
    QString SelectConnections(const QString &fullName) override
    {
        // Without an application there is nobody to ask, and the answer is an empty string.
        TApplication *app = TApplication::Instance();
        return app ? SelectConnectionsDialog(app->AutomationObject(), fullName) : QString();
    }

    // A file opened for its symbols (a connection's, the program's J1939
    // defaults) is none the user opened: Recent Files stay as they were.
    static TDocument *openUnrecorded(TDocuments &docs, const QString &fullName)
    {
        // The template is looked up by extension with its dot, ".sym" for "eng.sym". An extension
        // without a template has no recent list to restore.
        const TDocTemplate *type = docs.FindDocTemplateByFileExt(u'.' + QFileInfo(fullName).suffix());
        TRecentFileList *recent = type ? type->RecentFileList() : nullptr;
        // Must be read before the open, which may itself add the entry; afterwards an old entry
        // could not be told from a new one.
        const bool wasRecent = recent && recent->Contains(QFileInfo(fullName).absoluteFilePath());
        TDocument *doc = docs.DoFileOpen(fullName, false);
        // Only an entry that was absent before is taken out, so a file the user had opened earlier
        // keeps its place.
        if (doc && recent && !wasRecent)
            recent->Remove(doc->FullName());
        return doc;
    }

    // Symbol files open as documents: the document's language parses them,
    // its errors go to the output with file and line, and the document
    // stays open; a document opened only for this is closed when it is of
    // no use. An add-in document offering the symbols library's interface
    // takes the same road through its answers.
    std::unique_ptr<TSymbols> Load(const QString &fullName) override
    {
        TDocuments *docs = TDocuments::Instance();
        // A program without a documents object cannot open files as documents, so the base class
        // loads the file.
        if (!docs)
            return ISymbolsManagerHost::Load(fullName);
        TDocument *doc = docs->Find(QFileInfo(fullName).absoluteFilePath());
        // Remembered for the clean-up below: a document that was open before this call is never
        // closed by it.
        const bool wasOpen = doc != nullptr;
        if (!doc)
            doc = openUnrecorded(*docs, fullName);
        if (!doc)
            return nullptr;
        auto closeUnlessOpen = [&] {
            if (!wasOpen)
                doc->Close(2);
        };
        if (auto *text = dynamic_cast<TTextDocument *>(doc)) {
            // A text document in some other language cannot yield symbols, so it is given up
            // without parsing.
            auto *language = dynamic_cast<TSymbolsLanguage *>(text->Language());
            if (!language) {
                closeUnlessOpen();
                return nullptr;
            }
            TParseErrorInfo err;
            // The document stays open after a failed parse, even if it was opened just now, so
            // that the error's place can be shown. A collection the language still holds from an
            // earlier parse is not handed out.
            if (!language->Parse(&err)) {
                reportParseError(text, err);
                return nullptr;
            }
            // Ownership moves from the language to the caller; the language's Symbols() is null
            // from here until its next successful parse.
            std::unique_ptr<TSymbols> symbols = language->TakeSymbols();
            if (symbols)
                symbols->SetDocument(text);
            return symbols;
        }
        if (auto *addIn = dynamic_cast<TAddInDocument *>(doc)) {
            if (ComPtr<ISymbols> lib = queryInterface<ISymbols>(addIn->GetToolObject())) {
                // Building a collection from an add-in's library may throw. The exception becomes
                // an output message, and control then falls through to the closing step instead of
                // leaving Load.
                try {
                    auto symbols = std::make_unique<TSymbols>(TSymbols::DescOf(lib.get()), doc->Name(), doc);
                    return symbols;
                } catch (const std::exception &e) {
                    OutputMessage(QString::fromUtf8(e.what()), 3);
                }
            }
        }
        // Reached by documents of other kinds, by add-ins without the symbols interface and by
        // those whose collection could not be built.
        closeUnlessOpen();
        return nullptr;
    }

    // Leaves a document with an active window alone, since the user may be working in it, and
    // closes others only while the open documents list them.
    void CloseDocument(TSymbols *symbols) override
    {
        TDocument *doc = symbols ? symbols->Document() : nullptr;
        TDocuments *docs = TDocuments::Instance();
        if (!doc || !docs || doc->ActiveWindow())
            return;
        for (int i = 0; i < docs->GetCount(); ++i)
            if (docs->GetDocument(i) == doc) {
                doc->Close(3);
                // Leaves the loop at once, because closing may change the list the index runs
                // over.
                return;
            }
    }

    bool FindDocument(const QString &name, QString *fullName, QString *documentName) override
    {
        TDocuments *docs = TDocuments::Instance();
        TDocument *doc = docs ? docs->Find(name) : nullptr;
        if (!doc)
            return false;
        auto *text = dynamic_cast<TTextDocument *>(doc);
        // A text document without a language cannot be parsed and counts as not found. Documents
        // of other kinds pass, which lets add-in documents through. The two results are written
        // only on success.
        if (text && !text->Language())
            return false;
        *fullName = doc->FullName();
        *documentName = doc->Name();
        return true;
    }

private:
    // The document's language lists the error in the output window when
    // there is one; without it the error waits in the output queue.
    void reportParseError(TTextDocument *doc, const TParseErrorInfo &err)
    {
        // With an output window the language's Parse has already listed the error, so a second
        // report would duplicate it. Type 0 carries no error to show.
        if (err.type == 0 || OutputTool::Current())
            return;
        TApplication *app = TApplication::Instance();
        if (!app)
            return;
        QString file = doc->FullName().isEmpty() ? doc->Name() : doc->FullName();
        // Files are named relative to a saved project: with the project in "D:/Car",
        // "D:/Car/sym/eng.sym" is shown as "sym/eng.sym".
        if (app->IsProjectOpen() && app->ActiveProject() && !app->ActiveProject()->path().isEmpty())
            file = QDir(app->ActiveProject()->path()).relativeFilePath(file);
        // Line numbers start at 1 here; zero or less means the place is unknown, and the text
        // without a line is used.
        const QString message = err.line <= 0
                                    ? ZentFormat(Symbols_SymbolsFileErrorNoLineFmt, {err.text, file})
                                    : ZentFormat(Symbols_SymbolsFileErrorFmt, {err.text, file, err.line});
        app->OutputMessageSafe(message, 3);
    }
};

// Handed to the manager by address, so it lives at file scope and not inside initialize.
TAppSymbolsHost g_host;
std::unique_ptr<TzentLocalizerListener> g_languageListener;

// Run once at start and again from the language listener, so that both text tables change
// together.
void applyLanguage()
{
    TApplication *app = TApplication::Instance();
    SymbolsTexts::ApplyLanguage(app ? app->GetLanguage() : 9);
    SymbolsPropertyTexts::ApplyLanguage(app ? app->GetLanguage() : 9);
}

// The order matters: the texts are ready before anything can show them, and the manager has its
// host before the seams are filled, so that no load arriving through a seam meets a manager
// without it.
void initialize()
{
    applyLanguage();
    g_languageListener = std::make_unique<TzentLocalizerListener>([] { applyLanguage(); });
    if (TApplication *app = TApplication::Instance())
        TSymbols::SetApplicationFloatFormat(VtFloatFormat(app->FloatFormat()), app->DecimalPlaces());
    TSymbolsManager *manager = TSymbolsManager::Initialize();
    manager->SetHost(&g_host);
    TMultiplexerTransmitRows::Install();
    TXmtSendSymbolRows::Install();
    // Several connections or many send symbols: the user picks the buses.
    TXmtSendSymbolRows::SetSelectBuses([](const QString &offered) {
        TApplication *app = TApplication::Instance();
        // Starts as the offered buses and is passed to the dialog to change; if the dialog leaves
        // it alone, the whole offer is returned.
        QString chosen = offered;
        SelectConnections2Dialog(app ? app->AutomationObject() : nullptr, chosen);
        return chosen;
    });
    // Registers a getter and not the object, so a request made while no manager exists yields
    // null.
    TAppObjects::Register(TAppObjectKind::SymbolsManager, []() -> ComPtr<IUnknown> {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m ? ComPtr<IUnknown>(AutoObjectOf(m)) : nullptr;
    });
    // A file counts as in use as long as the manager finds a loaded set under its full name.
    TDocuments::SetSymbolFileInUse([](const QString &fullName) {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m && m->FindSymbols(fullName) != nullptr;
    });
    // A reference to the shared record: the assignments below take effect for the receiving code
    // directly. Each seam set here needs its reset in cleanup.
    TReceiveSeams &seams = ReceiveSeams();
    seams.loadSymbols = [](TConnection *c) -> IConnectionSymbols * {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m ? m->LoadForConnection(c) : nullptr;
    };
    seams.releaseSymbols = [](TConnection *c, IConnectionSymbols *s) {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->ReleaseForConnection(c, s);
    };
    seams.resetVariableValues = [](int bus) {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->ResetVariableValues(bus);
    };
    seams.busSymbols = [](int bus) -> IConnectionSymbols * {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m ? m->BusSymbols(bus) : nullptr;
    };
    seams.updateBusSymbols = [] {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->UpdateBusSymbols();
    };
    // The seam passes the connection's interface, while automation objects belong to TSymbols,
    // hence the cast.
    seams.symbolsAutoObject = [](IConnectionSymbols *s) {
        return ComPtr<IVTSymbols>(AutoObjectOf(dynamic_cast<TSymbols *>(s)));
    };
    seams.unregisterAllReceivedSymbols = [] {
        if (TSymbolsManager *m = TSymbolsManager::Instance())
            m->UnregisterAllReceivedSymbols();
    };
    // A manager that exists but holds no set answers false, just like a missing one.
    seams.anySymbolsLoaded = [] {
        TSymbolsManager *m = TSymbolsManager::Instance();
        return m && m->Count() > 0;
    };
    seams.symbolAutoObject = [](TSymbol *s) { return ComPtr<IUnknown>(AutoObjectOf(s)); };
    seams.multiplexerAutoObject = [](TMultiplexer *m) { return ComPtr<IUnknown>(AutoObjectOf(m)); };
    EditMsgSymbols::SetSource(&TEditMsgSymbolsSource::Instance());
    TMessageFilters::Host().symbols = &TFilterSymbols::Instance();
}

// Undoes initialize. Rows, seams and symbol sources are detached before the manager itself is
// cleaned up, so that none of them leads into it while it is being taken down. A callback added to
// initialize must be cleared here too.
void cleanup()
{
    TMultiplexerTransmitRows::Uninstall();
    TXmtSendSymbolRows::Uninstall();
    TXmtSendSymbolRows::SetSelectBuses(nullptr);
    TAppObjects::Unregister(TAppObjectKind::SymbolsManager);
    TDocuments::SetSymbolFileInUse(nullptr);
    TReceiveSeams &seams = ReceiveSeams();
    seams.loadSymbols = nullptr;
    seams.releaseSymbols = nullptr;
    seams.busSymbols = nullptr;
    seams.updateBusSymbols = nullptr;
    seams.resetVariableValues = nullptr;
    seams.anySymbolsLoaded = nullptr;
    seams.unregisterAllReceivedSymbols = nullptr;
    seams.symbolsAutoObject = nullptr;
    seams.symbolAutoObject = nullptr;
    seams.multiplexerAutoObject = nullptr;
    EditMsgSymbols::SetSource(nullptr);
    TMessageFilters::Host().symbols = nullptr;
    TSymbolsManager::Cleanup();
    // Last, so the texts still follow a language change while the manager is being cleaned up.
    g_languageListener.reset();
}

} // namespace

void RegisterSymbolsManager()
{
    for (const char *name : {TSymbolsLanguage::kName, TSymbolsLanguage::kEncryptedName}) {
        // Comparing pointers is enough, because the list holds the very constants the name is
        // compared with.
        const bool encrypted = name == TSymbolsLanguage::kEncryptedName;
        // The flag is captured by value, since the factory runs long after this loop's variable is
        // gone.
        TLanguage::RegisterFactory(QString::fromLatin1(name), [encrypted](TTextDocument *doc, const QString &) {
            return std::unique_ptr<TLanguage>(new TSymbolsLanguage(doc, encrypted));
        });
    }
    TDocuments::SetSymbolsDocTemplateFactory(
        [](const QString &docString) -> TDocTemplate * { return new TSymbolsDocTemplate(docString); });
    // The answer as the box gives it: mrYes copies, mrNo adds in place.
    TAutoApplication::SetAddSymbolsToProject([] { return int32_t(SymbolsApply::AddToProjectDialog()); });
    // The slot only stores the two functions; registering does not itself create the manager or
    // fill a seam.
    TManagerSlot slot;
    slot.initialize = initialize;
    slot.cleanup = cleanup;
    TApplication::SetManager(mkSymbolsManager, std::move(slot));
    RegisterSignals();
    RegisterWatchWindow();
}
