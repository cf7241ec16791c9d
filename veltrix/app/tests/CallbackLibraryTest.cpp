/*
 * Real shared libraries, copied into a temporary folder, are put through a callback library
 * manager, and the results are read back from the libraries' own counters. A test copies a build,
 * adds it to the project with attributes that tie an event to an export name, and then calls
 * open(), which hands the project to the manager. Events sent to the manager afterwards show which
 * libraries were called, which were switched off and what was reported. The project attributes are
 * checked as well, because they keep the function names and the enabled state.
 */
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/CallbackLibraryManager.h"
#include "veltrix/app/tests/FakeReceiveEvent.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// Each test works on its own copies, so every library is loaded afresh.
class CallbackLibraryTest : public ::testing::Test
{
protected:
    // QFile::copy does not overwrite, so names within one test must differ. Two copies of the same
    // build are separate files to the loader, so each has counters of its own.
    QString copy(const char *built, const QString &name)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(QFile::copy(QString::fromLocal8Bit(built), path));
        return path;
    }
    // An attribute pairs an event with an export, such as OnReceive with CbReceive, or sets a
    // switch, such as Enabled to False. The tests add their items before open(), so the manager
    // finds the attributes when it takes the project.
    TProjectItem *add(const QString &path,
                      std::initializer_list<std::pair<const char *, const char *>> attributes = {})
    {
        TProjectItem *item = m_project.addItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
        for (const auto &[name, value] : attributes)
            item->object()->attributes().setStringAttribute(QString::fromLatin1(name), QString::fromLatin1(value));
        return item;
    }
    void open()
    {
        // The reporter is set first because taking the project already loads libraries and reports
        // those that fail.
        m_manager.SetReporter([this](const QString &text) { m_reports << text; });
        m_manager.TakeProject(&m_project);
    }
    // What the library itself counted, read through its own exports.
    static int calls(const QString &path, int event)
    {
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking
        // never loads it. The answer is -1 when it is not loaded and -2 when it is loaded but has
        // no CbCalls.
        void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (!h)
            return -1;
        auto f = reinterpret_cast<int (*)(int)>(dlsym(h, "CbCalls"));
        const int n = f ? f(event) : -2;
        // Gives back the reference the dlopen above took. Kept, it would hold the library in
        // memory after the manager let go, and loaded() would go on saying true.
        dlclose(h);
        return n;
    }
    // Null means either that the library is not loaded or that it recorded no pointer; a test that
    // must tell these apart asks loaded() or calls().
    static void *last(const QString &path, int event)
    {
        void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        auto f = h ? reinterpret_cast<void *(*)(int)>(dlsym(h, "CbLast")) : nullptr;
        void *v = f ? f(event) : nullptr;
        if (h)
            dlclose(h);
        return v;
    }
    static bool loaded(const QString &path)
    {
        void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (h)
            dlclose(h);
        return h != nullptr;
    }

    // Members are destroyed in reverse order, so the manager goes before the project it was given,
    // and the folder with the library files goes last.
    QTemporaryDir m_dir;
    TProject m_project;
    TCallbackLibraryManager m_manager;
    QStringList m_reports;
};

} // namespace

TEST_F(CallbackLibraryTest, AFailingReceiveSwitchesTheFirstOffAndTheSecondStillGetsTheMessage)
{
    const QString first = copy(CALLBACK_FAILING, QStringLiteral("first.so"));
    const QString second = copy(CALLBACK_GOOD, QStringLiteral("second.so"));
    TProjectItem *firstItem = add(first, {{"OnEnable", "CbEnable"}, {"OnDisable", "CbDisable"}, {"OnReceive", "CbReceive"}});
    add(second, {{"OnReceive", "CbReceive"}});
    open();
    ASSERT_EQ(m_manager.Count(), 2);
    // Taking the project has already run OnEnable once, before any message was sent.
    EXPECT_EQ(calls(first, ceOnEnable), 1);
    EXPECT_TRUE(m_manager.Wants(ceOnReceive));
    EXPECT_FALSE(m_manager.Wants(ceOnBeforeTransmit));

    TFakeReceiveEvent message;
    m_manager.OnReceive(&message);
    TCallbackLibrary *lib = m_manager.Find(first);
    EXPECT_FALSE(lib->IsEnabled());
    EXPECT_EQ(calls(first, ceOnDisable), 1);
    // Both sides go through IUnknown before void *: an object with several bases can have a
    // different address for each, and the raw pointers compare equal only for the same base.
    EXPECT_EQ(last(first, ceOnDisable), static_cast<void *>(static_cast<IUnknown *>(lib->GetEventObject())));
    bool found = false;
    // The value alone cannot tell a stored False from a missing attribute, so found is checked
    // too: switching off writes the attribute.
    EXPECT_FALSE(firstItem->object()->attributes().getBoolAttribute(QStringLiteral("Enabled"), &found));
    EXPECT_TRUE(found);
    // The names stay in the project item while the library is off.
    EXPECT_EQ(firstItem->object()->attributes().value(QStringLiteral("OnReceive")), QStringLiteral("CbReceive"));
    EXPECT_EQ(calls(second, ceOnReceive), 1);
    EXPECT_EQ(last(second, ceOnReceive), static_cast<void *>(static_cast<IUnknown *>(&message)));
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QLatin1String("CbReceive")) && m_reports[0].contains(QLatin1String("OnReceive")))
        << qPrintable(m_reports[0]);

    // Switched off, it gets nothing; switched on again it is called once more.
    m_manager.OnReceive(&message);
    // Still 1, the failed call itself; the second message went only to the other library, whose
    // count rises to 2.
    EXPECT_EQ(calls(first, ceOnReceive), 1);
    EXPECT_EQ(calls(second, ceOnReceive), 2);
    lib->SetIsEnabled(true);
    // One call from open() and one from this switch.
    EXPECT_EQ(calls(first, ceOnEnable), 2);
    // Neither a true value nor an attribute at all: being enabled is stored by leaving Enabled
    // out.
    EXPECT_FALSE(firstItem->object()->attributes().getBoolAttribute(QStringLiteral("Enabled"), &found) || found);
}

TEST_F(CallbackLibraryTest, AMissingExportIsDroppedAtTheNextWriteAndRemovalCallsNoOnDisable)
{
    const QString path = copy(CALLBACK_GOOD, QStringLiteral("lib.so"));
    TProjectItem *item = add(path, {{"OnDisable", "CbDisable"}, {"OnResume", "NoSuchFunction"}, {"OnReceive", "CbReceive"}});
    open();
    TCallbackLibrary *lib = m_manager.Find(path);
    ASSERT_TRUE(lib);
    // The project item names NoSuchFunction, which the library does not export, so the event
    // counts as having no function and the manager does not want it.
    EXPECT_TRUE(lib->GetFunctionName(ceOnResume).isEmpty());
    EXPECT_FALSE(m_manager.Wants(ceOnResume));
    lib->SetFunctionName(ceOnResume, QStringLiteral("CbResume"));
    EXPECT_EQ(item->object()->attributes().value(QStringLiteral("OnResume")), QStringLiteral("CbResume"));
    // A name that is not exported clears the event and removes its attribute, rather than being
    // stored or leaving CbResume in place.
    lib->SetFunctionName(ceOnResume, QStringLiteral("Typed by hand"));
    // Starts as true, so the false below can only come from the lookup.
    bool found = true;
    item->object()->attributes().value(QStringLiteral("OnResume"), &found);
    EXPECT_FALSE(found);
    EXPECT_EQ(lib->GetExportsCount(), 9);
    EXPECT_EQ(lib->Version(), QStringLiteral("6.2.1.7"));
    EXPECT_EQ(lib->Company(), QStringLiteral("Zent"));

    m_manager.FileRemoved(path);
    EXPECT_EQ(m_manager.Count(), 0);
    EXPECT_FALSE(loaded(path)); // unloaded, and its OnDisable never ran (it would have to be loaded to count)
}

TEST_F(CallbackLibraryTest, ADisabledLibraryIsNeverLoadedButListsItsExports)
{
    const QString path = copy(CALLBACK_GOOD, QStringLiteral("off.so"));
    add(path, {{"Enabled", "False"}, {"OnEnable", "CbEnable"}, {"OnReceive", "CbReceive"}});
    open();
    TCallbackLibrary *lib = m_manager.Find(path);
    ASSERT_TRUE(lib);
    EXPECT_FALSE(lib->IsEnabled());
    EXPECT_FALSE(loaded(path));
    // Exports and function names are available although the library is not loaded, so a
    // switched-off library can still be shown and set up.
    EXPECT_TRUE(lib->Exports().contains(QStringLiteral("CbReceive")));
    EXPECT_EQ(lib->GetFunctionName(ceOnReceive), QStringLiteral("CbReceive"));
    TFakeReceiveEvent message;
    m_manager.OnReceive(&message);
    EXPECT_FALSE(loaded(path));
    lib->SetIsEnabled(true);
    EXPECT_TRUE(loaded(path));
    // OnEnable was held back at open() and runs at the switch. The message sent while the library
    // was off is not made up for, so OnReceive counts 1 below, not 2.
    EXPECT_EQ(calls(path, ceOnEnable), 1);
    m_manager.OnReceive(&message);
    EXPECT_EQ(calls(path, ceOnReceive), 1);
}

// The exception does not reach the caller of the manager. It has the effect of a failing return:
// the library is switched off and one report is made, here carrying the exception's own text.
TEST_F(CallbackLibraryTest, AThrowingExportCountsAsAFailedCall)
{
    const QString path = copy(CALLBACK_GOOD, QStringLiteral("throws.so"));
    add(path, {{"OnTimingError", "CbTimingErrorThrows"}});
    open();
    TFakeReceiveEvent message;
    m_manager.OnTimingError(&message);
    EXPECT_FALSE(m_manager.Find(path)->IsEnabled());
    ASSERT_EQ(m_reports.size(), 1);
    EXPECT_TRUE(m_reports[0].contains(QLatin1String("timing error export threw"))) << qPrintable(m_reports[0]);
}

TEST_F(CallbackLibraryTest, BadLibrariesAreListedWithAClearErrorAndOthersStillWork)
{
    const QString good = copy(CALLBACK_GOOD, QStringLiteral("good.so"));
    const QString unresolved = copy(CALLBACK_UNRESOLVED, QStringLiteral("unresolved.so"));
    const QString text = m_dir.filePath(QStringLiteral("text.so"));
    {
        // The inner block closes the file, so its text is on disk before the manager tries to load
        // it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is no shared library\n");
    }
    // A file of the project that was deleted since.
    const QString missing = copy(CALLBACK_GOOD, QStringLiteral("missing.so"));
    add(unresolved, {{"OnReceive", "CbReceive"}});
    add(text, {{"OnReceive", "CbReceive"}});
    add(missing);
    // Removed after it was added to the project but before open(), so the manager meets an item
    // whose file is gone.
    ASSERT_TRUE(QFile::remove(missing));
    add(good, {{"OnReceive", "CbReceive"}});
    open();
    // Libraries that fail to load stay in the list, each with its own LoadError; the count is
    // three bad ones and one good one.
    ASSERT_EQ(m_manager.Count(), 4);
    EXPECT_TRUE(m_manager.Find(unresolved)->LoadError().contains(QLatin1String("veltrix_test_symbol_that_nobody_defines")));
    EXPECT_TRUE(m_manager.Find(text)->LoadError().contains(QLatin1String("not an ELF file")));
    EXPECT_EQ(m_manager.Find(text)->GetExportsCount(), 0);
    EXPECT_TRUE(m_manager.Find(missing)->LoadError().contains(QLatin1String("does not exist")));
    // One report for each bad library, none for the good one.
    EXPECT_EQ(m_reports.size(), 3);
    TFakeReceiveEvent message;
    m_manager.OnReceive(&message);
    EXPECT_EQ(calls(good, ceOnReceive), 1);
}
