// Renders the project manager (file tree and item tree) and the properties
// window (rows by category, and an editor open), light and dark, in English
// or German, for a check by eye.
#include "common/automation/Properties.h"
#include "packages/toolwindows/LibraryBrowser.h"
#include "packages/toolwindows/LibraryNodeProperties.h"
#include "packages/toolwindows/ProjectManager.h"
#include "packages/toolwindows/PropertiesWindow.h"
#include "packages/toolwindows/ToolWindowsTexts.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "platform/registry/Registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardItem>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTreeView>

#include <cstdio>

namespace {

const GUID GUID_Mode = "{6C1A2D33-1B40-4F6C-9E3D-2B1A0C9F8E21}"_guid;

const TypeLib &sampleLib()
{
    static const TypeLib lib("{6C1A2D33-1B40-4F6C-9E3D-2B1A0C9F8E20}"_guid, "Screens", 1, 0,
                             VTPropertiesTypeLib().interfaces(),
                             {{GUID_Mode, "Mode", {{"mNormal", 0, "Normal"}, {"mListenOnly", 1, "Listen only"}}, ""}});
    return lib;
}

class TSampleConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(int BitRate READ BitRate WRITE setBitRate)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
    Q_PROPERTY(int Mode READ Mode WRITE setMode)
    Q_PROPERTY(int Color READ Color WRITE setColor)
    Q_PROPERTY(double SamplePoint READ SamplePoint WRITE setSamplePoint)
    Q_PROPERTY(QString Description READ Description)
public:
    QString Name() const { return m_name; }
    void setName(const QString &v) { m_name = v; }
    int BitRate() const { return m_bitRate; }
    void setBitRate(int v) { m_bitRate = v; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool v) { m_enabled = v; }
    int Mode() const { return m_mode; }
    void setMode(int v) { m_mode = v; }
    int Color() const { return m_color; }
    void setColor(int v) { m_color = v; }
    double SamplePoint() const { return m_sample; }
    void setSamplePoint(double v) { m_sample = v; }
    QString Description() const { return QStringLiteral("Vehicle bus, front"); }
    QString m_name = QStringLiteral("CAN1");
    int m_bitRate = 500000;
    bool m_enabled = true;
    int m_mode = 0;
    int m_color = 0x0000FF;
    double m_sample = 87.5;
};

void save(QWidget *w, const QString &file)
{
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    if (!w->grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

void touch(const QString &path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("x\n");
}

void setDark(bool dark)
{
    QPalette p = QApplication::style()->standardPalette();
    if (dark) {
        p.setColor(QPalette::Window, QColor(45, 45, 48));
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(30, 30, 30));
        p.setColor(QPalette::AlternateBase, QColor(45, 45, 48));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::Button, QColor(60, 60, 64));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(QPalette::Highlight, QColor(0, 122, 204));
        p.setColor(QPalette::HighlightedText, Qt::white);
    }
    QApplication::setPalette(p);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication qapp(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    const QString lang = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    QDir().mkpath(out);
    ToolWindowsTexts::ApplyLanguage(lang == QLatin1String("de") ? QStringLiteral("deu") : QStringLiteral("enu"));

    QTemporaryDir dir;
    for (const char *name : {"Engine.sym", "Body.csym", "Startup.vtm", "Drive.trc", "Gateway.xmt", "Notes.txt"})
        touch(dir.filePath(QString::fromLatin1(name)));
    QFile desc(dir.filePath(QStringLiteral("Startup.vtm")));
    if (desc.open(QIODevice::WriteOnly))
        desc.write("'File description: Starts the bus\nSub Start()\nEnd Sub\n");
    desc.close();
    TProject project;
    project.setName(QStringLiteral("Vehicle test bench"));
    TProjectItem *symbols = project.addItem(QStringLiteral("Symbols"), TProjectItemKind::VirtualFolder);
    symbols->projectItemsRequired().addFile(dir.filePath(QStringLiteral("Engine.sym")));
    symbols->projectItemsRequired().addFile(dir.filePath(QStringLiteral("Body.csym")));
    for (const char *name : {"Drive.trc", "Gateway.xmt", "Notes.txt"})
        project.addItem(dir.filePath(QString::fromLatin1(name)), TProjectItemKind::File);
    // A file that went missing carries its marker.
    project.addItem(dir.filePath(QStringLiteral("Lost.trc")), TProjectItemKind::File);
    project.addItem(QStringLiteral("CAN1"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("CAN FD Chassis"), TProjectItemKind::Connection);
    project.addItem(QStringLiteral("Only engine"), TProjectItemKind::MessageFilter);
    project.addMacro(dir.filePath(QStringLiteral("Startup.vtm")));

    TProjectManagerSources sources;
    sources.connectionImage = [](const QString &name) {
        return name == QLatin1String("CAN1") ? PrjMngrImage::ConnectionFiltered : PrjMngrImage::ConnectionDisabled;
    };
    sources.hasSymbolsFor = [](const QString &file) { return file.endsWith(QLatin1String("Engine.sym")); };
    sources.signalList = [] {
        return QList<TPrjMngrSignal>{{QStringLiteral("EngineSpeed"), QStringLiteral("Engine.EngineSpeed"), QString(), true, nullptr},
                                     {QStringLiteral("OilTemp"), QStringLiteral("Engine.OilTemp"), QString(), true, nullptr},
                                     {QStringLiteral("Calculated"), QStringLiteral("Calculated"), QString(), false, nullptr}};
    };
    sources.activeSymbols = [] {
        return QList<TPrjMngrActiveSymbols>{{QStringLiteral("Engine"), QStringLiteral("/x/Engine.sym"), QString(), 0, nullptr}};
    };
    sources.macroCommands = [](const QString &) { return QList<TPrjMngrCommand>{{QStringLiteral("Start"), QString()}}; };

    // A small library for the browser: symbols with a sub-folder, traces.
    const QString libRoot = dir.filePath(QStringLiteral("Library"));
    for (const char *sub : {"Symbols/Chassis", "Trace"})
        QDir().mkpath(libRoot + QLatin1Char('/') + QString::fromLatin1(sub));
    for (const char *name : {"Symbols/Chassis/Brakes.sym", "Symbols/Body.csym", "Trace/Drive.trc", "Trace/Night run.trc"})
        touch(libRoot + QLatin1Char('/') + QString::fromLatin1(name));
    QFile engine(libRoot + QStringLiteral("/Symbols/Engine.sym"));
    if (engine.open(QIODevice::WriteOnly))
        engine.write("FormatVersion=6.0 // Do not edit this line!\nTitle=\"Engine\"\n\n{SENDRECEIVE}\n\n[EngineData]\n"
                     "ID=100h\nLen=8\nVar=Speed unsigned 0,16\nVar=OilTemp unsigned 16,8\n\n[Gearbox]\nID=18FEF100h\n"
                     "Type=Extended\nMux=Park 0,4 1\nLen=8\nVar=Gear unsigned 8,8\nMux=Drive 0,4 2\nLen=8\n"
                     "Var=Torque unsigned 8,16\n");
    engine.close();
    const QString libKey = QStringLiteral("Software\\Zent\\Veltrix\\6.0");
    for (const auto &[key, sub] : {std::pair{"\\Symbols", "Symbols"}, std::pair{"\\Trace", "Trace"}}) {
        TRegistry reg;
        if (reg.OpenKey(libKey + QString::fromLatin1(key), true))
            reg.WriteString(QStringLiteral("DefaultPath"), libRoot + QLatin1Char('/') + QString::fromLatin1(sub));
    }
    TSampleConnection connection;
    auto *set = new TProperties(&connection, nullptr, &VTPropertiesTypeLib(), &sampleLib(), QString(),
                                lang == QLatin1String("de") ? QStringLiteral("Verbindung") : QStringLiteral("Connection"));
    ComPtr<IVTProperties> ref(set);
    const bool de = lang == QLatin1String("de");
    set->Add(nullptr, QString(), QStringLiteral("Name"), QStringLiteral("Name"), QString(), vtPropertyTypeString);
    set->Add(nullptr, de ? QStringLiteral("Bus") : QStringLiteral("Bus"), QStringLiteral("BitRate"),
             de ? QStringLiteral("Bitrate") : QStringLiteral("Bit rate"), QString(), vtPropertyTypeInteger);
    set->Add(nullptr, QStringLiteral("Bus"), QStringLiteral("SamplePoint"),
             de ? QStringLiteral("Abtastpunkt (%)") : QStringLiteral("Sample point (%)"), QString(), vtPropertyTypeFloat);
    set->Add(nullptr, QStringLiteral("Bus"), QStringLiteral("Mode"), de ? QStringLiteral("Betriebsart") : QStringLiteral("Mode"),
             de ? QStringLiteral("Wie die Verbindung am Bus teilnimmt.") : QStringLiteral("How the connection takes part on the bus."),
             vtPropertyTypeEnum, GUID_Mode.toString());
    set->Add(nullptr, de ? QStringLiteral("Allgemein") : QStringLiteral("General"), QStringLiteral("Enabled"),
             de ? QStringLiteral("Aktiviert") : QStringLiteral("Enabled"), QString(), vtPropertyTypeBool);
    set->Add(nullptr, de ? QStringLiteral("Allgemein") : QStringLiteral("General"), QStringLiteral("Color"),
             de ? QStringLiteral("Farbe") : QStringLiteral("Colour"), QString(), vtPropertyTypeColor);
    set->Add(nullptr, de ? QStringLiteral("Allgemein") : QStringLiteral("General"), QStringLiteral("Description"),
             de ? QStringLiteral("Beschreibung") : QStringLiteral("Description"), QString(), vtPropertyTypeString);

    for (bool dark : {false, true}) {
        setDark(dark);
        const QString suffix = QStringLiteral("%1_%2.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light"), lang);
        TProjectManager manager;
        manager.Model().SetSources(sources);
        manager.resize(260, 380);
        manager.SetDarkStyle(dark);
        manager.show();
        manager.SetProject(&project);
        manager.FilesTreeView()->expandAll();
        save(&manager, out + QStringLiteral("/project_manager_files_") + suffix);
        manager.SetTabIndex(1);
        manager.ItemsTreeView()->expandAll();
        save(&manager, out + QStringLiteral("/project_manager_items_") + suffix);
        // The menu of an enabled connection with its filter.
        for (TProjectTreeNode *node : manager.Model().Items()->AllNodes())
            if (node->caption == QLatin1String("CAN1")) {
                manager.ItemsTreeView()->setCurrentIndex(manager.Model().Items()->IndexOf(node));
                TProjectManagerCommandHost host;
                host.itemState = [](bool, const QString &) { return TPrjMngrItemState{true, true, true}; };
                manager.Commands().SetHost(host);
                if (QMenu *menu = manager.CreateContextMenu(node, nullptr)) {
                    menu->adjustSize();
                    save(menu, out + QStringLiteral("/project_manager_menu_") + suffix);
                    delete menu;
                }
            }
        manager.SetProject(nullptr);
        save(&manager, out + QStringLiteral("/project_manager_empty_") + suffix);

        TPropertiesWindow props;
        TPropertiesWindowSources propSources;
        // The dark style's dock colour, as the program gives it.
        propSources.topPanelColor = [dark] { return dark ? QColor(43, 59, 88) : QColor(); };
        props.SetSources(propSources);
        props.resize(300, 420);
        props.show();
        props.toolClient()->StyleChanged();
        props.AddProperties(ref.get());
        props.ShowProperties(1);
        if (QStandardItem *mode = props.ValueItem(de ? QStringLiteral("Betriebsart") : QStringLiteral("Mode")))
            props.Grid()->setCurrentIndex(mode->index());
        save(&props, out + QStringLiteral("/properties_") + suffix);
        // The grid opens a row's editor as the row becomes current, so the
        // editor is already shown; a further edit() would only be refused.
        save(&props, out + QStringLiteral("/properties_editor_") + suffix);
        connection.setColor(0x3C8CF0);   // no name: "#3C8CF0" (the colour number), a custom colour
        props.UpdateValues();
        if (QStandardItem *colour = props.ValueItem(de ? QStringLiteral("Farbe") : QStringLiteral("Colour")))
            props.Grid()->setCurrentIndex(colour->index());
        save(&props, out + QStringLiteral("/properties_colour_") + suffix);
        props.Clear();

        TLibraryBrowser browser;
        browser.resize(280, 420);
        browser.show();
        browser.Initialize();
        browser.FindRoot(rtSymbolFiles)->setExpanded(true);
        browser.FindRoot(rtTraceFiles)->setExpanded(true);
        for (int i = 0; i < browser.FindRoot(rtSymbolFiles)->childCount(); ++i) {
            QTreeWidgetItem *node = browser.FindRoot(rtSymbolFiles)->child(i);
            if (node->text(0) == QLatin1String("Engine"))
                node->setExpanded(true);
            else if (node->text(0) == QLatin1String("Chassis"))
                node->setExpanded(true);
        }
        browser.Loader().WaitForAll();
        for (int i = 0; i < 50; ++i)
            QCoreApplication::processEvents();
        for (QTreeWidgetItemIterator it(browser.Tree()); *it; ++it)
            if (const TLibBrwsTreeNodeData *d = TLibraryBrowser::DataOf(*it); d && d->type == ntSymbol)
                (*it)->setExpanded(true);
        browser.Tree()->setCurrentItem(browser.FindRoot(rtSymbolFiles));
        save(&browser, out + QStringLiteral("/library_browser_") + suffix);
        // The properties of a symbol of the loaded file.
        for (QTreeWidgetItem *it : browser.Tree()->findItems(QStringLiteral("Gearbox"), Qt::MatchStartsWith | Qt::MatchRecursive))
            if (const TLibBrwsTreeNodeData *d = TLibraryBrowser::DataOf(it))
                if (ComPtr<TProperties> symbolSet = LibraryNodeProperties::Build(*d, nullptr)) {
                    TPropertiesWindow symbolProps;
                    symbolProps.resize(300, 420);
                    symbolProps.show();
                    symbolProps.AddProperties(symbolSet.get());
                    symbolProps.ShowProperties(1);
                    save(&symbolProps, out + QStringLiteral("/properties_library_symbol_") + suffix);
                    symbolProps.Clear();
                }
    }
    return 0;
}

#include "ToolWindowsScreenshots.moc"
