#include "veltrix/app/AppEvents.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

class AppEvents : public ::testing::Test
{
protected:
    QStringList printed;
    void SetUp() override { TAppEvents::Initialize([this](const QString &t) { printed << t; }); }
    void TearDown() override { TAppEvents::Cleanup(); }
};

struct TLog {
    QStringList lines;
};

struct TListener : IInternalEvents {
    TLog *log;
    bool fail = false;
    explicit TListener(TLog *l) : log(l) {}
    void OnInternalEvent(TEventKind kind, QObject *, int param) override
    {
        log->lines << QStringLiteral("internal %1 %2").arg(EventKindName(kind)).arg(param);
        if (fail)
            throw std::runtime_error("listener failed");
    }
};

struct TTyped : IVTApplicationEvents {
    TLog *log;
    explicit TTyped(TLog *l) : log(l) {}
    void OnDocumentOpen(QObject *d) override { log->lines << "typed OnDocumentOpen " + d->objectName(); }
    void OnStyleChanged() override { log->lines << "typed OnStyleChanged"; }
    void OnConnectionChanged(QObject *c) override { log->lines << "typed OnConnectionChanged " + c->objectName(); }
};

struct TByName : IAppEventsDispatch {
    TLog *log;
    bool fail = false;
    explicit TByName(TLog *l) : log(l) {}
    void Invoke(int dispId, const QVariantList &args) override
    {
        log->lines << QStringLiteral("byname %1 %2").arg(VTApplicationEventName(dispId)).arg(args.size());
        if (fail)
            throw EAppEventSinkError("sink failed");
    }
};

struct TModule : IScriptModule {
    TLog *log;
    QString name;
    int errorLine = -1;   // >= 0: raise a script error with this line
    TModule(TLog *l, QString n) : log(l), name(std::move(n)) {}
    void Run(const QString &proc, const QVariantList &params) override
    {
        log->lines << QStringLiteral("macro %1 %2 %3").arg(name, proc).arg(params.size());
        if (errorLine >= 0)
            throw EScriptError("Type mismatch", errorLine);
    }
};

TEST_F(AppEvents, RoadsInOrderTypedAndByNameSinks)
{
    TLog log;
    TListener listener(&log);
    TTyped typed(&log);
    TTypedAppEventsSink typedSink(&typed);
    TByName byName(&log);
    TModule module(&log, "a.vtm");
    TAppEvents::RegisterInternalEvents(&listener);
    TAppEvents::Advise(&typedSink);
    TAppEvents::Advise(&byName);
    TAppEvents::RegisterMacroEvent("a.vtm", esApplication, &module, TAppEvents::ProcNameToEventKind("ondocumentopen"));

    QObject doc;
    doc.setObjectName("Doc1");
    TAppEvents::FireOn(evOnDocumentOpen, &doc);
    EXPECT_EQ(log.lines, QStringList({"internal OnDocumentOpen 0", "typed OnDocumentOpen Doc1", "byname OnDocumentOpen 1",
                                      "macro a.vtm Application_OnDocumentOpen 1"}));

    // The change code reaches the listeners only.
    log.lines.clear();
    QObject conn;
    conn.setObjectName("CAN1");
    TAppEvents::FireOn(evOnConnectionChanged, &conn, 7);
    EXPECT_EQ(log.lines, QStringList({"internal OnConnectionChanged 7", "typed OnConnectionChanged CAN1",
                                      "byname OnConnectionChanged 1"}));

    // Missing subject: nothing at all.
    log.lines.clear();
    TAppEvents::FireOn(evOnDocumentOpen, nullptr);
    EXPECT_TRUE(log.lines.isEmpty());
    TAppEvents::UnregisterInternalEvents(&listener);
}

TEST_F(AppEvents, FailuresStopOnlyTheirOwnRoad)
{
    TLog log;
    TListener first(&log), second(&log);
    first.fail = true;
    TByName failing(&log), next(&log);
    failing.fail = true;
    TAppEvents::RegisterInternalEvents(&first);
    TAppEvents::RegisterInternalEvents(&second);
    TAppEvents::Advise(&failing);
    const int cookie = TAppEvents::Advise(&next);
    TModule m1(&log, "one.vtm"), m2(&log, "two.vtm");
    m1.errorLine = 12;
    TAppEvents::RegisterMacroEvent("one.vtm", esApplication, &m1, evOnStyleChanged);
    TAppEvents::RegisterMacroEvent("two.vtm", esApplication, &m2, evOnStyleChanged);

    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_EQ(log.lines, QStringList({"internal OnStyleChanged 0", "byname OnStyleChanged 0", "byname OnStyleChanged 0",
                                      "macro one.vtm Application_OnStyleChanged 0",
                                      "macro two.vtm Application_OnStyleChanged 0"}));
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("one.vtm") && printed[0].contains("12") && printed[0].contains("Type mismatch"));

    // An unadvised sink leaves a hole that delivery skips; clearing a
    // module's registrations drops its kind bit once none is left.
    log.lines.clear();
    TAppEvents::Unadvise(cookie);
    TAppEvents::ClearMacroEvents(&m1);
    EXPECT_TRUE(TAppEvents::MacroKindSet(evOnStyleChanged));
    TAppEvents::ClearMacroEvents(&m2);
    EXPECT_FALSE(TAppEvents::MacroKindSet(evOnStyleChanged));
    TAppEvents::UnregisterInternalEvents(&first);
    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_EQ(log.lines, QStringList({"internal OnStyleChanged 0", "byname OnStyleChanged 0"}));
    TAppEvents::UnregisterInternalEvents(&second);
}

TEST_F(AppEvents, ProcedureNamesAndEventsWithoutMacroRoad)
{
    EXPECT_EQ(TAppEvents::ProcNameToEventKind("onprojectopen"), evOnProjectOpen);
    EXPECT_EQ(TAppEvents::ProcNameToEventKind("OnNothing"), evNone);
    TLog log;
    TModule m(&log, "m.vtm");
    TAppEvents::RegisterMacroEvent("m.vtm", esApplication, &m, evOnProjectOpened);
    QObject project;
    TAppEvents::FireOn(evOnProjectOpened, &project);
    EXPECT_TRUE(log.lines.isEmpty());   // registered but never called
    TAppEvents::Cleanup();
    TAppEvents::FireOn(evOnStyleChanged);   // before Initialize: nothing, no crash
}

} // namespace
