// views_screenshots OUT LANG: renders the output window, the timing-errors
// window with records, the HTML window and a text editor with its gutter
// offscreen, for a check by eye.
#include "veltrix/symbols/Multiplexer.h"
#include "veltrix/app/DocTemplate.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/TextWindowWiring.h"
#include "veltrix/ui/editor/PlusMemo.h"
#include "veltrix/ui/editor/TextWindow.h"
#include "veltrix/ui/views/TextWindowController.h"
#include "veltrix/ui/views/HtmlWindow.h"
#include "veltrix/ui/views/NewsFeed.h"
#include "veltrix/ui/views/NewsManager.h"
#include "veltrix/ui/views/NewsWindow.h"

#include <QHostAddress>
#include <QTcpServer>
#include "veltrix/ui/views/OutputWindow.h"
#include "veltrix/ui/views/StartPage.h"
#include "veltrix/ui/views/TimingErrors.h"
#include "veltrix/ui/views/TimingWindow.h"
#include "veltrix/ui/views/ViewsTexts.h"

#include "tests/support/Screenshots.h"


#include <QApplication>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QCoreApplication>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

// Each picture goes through here. The widget is shown first so that it is laid out before it is
// captured, and show() returns at once, which also lets a menu be captured without waiting for a
// choice.
void save(QWidget *w, const QString &file)
{
    w->show();
    SaveScreenshot(w, file);
}

// Builds a multiplexer from a name and its two timing values, with null for the first two
// constructor arguments. The caller owns it and must keep it alive while the monitor or the filter
// list refers to it.
std::unique_ptr<TMultiplexer> mux(const QString &name, int timeout, int minInterval)
{
    TMultiplexerDesc desc;
    desc.name = name;
    desc.timeout = timeout;
    desc.minInterval = minInterval;
    return std::make_unique<TMultiplexer>(nullptr, nullptr, desc);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the first widget is made, since Qt refuses to create widgets without an
    // application object.
    QApplication qapp(argc, argv);
    // Without usable arguments the program ends with status 2 before it has written a picture.
    const auto args = ScreenshotArgs(argc, argv, "views_screenshots");
    if (!args)
        return 2;
    const QString out = args->out;
    const bool german = args->german;
    // Set before the first window is made, so that captions read during construction are already
    // in the chosen language. "eng" is not "deu" and so selects English.
    ViewsTexts::ApplyLanguage(german ? QStringLiteral("deu") : QStringLiteral("eng"));
    // Ends each file name, so the pictures of both languages can lie in one folder:
    // output_messages_de.png beside output_messages_en.png.
    const QString suffix = german ? QStringLiteral("_de.png") : QStringLiteral("_en.png");

    {
        // Each picture group has a block of its own, so its windows and data are destroyed before
        // the next group starts.
        TOutputWindow output;
        output.resize(720, 220);
        output.PrintToMessagesPane(german ? QStringLiteral("Projekt geladen.") : QStringLiteral("Project loaded."), 1);
        output.PrintToMessagesPane(german ? QStringLiteral("Verbindung 2 ist nicht verfügbar.")
                                          : QStringLiteral("Connection 2 is not available."), 2);
        output.PrintToMessagesPane(german ? QStringLiteral("Die Symboldatei enthält Fehler.")
                                          : QStringLiteral("The symbol file has errors."), 3);
        output.AddPane(QStringLiteral("Client"), nullptr, 4, true);
        save(&output, out + QStringLiteral("/output_messages") + suffix);
        // Twelve events: i = 0, 3, 6 and 9 give a warning with 2 as second argument, the other
        // eight are active with 1. The times rise from 1500000 to 18000000 in equal steps, and the
        // cast makes the product 64 bits wide.
        for (int i = 0; i < 12; ++i)
            output.PrintToEventsPane(QStringLiteral("CAN 1: bus %1").arg(i % 3 ? "active" : "warning"), i % 3 ? 1 : 2,
                                     quint64(i + 1) * 1500000);
        // Brings the filled pane to the front; the picture shows the active pane, so this has to
        // come before the save.
        output.SetActivePaneIndex(opEvents);
        save(&output, out + QStringLiteral("/output_events") + suffix);
        TParseErrorInfo error;
        error.type = 100;
        error.line = 12;
        error.text = german ? QStringLiteral("Unbekannter Typ \"uint9\"") : QStringLiteral("Unknown type \"uint9\"");
        output.AddErrorToEditorPane(QStringLiteral("/p/car.sym"), &error);
        output.SetActivePaneIndex(opEditor);
        save(&output, out + QStringLiteral("/output_editor") + suffix);
    }
    {
        TTimingErrorsHost host;
        // Turns microseconds into a time of day counted from noon: 1250000 becomes 1250 ms and
        // reads 12:00:01.250. The last record, at 7500000, reads 12:00:07.500.
        host.timeText = [](uint64_t micros) {
            return QTime(12, 0).addMSecs(int(micros / 1000)).toString(QStringLiteral("hh:mm:ss.zzz"));
        };
        TTimingErrors *monitor = TTimingErrors::Initialize(host);
        auto speed = mux(QStringLiteral("Speed"), 100, 0);
        auto door = mux(QStringLiteral("DoorState"), 0, 20);
        // The lambda holds references to door and speed, which live until the end of this block.
        // The source is therefore emptied again below, before they are destroyed.
        TTimingWindow::SetFilterSource([&](const void *) {
            return std::vector<TTimingFilterItem>{{QStringLiteral("Car.Body.DoorState"), door.get(), nullptr},
                                                  {QStringLiteral("Car.Engine.Speed"), speed.get(), nullptr}};
        });
        // Switched on before the records are added, so that the monitor is enabled when Add is
        // called.
        monitor->SetEnabled(true);
        TMsgBuff msg;
        msg.SetID(0x123);
        // Even i adds a record for Speed with 1 as first argument, odd i one for DoorState with 2.
        // The fourth argument runs from 150000 to 154000, and the sixth record passes 0 there, so
        // the picture also shows how a zero looks.
        for (int i = 0; i < 6; ++i)
            monitor->Add(1 + i % 2, msg, uint64_t(i + 1) * 1250000, i == 5 ? 0 : 150000 + uint64_t(i) * 1000,
                         i % 2 ? door.get() : speed.get());
        // Made after the six records, so the picture shows what a window lists that is opened on a
        // monitor already filled.
        TTimingWindow window;
        window.resize(720, 240);
        save(&window, out + QStringLiteral("/timing") + suffix);
        TTimingWindow::SetFilterSource({});
        TTimingErrors::Cleanup();
    }
    {
        // The folder and the page in it are deleted when the block ends, so nothing but the
        // picture remains.
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("sheet.html"));
        QFile f(page);
        if (f.open(QIODevice::WriteOnly))
            f.write(german ? "<h2>Befehlsblatt</h2><p><a href=\"execute:FileSave\">Speichern</a></p>"
                             "<p><a href=\"javascript:x()\">Skript</a></p>"
                           : "<h2>Command sheet</h2><p><a href=\"execute:FileSave\">Save</a></p>"
                             "<p><a href=\"javascript:x()\">Script</a></p>");
        // Closing flushes the buffered text to the disk; the window reads the file through its
        // name right after and could otherwise find it empty.
        f.close();
        THtmlWindow html;
        html.resize(520, 260);
        html.OpenFile(page);
        // A script link is refused, and the refusal goes to the status text, so the picture shows
        // the page and that message together.
        html.FollowLink(QUrl(QStringLiteral("javascript:x()")));
        save(&html, out + QStringLiteral("/html") + suffix);
    }
    {
        TPlusMemo memo;
        memo.resize(520, 240);
        memo.SetGutter(true);
        memo.SetLineNumbers(true);
        QString text;
        // The address is i * 16 as three hexadecimal digits with leading zeros: i = 1 gives 0x010
        // and i = 119 gives 0x770, so the columns stay aligned.
        for (int i = 0; i < 120; ++i)
            text += QStringLiteral("Symbol%1 = 0x%2 ; %3\n").arg(i).arg(i * 16, 3, 16, QLatin1Char('0')).arg(german ? "Kommentar" : "comment");
        memo.setPlainText(text);
        memo.SetBookmark(1, 40);
        save(&memo, out + QStringLiteral("/text_editor") + suffix);
    }
    {
        // The text window of a symbols file: status bar and context menu.
        TDocuments docs;
        // The built-in types are entered before Add asks for a text document by its kind.
        docs.AddBuiltInTypes();
        // Installed before CreateNewWindow, so that the new window gets its controller. The wiring
        // is not bound to this block, which is why it is set back to null at the end.
        TextWindowWiring::Set([](TTextDocument *d, TTextWindow *w) { TTextWindowController::Attach(d, w); });
        auto *doc = qobject_cast<TTextDocument *>(docs.Add(kKindText, QString()));
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Symbol%1 = 0x%2 ; %3\n").arg(i).arg(i * 16, 3, 16, QLatin1Char('0')).arg(german ? "Kommentar" : "comment");
        doc->SetText(text);
        doc->AssignLanguage(QStringLiteral("CAN Symbols"));
        // Set after the text and the language, so that the document is filled before it becomes
        // read-only.
        doc->SetIsReadOnly(true);
        QWidget *window = doc->CreateNewWindow();
        // If no window was made, or it has no controller, the two pictures of this block are left
        // out and the program goes on.
        if (auto *c = window ? TTextWindowController::Of(doc->Window()) : nullptr) {
            window->resize(620, 300);
            c->Memo()->MoveCaret(4, 7, false);
            c->Memo()->SetBookmark(2, 0);
            // Called by hand after the caret has moved, so the status bar shows the new position
            // when the picture is taken.
            c->UpdateStatusBar();
            save(window, out + QStringLiteral("/text_window") + suffix);
            QMenu *menu = c->ContextMenu();
            // The menu is shown as a plain widget and not popped up at a position, so it is fitted
            // to its entries first.
            menu->adjustSize();
            save(menu, out + QStringLiteral("/text_window_menu") + suffix);
            menu->hide();
        }
        TextWindowWiring::Set(nullptr);
        if (window)
            window->hide();
    }
    {
        TStartPageSource source;
        // The captions carry their own number with an ampersand, as entries of a menu do, so the
        // picture shows how the page presents such text.
        source.reopenProjectCaptions = [] { return QStringList{"&1  /home/anna/Car/Car.vtproj", "&2  /home/anna/Bench/Bench.vtproj"}; };
        source.reopenFileCaptions = [] { return QStringList{"&1  /home/anna/Car/Car.sym", "&2  /home/anna/Car/Start.vbs"}; };
        source.newFileTypes = [german] {
            return german ? QStringList{"Symboldatei", "Makrodatei", "Textdatei"}
                          : QStringList{"Symbol File", "Macro File", "Text File"};
        };
        // More than one, so that the plural wording with its number can be seen.
        source.unreadNews = [] { return 3; };
        TStartPageWindow page(source);
        page.resize(760, 460);
        save(&page, out + QStringLiteral("/start_page") + suffix);
    }
    {
        QTemporaryDir dir;
        TNewsHost host;
        // File names are appended directly, as in dataDir + "new.gif", so the path has to end in a
        // slash.
        host.dataDir = dir.path() + u'/';
        // One item is dated after the time handed to Render and the other before it. The first has
        // a link and a description with escaped markup, the second has neither, so the picture
        // shows a full entry beside a bare one.
        const QByteArray feed =
            german ? "<rss><channel><item><title>Veltrix 6.0.2 ist da</title><link>https://news.example/1</link>"
                     "<description>Neue Treiber &lt;b&gt;und&lt;/b&gt; Fehlerbehebungen.</description>"
                     "<pubDate>Tue, 15 Dec 2026 10:00:00 GMT</pubDate></item><item><title>Schulung im Januar</title>"
                     "<pubDate>Mon, 2 Nov 2026 09:00:00 GMT</pubDate></item></channel></rss>"
                   : "<rss><channel><item><title>Veltrix 6.0.2 is out</title><link>https://news.example/1</link>"
                     "<description>New drivers &lt;b&gt;and&lt;/b&gt; fixes.</description>"
                     "<pubDate>Tue, 15 Dec 2026 10:00:00 GMT</pubDate></item><item><title>Training in January</title>"
                     "<pubDate>Mon, 2 Nov 2026 09:00:00 GMT</pubDate></item></channel></rss>";
        // The page as the program renders it: the shipped head and image.
        const QString data = QCoreApplication::applicationDirPath() + QStringLiteral("/Data/");
        // A plain head that stays in use if the template cannot be opened, so the page can be
        // rendered without the shipped data. The row of items is added to an open table, which the
        // head therefore has to leave unclosed.
        QString head = QStringLiteral("<html><body><table width=100%>");
        if (QFile t(data + QStringLiteral("newstemplate.html")); t.open(QIODevice::ReadOnly))
            head = QString::fromUtf8(t.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QFile::copy(data + QStringLiteral("new.gif"), host.dataDir + QStringLiteral("new.gif"));
        const NewsFeed::TRender r = NewsFeed::Render(feed, head, QDateTime(QDate(2026, 12, 1), QTime(0, 0)),
                                                     QUrl::fromLocalFile(host.dataDir + QStringLiteral("new.gif")).toString(),
                                                     german ? QLocale(QLocale::German) : QLocale());
        QFile page(host.dataDir + QStringLiteral("news.html"));
        // The rendered text goes out as UTF-8, which keeps the umlauts of the German feed, and the
        // file is closed before the manager is made.
        if (page.open(QIODevice::WriteOnly))
            page.write(r.html.toUtf8());
        page.close();
        TNewsManager news(host);
        TNewsWindow window(&news);
        window.resize(520, 260);
        save(&window, out + QStringLiteral("/news") + suffix);
        // A refresh without a news server ends with the error, its icon and OK.
        window.Refresh();
        save(&window, out + QStringLiteral("/news_error") + suffix);
    }
    {
        // While a server takes its time: the status and the running bar.
        QTemporaryDir dir;
        // Listens on a free port chosen by the system but never sends an answer, so the request
        // stays open. It is declared before the manager and the window and is thus destroyed after
        // them.
        QTcpServer silent;
        silent.listen(QHostAddress::LocalHost);
        TNewsHost host;
        host.dataDir = dir.path() + u'/';
        host.baseAddress = QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort());
        TNewsManager news(host);
        TNewsWindow window(&news);
        window.resize(520, 260);
        window.Refresh();
        // Refresh merely starts the request. One pass through the event loop lets it get under way
        // and the window update before the picture is taken.
        QCoreApplication::processEvents();
        save(&window, out + QStringLiteral("/news_wait") + suffix);
    }
    return 0;
}
