/*
 * The window that shows a callback library is checked through its tables, check box and memos,
 * first built directly over a library and then reached through the document and window registries.
 * Edits in the window must arrive in the library, and a switch made on the library must show in
 * the window. The fixture gets its library from a manager that has taken a project with one item,
 * while the last test sets up the global document registry itself and takes it down again.
 */
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/CallbackLibraryWnd.h"
#include "veltrix/app/CallbackLibraryDocument.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/App.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A window made in a test body is destroyed before TearDown releases the project, so it never
// outlives the library it shows.
class CallbackLibraryWndTest : public ::testing::Test
{
protected:
    // The item gets no attributes, so no event has a function at first. The result is whatever
    // Find gives, and the window also accepts null.
    TCallbackLibrary *open(const char *built, const char *name)
    {
        const QString path = m_dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(built), path));
        m_project.addItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
        m_manager.SetReporter([](const QString &) {});
        m_manager.TakeProject(&m_project);
        return m_manager.Find(path);
    }
    void TearDown() override { m_manager.ReleaseProject(); }

    QTemporaryDir m_dir;
    TProject m_project;
    TCallbackLibraryManager m_manager;
};

// A scroll area gets its mouse events through its viewport, so callers pass that and not the memo.
// sendEvent delivers at once, and the effect can be checked on the next line.
void doubleClick(QWidget *w)
{
    QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST_F(CallbackLibraryWndTest, WithoutALibraryEverythingIsBlankAndDisabled)
{
    TCallbackLibraryWindow window(nullptr);
    EXPECT_EQ(window.GetObjectKind(), QStringLiteral("{87684723-0EE3-46E4-A1EA-6573F90DCC4D}"));
    // Blank here is a single space, not an empty string, in each of the seven information rows.
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(window.DllInfoValueList()->item(r, 1)->text(), QStringLiteral(" ")) << r;
    EXPECT_FALSE(window.EnabledCheckBox()->isEnabled());
    // The event names in column 0 are empty too, not just the functions beside them.
    for (int p = 0; p < 3; ++p)
        for (int r = 0; r < window.ValueListEditor(p)->rowCount(); ++r)
            EXPECT_TRUE(window.ValueListEditor(p)->item(r, 0)->text().isEmpty());
}

TEST_F(CallbackLibraryWndTest, NoExportsShowARedZero)
{
    TCallbackLibraryWindow window(open(CALLBACK_EMPTY, "empty.so"));
    ASSERT_TRUE(window.Library());
    // Row 6 holds the number of exports and row 0 the version, which reads n/a for this library.
    QTableWidgetItem *count = window.DllInfoValueList()->item(6, 1);
    EXPECT_EQ(count->text(), QStringLiteral("0"));
    EXPECT_EQ(count->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(window.DllInfoValueList()->item(0, 1)->text(), QStringLiteral("n/a"));
}

TEST_F(CallbackLibraryWndTest, TheThirdTransmitRowIsOnResumeAndSchemesSwitchOnDoubleClick)
{
    TCallbackLibrary *library = open(CALLBACK_GOOD, "lib.so");
    TCallbackLibraryWindow window(library);
    EXPECT_EQ(window.DllInfoValueList()->item(0, 1)->text(), QStringLiteral("6.2.1.7"));
    EXPECT_EQ(window.DllInfoValueList()->item(6, 1)->text(), QStringLiteral("9"));
    EXPECT_EQ(window.ValueListEditor(1)->item(2, 0)->text(), QStringLiteral("On Resume"));
    // SetRowFunction counts rows from 1 and the table from 0: row 3 here is item(2, ...), the On
    // Resume row checked above.
    window.SetRowFunction(1, 3, QStringLiteral("CbResume"));
    EXPECT_EQ(library->GetFunctionName(ceOnResume), QStringLiteral("CbResume"));
    // A name the library does not export leaves the event without a function.
    window.SetRowFunction(1, 3, QStringLiteral("TypedByHand"));
    EXPECT_TRUE(library->GetFunctionName(ceOnResume).isEmpty());
    EXPECT_TRUE(window.ValueListEditor(1)->item(2, 1)->text().isEmpty());

    EXPECT_FALSE(window.IsDarkScheme());
    // The scheme belongs to the whole window: a double click in memo 2 darkens memo 0, and one in
    // memo 0 turns it back.
    doubleClick(window.FunctionMemo(2)->viewport());
    EXPECT_TRUE(window.IsDarkScheme());
    EXPECT_TRUE(window.FunctionMemo(0)->styleSheet().contains(QLatin1String("#000000")));
    doubleClick(window.FunctionMemo(0)->viewport());
    EXPECT_FALSE(window.IsDarkScheme());
    EXPECT_TRUE(window.FunctionMemo(1)->toPlainText().contains(QLatin1String("IVTTransmitEvent *pEvent")));

    // The check box switches the library and follows a switch made elsewhere.
    window.EnabledCheckBox()->click();
    EXPECT_FALSE(library->IsEnabled());
    library->SetIsEnabled(true);
    EXPECT_TRUE(window.EnabledCheckBox()->isChecked());
}

TEST(CallbackLibraryDocument, AnOpenedLibraryIsShownInAWindowOfItsKind)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lib.so"));
    ASSERT_TRUE(QFile::copy(QString::fromLocal8Bit(CALLBACK_EMPTY), path));
    QStringList messages;
    // The handler holds a reference to the local list, so it is taken out again before the test
    // ends.
    TApplication::SetShowMessage([&](TMsgKind, const QString &, const QString &text) { messages << text; });
    TDocuments::Initialize();
    TCallbackLibraryDocument::Register();
    TDocument *doc = TDocuments::Instance()->DoFileOpen(path, false);
    ASSERT_TRUE(qobject_cast<TCallbackLibraryDocument *>(doc));
    auto *window = new TWindow;
    window->SetDocument(doc);
    // The document's kind decides which content the window gets; the cast below proves it is the
    // library window.
    window->SetObjectKind(doc->Kind());
    auto *content = qobject_cast<TCallbackLibraryWindow *>(window->Content());
    ASSERT_TRUE(content);
    // Saving writes nothing into the library.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    // Saving reports success, yet the file must stay the same byte for byte.
    EXPECT_TRUE(doc->SaveDocument());
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
    // A file that does not exist gives no document.
    EXPECT_FALSE(TDocuments::Instance()->DoFileOpen(dir.filePath(QStringLiteral("missing.so")), false));
    TCallbackLibraryDocument::Unregister();
    // Unregistering also takes the window class out of the kinds, so later lookups find nothing.
    EXPECT_FALSE(TWindowKinds::FindWindowKindClass(WindowKind::CallbackLibraryWindow));
    TDocuments::Cleanup();
    TApplication::SetShowMessage(nullptr);
}
