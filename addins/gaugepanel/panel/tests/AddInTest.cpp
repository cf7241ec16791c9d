// The add-in object on a host of our own: the version check, the document
// type and the 27 commands with the toolbar, the stop at the first refused
// command, and the command object's status answers without a panel window.
#include "addins/gaugepanel/panel/VTAddIn.h"
#include "addins/gaugepanel/panel/InstrumentsPanel.h"
#include "addins/gaugepanel/panel/PanelActions.h"

#include "common/AfxMessageBox.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/TypeLib.h"

#include <QFile>
#include <QMap>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Stands in for the host's document list: it records the registered types and answers with a
// result the test chooses. The members the tests don't need throw E_NOTIMPL, so an unexpected call
// shows up as an error and not as a plausible answer.
class TFakeDocuments final : public TAutoIntfObjectEx<IVTDocuments>
{
    Q_OBJECT
public:
    TFakeDocuments() : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTDocuments) {}
    // The answer to every registration; set it to false before connecting to play a host that
    // refuses the type.
    bool accept = true;
    QStringList types;
    int added = 0;
    bool AddDocumentType(const QString &szDocString, const QString &szDocumentCLSID, const QString &, bool,
                         int32_t) override
    {
        // Text and class id share one entry, joined by '|'. The test takes the fields from before
        // the first '|' and compares the class id with the end. The entry is recorded even when
        // the type is refused.
        types << szDocString + QLatin1Char('|') + szDocumentCLSID;
        return accept;
    }
    ComPtr<IVTDocument> Add(const QString &, const Variant &) override
    {
        ++added;
        return {};
    }
    ComPtr<IVTDocument> Item(const Variant &index) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IDispatch> Parent() override { throw EOleSysError(E_NOTIMPL); }
    int32_t Count() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTDocument> Open(const QString &filename, const Variant &vtDocType,                                      const Variant &vtBoolReadOnly) override { throw EOleSysError(E_NOTIMPL); }
    VtSaveStatus CloseAll(const Variant &vSaveChanges) override { throw EOleSysError(E_NOTIMPL); }
    VtSaveStatus SaveAll(const Variant &vBoolPrompt) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IUnknown> NewEnum() override { throw EOleSysError(E_NOTIMPL); }
    QString TranslateFileName(const QString &filename) override { throw EOleSysError(E_NOTIMPL); }
};

// Plays the main program for the add-in and the panel. It has a version, takes commands and
// toolbar buttons and knows shortcuts, but offers no windows; what it is told is kept in lists the
// tests read afterwards.
class TFakeApp final : public TAutoIntfObjectEx<IVTApplication>
{
    Q_OBJECT
    Q_PROPERTY(QString Version READ Version)
public:
    // The document list is a plain member that ends with this object, so its lifetime must not
    // hang on the references handed out by Documents().
    TFakeApp() : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTApplication) { docsObject.setCountedObject(false); }
    QString version = QStringLiteral("6.1.0.123");
    // Method name of the one command to turn down; as long as it matches no registered name, all
    // commands are accepted.
    QString refuse;
    QStringList commands, buttons;
    TFakeDocuments docsObject;
    TFakeDocuments *docs = &docsObject;
    QString Name() override { return QStringLiteral("Veltrix"); }
    QString Version() override { return version; }
    QString Path() override { return QStringLiteral("/opt/veltrix"); }
    ComPtr<IVTDocuments> Documents() override { return ComPtr<IVTDocuments>(docs); }
    // With neither an active window nor a window list there is no panel window to find, which is
    // what the status checks rely on.
    ComPtr<IVTWindow> ActiveWindow() override { return {}; }
    ComPtr<IVTWindows> Windows() override { return {}; }
    ComPtr<IVTSignals> Signals() override { return {}; }
    void SetAddInInfo(int32_t, IDispatch *, int32_t, int32_t, int32_t) override {}
    bool AddCommand(const QString &szCmdName, const QString &szMethodName, int32_t nGraphicsOffset, int32_t) override
    {
        // The entry is written before the answer is worked out, so a refused command is still the
        // last one in the list, for example "AddBar=5".
        commands << QStringLiteral("%1=%2").arg(szMethodName).arg(nGraphicsOffset);
        return szMethodName != refuse;
    }
    void AddCommandBarButton(const QString &szCmdName, int32_t) override { buttons << szCmdName; }
    bool IsActive() override { throw EOleSysError(E_NOTIMPL); }
    void setIsActive(bool value) override { throw EOleSysError(E_NOTIMPL); }
    QString FullName() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTApplication> Application() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTWindow> MainWindow() override { throw EOleSysError(E_NOTIMPL); }
    QString RegistryRoot() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTDocument> ActiveDocument() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTConnections> Connections() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTMessageFilters> MessageFilters() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTSymbolsManager> SymbolsManager() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTTextEditor> TextEditor() override { throw EOleSysError(E_NOTIMPL); }
    void Quit() override { throw EOleSysError(E_NOTIMPL); }
    QString CurrentDirectory() override { throw EOleSysError(E_NOTIMPL); }
    void setCurrentDirectory(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    void PrintToOutputWindow(const QString &message) override { throw EOleSysError(E_NOTIMPL); }
    void Wait(int32_t millis) override { throw EOleSysError(E_NOTIMPL); }
    int32_t Handle() override { throw EOleSysError(E_NOTIMPL); }
    void ExecuteCommand(const QString &szCommandName, const Variant &vParameter) override { throw EOleSysError(E_NOTIMPL); }
    void AddKeybinding(const QString &szKey, const QString &szCommandName) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IUnknown> GetPrivateObject(const QString &szName) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTAddIns> AddIns() override { throw EOleSysError(E_NOTIMPL); }
    double CurrentTime() override { throw EOleSysError(E_NOTIMPL); }
    QString ApplicationDataDirectory() override { throw EOleSysError(E_NOTIMPL); }
    QMap<QString, int> shortcuts;
    // QMap::value gives 0 for a name that is not in the map, which stands for a command without a
    // key.
    int32_t GetCommandShortcut(const QString &szCommandName) override { return shortcuts.value(szCommandName); }
    ComPtr<IDispatch> ActiveProject() override { throw EOleSysError(E_NOTIMPL); }
    void NewProject(const QString &szName, const QString &szPath) override { throw EOleSysError(E_NOTIMPL); }
    QString TimeFormat() override { throw EOleSysError(E_NOTIMPL); }
    void setTimeFormat(const QString &value) override { throw EOleSysError(E_NOTIMPL); }
    QString TimeToString(double value, const Variant &vFormat) override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTVBSMacroFiles> VBSMacroFiles() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTReceiveMessages> ReceiveMessages() override { throw EOleSysError(E_NOTIMPL); }
    ComPtr<IVTTransmitMessages> TransmitMessages() override { throw EOleSysError(E_NOTIMPL); }
};

// Each test gets a fresh fixture, so the host's lists start out empty; only a test that connects
// several times has to clear them itself.
class AddIn : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app.setCountedObject(false);
        // Message boxes are collected and answered with OK, so no test waits for a click. The
        // presenter captures this fixture, which is why TearDown has to put the previous one back
        // before the fixture is gone.
        previous = SetMessageBoxPresenter([this](const TMessageBoxRequest &r) {
            boxes << r.Content;
            return int(mrOk);
        });
    }
    void TearDown() override { SetMessageBoxPresenter(previous); }
    // Runs one whole add-in life: connect, two status queries, disconnect. The queries also run
    // after a failed connection, and only the result of OnConnection is returned.
    bool connect()
    {
        TVTAddIn addIn;
        addIn.setCountedObject(false);
        const bool ok = addIn.OnConnection(app.dispatch(), true, 7);
        VtCommandStatus status {};
        // Number 2 is the run mode command, whose status depends on an active panel window; 12 is
        // one of the insert commands, which don't need one.
        addIn.QueryCommandStatus(2, status);
        runStatus = int(status);
        addIn.QueryCommandStatus(12, status);
        insertStatus = int(status);
        addIn.OnDisconnection(true);
        return ok;
    }
    TFakeApp app;
    QStringList boxes;
    TMessageBoxPresenter previous;
    // -1 means not asked yet and differs from both expected answers, 0 and 1.
    int runStatus = -1, insertStatus = -1;
};

} // namespace

TEST_F(AddIn, OnlyAVersion6HostIsConnected)
{
    // "10.0" is there because its major number is above 6: a check for at least version 6 would
    // let it through. The empty text has no major number at all and counts as 0.
    const struct { const char *version; bool ok; } cases[] = {{"6.1.0.123", true}, {"5.9", false}, {"10.0", false}, {"", false}};
    for (const auto &c : cases) {
        // All cases share one fixture, so without clearing, the box of "5.9" would still be
        // counted for "10.0".
        boxes.clear();
        app.commands.clear();
        app.version = QString::fromLatin1(c.version);
        EXPECT_EQ(connect(), c.ok) << c.version;
        EXPECT_EQ(boxes.size(), c.ok ? 0 : 1) << c.version;
        if (!c.ok) {
            // value(0) gives an empty string when no box came, so the check fails without reading
            // past the end of the list.
            EXPECT_EQ(boxes.value(0), "This Instruments Panel Add-in requires Veltrix Version 6.0 !");
            EXPECT_TRUE(app.commands.isEmpty()) << "nothing is registered";
        }
    }
}

TEST_F(AddIn, ConnectingRegistersTheDocumentTypeTheCommandsAndTheToolbar)
{
    // The checks that later lines build on are ASSERTs: indexing types[0] or fields[11] is only
    // valid once the sizes are known.
    ASSERT_TRUE(connect());
    ASSERT_EQ(app.docs->types.size(), 1);
    const QStringList fields = app.docs->types[0].section(QLatin1Char('|'), 0, 0).split(QLatin1Char('\n'));
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields[0], "{DFAFFAC0-2F50-428E-824C-B97089CD5F3F}");
    EXPECT_EQ(fields[4], ".ipf");
    EXPECT_EQ(fields[11], "Instruments");
    // The host lists the type only with its icon, which it takes by number from the module.
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/addins/GaugePanel/%1.svg").arg(fields[10]))) << fields[10].toStdString();
    EXPECT_TRUE(app.docs->types[0].endsWith(QLatin1String("{977D70E2-FF22-493D-B888-69FE83BFB509}"), Qt::CaseInsensitive));
    ASSERT_EQ(app.commands.size(), 27);
    // Commands are not registered in the order of their numbers: number 3 comes first. The number
    // after the equals sign is the graphics offset passed to the host.
    EXPECT_EQ(app.commands.first(), "ShowStructure=3");
    EXPECT_EQ(app.commands.last(), "AddShape=27");
    // 31 calls less the 4 with an empty name leave 27 named buttons, as many as there are
    // commands.
    EXPECT_EQ(app.buttons.size(), 31);
    EXPECT_EQ(app.buttons.count(QString()), 4) << "separators";
    EXPECT_EQ(runStatus, 0) << "no panel window is active";
    EXPECT_EQ(insertStatus, 1);
}

TEST_F(AddIn, TheFirstRefusedCommandStopsTheRegistration)
{
    app.refuse = QStringLiteral("AddBar");
    EXPECT_FALSE(connect());
    EXPECT_EQ(app.commands.last(), "AddBar=5");
    // Four commands were accepted and the fifth refused; the remaining 22 are never offered, and
    // no toolbar button has been added by then.
    EXPECT_EQ(app.commands.size(), 5);
    EXPECT_TRUE(app.buttons.isEmpty());
}

TEST_F(AddIn, ARefusedDocumentTypeRegistersNoCommand)
{
    // The type has to be accepted before the first command is offered, so a refusal here leaves
    // the command list empty and the user gets one message.
    app.docs->accept = false;
    EXPECT_FALSE(connect());
    EXPECT_TRUE(app.commands.isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(QLatin1String("Cannot register document type *.IPF")));
}

#include "AddInTest.moc"

// The popups show the keys the user gave the host's commands, found by the
// names the commands are registered under (the vertical meter's entry
// included, whose own action name differs).
TEST_F(AddIn, ThePanelsEntriesShowTheKeysOfTheHostsCommands)
{
    // The host hands out a key as one int with the modifiers in the high bits: Ctrl (0x04000000)
    // and M (0x4D) give 0x0400004D.
    const int ctrlM = (Qt::CTRL | Qt::Key_M).toCombined();
    app.shortcuts = {{QStringLiteral("AddVerticalMeter"), ctrlM},
                     {QStringLiteral("RunMode"), int(Qt::Key_F5)},
                     {QStringLiteral("ToggleFullScreen"), int(Qt::Key_F11)}};
    TInstrumentsPanel panel;
    panel.SetApplication(&app);
    // The panel needs its host first, since the keys are looked up there by command name.
    panel.Actions().ReadHostShortcuts();
    std::unique_ptr<QMenu> popup(panel.Actions().ScenePopup());
    QAction *meter = nullptr;
    // The entry sits one level down in a submenu and is found by its English text, so the test
    // depends on the panel's language being English.
    for (QAction *a : popup->actions())
        if (a->menu())
            for (QAction *item : a->menu()->actions())
                if (item->text() == QLatin1String("Vertical Analog Meter"))
                    meter = item;
    ASSERT_TRUE(meter);
    EXPECT_EQ(meter->shortcut(), QKeySequence(ctrlM));
    EXPECT_EQ(panel.Actions().RunMode->shortcut(), QKeySequence(Qt::Key_F5));
    // The host's name for this command is ToggleFullScreen while the panel's action is
    // ShowFullScreen, so the key has to be matched across two different names.
    EXPECT_EQ(panel.Actions().ShowFullScreen->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_TRUE(panel.Actions().DesignMode->shortcut().isEmpty()) << "no key given";
    // The panel lets go of the host while both still exist; app belongs to the fixture and
    // outlives the local panel.
    panel.SetApplication(nullptr);
}
