// dialogs_screenshots <output folder> <en|de>: shows each dialog of the
// packages over fake host objects and grabs it as a PNG file (the filter
// dialog once per page).
#include "packages/dialogs/tests/FakeHost.h"

#include "common/ZentLanguage.h"
#include "common/controls/ZentCheckBox.h"
#include "common/controls/ZentComboBox.h"
#include "packages/dialogs/BusDialogs.h"
#include "packages/dialogs/StdDialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Set by main from the arguments before the first picture; save builds its paths from both, and
// shootStandard picks its captions by the suffix.
QString g_folder, g_suffix;

void save(QWidget &w, const QString &name)
{
    // Lets pending layout and paint events run, so that the grab shows the dialog's latest state.
    QApplication::processEvents();
    const QString path = QDir(g_folder).filePath(name + QLatin1Char('-') + g_suffix + QLatin1String(".png"));
    // The name "find" with suffix "de" becomes "find-de.png". A failed write is reported and the
    // run goes on.
    if (!w.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

// One set of host data shared by the pictures. The dialogs get pointers into it, so it has to
// outlive them.
struct THost
{
    TFakeApp app;
    TFakeProject project;
    THost()
    {
        app.f_GetJ1939Enabled = true;
        app.client.acceptedDevices = {"mivo_virtual", "mivo_usb", "mivo_pci"};
        // The tables are linked by their numbers: net 33 "Chassis FD" carries 6, the key of
        // "USB-FD" in hardware, and 33 is again its key in bitrates. A changed number has to be
        // changed in each table.
        app.client.nets["mivo_usb"] = {{1, {"Powertrain", 5}}, {2, {"Body", 5}}, {33, {"Chassis FD", 6}}};
        app.client.nets["mivo_virtual"] = {{3, {"Virtual Net", 0}}};
        app.client.hardware[5] = {"USB-Twin II", 2, 0};
        app.client.hardware[6] = {"USB-FD", 1, 0};
        app.client.bitrates = {{1, 500000}, {2, 125000}, {3, 250000}, {33, 2000000}};
        app.connections.add(1, "Powertrain").f_SymbolsFileName = "Powertrain.sym";
        app.connections.add(2, "Body", false).f_SymbolsFileName = "Body.sym";
        // The same path that shootSelection later passes to the first connections dialog; the two
        // must stay equal for the file to match this connection.
        app.connections.items[0]->symbolsFullName = "/lib/Powertrain.sym";
        app.signalList.add("EngineSpeed", "Engine");
        app.signalList.add("VehicleSpeed", "Motion").f_LongName = "Speed of the vehicle over ground";
        app.signalList.add("OilTemperature", "Engine", 175);
        app.signalList.add("BrakePressure");
        app.documents.addType("Text File", ".txt", "An empty text file.");
        app.documents.addType("Symbols File", ".sym", "A file of CAN symbols that decode messages into signals.");
        app.documents.addType("Transmit List", ".xmt", "A list of messages to send.");
        // This document is also in project.files below, while Notes.txt is not, so the host has
        // one open document inside the project and one outside.
        app.documents.addDoc("Powertrain.sym", "/prj/Powertrain.sym", false);
        app.documents.addDoc("Notes.txt", "/home/Notes.txt", false);
        project.f_Name = "Car";
        project.f_FullName = "/prj/Car.vtproj";
        project.files = {"/prj/Powertrain.sym"};
        // The cast names the interface through which IDispatch is reached. The pointer leads to
        // the member of this very object, so a copied THost would still refer to the first one's
        // project.
        app.f_ActiveProject = ComPtr<IDispatch>(static_cast<IVTProject *>(&project));
    }
};

void shootConnections(THost &host)
{
    {
        TAddConnectionDialog form;
        form.SetApplication(&host.app);
        form.show();
        // A tab and a protocol other than the initial ones are chosen after show(), and save()
        // then processes the resulting events.
        form.DeviceTabControl->setCurrentIndex(2);
        form.ProtocolComboBox->setCurrentIndex(1);
        save(form, "addconnection");
    }
    {
        // A bare host, without the devices and nets set up in THost, gives the picture of a dialog
        // that has nothing to offer.
        TFakeApp none;
        TAddConnectionDialog form;
        form.SetApplication(&none);
        form.show();
        save(form, "addconnection-nodevice");
    }
    // Declared before the form, so it is destroyed after it. Its device "mivo_lan" is not among
    // the host's accepted devices.
    TFakeConnection connection;
    connection.f_Name = "Motor";
    connection.f_Connection = "CAN4@mivo_lan";
    connection.f_Device = "mivo_lan";
    connection.f_Application = ComPtr<IVTApplication>(&host.app);
    TChangeConnectionDialog form;
    form.SetConnection(&connection);
    form.show();
    save(form, "changeconnection");
}

void shootFilter(THost &host)
{
    TFakeFilter filter;
    filter.f_Name = "Engine only";
    filter.f_Description = "Messages of the engine control unit";
    filter.add(0).f_IDto = 0x1FF;
    // The shift gives 0x1FC00000, which still fits a 32-bit int.
    filter.add(1).f_AccMask = 0x7F0 << 18;
    filter.add(5).f_ErrorFramesEnabled = true;
    // Taken by reference so that the settings below reach the stored item and not a copy.
    auto &j = filter.add(4);
    j.f_J1939FilterFlags = VtJ1939FilterFlags(vtJ1939PGN | vtJ1939SourceAddress);
    j.f_PGN = 0xFECA;
    j.f_SourceAddress = 0;
    filter.add(6).f_SelectedSymbols = "EngineData;Temperatures";
    filter.add(2);
    TMessageFilterDialog form;
    form.SetFilter(&host.app, &filter);
    form.show();
    // The names follow the order of the add() calls above, not the numbers passed to them: the
    // item from add(5) comes third and is saved as "options". Reordering the calls without the
    // names would mislabel the pictures, and a new item needs a new name and a higher loop limit.
    const char *pages[] = {"idrange", "codemask", "options", "j1939", "symbols", "none"};
    for (int i = 0; i < 6; ++i) {
        form.FilterItemsListView->setCurrentItem(form.FilterItemsListView->topLevelItem(i));
        QApplication::processEvents();
        save(form, QStringLiteral("messagefilter-") + QLatin1String(pages[i]));
    }
    TFakeApp noJ1939;
    TMessageFilterDialog add;
    // With no filter to edit, the dialog starts without the items above, so AddItem() has to
    // supply one before its type can be chosen.
    add.SetFilter(&noJ1939, nullptr);
    add.show();
    add.AddItem();
    add.FilterItemTypeComboBox->setCurrentIndex(5);
    // Qt emits activated() only when the user picks an entry, not for setCurrentIndex(), so it is
    // sent by hand to run whatever is connected to it.
    emit add.FilterItemTypeComboBox->activated(5);
    save(add, "messagefilter-j1939notloaded");
}

void shootSelection(THost &host)
{
    // Runs through the file type values 0 to 2, and the number also ends up in the file name, as
    // in "selectbus-1".
    for (int type = 0; type < 3; ++type) {
        TSelectBusDialog form;
        form.SetInputs(&host.app, TSelectBusFileType(type));
        form.show();
        save(form, QStringLiteral("selectbus-%1").arg(type));
    }
    TSelectConnectionsDialog conns(nullptr, false);
    conns.SetInputs(&host.app, "/lib/Powertrain.sym");
    conns.show();
    save(conns, "selectconnections");
    TSelectConnectionsDialog conns2(nullptr, true);
    conns2.SetInputs(&host.app, QString());
    conns2.show();
    save(conns2, "selectconnections2");
}

void shootStandard(THost &host)
{
    {
        TNewFileDialog form;
        form.SetApplicationObject(&host.app);
        form.show();
        save(form, "newfile");
    }
    {
        TNewItemDialog form;
        form.SetApplicationObject(&host.app);
        form.show();
        save(form, "newitem");
    }
    {
        TSignalSelectDialog form;
        form.SetApplication(&host.app);
        form.show();
        // "Speed" occurs in two of the four signal names, EngineSpeed and VehicleSpeed, so the
        // picture shows a search that narrows the list.
        form.SearchEdit->setText("Speed");
        save(form, "signalselect");
    }
    {
        TSignalSelectDialog form;
        form.SetApplication(&host.app);
        form.SetMultiSelect({});
        form.show();
        // Ticks an entry after show(), so that the picture differs from the plain list by more
        // than its check boxes.
        form.ToggleItemChecked(1);
        save(form, "signalselect-multi");
    }
    {
        TFindDialog form;
        TFindStruct find;
        find.Options = foMatchCase | foWholeWord | foDirection;
        find.bstrFindText = "EngineSpeed";
        form.SetFindStruct(find);
        form.show();
        save(form, "find");
    }
    {
        TSaveModifiedDialog form;
        form.SetApplication(&host.app);
        form.show();
        save(form, "savemodified");
    }
    {
        TPrintSelectionDialog form;
        TPrintStruct print;
        // A long path, to show how the dialog copes with one that may not fit its width.
        print.strFileName = "/home/user/Documents/Veltrix/Projects/Car/Macros/EngineTest.mcr";
        print.bSelection = true;
        print.bHeader = true;
        form.SetPrintStruct(print);
        form.show();
        save(form, "print");
    }
    {
        // The folder is deleted at the end of this block, after the form declared below it. The
        // host keeps the path, so a later dialog that reads the data directory needs a new one.
        QTemporaryDir data;
        QDir().mkpath(data.path() + "/Templates/Basic");
        QFile f(data.path() + "/Templates/Basic/Basic.vtproj");
        if (f.open(QIODevice::WriteOnly))
            f.write("Basic CAN project");
        // Closing writes the buffered text to disk before the dialog looks at the folder.
        f.close();
        host.app.f_ApplicationDataDirectory = data.path();
        TNewProjectDialog form;
        form.SetApplication(&host.app);
        form.show();
        save(form, "newproject");
    }
    // Owns the toolbars and actions below. It is declared before the customizer and the form, so
    // it is destroyed last and their pointers stay valid.
    QMainWindow window;
    QToolBar *file = window.addToolBar(g_suffix == "de" ? "Datei" : "File");
    QToolBar *edit = window.addToolBar(g_suffix == "de" ? "Bearbeiten" : "Edit");
    file->addAction(new QAction("Open", &window));
    edit->addAction(new QAction("Cut", &window));
    TToolbarCustomizer customizer;
    // Comes after the addAction() calls, because AddToolbar records the actions present at that
    // moment as the design layout.
    customizer.AddToolbar(file);
    customizer.AddToolbar(edit);
    // On neither toolbar, so this command lands in the item container.
    customizer.AddCommand(new QAction(g_suffix == "de" ? "Suchen" : "Find", &window));
    TCustomizeDialog form(&customizer);
    form.show();
    save(form, "customize-toolbars");
    form.SetActivePage(TCustomizeDialog::pgCommands);
    save(form, "customize-commands");
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin when QApplication is constructed, so this has to come first.
    // "offscreen" works without a display; a value set by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // args[0] is the program name. The size is tested first, so args[2] is not read when it does
    // not exist.
    if (args.size() < 3 || (args[2] != "en" && args[2] != "de")) {
        std::fprintf(stderr, "usage: dialogs_screenshots <output folder> <en|de>\n");
        return 2;
    }
    g_folder = args[1];
    g_suffix = args[2];
    // Creates missing parent folders too and accepts an existing one. If it fails, the failure
    // shows up as write errors in save.
    QDir().mkpath(g_folder);
    const int language = g_suffix == "de" ? 7 : 9;
    // The language is applied before any dialog exists, since dialogs such as TTemplateListDialog
    // fetch texts in their constructors.
    ZentApplyCommonLanguage(language);
    BusDialogs::LanguageChanged(language);
    THost host;
    shootConnections(host);
    shootFilter(host);
    shootSelection(host);
    shootStandard(host);
    // Pictures that could not be written do not change the exit code; they appear only on standard
    // error.
    return 0;
}
