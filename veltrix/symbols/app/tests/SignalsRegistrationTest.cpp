// The signals in the running program: closing the project unloads the
// symbol files, clears the watches and frees the signals that are left; the
// next project starts without them. A signal whose property set is shown
// keeps the properties window up to date, and every shown object of the
// symbols model withdraws its set when it goes.
#include "veltrix/symbols/app/SignalsRegistration.h"

#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/symbols/Signals.h"
#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/app/SymbolsManagerRegistration.h"
#include "veltrix/symbols/tests/TestFiles.h"
#include "veltrix/symbols/ui/WatchList.h"
#include "veltrix/symbols/ui/SignalsExportTexts.h"
#include "veltrix/symbols/ui/VariablesTexts.h"
#include "veltrix/symbols/ui/WatchRegistration.h"
#include "veltrix/symbols/Variable.h"

#include "veltrix/symbols/SymbolsAutomation.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/connections/Connection.h"
#include "veltrix/connections/ConnectionAuto.h"
#include "veltrix/connections/Connections.h"
#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/app/PropertiesWindowHost.h"
#include "typelibs/Veltrix6/SelectableItem.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

TEST(SignalsRegistration, ClosingTheProjectUnloadsTheSymbolsAndClearsTheWatchesAndTheSignals)
{
    // Stands outside the inner scope, so the folder is deleted only after the application whose
    // project lies in it is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testfiles::useLibrary();
    RegisterSymbolsManager();
    RegisterSignals();
    RegisterWatchWindow();
    TDocuments::Install();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.NewProject(QStringLiteral("Signals"), dir.path());
        ASSERT_TRUE(app.ActiveProject());
        TSignals *all = TSignals::Instance();
        ASSERT_TRUE(all && TWatchWindowManager::Instance());
        // Added by hand and not by a symbol file, so unloading Engine.sym does not account for it:
        // the count of 0 after closing shows that the remaining signals are freed too.
        ASSERT_TRUE(all->AddSignal(QStringLiteral("Speed")));
        TWatchWindowManager::Instance()->AddWatch(QStringLiteral("Speed"), 0);
        TSymbolsManager *manager = TSymbolsManager::Instance();
        ASSERT_TRUE(manager);
        TSymbols *loaded = nullptr;
        ASSERT_TRUE(manager->AddSymbols(testfiles::path("Engine.sym"), 1, &loaded, true));
        ASSERT_EQ(manager->Count(), 1);
        // A file opened only for its symbols is none the user opened: Recent Files leave it out.
        ASSERT_TRUE(TDocuments::Instance());
        // The type and its list are asserted first, and the document is then found under the same
        // absolute path, so the negative answer from Recent Files means something.
        const TDocTemplate *type = TDocuments::Instance()->FindDocTemplateByFileExt(QStringLiteral(".sym"));
        ASSERT_TRUE(type && type->RecentFileList());
        EXPECT_TRUE(TDocuments::Instance()->Find(QFileInfo(testfiles::path("Engine.sym")).absoluteFilePath()))
            << "loaded through its document";
        EXPECT_FALSE(type->RecentFileList()->Contains(QFileInfo(testfiles::path("Engine.sym")).absoluteFilePath()));

        ASSERT_TRUE(app.CloseProject(2));
        // The manager and signal list fetched before closing are asked again: closing empties them
        // but leaves the objects themselves in place until CleanUp.
        EXPECT_EQ(manager->Count(), 0);
        EXPECT_EQ(manager->BusSymbols(1), nullptr);
        EXPECT_EQ(all->Count(), 0);
        EXPECT_TRUE(TWatchWindowManager::Instance()->Watches().empty());
        // Asks by name as well as by count, since a stale name entry would still hand out a freed
        // signal.
        EXPECT_EQ(TSignals::Find(QStringLiteral("Speed")), nullptr);
        app.CleanUp();
    }
    // The slots belong to the class, not to the application object. Left filled, they would give a
    // later test's application managers which that test never registered.
    TApplication::SetManager(mkSymbolsManager, {});
    TApplication::SetManager(mkSignals, {});
    TApplication::SetManager(mkWatchWindow, {});
    TApplication::SetManager(mkDocumentTypes, {});
    SymbolsLibrary::SetModulePath(QString());
}

namespace {

// The properties window as the application reaches it: records what it is told.
struct TRecordingProperties final : IPropertiesWindowOps {
    // Forgets only what is on show; added and removed keep their history across a Clear.
    void Clear() override { sets.clear(); }
    // Cookies count up from 1 and are never reused, so added is always in ascending order: three
    // calls give 1, 2, 3.
    int32_t AddProperties(IVTProperties *) override
    {
        sets.push_back(++last);
        added.push_back(last);
        return last;
    }
    // Only notes the cookie and leaves sets alone, so ContainsProperties still finds a removed set
    // until the next Clear. Tests therefore look for a withdrawal in removed.
    void RemoveProperties(int32_t cookie) override { removed.push_back(cookie); }
    void ShowProperties(int32_t) override {}
    bool ContainsProperties(int32_t cookie) override
    {
        return std::find(sets.begin(), sets.end(), cookie) != sets.end();
    }
    void UpdateValues() override { ++updates; }
    std::vector<int32_t> sets, removed;
    std::vector<int32_t> added;   // every set shown, also those a later one replaced
    int32_t last = 0;
    int updates = 0;
};

// The program's object as the connections' host hands it out.
struct TAppHost final : IConnectionsHost {
    ComPtr<IVTApplication> ApplicationObject() const override
    {
        // Looked up on each call, because the host is created before the application it answers
        // for.
        TApplication *app = TApplication::Instance();
        return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
    }
};

} // namespace

TEST(SignalsRegistration, AShownSignalRefreshesThePropertiesWindowAndLeavesItWhenItGoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    RegisterSignals();
    TRecordingProperties window;
    PropertiesWindowHost::Set(&window);
    TAppHost host;
    SetConnectionsHost(&host);
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TSignals *all = TSignals::Instance();
        TSignal *speed = all->AddSignal(QStringLiteral("Speed"));
        ASSERT_TRUE(speed);
        TSignal *other = all->AddSignal(QStringLiteral("Other"));
        other->SetComment(QStringLiteral("not shown"));
        // Neither adding signals nor changing one that is not shown may refresh the window; the
        // later counts start from this 0.
        EXPECT_EQ(window.updates, 0);

        ComPtr<ISelectableItem> item = ComPtr<IVTSignal>(AutoObjectOf(speed)).as<ISelectableItem>();
        ASSERT_TRUE(item);
        item->Select();
        ASSERT_EQ(window.sets.size(), 1u);
        speed->SetComment(QStringLiteral("km/h over ground"));
        EXPECT_EQ(window.updates, 1);
        speed->BeginUpdate();   // a bracket refreshes once, at its end
        speed->SetMin(-10);
        speed->SetMax(300);
        // Both setters ran inside the bracket, so the count is still 1. EndUpdate takes it to 2; a
        // refresh per setter would have made it 3.
        EXPECT_EQ(window.updates, 1);
        speed->EndUpdate();
        EXPECT_EQ(window.updates, 2);

        const int32_t cookie = window.sets[0];
        // The item pointer still holds a reference to the automation object here, so the set is
        // withdrawn because the signal goes, not because its last reference was released.
        all->RemoveSignal(speed);
        EXPECT_NE(std::find(window.removed.begin(), window.removed.end(), cookie), window.removed.end());
        app.CleanUp();
    }
    // Window and host are locals of this test, so the global pointers to them are cleared before
    // they are destroyed.
    SetConnectionsHost(nullptr);
    PropertiesWindowHost::Set(nullptr);
    TApplication::SetManager(mkSignals, {});
}

TEST(SignalsRegistration, SignalNamesByJ1939SPN)
{
    TSignals::Initialize();
    TSignal *speed = TSignals::Instance()->AddSignal(QStringLiteral("EngSpeed"));
    ASSERT_TRUE(speed);
    speed->SetSPN(190);
    speed->SetLongName(QStringLiteral("Engine Speed"));
    // Its SPN is never set, so a lookup treating 0 as an ordinary number could land on this
    // signal; the query for 0 below guards against that.
    ASSERT_TRUE(TSignals::Instance()->AddSignal(QStringLiteral("Plain"))) << "a signal without SPN";
    QString shortName, longName;
    // The short name comes from the signal's Name and the long one from its LongName.
    EXPECT_TRUE(SignalNamesOfSPN(190, &shortName, &longName));
    EXPECT_EQ(shortName, "EngSpeed");
    EXPECT_EQ(longName, "Engine Speed");
    EXPECT_FALSE(SignalNamesOfSPN(191, &shortName, &longName));
    EXPECT_FALSE(SignalNamesOfSPN(0, &shortName, &longName)) << "SPN 0 is no SPN";
    TSignals::Cleanup();
    // With the signals cleaned up the lookup has to answer false and not reach for the list that
    // is gone.
    EXPECT_FALSE(SignalNamesOfSPN(190, &shortName, &longName)) << "no symbols loaded";
}

// A symbol file's objects (the collection, a symbol, a multiplexer, a
// variable) whose sets are shown withdraw them when the file is unloaded.
TEST(SignalsRegistration, ShownSymbolObjectsLeaveThePropertiesWindowWhenTheirFileIsUnloaded)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    testfiles::useLibrary();
    RegisterSymbolsManager();
    TRecordingProperties window;
    PropertiesWindowHost::Set(&window);
    TAppHost host;
    SetConnectionsHost(&host);
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TSymbolsManager *manager = TSymbolsManager::Instance();
        ASSERT_TRUE(manager);
        TSymbols *loaded = nullptr;
        ASSERT_TRUE(manager->AddSymbols(testfiles::path("Engine.sym"), 1, &loaded, false));
        ASSERT_TRUE(loaded);
        TSymbol *motor = loaded->Item(0);
        ASSERT_TRUE(motor);
        TMultiplexer *mux = motor->Multiplexers().Item(0);
        ASSERT_TRUE(mux && mux->Variables().Item(0));
        // One object of each kind. The vector keeps references to all four across the unload, so
        // their sets cannot leave merely through a last release.
        const std::vector<ComPtr<IDispatch>> objects{AutoObjectOf(loaded), AutoObjectOf(motor), AutoObjectOf(mux),
                                                     AutoObjectOf(mux->Variables().Item(0))};
        for (const ComPtr<IDispatch> &object : objects) {
            ComPtr<ISelectableItem> item = object.as<ISelectableItem>();
            ASSERT_TRUE(item);
            item->Select();
        }
        // Counts added and not sets, because each selection may replace the set shown before it.
        ASSERT_EQ(window.added.size(), objects.size());
        EXPECT_TRUE(window.removed.empty());

        // The other objects of the file never showed a set: only the four go.
        manager->Clear();
        // The order of withdrawal is left open, hence the sorting. Comparing with added, here 1 to
        // 4, also catches a set withdrawn twice or a cookie never handed out.
        std::vector<int32_t> removed = window.removed;
        std::sort(removed.begin(), removed.end());
        EXPECT_EQ(removed, window.added);
        app.CleanUp();
    }
    SetConnectionsHost(nullptr);
    PropertiesWindowHost::Set(nullptr);
    TApplication::SetManager(mkSymbolsManager, {});
    SymbolsLibrary::SetModulePath(QString());
}

// Applying a symbol file while two connections exist asks the user which
// connections take it, in the select-connections dialog: the checked one does.
TEST(SignalsRegistration, ApplyingAFileToSeveralConnectionsAsksWhichTakeIt)
{
    testfiles::useLibrary();
    RegisterSymbolsManager();
    TAppHost host;
    SetConnectionsHost(&host);
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        TConnections *connections = TConnections::Instance() ? TConnections::Instance() : TConnections::Initialize();
        // The connections are fetched when the object is asked for, and without a null check, so
        // the entry must be unregistered before TConnections::Cleanup.
        TAppObjects::Register(TAppObjectKind::Connections, []() -> ComPtr<IUnknown> {
            return ComPtr<IUnknown>(static_cast<IVTConnections *>(TConnections::Instance()->AutoObject()));
        });
        TConnection *a = connections->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("A"));
        TConnection *b = connections->AddConnection(QStringLiteral("Virtual1@mivo_virtual"), QStringLiteral("B"));
        ASSERT_TRUE(a && b);
        QString asked;
        int listed = 0;
        // Answers the dialog once it is up: ticks connection A and confirms.
        QTimer answer;
        // The call that applies the file blocks in the dialog's own event loop, so the timer has
        // to run beforehand and fires from inside that loop. Ticks that find no modal dialog
        // return and try again 10 ms later.
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            answer.stop();
            asked = dialog->objectName();
            if (auto *list = dialog->findChild<QTreeWidget *>()) {
                listed = list->topLevelItemCount();
                // The row is recognised by the bus number in column 1; the check box sits in
                // column 0.
                for (int i = 0; i < listed; ++i)
                    if (list->topLevelItem(i)->text(1) == QString::number(a->Bus()))
                        list->topLevelItem(i)->setCheckState(0, Qt::Checked);
            }
            // Confirms even if no list was found, so that the blocked call returns and the test
            // fails on its counts instead of hanging.
            dialog->accept();
        });
        answer.start();
        const QString file = testfiles::path("Engine.sym");
        TSymbolsManager::Instance()->InternalUpdateSymbols(file, QFileInfo(file).fileName());
        EXPECT_EQ(asked, "SelectConnectionsDialog");
        EXPECT_EQ(listed, 2);
        EXPECT_TRUE(a->Symbols());
        EXPECT_FALSE(b->Symbols());
        TAppObjects::Unregister(TAppObjectKind::Connections);
        TConnections::Cleanup();
        app.CleanUp();
    }
    SetConnectionsHost(nullptr);
    TApplication::SetManager(mkSymbolsManager, {});
    SymbolsLibrary::SetModulePath(QString());
}

// The signal windows and dialogs follow the program's language, the signals
// export dialog among them.
TEST(SignalsRegistration, TheSignalDialogsFollowTheProgramsLanguage)
{
    // The watch window is the only registration here, so it alone must make the export and
    // variables texts follow the language.
    RegisterWatchWindow();
    {
        TApplication app;
        ASSERT_TRUE(app.Initialize());
        app.SetLanguage(QStringLiteral("deu"));
        EXPECT_EQ(ZentGetResourceString(DlgSignalsExport_Caption), QStringLiteral("Zu exportierende Signale wählen"));
        EXPECT_EQ(ZentGetResourceString(DlgVariables_EditSymbolFmt), QStringLiteral("%s bearbeiten"));
        // Switching back shows that the texts change on every call, not just the first, and leaves
        // English set for later tests.
        app.SetLanguage(QStringLiteral("enu"));
        EXPECT_EQ(ZentGetResourceString(DlgSignalsExport_Caption), QStringLiteral("Select Signals to Export"));
        app.CleanUp();
    }
    TApplication::SetManager(mkWatchWindow, {});
}
