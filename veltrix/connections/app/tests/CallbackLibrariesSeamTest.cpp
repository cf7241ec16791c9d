// A callback library of the open project, written in C, on the program's
// receive path: the connections' start-up connects the receive dispatch to
// the callback libraries, the export gets the row's receive event and what
// it writes is what the tracer and the macros see.
#include "veltrix/connections/app/ConnectionsManager.h"

#include "veltrix/connections/Connections.h"
#include "veltrix/connections/RcvMessages.h"
#include "veltrix/connections/tests/Fakes.h"

#include "projectsystem/ProjectItem.h"
#include "projectsystem/Project_Impl.h"
#include "typelibs/VT6ProjectSystem/ProjectSystem.h"
#include "veltrix/app/App.h"
#include "veltrix/app/CallbackLibraryManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

// What the library counted, read through its own export.
int seen(const QString &path, int what)
{
    void *h = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    auto f = h ? reinterpret_cast<int32_t (*)(int32_t)>(dlsym(h, "RcvSeen")) : nullptr;
    const int n = f ? f(what) : -100;
    if (h)
        dlclose(h);
    return n;
}

} // namespace

TEST(CallbackLibrariesSeam, AReceiveExportInCGetsTheRowsEventAndItsChangeReachesTheSteps)
{
    RegisterConnectionsManager();
    TCallbackLibraryManager::Install();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("receive.so"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RECEIVE_LIBRARY), path));
    TApplication app;
    ASSERT_TRUE(app.Initialize());
    app.NewProject(QStringLiteral("Callbacks"), QString());
    ASSERT_TRUE(app.IsProjectOpen());
    TCallbackLibraryManager *manager = TCallbackLibraryManager::Instance();
    ASSERT_TRUE(manager);
    QStringList reports;
    manager->SetReporter([&](const QString &text) { reports << text; });
    TProjectItem *item =
        app.ActiveProject()->addItem(path, QString::fromLatin1(VT6ProjectSystem::vtProjectItemKindFile));
    item->object()->attributes().setStringAttribute(QStringLiteral("OnReceive"), QStringLiteral("OnReceive"));
    item->object()->attributes().setStringAttribute(QStringLiteral("OnTimingError"), QStringLiteral("OnTimingError"));
    manager->TakeProject(app.ActiveProject());  // the libraries of the project as it stands
    ASSERT_EQ(manager->Count(), 1);
    ASSERT_TRUE(manager->Wants(ceOnReceive));

    TSeamsScope seams;  // the tracer and macros record; the program's callback seam stays
    ASSERT_TRUE(ReceiveSeams().callbackLibraries) << "connected by the connections' start-up";
    TConnections &all = *TConnections::Instance();
    TQueueProtocol *a = addQueueConnection(all, QStringLiteral("A"));
    a->push(0x321, 7, false, 0x0F);
    all.RcvCheck();
    EXPECT_EQ(seen(path, 0), 1);
    EXPECT_EQ(seen(path, 1), 0x321);
    EXPECT_EQ(seen(path, 2), 0x0F);
    const int bus = all.Items().back()->Bus();
    const QString tail = QStringLiteral(" 321 7 f0");
    EXPECT_EQ(seams.recorder.take(), (QStringList{QStringLiteral("rx %1").arg(bus) + tail,
                                                 QStringLiteral("macro %1 321 f0").arg(bus)}));

    TRcvMsg *row = all.RcvMessages().GetHashedHexMsg(bus, 0x321, 0);
    ASSERT_TRUE(row);
    ReceiveSeams().callbackLibraries->OnTimingError(row);
    EXPECT_EQ(seen(path, 3), 0) << "the timing-error export read the row's count";
    EXPECT_TRUE(reports.isEmpty()) << reports.join(QLatin1Char('\n')).toStdString();
    all.RemoveConnection(all.Items().back());
}
