// windows_screenshots <output folder> <en|de>: grabs the project settings
// dialog on each of its pages (light and dark style) and a main window with
// a tabbed, a docked and a floating window and the drag image over the
// place a window would dock, and the about page shipped beside the program,
// as PNG files.
#include "common/automation/Properties.h"
#include "veltrix/app/AppWindows.h"
#include "tests/support/Screenshots.h"
#include "veltrix/app/AppTexts.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/DocTypeIcons.h"
#include "veltrix/app/ProjectSettingsDialog.h"
#include "veltrix/app/StyleColors.h"
#include "veltrix/app/TransparentDragDockObject.h"
#include "veltrix/app/TransparentForm.h"
#include "veltrix/app/WindowTexts.h"
#include "veltrix/ui/views/HtmlWindow.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTreeWidget>

#include <cstdio>

namespace {

// Sample data behind the project page. The property names, not the C++ member names, are what main
// lists as strings (postLoad is reached as "PostLoadCommand"), so a renamed property must be
// renamed there too. MEMBER lets Qt's property system read and write the field without accessors.
// Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class TDemoProject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(QString Description MEMBER description)
    Q_PROPERTY(QString PostLoadCommand MEMBER postLoad)

public:
    QString name = QStringLiteral("Test bench");
    QString description = QStringLiteral("Engine ECU, CAN 500 kBit/s");
    QString postLoad = QStringLiteral("Connect");
};

// All three properties are bool, so main can build their set with setOf and a single type.
class TDemoConnections : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ProcessRTR MEMBER processRTR)
    Q_PROPERTY(bool IgnoreRTRLength MEMBER ignoreLength)
    Q_PROPERTY(bool AutoReset MEMBER autoReset)

public:
    bool processRTR = true;
    bool ignoreLength = false;
    bool autoReset = true;
};

// One object per connection; main makes two that differ only in name. The property types are
// mixed, so their sets come from main's typed lambda.
class TDemoConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(int Protocol MEMBER protocol)
    Q_PROPERTY(bool ListenOnly MEMBER listenOnly)
    Q_PROPERTY(bool ErrorFrames MEMBER errorFrames)

public:
    explicit TDemoConnection(const char *n) : name(QLatin1String(n)) {}
    QString name;
    bool enabled = true;
    int protocol = 0;
    bool listenOnly = false;
    bool errorFrames = true;
};

// The one sample tracer. Here too some members differ from their property names: format is
// TimestampFormat, repeat is PlaybackRepeat.
class TDemoTracer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name MEMBER name)
    Q_PROPERTY(QString Filter MEMBER filter)
    Q_PROPERTY(int BufferType MEMBER bufferType)
    Q_PROPERTY(int BufferSize MEMBER bufferSize)
    Q_PROPERTY(int TimestampFormat MEMBER format)
    Q_PROPERTY(bool PlaybackRepeat MEMBER repeat)
    Q_PROPERTY(int PlaybackRepeatCount MEMBER repeatCount)
    Q_PROPERTY(int PlaybackRepeatPause MEMBER repeatPause)

public:
    QString name = QStringLiteral("Trace1");
    // Matches one of the names that sources.filterNames returns in main.
    QString filter = QStringLiteral("Engine");
    int bufferType = 2;
    int bufferSize = 5000;
    int format = 1;
    bool repeat = true;
    int repeatCount = 3;
    int repeatPause = 250;
};

class TDemoJ1939 : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool ProcessJ1939Requests MEMBER requests)
    Q_PROPERTY(int CTSPacksCount MEMBER cts)
    Q_PROPERTY(int ReCTSCount MEMBER reCts)
    Q_PROPERTY(int RTSPacksCount MEMBER rts)
    Q_PROPERTY(int RetriesCount MEMBER retries)
    Q_PROPERTY(int InterpacketTime MEMBER interpacket)
    Q_PROPERTY(QString AutoValues MEMBER autoValues)

public:
    bool requests = true;
    int cts = 255, reCts = 3, rts = 255, retries = 3, interpacket = 50;
    // Several values in one comma-separated string, which is why main lists AutoValues as a string
    // property.
    QString autoValues = QStringLiteral("4206,4207,3188,3189");
};

class TDemoTiming : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled MEMBER enabled)
    Q_PROPERTY(bool LogFileEnabled MEMBER logFile)
    Q_PROPERTY(QString LogFilePath MEMBER path)
    Q_PROPERTY(bool CheckPermanently MEMBER permanent)

public:
    bool enabled = true;
    bool logFile = true;
    // Sample text only: this program neither expands the placeholder nor creates the folder.
    QString path = QStringLiteral("$(MyDocsDir)/Timing");
    bool permanent = false;
};

// Builds a property set over owner in which every entry has the same type; each name serves as
// both the third and the fourth argument of Add. Owner is passed as a plain pointer and must
// outlive the set, which holds here because the demo objects are locals of main.
ComPtr<IVTProperties> setOf(QObject *owner, VtPropertyType type, std::initializer_list<const char *> names)
{
    auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, QStringLiteral("x"), QStringLiteral("x"));
    // Wrapped before the first Add, so the set is held by a counted reference while it is filled
    // and when it is returned.
    ComPtr<IVTProperties> ref(set);
    for (const char *name : names)
        set->Add(owner, QString(), QString::fromLatin1(name), QString::fromLatin1(name), QString(), type);
    return ref;
}

// Takes a finished pixmap, not a widget, because the arrangement is composed from several grabs
// and the icon sheet is painted without any widget.
void save(const QPixmap &pixmap, const QString &path)
{
    pixmap.save(path);
    std::printf("%s\n", qPrintable(path));
}

// Builds the whole scene anew on each call, so its widgets are created under the palette set at
// that time. The main window must be shown before the floating window and the drag image are
// placed, as both positions are reckoned from its geometry.
void arrangement(const QString &path)
{
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Veltrix"));
    // Created without a parent: the main window, the MDI area and the dock widgets take over what
    // they are given, so everything made with new here is freed along with main.
    auto *mdi = new QMdiArea;
    mdi->setViewMode(QMdiArea::TabbedView);
    main.setCentralWidget(mdi);
    // Document windows of several types, each with its type's icon.
    const struct {
        const char *title, *text;
        int icon;
    } docs[] = {{"engine.sym", "{SEND}\n[EngineSpeed]\nID=0CF00400h", DocTypeIcons::inSymbols},
                {"periodic.xmt", "", DocTypeIcons::inTransmitList},
                {"startup.vtm", "Sub Main()\nEnd Sub", DocTypeIcons::inVBSMacro},
                {"readme.txt", "Notes", DocTypeIcons::inText},
                {"engine.trc", "0.000  1  2A0  8  01 02 03 04 05 06 07 08\n0.010  1  2A1  2  FF 00", DocTypeIcons::inTrace}};
    for (const auto &d : docs) {
        auto *view = new QPlainTextEdit(QString::fromLatin1(d.text));
        view->setWindowTitle(QString::fromLatin1(d.title));
        QMdiSubWindow *sub = mdi->addSubWindow(view);
        // The title was set on the view, but the icon goes on the sub-window that addSubWindow
        // wrapped around it.
        sub->setWindowIcon(DocTypeIcons::ProgramIcon(d.icon));
        sub->showMaximized();
    }
    auto *dock = new QDockWidget(QStringLiteral("Output"));
    dock->setObjectName(QStringLiteral("BottomDockPanel"));
    dock->setWidget(new QPlainTextEdit(QStringLiteral("Connection CAN1 started.")));
    main.addDockWidget(Qt::BottomDockWidgetArea, dock);
    auto *left = new QDockWidget(QStringLiteral("Project"));
    left->setWidget(new QTreeWidget);
    main.addDockWidget(Qt::LeftDockWidgetArea, left);
    main.resize(900, 600);
    main.show();
    // A floating window and the drag image over the right panel.
    QLabel floating(QStringLiteral("Watch"));
    floating.setWindowTitle(QStringLiteral("Watch"));
    floating.resize(220, 140);
    // Relative to the main window the floating window covers x 600 to 820 and y 80 to 220, inside
    // its 900 by 600 area.
    floating.move(main.geometry().topLeft() + QPoint(600, 80));
    floating.show();
    TTransparentDragDockObject drag(&floating);
    // 680 + 220 = 900, so the drag image ends flush with the main window's right edge. It overlaps
    // the floating window, as it would during a drag.
    drag.DrawDragImage(QRect(main.geometry().topLeft() + QPoint(680, 40), QSize(220, 420)));
    // Lets the pending show, layout and paint events run before anything is grabbed.
    QCoreApplication::processEvents();
    // The offscreen screen shows no stacking of top-level windows: compose them.
    QPixmap picture = main.grab();
    QPainter painter(&picture);
    // Subtracting the main window's origin turns screen positions into positions in the picture: a
    // window at origin + (600, 80) is drawn at (600, 80).
    painter.drawPixmap(floating.geometry().topLeft() - main.geometry().topLeft(), floating.grab());
    // The shared form that DrawDragImage put up; it has to be fetched and grabbed before
    // EraseDragImage below.
    TTransparentForm *image = TTransparentForm::Existing();
    // grab() renders the content without the window's opacity, so the painter applies it. It is
    // set after the floating window was drawn, which therefore stays opaque.
    painter.setOpacity(image->windowOpacity());
    painter.drawPixmap(image->geometry().topLeft() - main.geometry().topLeft(), image->grab());
    painter.end();
    save(picture, path);
    drag.EraseDragImage();
}

// Every icon of the document types at 16 and 32 pixels with its name.
void iconSheet(const QString &path)
{
    // Most rows look their icon up by number, the last three by document kind; the empty kind
    // yields the icon for other documents.
    const struct {
        const char *name;
        QIcon icon;
    } icons[] = {{"Project", DocTypeIcons::ProgramIcon(DocTypeIcons::inProject)},
                 {"Symbols", DocTypeIcons::ProgramIcon(DocTypeIcons::inSymbols)},
                 {"Encrypted symbols", DocTypeIcons::ProgramIcon(DocTypeIcons::inEncryptedSymbols)},
                 {"Transmit list", DocTypeIcons::ProgramIcon(DocTypeIcons::inTransmitList)},
                 {"VBS macro", DocTypeIcons::ProgramIcon(DocTypeIcons::inVBSMacro)},
                 {"Trace", DocTypeIcons::ProgramIcon(DocTypeIcons::inTrace)},
                 {"Standard macro", DocTypeIcons::ProgramIcon(DocTypeIcons::inMacro)},
                 {"Text", DocTypeIcons::ProgramIcon(DocTypeIcons::inText)},
                 {"HTML", DocTypeIcons::KindIcon(QLatin1String(kKindHtml))},
                 {"Callback library", DocTypeIcons::KindIcon(QLatin1String(kKindCallbackLibrary))},
                 {"Other document", DocTypeIcons::KindIcon(QString())}};
    // Each row takes 44 pixels, a 32 pixel icon and a gap of 12, plus 8 at the top: 11 rows give
    // 484 + 8 = 492. The height follows the table, so a new row needs no other change.
    QPixmap sheet(300, 44 * int(std::size(icons)) + 8);
    // A new pixmap has undefined content, so it must be filled first; the palette colours make the
    // sheet follow the light or dark round.
    sheet.fill(QApplication::palette().color(QPalette::Window));
    QPainter painter(&sheet);
    painter.setPen(QApplication::palette().color(QPalette::WindowText));
    int y = 8;
    for (const auto &i : icons) {
        // The 8 pixels extra centre the 16 pixel icon on the 32 pixel one beside it: 8 + 16 + 8 =
        // 32.
        painter.drawPixmap(8, y + 8, i.icon.pixmap(16, 16));
        painter.drawPixmap(36, y, i.icon.pixmap(32, 32));
        painter.drawText(QRect(80, y, 210, 32), Qt::AlignVCenter, QString::fromLatin1(i.name));
        y += 44;
    }
    painter.end();
    save(sheet, path);
}

} // namespace

// Sets up the demo data and the callbacks that serve it, then makes all pictures twice, light and
// dark. Exit code 2 means that the arguments were not accepted, 1 that the about page could not be
// built, 0 that it was.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A fixed style keeps the look independent of the desktop's own; its standard palette serves
    // as the light scheme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::optional<TScreenshotArgs> args = ScreenshotArgs(argc, argv, "windows_screenshots");
    if (!args)
        return 2;
    const QString out = args->out;
    const bool german = args->german;
    // The texts are chosen by the three-letter codes; the two-letter ones below only go into the
    // file names.
    AppTexts::ApplyLanguage(german ? QStringLiteral("deu") : QStringLiteral("enu"));
    const QString lang = german ? QStringLiteral("de") : QStringLiteral("en");

    // The callbacks in sources capture these objects by reference, so they must live until the
    // last dialog is gone. Each call builds a new property set over the same object.
    TDemoProject project;
    TDemoConnections connections;
    TProjectSettingsSources sources;
    sources.project = [&] { return setOf(&project, vtPropertyTypeString, {"Name", "Description", "PostLoadCommand"}); };
    sources.connections = [&] { return setOf(&connections, vtPropertyTypeBool, {"ProcessRTR", "IgnoreRTRLength", "AutoReset"}); };
    TDemoConnection engine("Engine CAN"), body("Body CAN");
    TDemoTracer tracer;
    TDemoTiming timing;
    // Like setOf, but with a type for each name, for objects whose properties are of mixed types.
    // The callbacks below capture this lambda by reference as well, so it must stay in main's
    // scope.
    auto typed = [](QObject *owner, std::initializer_list<std::pair<const char *, VtPropertyType>> names) {
        auto *set = new TProperties(owner, nullptr, &VTPropertiesTypeLib(), nullptr, QStringLiteral("x"), QStringLiteral("x"));
        ComPtr<IVTProperties> ref(set);
        for (const auto &[name, type] : names)
            set->Add(owner, QString(), QString::fromLatin1(name), QString::fromLatin1(name), QString(), type);
        return ref;
    };
    sources.connectionList = [&] {
        QList<ComPtr<IVTProperties>> sets;
        // The order here is the order of the returned list: the engine connection first, then the
        // body one.
        for (TDemoConnection *c : {&engine, &body})
            sets << typed(c, {{"Name", vtPropertyTypeString}, {"Enabled", vtPropertyTypeBool}, {"Protocol", vtPropertyTypeInteger},
                              {"ListenOnly", vtPropertyTypeBool}, {"ErrorFrames", vtPropertyTypeBool}});
        return sets;
    };
    sources.tracerList = [&] {
        return QList<ComPtr<IVTProperties>>{typed(&tracer, {{"Name", vtPropertyTypeString}, {"Filter", vtPropertyTypeString},
                                                            {"BufferType", vtPropertyTypeInteger}, {"BufferSize", vtPropertyTypeInteger},
                                                            {"TimestampFormat", vtPropertyTypeInteger}, {"PlaybackRepeat", vtPropertyTypeBool},
                                                            {"PlaybackRepeatCount", vtPropertyTypeInteger},
                                                            {"PlaybackRepeatPause", vtPropertyTypeInteger}})};
    };
    sources.filterNames = [] { return QStringList{QStringLiteral("Engine"), QStringLiteral("Body")}; };
    // A simple linear figure for the demo: the tracer's 5000 entries would give 1500.
    sources.memoryUsage = [](uint32_t entries) { return entries * 0.3; };
    sources.timing = [&] {
        return typed(&timing, {{"Enabled", vtPropertyTypeBool}, {"LogFileEnabled", vtPropertyTypeBool},
                               {"LogFilePath", vtPropertyTypeString}, {"CheckPermanently", vtPropertyTypeBool}});
    };
    // Answers yes because the page list below includes the two J1939 pages.
    sources.showJ1939 = [] { return true; };
    TDemoJ1939 j1939;
    sources.j1939 = [&] {
        return typed(&j1939, {{"ProcessJ1939Requests", vtPropertyTypeBool}, {"CTSPacksCount", vtPropertyTypeInteger},
                              {"ReCTSCount", vtPropertyTypeInteger}, {"RTSPacksCount", vtPropertyTypeInteger},
                              {"RetriesCount", vtPropertyTypeInteger}, {"InterpacketTime", vtPropertyTypeInteger},
                              {"AutoValues", vtPropertyTypeString}});
    };
    // The about page is built from the program's "Data/About" folder.
    TAppWindows::Initialize();
    // Built once, after Initialize and before the loop, since both rounds show the same file. A
    // failure does not stop the run: only the about pictures are left out, and the exit code
    // becomes 1.
    const bool aboutBuilt = TAppWindows::Instance()->CreateAboutHtml();
    if (!aboutBuilt)
        std::fprintf(stderr, "windows_screenshots: the about page could not be built\n");
    for (bool dark : {false, true}) {
        // Set before any widget of the round is created. The light palette is taken from the
        // style, not from the application, whose palette is the one being replaced.
        QApplication::setPalette(dark ? StyleColors::DarkPalette() : QApplication::style()->standardPalette());
        const QString style = dark ? QStringLiteral("dark") : QStringLiteral("light");
        if (aboutBuilt) {
            THtmlWindow about;
            about.ShowDocument(TAppWindows::Instance()->AboutHtmlFileName(),
                               ZentGetResourceString(Main_AboutWindowCaption));
            about.resize(960, 600);
            about.show();
            // Gives the new window a chance to lay out and paint its document before the grab.
            QCoreApplication::processEvents();
            save(about.grab(), QStringLiteral("%1/about-%2-%3.png").arg(out, style, lang));
        }
        for (int page : {pspGeneral, pspCAN, pspConnections, pspConnection, pspTracers, pspTracer, pspTiming, pspJ1939, pspJ1939AutoValues}) {
            // The page is chosen through this static setting, so it must be set before the dialog
            // is constructed; each page gets a dialog of its own.
            TProjectSettingsDialog::SetRememberedPage(page);
            TProjectSettingsDialog dialog(sources);
            dialog.show();
            QCoreApplication::processEvents();
            // The page number needs its own arg() call because the form with several arguments
            // takes only strings. Each call fills the lowest markers left, so the order must be
            // folder, page, then style and language.
            save(dialog.grab(), QStringLiteral("%1/project-settings-%2-%3-%4.png").arg(out).arg(page).arg(style, lang));
        }
        arrangement(QStringLiteral("%1/arrangement-%2-%3.png").arg(out, style, lang));
        iconSheet(QStringLiteral("%1/document-icons-%2-%3.png").arg(out, style, lang));
    }
    // The drag image form is shared by both rounds, so it is freed only after the last
    // arrangement, and while the application object still exists, as Qt widgets require.
    TTransparentForm::FreeShared();
    // Counterpart of Initialize; it comes after the last use of Instance() in the loop.
    TAppWindows::Cleanup();
    return aboutBuilt ? 0 : 1;
}

#include "WindowsScreenshots.moc"
