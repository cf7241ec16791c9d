/*
 * Checks how an application event travels from the FireOn calls to those who wait for it: internal
 * listeners first, then the sinks advised on the events container, then the macros of script
 * modules. Every receiver appends a line to one TLog, so comparing the whole list checks the
 * order, the arguments and the absence of further calls in one step. Receivers can be told to
 * fail, which shows how far a failure reaches. TAppEvents holds its state for the whole process,
 * so it must be initialized before each test and cleaned up afterwards.
 */
#include "veltrix/app/AppEvents.h"

#include "platform/com/DispatchCall.h"
#include "platform/com/OleException.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Collects in printed what the event layer reports as text. The callback captures the fixture, so
// Cleanup has to run before the fixture is destroyed.
class AppEvents : public ::testing::Test
{
protected:
    QStringList printed;
    void SetUp() override { TAppEvents::Initialize([this](const QString &t) { printed << t; }); }
    void TearDown() override { TAppEvents::Cleanup(); }
};

// Receivers keep a plain pointer to the log, which is a local of the test, so nothing may be fired
// to them after that test body has ended.
struct TLog {
    QStringList lines;
};

struct TListener : IInternalEvents {
    TLog *log;
    bool fail = false;
    explicit TListener(TLog *l) : log(l) {}
    void OnInternalEvent(TEventKind kind, QObject *, int param) override
    {
        // The line is written before the exception is thrown, so a failing listener still leaves
        // its trace and the test can tell that it was reached.
        log->lines << QStringLiteral("internal %1 %2").arg(EventKindName(kind)).arg(param);
        if (fail)
            throw std::runtime_error("listener failed");
    }
};

// A subject with the published name that sinks read through its IDispatch.
class TSubject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name)
public:
    explicit TSubject(const QString &name) { setObjectName(name); }
    QString Name() const { return objectName(); }
};

// Reads the name the way a sink outside the program would, through IDispatch and not through the
// QObject. A null subject gives a marker text instead of a call on null.
QString nameOf(IDispatch *subject)
{
    return subject ? dispatchGet(subject, QStringLiteral("Name")).toString() : QStringLiteral("(none)");
}

// A sink that implements the event interface directly. Its IDispatch side refuses every name and
// every call, so a typed line in the log can only have come through the interface methods.
class TTyped final : public ComObject<IVTApplicationEvents>
{
public:
    TLog *log;
    explicit TTyped(TLog *l) : log(l) {}
    void OnDocumentOpen(IDispatch *d) override { log->lines << "typed OnDocumentOpen " + nameOf(d); }
    void OnStyleChanged() override { log->lines << "typed OnStyleChanged"; }
    void OnConnectionChanged(IDispatch *c) override { log->lines << "typed OnConnectionChanged " + nameOf(c); }
    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return DISP_E_MEMBERNOTFOUND;
    }
};

// A script's sink: it binds the events by name.
ComPtr<NamedEventSink> byNameSink(TLog *log, bool fail = false)
{
    // One handler receives every event with its name and arguments. The line holds the argument
    // count, followed by the subject's name if the first argument is an object, as in "byname
    // OnDocumentOpen 1 Doc1". As in the listener, the failure comes after the logging.
    return makeComObject<NamedEventSink>(VTApplicationEventsInfo(), [log, fail](const QString &event, QList<Variant> &args) {
        QString line = QStringLiteral("byname %1 %2").arg(event).arg(args.size());
        if (!args.isEmpty() && args[0].vt() == VT_DISPATCH)
            line += u' ' + nameOf(args[0].toDispatch().get());
        log->lines << line;
        if (fail)
            throw EOleSysError(E_FAIL, QStringLiteral("sink failed"));
    });
}

// Connects a sink to the application events and returns the cookie that unadviseSink needs to
// disconnect it.
uint32_t advise(IUnknown *sink)
{
    return adviseSink(TAppEvents::EventsContainer(), IID_IVTApplicationEvents, sink);
}

struct TModule : IScriptModule {
    TLog *log;
    QString name;
    int errorLine = -1;   // >= 0: raise a script error with this line
    TModule(TLog *l, QString n) : log(l), name(std::move(n)) {}
    void Run(const QString &proc, const QVariantList &params) override
    {
        // Writes the module, the procedure and the number of parameters, for example "macro a.vtm
        // Application_OnDocumentOpen 1".
        log->lines << QStringLiteral("macro %1 %2 %3").arg(name, proc).arg(params.size());
        if (errorLine >= 0)
            throw EScriptError("Type mismatch", errorLine);
    }
};

TEST_F(AppEvents, RoadsInOrderTypedAndByNameSinks)
{
    TLog log;
    TListener listener(&log);
    ComPtr<TTyped> typed = makeComObject<TTyped>(&log);
    TModule module(&log, "a.vtm");
    TAppEvents::RegisterInternalEvents(&listener);
    advise(static_cast<IVTApplicationEvents *>(typed.get()));
    advise(byNameSink(&log).get());
    // The procedure name is given in lower case on purpose: it must still map to the event kind,
    // while the macro is later called with the proper spelling.
    TAppEvents::RegisterMacroEvent("a.vtm", esApplication, &module, TAppEvents::ProcNameToEventKind("ondocumentopen"));

    TSubject doc("Doc1");
    TAppEvents::FireOnDocumentOpen(&doc);
    EXPECT_EQ(log.lines, QStringList({"internal OnDocumentOpen 0", "typed OnDocumentOpen Doc1",
                                      "byname OnDocumentOpen 1 Doc1", "macro a.vtm Application_OnDocumentOpen 1"}));

    // The change code reaches the listeners only.
    log.lines.clear();
    TSubject conn("CAN1");
    // The 7 shows up in the listener's line. Both sinks get the connection as their single
    // argument, which is why the by-name line counts 1.
    TAppEvents::FireOnConnectionChanged(&conn, 7);
    EXPECT_EQ(log.lines, QStringList({"internal OnConnectionChanged 7", "typed OnConnectionChanged CAN1",
                                      "byname OnConnectionChanged 1 CAN1"}));

    // Missing subject: nothing at all.
    log.lines.clear();
    TAppEvents::FireOn(evOnDocumentOpen, nullptr);
    EXPECT_TRUE(log.lines.isEmpty());
    // The listener is a local object registered by address, so it has to be taken out before it is
    // destroyed.
    TAppEvents::UnregisterInternalEvents(&listener);
}

TEST_F(AppEvents, FailuresStopOnlyTheirOwnRoad)
{
    TLog log;
    TListener first(&log), second(&log);
    first.fail = true;
    TAppEvents::RegisterInternalEvents(&first);
    TAppEvents::RegisterInternalEvents(&second);
    advise(byNameSink(&log, true).get());
    const uint32_t cookie = advise(byNameSink(&log).get());
    TModule m1(&log, "one.vtm"), m2(&log, "two.vtm");
    m1.errorLine = 12;
    TAppEvents::RegisterMacroEvent("one.vtm", esApplication, &m1, evOnStyleChanged);
    TAppEvents::RegisterMacroEvent("two.vtm", esApplication, &m2, evOnStyleChanged);

    TAppEvents::FireOn(evOnStyleChanged);
    // The first listener throws, so the second is not reached and there is one internal line. The
    // sinks behave differently: the first fails and the second still gets the event. The script
    // error in one.vtm likewise does not keep two.vtm from running.
    EXPECT_EQ(log.lines, QStringList({"internal OnStyleChanged 0", "byname OnStyleChanged 0", "byname OnStyleChanged 0",
                                      "macro one.vtm Application_OnStyleChanged 0",
                                      "macro two.vtm Application_OnStyleChanged 0"}));
    // Of the three failures only the script error is reported, with module, line and message.
    // Those of the listener and of the sink print nothing.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains("one.vtm") && printed[0].contains("12") && printed[0].contains("Type mismatch"));

    // An unadvised sink leaves a hole that delivery skips; clearing a
    // module's registrations drops its kind bit once none is left.
    log.lines.clear();
    // The cookie belongs to the sink that works, so the by-name line still expected below comes
    // from the failing one.
    unadviseSink(TAppEvents::EventsContainer(), IID_IVTApplicationEvents, cookie);
    TAppEvents::ClearMacroEvents(&m1);
    // Module two.vtm is still registered for this kind, so the bit has to stay until its
    // registration is cleared as well.
    EXPECT_TRUE(TAppEvents::MacroKindSet(evOnStyleChanged));
    TAppEvents::ClearMacroEvents(&m2);
    EXPECT_FALSE(TAppEvents::MacroKindSet(evOnStyleChanged));
    // With the throwing listener gone, the second one gets the event at last; the internal line
    // below is its own.
    TAppEvents::UnregisterInternalEvents(&first);
    TAppEvents::FireOn(evOnStyleChanged);
    EXPECT_EQ(log.lines, QStringList({"internal OnStyleChanged 0", "byname OnStyleChanged 0"}));
    TAppEvents::UnregisterInternalEvents(&second);
}

TEST_F(AppEvents, ProcedureNamesAndEventsWithoutMacroRoad)
{
    // Names are matched without regard to case, and an unknown one gives evNone instead of an
    // error.
    EXPECT_EQ(TAppEvents::ProcNameToEventKind("onprojectopen"), evOnProjectOpen);
    EXPECT_EQ(TAppEvents::ProcNameToEventKind("OnNothing"), evNone);
    TLog log;
    TModule m(&log, "m.vtm");
    TAppEvents::RegisterMacroEvent("m.vtm", esApplication, &m, evOnProjectOpened);
    QObject project;
    TAppEvents::FireOn(evOnProjectOpened, &project);
    EXPECT_TRUE(log.lines.isEmpty());   // registered but never called
    // TearDown calls Cleanup once more after this, so a repeated call has to be harmless.
    TAppEvents::Cleanup();
    TAppEvents::FireOn(evOnStyleChanged);   // before Initialize: nothing, no crash
}

} // namespace

#include "AppEventsTest.moc"
