/*
 * Drives a window's print preview through its named actions, key presses and mouse events, then
 * checks the page count, zoom, margins, status texts and printed PDF. The fixture opens a
 * generated document long enough to fill several pages and replaces the print and set-up dialogs
 * with callbacks, so no dialog waits for a user. A test sets fromPage and toPage before it prints,
 * and the print callback reads them when it is called. The callbacks are held outside the fixture
 * object, so SetUp keeps the previous ones and TearDown puts them back.
 */
#include "symedit/ui/FrmPreview.h"
#include "symedit/ui/PrintCommands.h"
#include "symedit/ui/SymEditRibbonMarkup.h"
#include "symedit/ui/WindowLinks.h"
#include "symedit/ui/WindowStatus.h"

#include "DocumentFixture.h"
#include "common/controls/ZentStatusBar.h"
#include "platform/ribbon/RibbonBar.h"

#include <QAction>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Counts the page objects in the raw PDF text. The lookahead skips the page tree node: "/Type
// /Page" counts, "/Type /Pages" does not. Returns -1 when the file cannot be opened, so a missing
// file differs from a PDF in which no page was found.
int PdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Latin-1 turns each byte into one character, so binary streams in the file cannot upset the
    // decoding.
    return int(QString::fromLatin1(f.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

// The window over a file of some pages, its print commands answered by the test.
struct TPreviewTest : ::testing::Test
{
    test::TDocumentFixture e;
    TPrintCommands::TPrintPresenter previousPrint;
    TPrintCommands::TSetupPresenter previousSetup;
    // Initialised through e, so it must stay declared after it.
    QString pdf = e.path(QStringLiteral("preview.pdf"));
    // toPage is read only when fromPage is not 0.
    int fromPage = 0, toPage = 0;   // the print dialog's answer; 0: all pages

    void SetUp() override
    {
        new TWindowLinks(*e.form, *e.doc);
        QString text = QString::fromUtf8(test::kFixture60);
        // Adds 300 symbols with IDs 300h to 42Bh to the fixture text, for example [Extra16] with
        // ID=310h. The tests rely on this length: they need at least three pages to step through
        // and to print pages 2 to 3.
        for (int i = 0; i < 300; ++i)
            text += QStringLiteral("\n[Extra%1]\nID=%2h\nLen=8\nVar=X%1 unsigned 0,8 // filler\n").arg(i).arg(0x300 + i, 0, 16);
        ASSERT_TRUE(e.doc->OpenFile(e.write(QStringLiteral("big.sym"), text.toUtf8()), omNormal));
        // The callback captures this and looks at fromPage on each call, so a test can change the
        // range between two prints. Returning true stands for an accepted dialog.
        previousPrint = TPrintCommands::SetPrintPresenter([this](QPrinter &p, int, bool) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            p.setPrintRange(fromPage ? QPrinter::PageRange : QPrinter::AllPages);
            if (fromPage)
                p.setFromTo(fromPage, toPage);
            return true;
        });
        previousSetup = TPrintCommands::SetSetupPresenter([](QPrinter &) { return true; });
        // Whole-page and page-width zoom fit the page to the window, so a fixed size keeps the
        // pixel positions used by the mouse steps steady.
        e.form->resize(1000, 700);
        e.form->show();
    }
    void TearDown() override
    {
        // The print callback points into this fixture object and must be gone before the object is
        // destroyed.
        TPrintCommands::SetPrintPresenter(previousPrint);
        TPrintCommands::SetSetupPresenter(previousSetup);
    }
    QAction *action(const char *name) const { return e.form->Action(QLatin1String(name)); }
    void run(const char *name) const { action(name)->trigger(); }
    // Gives null when the host area's current widget is something other than a preview, so a null
    // result also tells that the preview has left the editor's place.
    TPreviewForm *preview() const { return qobject_cast<TPreviewForm *>(e.form->HostArea()->currentWidget()); }
    QString panel(int index) const { return e.form->StatusPanels()->PanelText(index); }
};

} // namespace

TEST_F(TPreviewTest, ThePreviewTakesTheEditorsPlaceAndPagesThrough)
{
    // Chosen before the preview opens, to be compared with the tab found after closing.
    e.form->Ribbon()->SetCurrentTab(CmdTabEdit);
    run("File_PrintPreview");
    TPreviewForm *p = preview();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(e.form->PreviewShown());
    EXPECT_FALSE(action("File_PrintPreview")->isEnabled());
    const int pages = p->PageCount();
    // With fewer than three pages, page 2 would be the last one and Ctrl+End would prove nothing.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(panel(spItemCount), QStringLiteral("Page 1 of %1").arg(pages));
    EXPECT_EQ(panel(spModified), QStringLiteral("Zoom: Whole page"));
    EXPECT_TRUE(action("Preview_WholePage")->isChecked());
    EXPECT_TRUE(action("Preview_NextPage")->isEnabled());
    EXPECT_FALSE(action("Preview_PrevPage")->isEnabled());

    run("Preview_NextPage");
    EXPECT_EQ(panel(spItemCount), QStringLiteral("Page 2 of %1").arg(pages));
    EXPECT_TRUE(action("Preview_PrevPage")->isEnabled());
    QTest::keyClick(p, Qt::Key_End, Qt::ControlModifier);
    // CurrentPage counts from 0 while the status text counts from 1: with 5 pages, the last is 4
    // here and "Page 5 of 5" there.
    EXPECT_EQ(p->CurrentPage(), pages - 1);
    // In whole-page zoom Page Down on the last page stays there.
    QTest::keyClick(p, Qt::Key_PageDown);
    EXPECT_EQ(p->CurrentPage(), pages - 1);
    QTest::keyClick(p, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(p->CurrentPage(), 0);

    // Closing gives the editor back; the window's own status texts return.
    run("Preview_Close");
    EXPECT_FALSE(e.form->PreviewShown());
    EXPECT_EQ(preview(), nullptr);
    EXPECT_TRUE(action("File_PrintPreview")->isEnabled());
    // Checks only that the zoom text has gone, not which text took its place.
    EXPECT_NE(panel(spModified), QStringLiteral("Zoom: Whole page"));
    EXPECT_EQ(e.form->Ribbon()->CurrentTab(), CmdTabEdit) << "the tab that was open before";
}

TEST_F(TPreviewTest, ZoomCommandsStepThroughThePresetsAndStopAtTheEnds)
{
    run("File_PrintPreview");
    TPreviewForm *p = preview();
    ASSERT_NE(p, nullptr);
    run("Preview_PageWidth");
    EXPECT_EQ(p->ZoomIndex(), pzPageWidth);
    EXPECT_TRUE(action("Preview_PageWidth")->isChecked());
    EXPECT_FALSE(action("Preview_WholePage")->isChecked());
    // The factor that page width gives depends on the window, so the loop runs a generous eight
    // steps; once 50% is reached, the remaining runs must leave the zoom there.
    for (int i = 0; i < 8; ++i)
        run("Preview_ZoomOut");
    EXPECT_EQ(p->ZoomIndex(), pz50);
    EXPECT_EQ(panel(spModified), QStringLiteral("Zoom: 50%"));
    EXPECT_FALSE(action("Preview_ZoomOut")->isEnabled());
    EXPECT_FALSE(action("Preview_PageWidth")->isChecked());
    run("Preview_ZoomOut");   // nothing more
    EXPECT_EQ(p->ZoomIndex(), pz50);
    // Ctrl with "+" runs the window's command, so the toggles and states follow it too.
    QTest::keyClick(p, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(p->ZoomIndex(), pz75);
    EXPECT_TRUE(action("Preview_ZoomOut")->isEnabled());
    // At a preset the page is drawn at that many screen pixels per printer pixel.
    EXPECT_NEAR(p->Geometry().Factor(), p->Geometry().PresetFactor(pz75), 1e-9);
    EXPECT_EQ(p->PaintBox()->width(), p->Geometry().PaintWidth());
    QTest::keyClick(p, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(p->ZoomIndex(), pzWholePage);
    EXPECT_TRUE(action("Preview_WholePage")->isChecked());
}

TEST_F(TPreviewTest, ADraggedMarginIsKeptAwayFromTheOppositeOneAndChangesTheLayout)
{
    run("File_PrintPreview");
    TPreviewForm *p = preview();
    ASSERT_NE(p, nullptr);
    const int pagesBefore = p->PageCount();
    // Hidden margins cannot be dragged.
    auto lines = p->Geometry().MarginLines();
    QTest::mousePress(p->PaintBox(), Qt::LeftButton, {}, QPoint(lines[2], 50));
    QTest::mouseRelease(p->PaintBox(), Qt::LeftButton, {}, QPoint(lines[2] + 40, 50));
    EXPECT_DOUBLE_EQ(p->PrintMargins().Top, 0.75);

    run("Preview_Margins");   // checks the toggle
    ASSERT_TRUE(p->Margins());
    lines = p->Geometry().MarginLines();
    // Halfway across, the press is far from the side margins, so the top line is the one picked
    // up.
    const int middle = p->PaintBox()->width() / 2;
    // The top margin dragged past the bottom one stops 10 pixels before it.
    QTest::mousePress(p->PaintBox(), Qt::LeftButton, {}, QPoint(middle, lines[2] + 1));
    // Built by hand so that the move carries the left button as held down; the button argument
    // itself is NoButton, because a move is not caused by a button. sendEvent delivers it at once,
    // before the release below.
    QMouseEvent move(QEvent::MouseMove, QPointF(middle, lines[3] + 50), QPointF(), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p->PaintBox(), &move);
    QTest::mouseRelease(p->PaintBox(), Qt::LeftButton, {}, QPoint(middle, lines[3] + 50));
    // lines was read before the drag, and the bottom line has not moved since. With the bottom
    // line at 600, the pointer goes to 650 and the top line must end at 590.
    EXPECT_EQ(p->Geometry().MarginLines()[2], lines[3] - 10);
    EXPECT_GT(p->PrintMargins().Top, 5.0);
    // Far less room for text: many more pages, and the page shown stays among them.
    EXPECT_GT(p->PageCount(), 5 * pagesBefore);
    EXPECT_EQ(panel(spItemCount), QStringLiteral("Page 1 of %1").arg(p->PageCount()));
}

TEST_F(TPreviewTest, PrintAndPrintSetupActOnThePreview)
{
    run("File_PrintPreview");
    TPreviewForm *p = preview();
    ASSERT_NE(p, nullptr);
    const int pages = p->PageCount();
    fromPage = 2;
    toPage = 3;
    run("File_Print");
    // The range includes both ends: pages 2 to 3 make two pages.
    EXPECT_EQ(PdfPages(pdf), 2);
    // Quick print prints every page, with the preview still shown.
    fromPage = 0;
    run("Print_Quick");
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_EQ(preview(), p);

    // A smaller sheet chosen in the set-up: the pages are laid out again.
    TPrintCommands::SetSetupPresenter([](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::A6));
        return true;
    });
    // The same form p must lay itself out again, so its page count is compared with the one taken
    // before. TearDown restores the callback saved in SetUp, so the A6 one needs no clean-up here.
    run("Print_Setup");
    EXPECT_GT(p->PageCount(), pages);
    EXPECT_EQ(panel(spItemCount), QStringLiteral("Page 1 of %1").arg(p->PageCount()));
}

TEST_F(TPreviewTest, ClosingTheDocumentOrTheWindowEndsThePreview)
{
    run("File_PrintPreview");
    ASSERT_NE(preview(), nullptr);
    e.form->close();   // the first close leaves the preview only
    EXPECT_FALSE(e.form->PreviewShown());
    EXPECT_EQ(preview(), nullptr);
    // Opening the preview again shows that the window outlived the first close and still takes
    // commands.
    run("File_PrintPreview");
    ASSERT_NE(preview(), nullptr);
    e.doc->CloseDocument(false, false);
    EXPECT_FALSE(e.form->PreviewShown());
}

TEST_F(TPreviewTest, AModelThatCannotBeWrittenIsSaidAndNothingIsShownOrPrinted)
{
    // Makes the model fail with a known text, which must reach the message box after the bar,
    // behind a heading that differs between preview and print.
    e.model.SetLibraryFactory([](ComPtr<ISymbols> &, QString &error) {
        error = QStringLiteral("the symbols library is missing");
        return false;
    });
    run("File_PrintPreview");
    EXPECT_EQ(preview(), nullptr);
    EXPECT_FALSE(e.form->PreviewShown());
    EXPECT_EQ(e.lastBox(), QStringLiteral("Error while print preview|the symbols library is missing"));
    run("Print_Quick");
    EXPECT_EQ(e.lastBox(), QStringLiteral("Error while printing|the symbols library is missing"));
    // The print callback names this file as the output, so its absence shows that no pages were
    // written there.
    EXPECT_FALSE(QFile::exists(pdf));
}
