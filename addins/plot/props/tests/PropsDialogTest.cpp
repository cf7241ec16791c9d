// The properties dialog as a whole: which page it opens on and what it
// remembers, where it is placed, Save as Defaults and Reset, and how chart
// objects made or destroyed elsewhere reach its pages.
#include "PropsFixture.h"

#include "addins/plot/addin/Channels.h"
#include "addins/plot/addin/PlotAddInTexts.h"
#include "addins/plot/addin/Plotter.h"

#include "addins/plot/chart/PlotLayoutViewer.h"
#include "addins/plot/model/PlotDefaults.h"
#include "common/ZentLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTabWidget>

namespace {

using D = TPropertiesDialog;

// Relies on SetUp having cleared the dialog's Memory; a page remembered by an earlier test would
// be opened instead.
TEST_F(PropsFixture, FirstOpeningShowsThePlotterPageOnItsFirstSubPage)
{
    open();
    EXPECT_EQ(dialog->ActivePage(), D::pgPlotter);
    EXPECT_EQ(dialog->PageList()->currentRow(), 0);
    EXPECT_EQ(dialog->GetFrame(D::pgPlotter)->GetPageIndex(0), 0);
    EXPECT_EQ(dialog->Frames().size(), 1u) << "only the shown page is made";
    // The plotter page is at position 0, so its context is 10010 + 10 x 0.
    EXPECT_EQ(dialog->HelpContext(), 10010);
}

// Help on any page finds its topic (context 10010 + 10 x page) in the help
// page of either language, as the program installs them.
TEST_F(PropsFixture, EveryPageHasItsHelpTopicInBothLanguages)
{
    open();
    for (const char *language : {"enu", "deu"}) {
        QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/Help/Plotter_%1.html").arg(language));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray page = file.readAll();
        for (int i = 0; i < D::PageCount; ++i) {
            // Changing the row switches the page, and HelpContext follows the active page;
            // position 3, for example, gives 10040.
            dialog->PageList()->setCurrentRow(i);
            ASSERT_EQ(dialog->ActivePage(), i);
            // The quotes on both sides make the match exact, so 10010 is not found inside a longer
            // number.
            const QByteArray anchor = "id=\"" + QByteArray::number(dialog->HelpContext()) + "\"";
            EXPECT_TRUE(page.contains(anchor)) << language << ": no topic " << anchor.toStdString();
        }
    }
}

TEST_F(PropsFixture, OpensOnAPageWithItsObjectSelected)
{
    // Index 2 is the last of the three channels that SetUp adds, so a page that ignored the index
    // and stayed on the first channel would fail.
    open(spChannels, 2);
    EXPECT_EQ(dialog->ActivePage(), D::pgChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    EXPECT_EQ(channels->Channel(), host.chart.Channel(2));
    EXPECT_EQ(channels->List()->currentRow(), 2);
}

TEST_F(PropsFixture, RemembersThePageAndEverySubPageForTheNextOpening)
{
    open();
    // The first number is the sub page and the second the tab inside it; GetPageIndex(0) and
    // GetPageIndex(1) read them back in that order.
    page<TPropsFrame>(D::pgYAxes)->RestorePageIndexes(2, 1);  // "Labels", its "Cursor" tab
    page<TPropsFrame>(D::pgLegend);
    dialog->GetFrame(D::pgLegend)->RestorePageIndexes(2, 0);
    // Shown last, so this is the page the next opening has to start on, although the indexes were
    // set on other pages.
    page<TPropsFrame>(D::pgDataView);
    close();
    EXPECT_EQ(D::Memory().Page, D::pgDataView);

    // close() destroyed the first dialog with its frames, so the indexes checked below must have
    // been kept outside it and given to newly made pages.
    open();
    EXPECT_EQ(dialog->ActivePage(), D::pgDataView);
    EXPECT_EQ(page<TPropsFrame>(D::pgYAxes)->GetPageIndex(0), 2);
    EXPECT_EQ(dialog->GetFrame(D::pgYAxes)->GetPageIndex(1), 1);
    EXPECT_EQ(page<TPropsFrame>(D::pgLegend)->GetPageIndex(0), 2);
    // The layout page answers -1 here, so an index from GetPageIndex cannot be used as a position
    // without a check.
    EXPECT_EQ(page<TPropsFrame>(D::pgLayout)->GetPageIndex(0), -1);
}

TEST_F(PropsFixture, APageOutsideTheListOpensTheRememberedPage)
{
    // Set before open(), because the dialog chooses its page while it opens.
    D::Memory().Page = D::pgLimits;
    open(TShowProperties(spAnnotation));
    EXPECT_EQ(dialog->ActivePage(), D::pgLimits);
}

TEST_F(PropsFixture, AClickOnTheEmptyListAreaKeepsTheActivePage)
{
    open(spCursors);
    // Clearing the selection leaves the same state as a click beside the rows. The list must
    // select its current row again, or no row would be marked for the page still on show.
    dialog->PageList()->clearSelection();
    EXPECT_EQ(dialog->PageList()->currentRow(), D::pgCursors);
    EXPECT_FALSE(dialog->PageList()->selectedItems().isEmpty());
    EXPECT_EQ(dialog->ActivePage(), D::pgCursors);
    close();
    EXPECT_EQ(D::Memory().Page, D::pgCursors);
}

TEST_F(PropsFixture, ThePageListHoldsEachCaptionWithTheArrowInBothLanguages)
{
    for (const int language : {ZENT_LANGUAGE_ENGLISH, ZENT_LANGUAGE_GERMAN}) {
        // The language is applied before the dialog is built, so each round measures a new list
        // with captions in that language.
        plotaddin::ApplyPlotAddInLanguage(language);
        QListWidget *list = open().PageList();
        for (int row = 0; row < list->count(); ++row) {
            list->setCurrentRow(row);
            // The size hint is that of the widest row; if it exceeds the viewport, a caption is
            // cut off or has to be scrolled. It is measured once with each row as the current one.
            EXPECT_LE(list->sizeHintForColumn(0), list->viewport()->width())
                << "language " << language << ", row " << list->item(row)->text().toStdString();
        }
        close();
    }
    // The language outlives the dialog, and other tests compare English text.
    plotaddin::ApplyPlotAddInLanguage(ZENT_LANGUAGE_ENGLISH);
}

// A page is built without a parent and then put into the dialog: none of
// its parts may be shown before that, or it opens as a window of its own.
TEST_F(PropsFixture, NoPagePartOpensAWindowOfItsOwn)
{
    // Installed on the application, this filter sees the events of every widget. It records the
    // class of each widget that is shown as a window, leaves out the dialog itself, and returns
    // false so that the events still reach their receivers.
    struct TWindowShows : QObject {
        QWidget *dialog = nullptr;
        QStringList shown;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            auto *w = qobject_cast<QWidget *>(o);
            if (e->type() == QEvent::Show && w && w->isWindow() && w != dialog)
                shown << w->metaObject()->className();
            return false;
        }
    } watch;
    QListWidget *list = open().PageList();
    watch.dialog = dialog.get();
    qApp->installEventFilter(&watch);
    // Walking through the rows makes each page that does not exist yet, and that is the moment
    // when a part without a parent could appear on its own.
    for (int row = 0; row < list->count(); ++row)
        list->setCurrentRow(row);
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.shown.isEmpty()) << watch.shown.join(QLatin1Char(' ')).toStdString();
}

TEST(PropsPlacement, ARememberedCornerIsPulledIntoTheDesktopOrCentredWithoutOne)
{
    const QRect desktop(0, 0, 1920, 1080);
    const QRect host(100, 50, 1001, 801);
    const QSize size(721, 311);
    // A coordinate of exactly -1 means that none was stored, and one missing value is enough to
    // centre on the host window: 100 + 280 / 2 = 240 and 50 + 490 / 2 = 295. Other negative values
    // are real positions and are pulled to the edge, so -40 becomes 0. Past the far edges the
    // whole window must fit: 1920 - 721 = 1199 and 1080 - 311 = 769.
    struct TCase
    {
        int x, y;
        QPoint expected;
    } cases[] = {
        {200, 300, {200, 300}},                 // inside
        {1500, 900, {1920 - 721, 1080 - 311}},  // past the right and bottom edges
        {-40, -10, {0, 0}},                     // left of and above
        {-1, 300, {100 + (1001 - 721) / 2, 50 + (801 - 311) / 2}},  // a value missing: centred
        {300, -1, {240, 295}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(D::Placement(c.x, c.y, size, desktop, host), c.expected) << c.x << "," << c.y;
    // A desktop of two screens side by side.
    EXPECT_EQ(D::Placement(3500, 10, size, QRect(-1920, 0, 3840 + 1920, 1080), host), QPoint(3840 - 721, 10));
}

TEST_F(PropsFixture, ThePositionIsStoredAndRead)
{
    open();
    dialog->move(123, 145);
    close();
    open();
    // The offscreen desktop is small: the stored corner comes back clamped into it.
    const QRect desktop = dialog->screen()->geometry();
    // The host rectangle can be empty here because both coordinates are present and nothing is
    // centred.
    EXPECT_EQ(dialog->pos(), D::Placement(123, 145, dialog->frameGeometry().size(), desktop, {}));
}

TEST_F(PropsFixture, SaveAsDefaultsWritesTheUserDefaultsOnlyWhenTicked)
{
    const QString file = QDir(host.UserDefaultsFolder()).filePath(QStringLiteral("Defaults.dat"));
    open();
    close();
    EXPECT_FALSE(QFile::exists(file));
    open();
    dialog->SaveDefaultsBox()->setChecked(true);
    // Changed after the box was ticked: the defaults are taken from the chart when the dialog is
    // accepted, not when the box is set.
    host.chart.OuterMarginTop = 42;
    close();
    ASSERT_TRUE(QFile::exists(file));
    // Loaded into a fresh chart, so the 42 can only come from the file.
    TPlotChart loaded;
    PlotDefaults::LoadUserDefaults(loaded, file);
    EXPECT_EQ(loaded.OuterMarginTop, 42);
}

TEST_F(PropsFixture, ResetAsksTwiceAndKeepsABackupOfTheUserDefaults)
{
    // Factory defaults with a margin of 17, user defaults present.
    TPlotChart factory;
    factory.OuterMarginTop = 17;
    QString error;
    ASSERT_TRUE(QDir().mkpath(host.folder.filePath(QStringLiteral("PlotDat"))));
    // The same routine writes the factory file, because PlotDat is the folder in which the host's
    // FactoryDefaultsFile expects its Defaults.dat.
    ASSERT_TRUE(PlotDefaults::SaveUserDefaults(factory, host.folder.filePath(QStringLiteral("PlotDat")), &error))
        << error.toStdString();
    ASSERT_TRUE(PlotDefaults::SaveUserDefaults(host.chart, host.UserDefaultsFolder(), &error));
    const QDir user(host.UserDefaultsFolder());

    // The two answers act independently. Yes to the first loads the factory margin, 5 becoming 17;
    // yes to the second renames the user's Defaults.dat to Defaults.~dat and leaves the chart at
    // 5.
    struct TCase
    {
        int first, second;
        int margin;
        bool renamed;
    } cases[] = {{mrNo, mrNo, 5, false}, {mrYes, mrNo, 17, false}, {mrNo, mrYes, 5, true}};
    for (const TCase &c : cases) {
        host.chart.OuterMarginTop = 5;
        // Undoes the rename of an earlier case, so a renaming case may stand anywhere in the
        // table.
        if (!user.exists(QStringLiteral("Defaults.dat")))
            ASSERT_TRUE(QFile::rename(user.filePath(QStringLiteral("Defaults.~dat")), user.filePath(QStringLiteral("Defaults.dat"))));
        // Opening for writing leaves an empty backup. Its size tells later whether it was
        // replaced, and its presence matters because QFile::rename does not overwrite an existing
        // file.
        QFile(user.filePath(QStringLiteral("Defaults.~dat"))).open(QIODevice::WriteOnly);  // an old backup
        boxes.clear();
        answers = {c.first, c.second};
        open();
        dialog->Reset();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], "Reset all Settings?");
        EXPECT_EQ(boxes[1], "Delete previously saved defaults?");
        EXPECT_EQ(host.chart.OuterMarginTop, c.margin);
        EXPECT_EQ(user.exists(QStringLiteral("Defaults.dat")), !c.renamed);
        EXPECT_EQ(QFileInfo(user.filePath(QStringLiteral("Defaults.~dat"))).size() > 0, c.renamed)
            << "the backup replaced the old one";
        // The host is told once per Reset, even when both questions were answered No. The counter
        // is cleared by hand because the host outlives each dialog.
        EXPECT_EQ(host.resets, 1);
        host.resets = 0;
        close();
    }
    // Without user defaults the second question is not asked.
    QFile::remove(user.filePath(QStringLiteral("Defaults.dat")));
    boxes.clear();
    answers = {mrNo};
    open();
    dialog->Reset();
    // A second box would still have been answered, with mrOk from the fixture, so only the count
    // shows that it was not asked.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PropsFixture, ALabelAddedFromTheLayoutPageIsListedWhetherTheLabelsPageExistsOrNot)
{
    open(spLayout);
    auto *layout = static_cast<TLayoutFrame *>(dialog->GetFrame(D::pgLayout));
    // The menu has no parent and belongs to the unique_ptr. Its actions are found by object name,
    // which does not depend on the caption's language.
    std::unique_ptr<QMenu> menu(layout->CreateMenu(nullptr));
    menu->findChild<QAction *>(QStringLiteral("AddLabel"))->trigger();
    // The labels page is made only now and has to fill its list from the chart. On the second
    // trigger it already exists, so it must hear of the new label while it is open, and it then
    // selects it.
    auto *labels = page<TLabelsFrame>(D::pgLabels);
    EXPECT_EQ(labels->List()->count(), 2) << "made after the label";
    menu->findChild<QAction *>(QStringLiteral("AddLabel"))->trigger();
    EXPECT_EQ(labels->List()->count(), 3) << "made before the label";
    EXPECT_EQ(labels->Selected(), host.chart.Label(2));
}

TEST_F(PropsFixture, TheLayoutMenuOffersWhatTheBlockAllows)
{
    open(spLayout);
    auto *layout = static_cast<TLayoutFrame *>(dialog->GetFrame(D::pgLayout));
    TPlotLayoutViewer *viewer = layout->Viewer();
    // A fixed size gives the blocks a known area to be drawn in before menuAt searches it.
    viewer->resize(400, 300);
    // Tries every third pixel until BlockAt names the wanted block, then sends a right press
    // there, so that the menu is made for that block. An empty pointer means the block was not
    // found, which the callers assert against.
    auto menuAt = [&](TPlotObject *block) {
        // Press where the block is drawn.
        for (int y = 0; y < viewer->height(); y += 3)
            for (int x = 0; x < viewer->width(); x += 3)
                if (viewer->BlockAt({x, y}) == block) {
                    QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), QPointF(x, y), Qt::RightButton,
                                      Qt::RightButton, Qt::NoModifier);
                    QCoreApplication::sendEvent(viewer, &press);
                    return std::unique_ptr<QMenu>(layout->CreateMenu(nullptr));
                }
        return std::unique_ptr<QMenu>();
    };
    auto enabled = [](QMenu &m, const char *name) { return m.findChild<QAction *>(QString::fromLatin1(name))->isEnabled(); };
    std::unique_ptr<QMenu> title = menuAt(host.chart.Title());
    ASSERT_TRUE(title);
    EXPECT_FALSE(enabled(*title, "Delete"));
    EXPECT_TRUE(enabled(*title, "Visible"));
    EXPECT_TRUE(enabled(*title, "Edit"));
    // Edit leads to the page responsible for the block and selects the block there: the title is
    // edited on the labels page, the data view on its own page.
    title->findChild<QAction *>(QStringLiteral("Edit"))->trigger();
    EXPECT_EQ(dialog->ActivePage(), D::pgLabels);
    EXPECT_EQ(static_cast<TLabelsFrame *>(dialog->GetFrame(D::pgLabels))->Selected(), host.chart.Title());

    std::unique_ptr<QMenu> view = menuAt(host.chart.DataView());
    ASSERT_TRUE(view);
    EXPECT_FALSE(enabled(*view, "Visible"));
    view->findChild<QAction *>(QStringLiteral("Edit"))->trigger();
    EXPECT_EQ(dialog->ActivePage(), D::pgDataView);
}

TEST_F(PropsFixture, TheWindowHearsOfANewObjectFirstAndOfARemovalLast)
{
    std::vector<QString> log;
    TWindowObserver window(&log);
    // Registered before the dialog opens, so the window stands ahead of the dialog's pages in the
    // chart's list of observers, as the plotter window does.
    host.chart.AddObserver(&window);
    open(spChannels);
    auto *channels = static_cast<TChannelsFrame *>(dialog->GetFrame(D::pgChannels));
    // The window has to hear of the insertion first because it makes its own object for the
    // channel, which the pages may then ask for. On removal the order is reversed, so the pages
    // let go while that object still exists.
    host.chart.AddChannel();
    EXPECT_EQ(log, std::vector<QString> {QStringLiteral("window insert")});
    EXPECT_EQ(channels->List()->count(), 4);
    EXPECT_EQ(channels->Channel(), host.chart.Channel(3));
    // A channel removed in the chart leaves the list before the window lets go of it.
    host.chart.DeleteChannel(1);
    EXPECT_EQ(channels->List()->count(), 3);
    EXPECT_EQ(log.back(), QStringLiteral("window remove"));
    close();
    // The dialog and its pages are gone by now. If one of them were still registered, this
    // insertion would call into a destroyed object.
    host.chart.AddChannel();
    // The observer is a local, while the chart lives on in the fixture until after the test body,
    // so it has to be taken out here.
    host.chart.RemoveObserver(&window);
}

} // namespace

namespace {

// The plotter window opens the dialog on its own chart and channel objects.
TEST(PropsPlotter, ThePlotterWindowOpensTheDialogOnAPage)
{
    QTemporaryDir registry;
    // Set before the plotter is constructed, so that settings it reads or writes go to the
    // temporary folder from the start.
    qputenv("VELTRIX_REGISTRY_DIR", registry.path().toLocal8Bit());
    TPlotter plotter;
    plotter.setCountedObject(false);
    plotter.Chart().AddChannel();
    int shown = 0;
    // The presenter runs in place of the modal dialog, inside ShowProperties. The checks in it
    // therefore see the dialog while it is open, and its return value serves as the dialog's
    // result.
    auto previous = TPropertiesDialog::SetPresenter([&](TPropertiesDialog &d) {
        ++shown;
        EXPECT_EQ(d.ActivePage(), TPropertiesDialog::pgChannels);
        auto *channels = static_cast<TChannelsFrame *>(d.GetFrame(TPropertiesDialog::pgChannels));
        EXPECT_EQ(channels->Channel(), plotter.Chart().Channel(1));
        // Starts as true so that the false expected below must have been written by the call.
        bool available = true;
        EXPECT_EQ(d.Host().ChannelSignal(channels->Channel(), &available), QString());
        EXPECT_FALSE(available);
        // A channel added here gets the window's channel object first.
        channels->AddObject();
        // One channel from the start, one added above and one added through the page make three;
        // the window's list has kept step with the chart.
        EXPECT_EQ(plotter.ChannelList().GetCount(), 3);
        // Reset answered No twice leaves the X axis's span as it is.
        plotter.Chart().XAxis()->Span = 0.123;
        auto boxes = SetMessageBoxPresenter([](const TMessageBoxRequest &) { return int(mrNo); });
        d.Reset();
        SetMessageBoxPresenter(boxes);
        EXPECT_EQ(plotter.Chart().XAxis()->Span, 0.123);
        return int(QDialog::Accepted);
    });
    plotter.ShowProperties(spChannels, 1);
    // The presenter refers to locals of this test, so it must not stay installed after they are
    // gone.
    TPropertiesDialog::SetPresenter(previous);
    // Without this count the test would pass even if the dialog had never been presented, since
    // most checks are inside the presenter.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(TPropertiesDialog::Memory().Page, TPropertiesDialog::pgChannels);
}

} // namespace
