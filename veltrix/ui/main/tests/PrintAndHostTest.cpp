// Text printing (the prepared lines, pagination, a cancelled job and a PDF
// job), the add-in stream's edges and the add-in window host's keys.
#include "common/vtcore/ToolClient.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComRuntime.h"
#include "typelibs/Veltrix6/ControlWidget.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppHelp.h"
#include "veltrix/ui/main/PrintView.h"
#include "veltrix/ui/main/VTOleControl.h"
#include "veltrix/app/VTStream.h"
#include "platform/com/OleException.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

TEST(PrintPagination, PreparedLinesAndPageStarts)
{
    // A tab at column 2 becomes two blanks with tab size 4.
    EXPECT_EQ(PrintPagination::PrepareLines({"ab\tc"}, 4, false, 80), QStringList{"ab  c"});
    // Wrapping cuts at blanks, commas, hyphens and full stops, and keeps
    // the whole line however long (no cut at 256 characters).
    const QString longLine = QString("word ").repeated(100) + "\tEND";
    // The tab widens to blanks, so both sides are simplified before comparing. Joining the pieces
    // without a separator works only if each cut leaves its blank in a piece; a dropped blank
    // would run two words together and fail here.
    const QStringList wrapped = PrintPagination::PrepareLines({longLine}, 4, true, 30);
    EXPECT_EQ(wrapped.join(QString()).simplified(), QString(longLine).replace('\t', ' ').simplified());
    EXPECT_TRUE(wrapped.last().endsWith("END"));
    for (const QString &piece : wrapped)
        EXPECT_LE(piece.size(), 30);
    // The break character stays at the end of its piece: "a,b-" fills all 4 columns and "c.d"
    // follows.
    EXPECT_EQ(PrintPagination::PrepareLines({"a,b-c.d"}, 4, true, 4), (QStringList{"a,b-", "c.d"}));
    // With no break character in reach, the word is cut hard at the width: 3 + 3 + 2 characters.
    EXPECT_EQ(PrintPagination::PrepareLines({"abcdefgh"}, 4, true, 3), (QStringList{"abc", "def", "gh"}));

    // Each start is the index of a page's first line. With 16 lines and 15 to a page, the second
    // page starts at 15 and holds one line; with 30 lines and 13 to a page, the third starts at 26
    // and holds four.
    struct {
        int height, lineHeight;
        bool header;
        int lines;
        QList<int> starts;
    } const pages[] = {
        {1000, 50, true, 0, {0}},               // an empty text is one page
        {1000, 50, false, 15, {0}},             // (1000 - 200) / 50 - 1 = 15 lines fit
        {1000, 50, false, 16, {0, 15}},
        {1000, 50, true, 30, {0, 13, 26}},      // the header takes 50 + 70
        {250, 60, false, 2, {0, 1}},            // too small for a line: one a page
    };
    for (const auto &p : pages)
        EXPECT_EQ(PrintPagination::PageStarts(p.height, p.lineHeight, p.header, p.lines), p.starts) << p.height << " " << p.lines;
}

namespace {
// Counts page objects by searching the raw bytes, which works only while the page dictionaries are
// written uncompressed. An unreadable file gives -1, which can't match a real page count.
int pdfPages(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    // The character after "/Page" is part of each pattern so that the "/Type /Pages" tree node
    // isn't counted as a page.
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/") +
               pdf.count("/Type /Page>"));
}

QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 0; i < n; ++i)
        lines << QString("Line %1").arg(i);
    return lines;
}
} // namespace

TEST(PrintView, PdfJobHasTheCountedPagesAndCancelStopsBeforeTheNextPage)
{
    QStringList shown;
    // The handler collects messages in a local list by reference, so it must be taken out again
    // before the test returns.
    TApplication::SetShowMessage([&](TMsgKind, const QString &, const QString &text) { shown << text; });
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setOutputFileName(dir.filePath("all.pdf"));
    TPrintView view("Demo.txt");
    view.pagePauseMs = view.endPauseMs = 0;
    view.Lines() = numbered(300);
    int counted = 0;
    // The page total is read from the status object inside the callback, while the job is running.
    view.onPagePrinted = [&](TPrintStatus &status, int) { counted = status.PageCount(); };
    ASSERT_TRUE(view.FilePrint(printer));
    // The second job's length is divided by this count, so the test stops here if it isn't usable.
    ASSERT_GT(counted, 2);
    EXPECT_EQ(view.PagesPrinted(), counted);
    EXPECT_EQ(pdfPages(dir.filePath("all.pdf")), counted);
    EXPECT_TRUE(shown.isEmpty());

    // Five pages; cancelled on page 2: page 3 is never started.
    QPrinter second(QPrinter::HighResolution);
    second.setOutputFormat(QPrinter::PdfFormat);
    second.setOutputFileName(dir.filePath("cancelled.pdf"));
    TPrintView five("Five");
    five.pagePauseMs = five.endPauseMs = 0;
    // Scales the text to five pages from the first job's density. If 300 lines took 6 pages, this
    // gives 300 * 5 / 6 - 3 = 247 lines; the 3 fewer keep the last page clear of the boundary.
    five.Lines() = numbered(counted > 0 ? 300 * 5 / counted - 3 : 100);
    int pageCount = 0;
    five.onPagePrinted = [&](TPrintStatus &status, int page) {
        pageCount = status.PageCount();
        if (page == 2)
            status.CancelButtonClick();
    };
    // A cancelled job still answers true; the cancellation shows in PagesPrinted, which includes
    // the page whose callback cancelled.
    EXPECT_TRUE(five.FilePrint(second));
    EXPECT_EQ(pageCount, 5);
    EXPECT_EQ(five.PagesPrinted(), 2);
    EXPECT_FALSE(five.Printing());
    // The first job showed no message, so this single one comes from the cancelled job.
    EXPECT_EQ(shown.size(), 1);
    TApplication::SetShowMessage({});
}

TEST(VTStream, SizeSeekAndCountEdges)
{
    ComPtr<IVTStream> s = TVTStream::createInMemory(QByteArray("abcdef"));
    EXPECT_EQ(s->Size(), 6);
    uint8_t buf[4] = {};
    EXPECT_EQ(s->Read(buf, 4), 4);
    // Origin 1 counts from the current position: 4 bytes were read, so -2 leads to 2. Origin 2 in
    // the next call counts from the end.
    EXPECT_EQ(s->Seek(-2, 1), 2);
    EXPECT_EQ(s->Seek(0, 2), 6);
    // Writing at the end makes the stream grow from 6 to 8 bytes.
    EXPECT_EQ(s->Write(reinterpret_cast<const uint8_t *>("xy"), 2), 2);
    EXPECT_EQ(s->Size(), 8);
    s->setSize(3);
    EXPECT_EQ(s->Size(), 3);
    // Negative counts, a target before the start, an unknown origin and a negative size must all
    // throw E_INVALIDARG. std::function gives the lambdas one common type for the list. The
    // rejected calls must also leave the 3 bytes alone, since the copy below counts on them.
    for (auto bad : {std::function<void()>([&] { s->Read(buf, -1); }), std::function<void()>([&] { s->Write(buf, -5); }),
                     std::function<void()>([&] { s->Seek(-10, 0); }), std::function<void()>([&] { s->Seek(0, 7); }),
                     std::function<void()>([&] { s->setSize(-1); })}) {
        try {
            bad();
            ADD_FAILURE() << "no error";
        } catch (const EOleSysError &e) {
            EXPECT_EQ(e.errorCode(), E_INVALIDARG);
        }
    }
    // Copy into another of our streams.
    ComPtr<IVTStream> target = TVTStream::createInMemory();
    // The copy starts at the current position, so the stream is rewound first. Asking for 100
    // bytes then yields just the 3 that exist.
    s->Seek(0, 0);
    int32_t read = 0;
    EXPECT_EQ(s->CopyTo(target.get(), 100, read), 3);
    EXPECT_EQ(read, 3);
    EXPECT_EQ(target->Size(), 3);
    ComPtr<IVTStream> clone = s->Clone();
    EXPECT_EQ(clone->Size(), 3);

    // Beyond 2 GiB only the low 32 bits come back.
    QTemporaryFile file;
    // The temporary file supplies a name that is removed at the end; the stream works through a
    // second QFile opened on it.
    ASSERT_TRUE(file.open());
    auto device = std::make_shared<QFile>(file.fileName());
    ASSERT_TRUE(device->open(QIODevice::ReadWrite));
    ComPtr<IVTStream> big = TVTStream::create(device);
    EXPECT_EQ(big->Seek(0x7FFFFFFF, 0), 0x7FFFFFFF);
    // 0x7FFFFFFF + 0x11 is 0x80000010, which no longer fits a signed 32-bit result and comes back
    // as -2147483632.
    EXPECT_EQ(big->Seek(0x11, 1), int32_t(0x80000010u));
}

namespace {
class TEnterTool : public TToolClient
{
public:
    int keys = 0;
    bool handleEnter = true;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override
    {
        // Counted before the decision, so refused keys are included.
        ++keys;
        return handleEnter && key.key() == Qt::Key_Return;
    }
};
class TNoHelp : public QLineEdit, public IContextHelp
{
public:
    bool GetContextHelp(QString &, int &) override { return false; }
};
} // namespace

TEST(VTOleControl, KeysGoToTheToolFirstAndF1FallsBackToTheForm)
{
    // The form is a child of main and both live on the stack. Main is declared first so that the
    // form is destroyed first and detaches itself; the other order would make main delete a stack
    // object.
    QWidget main;
    QWidget form(&main);
    // The help fallback reads these dynamic properties from the form.
    form.setProperty("HelpContext", 4711);
    form.setProperty("HelpFile", "Panel.chm");
    auto *tool = new TEnterTool;
    TVTOleControl host(tool, "{55555555-0000-4000-8000-000000000001}", &form);
    TVTOleControl::SetMainWindow(&main);
    EXPECT_TRUE(host.HandleKey(Qt::Key_Return));
    tool->handleEnter = false;
    EXPECT_FALSE(host.HandleKey(Qt::Key_Return));   // normal key handling follows
    EXPECT_TRUE(host.HandleKey(Qt::Key_Escape));    // consumed even when not handled
    // Two Returns and one Escape reached the tool. The count is taken before the A key, so nothing
    // is claimed about whether that one gets there.
    EXPECT_EQ(tool->keys, 3);
    EXPECT_FALSE(host.HandleKey(Qt::Key_A));

    QString file;
    int context = -1;
    TVTOleControl::SetHelpViewer([&](const QString &f, int c) { file = f, context = c; });
    // This control answers false to GetContextHelp, which sends the host on to the form's
    // properties.
    TVTOleControl noHelp(new TNoHelp, "{55555555-0000-4000-8000-000000000002}", &form);
    noHelp.ShowHelp();
    EXPECT_EQ(file, "Panel.chm");
    EXPECT_EQ(context, 4711);
    form.setProperty("HelpFile", "Panel.pdf");   // no viewer for that kind
    // Reset to a value no help call delivers, so an unwanted viewer call would show.
    context = -1;
    noHelp.ShowHelp();
    EXPECT_EQ(context, -1);
    // The viewer and the main window are static and refer to locals of this test, so both are
    // cleared before those go away.
    TVTOleControl::SetHelpViewer({});
    TVTOleControl::SetMainWindow(nullptr);
}

namespace {
class TNamedHelp : public QLineEdit, public IContextHelp
{
public:
    QString file;
    bool GetContextHelp(QString &f, int &c) override
    {
        f = file, c = 1000;
        return true;
    }
};
} // namespace

// F1 in an add-in's control reaches the program's help road (no viewer set):
// the add-in's page at its context, and, without a page, the program's own.
TEST(VTOleControl, F1OpensTheAddInsHelpPageWithoutATestViewer)
{
    QTemporaryDir dir;
    const QString page = dir.filePath("GaugePanel_enu.html");
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
    f.close();
    QList<QUrl> opened;
    // Records the address instead of opening it, and answers true as a successful opener would.
    // The previous opener is kept and put back at the end.
    AppHelp::TOpener previous = AppHelp::SetOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    auto *control = new TNamedHelp;
    control->file = page;
    TVTOleControl host(control, "{55555555-0000-4000-8000-000000000003}");
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // The key goes to the inner control, not to the host, as it does when the control has the
    // focus. sendEvent returns after delivery, so the result can be checked at once.
    QApplication::sendEvent(control, &f1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toLocalFile(), QFileInfo(page).absoluteFilePath());
    // The help context travels as the fragment of the page's address.
    EXPECT_EQ(opened[0].fragment(), "1000");
    AppHelp::SetOpener(std::move(previous));
}

namespace {
// Counts the living add-in objects, which makes a leaked or early released reference visible.
int g_liveControls = 0;
class THostedControl final : public ComObject<IVTControlWidget>
{
public:
    THostedControl() { ++g_liveControls; }
    ~THostedControl() override { --g_liveControls; }
    QWidget *Widget() override
    {
        // Created on the first request and then handed out again, so repeated calls give the same
        // widget.
        if (!m_widget)
            m_widget = new QLineEdit;
        return m_widget;
    }

private:
    QWidget *m_widget = nullptr;
};
class THostedFactory final : public ComObject<IClassFactory>
{
public:
    HRESULT CreateInstance(IUnknown *, const IID &iid, void **object) override
    {
        // QueryInterface takes the caller's own reference before the temporary gives up the first
        // one. If the interface isn't supported, the object goes away with the temporary.
        return makeComObject<THostedControl>()->QueryInterface(iid, object);
    }
    HRESULT LockServer(bool) override { return S_OK; }
};
} // namespace

TEST(VTOleControl, TheHostKeepsTheAddInsObjectAsLongAsTheWidget)
{
    const CLSID classId = "{33333333-0000-4000-8000-0000000000B7}"_guid;
    auto factory = makeComObject<THostedFactory>();
    uint32_t cookie = 0;
    // Registering the factory in this process lets the class id be resolved without an installed
    // add-in. The cookie is needed to revoke it at the end.
    ASSERT_EQ(CoRegisterClassObject(classId, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    QWidget *hosted = TVTOleControl::CreateHosted(nullptr, classId.toString());
    auto *host = qobject_cast<TVTOleControl *>(hosted);
    ASSERT_NE(host, nullptr);
    EXPECT_NE(qobject_cast<QLineEdit *>(host->Control()), nullptr);
    // The window asks its content, the host, for the add-in's interfaces.
    EXPECT_NE(AddInControlHost::ObjectOf(host), nullptr);
    EXPECT_NE(AddInControlHost::Query<IVTControlWidget>(host), nullptr);
    // Still one object: the queries above reached the existing control and did not create another.
    EXPECT_EQ(g_liveControls, 1);
    delete host;
    // Deleting the host dropped the last reference, so neither the factory nor the queries kept
    // one.
    EXPECT_EQ(g_liveControls, 0);
    EXPECT_THROW(TVTOleControl::CreateHosted(nullptr, "not a class id"), std::exception);
    CoRevokeClassObject(cookie);
}
