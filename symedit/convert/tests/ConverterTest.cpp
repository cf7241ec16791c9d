/*
 * Runs the converter on small models and compares the working copy, the progress lines and the end
 * event with what a direction and its settings should give. Convert drives most of the tests: it
 * installs the handlers, starts the worker, serves the main-thread queue until the worker is done
 * and joins it. The checks read the copy only after that, because the worker owns it until then.
 * The test of stopping in mid-run calls Start and Stop itself, since Convert waits for the end.
 */
#include "ConvertFixtures.h"

#include "symedit/convert/ConvertTexts.h"
#include "symedit/convert/Converter.h"
#include "symedit/model/ModelDump.h"

#include "platform/threads/MainThread.h"

#include <gtest/gtest.h>

#include <functional>

using namespace symedit;
using namespace symedit::fixtures;

namespace {

// What one run reported. The handlers that fill it run on the main thread, so it needs no lock.
// After a cancelled run finishedCount stays 0 and errorFound says nothing.
struct TRun
{
    QStringList lines;
    int finishedCount = 0;
    bool errorFound = false;
};

// Runs one conversion to its end (or until the worker stopped) on the main thread's queue.
TRun Convert(TConverter &c, const TAppSymbols &source, int target, TConvertSettings settings,
             std::function<void(TConverter &, const QString &)> onLine = {})
{
    // The handlers capture this object by reference and stay set in the converter after the
    // return, so the converter must not be started again without new handlers. A second call of
    // Convert replaces them before it starts.
    TRun run;
    c.SetSleepTime(0);
    c.SetOnProceed([&](TConverter *sender, const QString &text, bool &proceed) {
        EXPECT_TRUE(proceed);
        EXPECT_TRUE(platform::MainThread::isMainThread());
        run.lines << text;
        if (onLine)
            onLine(*sender, text);
    });
    c.SetOnFinished([&](TConverter *, bool errorFound, bool canceled) {
        // A cancelled run sends no end event, so a call with canceled set would be an error in any
        // of these tests.
        EXPECT_FALSE(canceled);
        ++run.finishedCount;
        run.errorFound = errorFound;
    });
    c.Start(source, source.FormatVersionAsInt(), target, settings);
    // The main thread has to serve its queue while it waits: the worker blocks until each handler
    // has run, and a plain wait would leave both threads waiting for each other. The limit turns a
    // hang into a failed expectation.
    EXPECT_TRUE(platform::MainThread::waitServing([&] { return !c.Running(); }, 20000));
    c.Stop(false); // joins the ended worker
    return run;
}

// Recognises the lines by a piece of their text, so a change of that wording makes the count 0.
int DroppedLines(const TRun &r)
{
    int n = 0;
    for (const QString &l : r.lines)
        n += l.contains(QLatin1String("was not converted"));
    return n;
}

} // namespace

// Each case fills a model, converts it with its own target and settings and then looks at the
// copy. The source is dumped as text before and after, which shows that the steps change the copy
// only.
TEST(Converter, StepsPerDirectionAndSettings)
{
    struct TCase
    {
        const char *name;
        void (*fill)(TAppSymbols &);
        int target;
        TConvertSettings settings;
        std::function<void(const TAppSymbols &, const TRun &)> check;
    };
    const TCase cases[] = {
        {"31to50 keys deleted", Fill31, kFormat50, settingBits(csDeleteKeys),
         [](const TAppSymbols &c, const TRun &r) {
             EXPECT_EQ(c.Keys().MessageCount() + c.Keys().MacroCount(), 0);
             EXPECT_EQ(c.FormatVersionAsInt(), kFormat50);
             EXPECT_FALSE(r.errorFound);
         }},
        {"31to50 keys kept", Fill31, kFormat50, 0,
         [](const TAppSymbols &c, const TRun &) {
             // Without csDeleteKeys both keys must come through, although the version changes just
             // as in the case above.
             EXPECT_EQ(c.Keys().MessageCount(), 1);
             EXPECT_EQ(c.Keys().MacroCount(), 1);
         }},
        {"31to60 vars copied", Fill31, kFormat60, settingBits(csConvertVars),
         [](const TAppSymbols &c, const TRun &) {
             // csConvertVars alone adds signals next to the variables: three of each, and no
             // placement.
             EXPECT_EQ(c.Signals().Count(), 3);
             EXPECT_EQ(VariableCount(c), 3);
             EXPECT_EQ(MessageSignalCount(c), 0);
         }},
        {"31to60 vars assigned", Fill31, kFormat60, settingBits(csConvertVars, csAssignSigs),
         [](const TAppSymbols &c, const TRun &) {
             // With csAssignSigs as well, each variable gives way to a placement of its signal, so
             // the variables go from 3 to 0 and the placements from 0 to 3.
             EXPECT_EQ(c.Signals().Count(), 3);
             EXPECT_EQ(VariableCount(c), 0);
             // An ASSERT in a check leaves only that lambda. Here it keeps the access to placement
             // 1 from running on a shorter list; the later cases still run.
             ASSERT_EQ(MessageSignalCount(c), 3);
             // The placement keeps the variable's position.
             const TMessageSignal *a2 = c.GetSymbol(0)->Multiplexors().GetMultiplexor(0)->Signals().GetMessageSignal(1);
             EXPECT_EQ(a2->GetName(), QStringLiteral("A2"));
             // A2 was put at byte 1, bit 0, which is bit 8.
             EXPECT_EQ(a2->ForwardStart(), 8);
         }},
        {"50to60 virtual vars", Fill50, kFormat60, settingBits(csConvertVirtualVars, csConvertVars),
         [](const TAppSymbols &c, const TRun &r) {
             // A1 (variable) becomes a signal first, so the virtual A1 is dropped with its line.
             EXPECT_EQ(c.VirtualVariables().Count(), 0);
             // Five candidates, A1 and B1 from the symbols and VA, VB and A1 from the virtual
             // variables, less the one dropped, make 4.
             EXPECT_EQ(c.Signals().Count(), 4);
             EXPECT_EQ(DroppedLines(r), 1);
             TSignal *va = c.Signals().Find(QStringLiteral("VA"), false);
             ASSERT_NE(va, nullptr);
             EXPECT_EQ(va->BitLength(), 32);
         }},
        {"50to31 virtual vars deleted", Fill50, kFormat31, settingBits(csDeleteVirtualVars),
         [](const TAppSymbols &c, const TRun &) { EXPECT_EQ(c.VirtualVariables().Count(), 0); }},
        {"60to31 all", Fill60, kFormat31, settingBits(csConvertSymTypes, csConvertSigs, csModifyDataLen, csAlignVars),
         [](const TAppSymbols &c, const TRun &) {
             EXPECT_EQ(c.FindSymbol(QStringLiteral("FdStd"))->SymbolType(), stStandard);
             EXPECT_EQ(c.FindSymbol(QStringLiteral("FdExt"))->SymbolType(), stExtended);
             // For 3.1 the J1939 symbol becomes an extended one; the 5.0 case below expects it to
             // keep its type.
             EXPECT_EQ(c.FindSymbol(QStringLiteral("Pg"))->SymbolType(), stExtended);
             EXPECT_EQ(c.Signals().Count(), 0);
             EXPECT_EQ(MessageSignalCount(c), 0);
             TMultiplexor *plain = FirstMux(c.FindSymbol(QStringLiteral("Plain")));
             ASSERT_EQ(plain->Variables().Count(), 1);
             // The variable takes over the placement of SigUsed at byte 1, bit 0.
             EXPECT_EQ(plain->Variables().GetVariable(0)->ForwardStart(), 8);
             TMultiplexor *fd = FirstMux(c.FindSymbol(QStringLiteral("FdStd")));
             EXPECT_LE(fd->DataLength(), 8);
             // Wide began as bits 56 to 71. Once the data is cut to 8 bytes its last bit has to be
             // 63 or lower.
             EXPECT_LT(GetVariableEndBit(fd->Variables().GetVariable(0)), 64);
             // csConvertUnusedSigs is off in this case, so SigFree goes without leaving a virtual
             // variable behind.
             EXPECT_EQ(c.VirtualVariables().Count(), 0);
         }},
        {"60to50 unused signals", Fill60, kFormat50, settingBits(csConvertSymTypes, csConvertSigs, csConvertUnusedSigs),
         [](const TAppSymbols &c, const TRun &) {
             EXPECT_EQ(c.FindSymbol(QStringLiteral("Pg"))->SymbolType(), stJ1939PG);
             // With csConvertUnusedSigs the signal without a placement lives on as a virtual
             // variable, while SigUsed does not become one.
             ASSERT_EQ(c.VirtualVariables().Count(), 1);
             EXPECT_EQ(c.VirtualVariables().GetVariable(0)->Name(), QStringLiteral("SigFree"));
             EXPECT_EQ(c.Signals().Count(), 0);
         }},
    };
    for (const TCase &k : cases) {
        SCOPED_TRACE(k.name);
        TAppSymbols open;
        k.fill(open);
        const QString before = DumpModel(open);
        TConverter c;
        const TRun r = Convert(c, open, k.target, k.settings);
        EXPECT_EQ(r.finishedCount, 1);
        // The check below dereferences the copy, so a missing one has to end the test here.
        ASSERT_NE(c.Symbols(), nullptr);
        k.check(*c.Symbols(), r);
        EXPECT_EQ(DumpModel(open), before) << "the open model changed";
    }
}

// Three variables share a name. A's gives the signal of 8 bits, B's has the same definition and
// joins it, and D's with 12 bits can do neither. So one signal is expected whether or not the
// variables are also replaced by placements.
TEST(Converter, SameNameReusesOnlyAnIdenticalSignal)
{
    TAppSymbols open;
    open.SetFormatVersionAsInt(kFormat31);
    TSymbol *a = AddSymbol(open, QStringLiteral("A"), 0x10);
    TSymbol *b = AddSymbol(open, QStringLiteral("B"), 0x20);
    TSymbol *d = AddSymbol(open, QStringLiteral("D"), 0x30);
    AddVariable(FirstMux(a), QStringLiteral("Speed"), 0, 0, 8);
    AddVariable(FirstMux(b), QStringLiteral("Speed"), 0, 0, 8);  // same definition
    AddVariable(FirstMux(d), QStringLiteral("Speed"), 0, 0, 12); // other definition
    open.Validate();
    for (bool assign : {false, true}) {
        SCOPED_TRACE(assign);
        TConverter c;
        Convert(c, open, kFormat60, assign ? settingBits(csConvertVars, csAssignSigs) : settingBits(csConvertVars));
        const TAppSymbols &copy = *c.Symbols();
        EXPECT_EQ(copy.Signals().Count(), 1);
        // Without csAssignSigs the variable stays beside its signal; with it the placement takes
        // its place.
        EXPECT_EQ(FirstMux(copy.FindSymbol(QStringLiteral("A")))->Variables().Count(), assign ? 0 : 1);
        EXPECT_EQ(FirstMux(copy.FindSymbol(QStringLiteral("B")))->Signals().Count(), assign ? 1 : 0);
        // The variable whose definition differs stays where it was.
        TMultiplexor *dm = FirstMux(copy.FindSymbol(QStringLiteral("D")));
        ASSERT_EQ(dm->Variables().Count(), 1);
        EXPECT_EQ(dm->Variables().GetVariable(0)->BitLength(), 12);
        EXPECT_EQ(dm->Signals().Count(), 0);
    }
}

// A file that already holds two signals of one name (any case): the variable joins the one
// with its definition, also when that is not the first of the name.
TEST(Converter, SameNameFindsTheIdenticalOneAmongSeveralSignals)
{
    // This model only supplies the two definitions, 12 and 8 bits, from which the signals of the
    // real source are made.
    TAppSymbols scratch;
    scratch.SetFormatVersionAsInt(kFormat50);
    TSymbol *t = AddSymbol(scratch, QStringLiteral("T"), 0x10);
    TVariable *wide = AddVariable(FirstMux(t), QStringLiteral("Wide"), 0, 0, 12);
    TVariable *narrow = AddVariable(FirstMux(t), QStringLiteral("Narrow"), 2, 0, 8);

    TAppSymbols open;
    open.SetFormatVersionAsInt(kFormat50);
    // The first signal of the name has 12 bits and the second 8, while the variable in A has 8. A
    // search that stopped at the first match by name would miss the right one.
    open.Signals().Add()->Assign(*wide, QStringLiteral("speed"));
    TSignal *same = open.Signals().Add();
    same->Assign(*narrow, QStringLiteral("Speed"));
    AddVariable(FirstMux(AddSymbol(open, QStringLiteral("A"), 0x20)), QStringLiteral("Speed"), 2, 0, 8);
    open.Validate();
    TConverter c;
    Convert(c, open, kFormat60, settingBits(csConvertVars, csAssignSigs));
    const TAppSymbols &copy = *c.Symbols();
    EXPECT_EQ(copy.Signals().Count(), 2) << "no third signal of the name";
    TMultiplexor *m = FirstMux(copy.FindSymbol(QStringLiteral("A")));
    ASSERT_EQ(m->Signals().Count(), 1);
    // Compares addresses: the placement must point to the second signal of the copy itself, not to
    // the first one or to a signal of the source.
    EXPECT_EQ(m->Signals().GetMessageSignal(0)->Signal(), copy.Signals().GetSignal(1));
    EXPECT_EQ(m->Variables().Count(), 0);
}

// Both symbols hold a variable that runs past bit 63. In Free only bits 0 to 7 are taken, so the
// variable can move to bit 8; in Full the variable All covers the 64 bits and leaves no room.
TEST(Converter, AlignsAVariableBeyondTheDataOrLeavesAConflict)
{
    TAppSymbols open;
    open.SetFormatVersionAsInt(kFormat50);
    TSymbol *free = AddSymbol(open, QStringLiteral("Free"), 0x10);
    AddVariable(FirstMux(free), QStringLiteral("Lo"), 0, 0, 8);
    // Starts at bit 60 and is 8 bits long, so it ends at bit 67, four bits past the 8 data bytes.
    TVariable *late = AddVariable(FirstMux(free), QStringLiteral("Late"), 7, 4, 8);
    TSymbol *full = AddSymbol(open, QStringLiteral("Full"), 0x20);
    AddVariable(FirstMux(full), QStringLiteral("All"), 0, 0, 64);
    AddVariable(FirstMux(full), QStringLiteral("Late2"), 7, 4, 8);
    open.Validate();
    ASSERT_EQ(GetVariableEndBit(late), 67);
    TConverter c;
    const TRun r = Convert(c, open, kFormat31, settingBits(csModifyDataLen, csAlignVars));
    const TAppSymbols &copy = *c.Symbols();
    TVariable *moved = FirstMux(copy.FindSymbol(QStringLiteral("Free")))->Variables().GetVariable(1);
    EXPECT_EQ(moved->ForwardStart(), 8);
    TVariable *stuck = FirstMux(copy.FindSymbol(QStringLiteral("Full")))->Variables().GetVariable(1);
    // With no free place the variable keeps its start, and the conflict shows up as an error in
    // the copy.
    EXPECT_EQ(stuck->ForwardStart(), 60);
    // The end event, the stored state and a new validation have to agree on the error.
    EXPECT_TRUE(r.errorFound);
    EXPECT_TRUE(c.ErrorExists());
    EXPECT_TRUE(c.CheckAgain());
    EXPECT_EQ(FirstMux(copy.FindSymbol(QStringLiteral("Free")))->DataLength(), 8);
}

// Compares the complete list, so an additional, missing or reordered line fails.
TEST(Converter, ProgressLines)
{
    TAppSymbols open;
    Fill50(open);
    TConverter c;
    const TRun r = Convert(c, open, kFormat31, settingBits(csDeleteVirtualVars, csConvertSymTypes, csModifyDataLen, csAlignVars));
    // Five opening lines, the last of them empty, come before the step lines. The cancel test
    // below counts on the same five.
    const QStringList expected = {QStringLiteral("Conversion is started"), QString(35, QLatin1Char('=')),
                                  QStringLiteral("Current Symbols File Format 5.0"),
                                  QStringLiteral("Target Symbols File Format 3.1"), QString(),
                                  QStringLiteral("Deleting Virtual Variables..."), QStringLiteral("Converting Symbol Types..."),
                                  QStringLiteral("Correcting Data Lengths..."), QStringLiteral("Aligning Variables...")};
    EXPECT_EQ(r.lines, expected);
    EXPECT_TRUE(c.Finished());

    TConverter unknown;
    const TRun u = Convert(unknown, open, 0x700, settingBits(csDeleteVirtualVars));
    // Index 3 is the line with the target version. value() gives an empty string when the list is
    // shorter, so a short run fails the comparison instead of reading past the end.
    EXPECT_EQ(u.lines.value(3), QStringLiteral("Target Symbols File Format ?"));
    // An unknown target leaves the copy in its version; 5.0 still deletes the virtual variables.
    EXPECT_EQ(unknown.Symbols()->FormatVersionAsInt(), kFormat50);
}

// Cancels from inside the progress handler at two points. In both the handler returns first and
// the worker ends afterwards, without an end event.
TEST(Converter, CancelEndsTheRunWithoutEvent)
{
    TAppSymbols open;
    Fill60(open);
    const TConvertSettings all = settingBits(csConvertSymTypes, csConvertSigs, csModifyDataLen, csAlignVars);
    {
        // Before the first step: no step line.
        TConverter c;
        const TRun r = Convert(c, open, kFormat31, all, [](TConverter &conv, const QString &line) {
            // The empty line is the last of the five opening lines, so cancelling there leaves
            // exactly those five.
            if (line.isEmpty())
                conv.Stop(true); // from inside a handler: only the flag
        });
        EXPECT_EQ(r.lines.size(), 5);
        EXPECT_EQ(r.finishedCount, 0);
        // Finished stays false after a cancelled run, which tells it apart from one that ran to
        // its end.
        EXPECT_FALSE(c.Finished());
    }
    {
        // During the first step: the copy stays partly converted.
        TConverter c;
        const TRun r = Convert(c, open, kFormat31, all, [](TConverter &conv, const QString &line) {
            // The worker waits for this handler, so the flag is set before the first symbol is
            // converted. That is why there are six lines, FdStd still has its FD type and both
            // signals are still there.
            if (line == QLatin1String("Converting Symbol Types..."))
                conv.RequestCancel();
        });
        EXPECT_EQ(r.lines.size(), 6);
        EXPECT_EQ(r.finishedCount, 0);
        EXPECT_EQ(c.Symbols()->FindSymbol(QStringLiteral("FdStd"))->SymbolType(), stFDStandard);
        EXPECT_EQ(c.Symbols()->Signals().Count(), 2);
    }
}

// Stop waits for the worker while the worker may be waiting for the main thread; only because Stop
// serves the queue meanwhile do both get on. The many rounds let Stop meet the worker at different
// moments.
TEST(Converter, StopWhileTheWorkerWaitsForTheMainThread)
{
    TAppSymbols open;
    Fill31(open);
    for (int i = 0; i < 1000; ++i) {
        TConverter c;
        c.SetSleepTime(0);
        // Declared after the converter and so destroyed before it. Stop has to end the worker
        // within the round, or a late handler would write to a counter that is gone.
        int lines = 0;
        c.SetOnProceed([&](TConverter *, const QString &, bool &) { ++lines; });
        c.Start(open, kFormat31, kFormat60, settingBits(csDeleteKeys, csConvertVars));
        if (i % 2)
            platform::MainThread::processQueued(); // sometimes one line in
        c.Stop(true);
        ASSERT_FALSE(c.Running());
    }
    // A converter destroyed while it runs stops and waits too.
    auto c = std::make_unique<TConverter>();
    // The default pause of 350 ms stays in force here, so the reset comes well before the run can
    // end.
    c->Start(open, kFormat31, kFormat60, settingBits(csConvertVars));
    c.reset();
}

// The second run has to start from the open model again. The first one deleted the keys in its
// copy, so finding one message key afterwards shows that this copy was not used again.
TEST(Converter, RestartDiscardsThePreviousCopy)
{
    TAppSymbols open;
    Fill31(open);
    TConverter c;
    Convert(c, open, kFormat60, settingBits(csDeleteKeys));
    // Valid only until the next Start, which discards this copy.
    const TAppSymbols *first = c.Symbols();
    EXPECT_EQ(first->Keys().MessageCount(), 0);
    Convert(c, open, kFormat50, 0);
    EXPECT_EQ(c.Symbols()->FormatVersionAsInt(), kFormat50);
    EXPECT_EQ(c.Symbols()->Keys().MessageCount(), 1);
    // A converter that was never started has no copy: it reports no error and counts as finished.
    TConverter idle;
    EXPECT_FALSE(idle.CheckAgain());
    EXPECT_FALSE(idle.ErrorExists());
    EXPECT_TRUE(idle.Finished());
}
