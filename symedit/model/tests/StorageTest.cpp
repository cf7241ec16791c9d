#include "RandomModel.h"
#include "RecordingSymbols.h"

#include "platform/win/VersionInfo.h"
#include "symedit/model/AppSymbols.h"
#include "symedit/model/InterfaceHelper.h"
#include "symedit/model/ModelDump.h"
#include "symedit/model/ModelUi.h"
#include "symedit/model/Obfuscate.h"
#include "symedit/model/SymEditTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <gtest/gtest.h>

using namespace symedit;

namespace {

// The real library module, loaded by file name as the editor loads it.
TAppSymbols::TLibraryFactory realLibrary()
{
    auto helper = std::make_shared<TIInterfaceHelper>(false, QStringLiteral(MIVOSYM_SERVER_MODULE));
    return [helper](ComPtr<ISymbols> &lib, QString &error) { return helper->GetISymbolsObject(lib, error); };
}

struct TModelFixture : ::testing::Test
{
    QTemporaryDir dir;
    TSilentModelUi ui;
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    void attach(TAppSymbols &m) const
    {
        m.SetJ1939Support(true);
        m.SetUi(const_cast<TSilentModelUi *>(&ui));
        m.SetLibraryFactory(realLibrary());
    }
    bool load(TAppSymbols &m, const QString &file, TParseErrorInfo &err, QString &why)
    {
        attach(m);
        const bool ok = m.LoadFromFile(file, ftNormal, why, err);
        if (ok) {
            m.SetFileState(fsOpen);
            m.Validate();
        }
        return ok;
    }
    static void writeFile(const QString &file, const QByteArray &text)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

} // namespace

// Unflagged random models survive a save and a load through the library in every version.
TEST_F(TModelFixture, RandomModelsRoundTripInEveryVersion)
{
    for (int format : {0x301, 0x500, 0x600}) {
        for (quint32 seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(QStringLiteral("format %1 seed %2").arg(format, 0, 16).arg(seed).toStdString());
            QRandomGenerator random(seed);
            TAppSymbols model;
            attach(model);
            FillRandomModel(model, random, {format, 6, 6});
            ASSERT_FALSE(model.AnyErrors()) << DumpModel(model).toStdString();
            QString why;
            const QString file = path(QStringLiteral("Round%1.sym").arg(seed));
            ASSERT_TRUE(model.SaveToFile(file, why, ssNormal)) << why.toStdString();
            TAppSymbols back;
            TParseErrorInfo err;
            ASSERT_TRUE(load(back, file, err, why)) << why.toStdString() << err.sDescription.toStdString();
            EXPECT_EQ(DumpModel(back).toStdString(), DumpModel(model).toStdString());
        }
    }
}

// The order of the calls into a library object: the format first, the mask, comment and
// bit-rate switch only above 0x4FF, comments cut at 255 characters, keys only in 3.1.
TEST_F(TModelFixture, WriteToLibraryCallOrder)
{
    struct TCase { int format; bool mask; bool keys; };
    for (const TCase c : {TCase{0x301, false, true}, TCase{0x500, true, false}, TCase{0x600, true, false}}) {
        TAppSymbols model;
        model.SetFormatVersionAsInt(c.format);
        TSymbol *s = model.Add();
        s->SetName(QStringLiteral("Long"));
        s->SetComment(QString(300, QLatin1Char('x')));
        s->Multiplexors().Add();
        TCANMessage msg;
        msg.DLC = 8;
        model.Keys().AddMessageKey(2, msg);
        model.Keys().AddMacroKey(5, QStringLiteral("Run"));
        model.Keys().AddMacroKey(7, QString());
        model.Validate();
        ComPtr<TRecordingSymbols> rec(new TRecordingSymbols);
        QString why;
        ASSERT_TRUE(model.WriteToLibrary(QStringLiteral("T"), rec.get(), why));
        ASSERT_FALSE(rec->Calls.isEmpty());
        EXPECT_EQ(rec->Calls.first(), QStringLiteral("SetFormatVersion"));
        EXPECT_EQ(rec->Calls.contains("SetCANIdMask"), c.mask);
        EXPECT_EQ(rec->Calls.contains("SetComment"), c.mask);
        EXPECT_EQ(rec->Calls.contains("SetMessageKey 2"), c.keys);
        EXPECT_EQ(rec->Calls.contains("SetMacroKey 5"), c.keys);
        EXPECT_FALSE(rec->Calls.contains("SetMacroKey 7"));
        EXPECT_LT(rec->Calls.indexOf("SetFloatDecimalPlaces"), rec->Calls.indexOf("AddSymbol"));
        ASSERT_EQ(rec->Inner()->GetSymbolCount(), 1);
        EXPECT_EQ(rec->Inner()->GetSymbol(1)->GetComment().size(), 255);
    }
}

// The DBC export writes the reduced form: no mask, file comment, bit-rate switch, virtual
// variables or keys, but the value tables, signals and symbols.
TEST_F(TModelFixture, DbcExportWritesTheReducedForm)
{
    for (int format : {0x301, 0x500, 0x600}) {
        TAppSymbols model;
        model.SetFormatVersionAsInt(format);
        model.SetComment(QStringLiteral("file comment"));
        model.Enums().Add(QStringLiteral("Gear"));
        if (format == 0x600)
            model.Signals().Add()->SetName(QStringLiteral("Speed"));
        if (format == 0x500)
            model.VirtualVariables().Add()->SetName(QStringLiteral("Virtual"));
        TSymbol *s = model.Add();
        s->SetName(QStringLiteral("Engine"));
        s->Multiplexors().Add();
        TCANMessage msg;
        msg.DLC = 8;
        model.Keys().AddMessageKey(2, msg);
        model.Keys().AddMacroKey(5, QStringLiteral("Run"));
        model.Validate();
        ComPtr<TRecordingSymbols> whole(new TRecordingSymbols), reduced(new TRecordingSymbols);
        QString why;
        ASSERT_TRUE(model.WriteToLibrary(QStringLiteral("T"), whole.get(), why));
        ASSERT_TRUE(model.WriteToLibrary(QStringLiteral("T"), reduced.get(), why, TAppSymbols::lwDbcExport));
        SCOPED_TRACE(QString::number(format, 16).toStdString());
        for (const char *call : {"SetCANIdMask", "SetComment", "SetDefaultBRS", "SetMessageKey 2", "SetMacroKey 5"})
            EXPECT_FALSE(reduced->Calls.contains(QLatin1String(call))) << call;
        EXPECT_EQ(reduced->Calls.first(), QStringLiteral("SetFormatVersion"));
        EXPECT_LT(reduced->Calls.indexOf("SetFloatDecimalPlaces"), reduced->Calls.indexOf("AddSymbol"));
        EXPECT_EQ(reduced->Inner()->GetSymbolCount(), 1);
        EXPECT_EQ(reduced->Inner()->GetEnums()->GetCount(), 1);
        EXPECT_EQ(reduced->Inner()->GetSignals()->GetCount(), format == 0x600 ? 1 : 0);
        EXPECT_EQ(reduced->Inner()->GetVirtualVariables()->GetCount(), 0) << "no virtual variables";
        EXPECT_EQ(whole->Inner()->GetVirtualVariables()->GetCount(), format == 0x500 ? 1 : 0);
    }
}

// Loading 3.1 asks every function key, and the macro key only where no message key is.
TEST_F(TModelFixture, LoadAsksKeysTwoToTwelve)
{
    const QString file = path("Keys.sym");
    writeFile(file, "FormatVersion=3.1 // x\nTitle=\"Keys\"\n{SEND}\n[A]\nID=100h\nLen=8\n{KEYS}\n"
                    "MsgKey=F2 100h 8 01 02 03 04 05 06 07 08\nMacroKey=F5 \"Run\"\n");
    ComPtr<TRecordingSymbols> rec(new TRecordingSymbols);
    TAppSymbols model;
    model.SetUi(&ui);
    model.SetLibraryFactory([rec](ComPtr<ISymbols> &lib, QString &) {
        lib = ComPtr<ISymbols>(rec.get());
        return true;
    });
    QString why;
    TParseErrorInfo err;
    ASSERT_TRUE(model.LoadFromFile(file, ftNormal, why, err)) << why.toStdString() << err.sDescription.toStdString();
    for (int k = 2; k <= 12; ++k)
        EXPECT_TRUE(rec->Calls.contains(QStringLiteral("GetMessageKey %1").arg(k)));
    EXPECT_FALSE(rec->Calls.contains("GetMacroKey 2"));
    EXPECT_TRUE(rec->Calls.contains("GetMacroKey 5"));
    EXPECT_EQ(model.Keys().MessageCount(), 1);
    ASSERT_EQ(model.Keys().MacroCount(), 1);
    EXPECT_EQ(model.Keys().GetMacroKey(0)->KeyIndex_(), 5);
}

// A copy that breaks off half-way leaves no half model.
TEST_F(TModelFixture, FailedCopyClearsTheModel)
{
    const QString file = path("Two.sym");
    writeFile(file, "FormatVersion=6.0\n{SEND}\n[A]\nID=100h\nLen=8\n[B]\nID=200h\nLen=8\n");
    ComPtr<TRecordingSymbols> rec(new TRecordingSymbols);
    rec->FailLoadCopy = true;
    TAppSymbols model;
    model.SetUi(&ui);
    model.SetLibraryFactory([rec](ComPtr<ISymbols> &lib, QString &) {
        lib = ComPtr<ISymbols>(rec.get());
        return true;
    });
    QString why;
    TParseErrorInfo err;
    EXPECT_FALSE(model.LoadFromFile(file, ftNormal, why, err));
    EXPECT_EQ(model.Count(), 0);
}

// Bad input: a refused file reports where; a missing library or file says why; ftNone never loads.
TEST_F(TModelFixture, LoadErrors)
{
    const QString bad = path("Bad.sym");
    writeFile(bad, "FormatVersion=6.0\n{SEND}\n[A]\nID=zz\n");
    TAppSymbols model;
    QString why;
    TParseErrorInfo err;
    EXPECT_FALSE(load(model, bad, err, why));
    EXPECT_NE(err.nType, 0);
    EXPECT_EQ(err.nLine, 4);
    EXPECT_FALSE(err.sDescription.isEmpty());

    EXPECT_FALSE(load(model, path("Missing.sym"), err, why));
    EXPECT_NE(err.nType, 0);

    EXPECT_FALSE(model.LoadFromFile(bad, ftNone, why, err));
    EXPECT_EQ(err.nType, 0);

    TAppSymbols noLib;
    noLib.SetUi(&ui);
    auto helper = std::make_shared<TIInterfaceHelper>(false, path("NoSuch/MivoSym.so"));
    noLib.SetLibraryFactory([helper](ComPtr<ISymbols> &lib, QString &e) { return helper->GetISymbolsObject(lib, e); });
    EXPECT_FALSE(noLib.LoadFromFile(bad, ftNormal, why, err));
    EXPECT_FALSE(why.isEmpty());
}

// The caller's work while the library reads runs exactly once on every way through the load,
// and before the model takes the file: a caller that clears the model there keeps the new file.
TEST_F(TModelFixture, WorkWhileReadingRunsOnceBeforeTheModelTakesTheFile)
{
    const QString good = path("Good.sym");
    writeFile(good, "FormatVersion=6.0\n{SEND}\n[A]\nID=100h\nLen=8\nVar=V unsigned 0,8\n");
    const QString bad = path("Bad.sym");
    writeFile(bad, "FormatVersion=6.0\n{SEND}\n[A]\nID=zz\n");
    auto helper = std::make_shared<TIInterfaceHelper>(false, path("NoSuch/MivoSym.so"));
    const TAppSymbols::TLibraryFactory noLibrary = [helper](ComPtr<ISymbols> &lib, QString &e) {
        return helper->GetISymbolsObject(lib, e);
    };
    struct Case {
        const char *what;
        QString file;
        TFileType type;
        bool library;
        bool loads;
    };
    const std::vector<Case> cases = {
        {"a good file", good, ftNormal, true, true},      {"a parse error", bad, ftNormal, true, false},
        {"a missing file", path("Missing.sym"), ftNormal, true, false},
        {"no file name", QString(), ftNormal, true, false}, {"no file type", good, ftNone, true, false},
        {"no library", good, ftNormal, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TAppSymbols model;
        attach(model);
        if (!c.library)
            model.SetLibraryFactory(noLibrary);
        model.Add()->SetName(QStringLiteral("Old")); // the document shown before
        int runs = 0;
        QString why;
        TParseErrorInfo err;
        const bool loaded = model.LoadFromFile(c.file, c.type, why, err, [&] {
            ++runs;
            model.Clear();
        });
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(model.Count(), c.loads ? 1 : 0);
        if (c.loads)
            EXPECT_EQ(model.GetSymbol(0)->Name(), QStringLiteral("A"));
    }
}

// A 5.0 file without a mask loads with the built-in one; a 3.1 file does not read it at all.
TEST_F(TModelFixture, MaskDefault)
{
    const QString file = path("NoMask.sym");
    writeFile(file, "FormatVersion=5.0\n{SEND}\n[A]\nID=100h\nLen=8\n");
    TAppSymbols model;
    model.SetCANIdMaskAsInt(0x7FF);
    QString why;
    TParseErrorInfo err;
    ASSERT_TRUE(load(model, file, err, why)) << err.sDescription.toStdString();
    EXPECT_EQ(model.CANIdMaskAsInt(), 0x1FFFFFFF);
    EXPECT_EQ(model.FormatVersionAsInt(), 0x500);
}

// The file's multiplexer mark, a multiplexer's repetitions, start delay, default length and
// data survive a load and a save.
TEST_F(TModelFixture, MarkAndMultiplexerDataCarriedThrough)
{
    const QString file = path("Mux.sym");
    writeFile(file, "FormatVersion=6.0\nTitle=\"M\"\nMuxChar=\"#\"\n{SEND}\n[A]\nID=100h\n"
                    "Mux=M1 0,8 1h\nLen=Any\nRepetitions=3\nStartDelay=50\nDefaultLen=2\nDefaultData=AA BB\n");
    TAppSymbols model;
    QString why;
    TParseErrorInfo err;
    ASSERT_TRUE(load(model, file, err, why)) << err.sDescription.toStdString();
    EXPECT_EQ(model.MuxChar(), QStringLiteral("#"));
    TMultiplexor *m = model.GetSymbol(0)->Multiplexors().GetMultiplexor(0);
    EXPECT_EQ(m->Repetitions(), 3);
    EXPECT_EQ(m->StartDelay(), 50);
    EXPECT_EQ(m->DefaultLength(), 2);
    EXPECT_EQ(m->DefaultData(), QByteArray("\xAA\xBB"));
    QString text;
    ASSERT_TRUE(model.SaveToString(file, text, why, ssNormal));
    EXPECT_TRUE(text.contains(QStringLiteral("MuxChar=\"#\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("Repetitions=3")));
    EXPECT_TRUE(text.contains(QStringLiteral("StartDelay=50")));
    EXPECT_TRUE(text.contains(QStringLiteral("DefaultData=AA BB")));
}

// Saving: 3.1 takes the file name as title, a preview leaves the model, flagged symbols stay out,
// a failed save keeps the old file.
TEST_F(TModelFixture, SaveRules)
{
    TAppSymbols model;
    attach(model);
    QRandomGenerator random(7);
    FillRandomModel(model, random, {0x301, 3, 2});
    QString why;
    const QString file = path("Motor.sym");
    ASSERT_TRUE(model.SaveToFile(file, why, ssNormal)) << why.toStdString();
    EXPECT_EQ(model.Title(), QStringLiteral("Motor"));
    QString text;
    ASSERT_TRUE(model.SaveToString(path("Other.sym"), text, why, ssPreview));
    EXPECT_EQ(model.Title(), QStringLiteral("Motor"));

    model.SetFormatVersionAsInt(0x600);
    model.GetSymbol(1)->SetCANIdAsInt(model.GetSymbol(0)->CANIdAsInt());
    model.GetSymbol(0)->SetDirection(dirReceive);
    model.GetSymbol(1)->SetDirection(dirReceive);
    model.Validate();
    ASSERT_TRUE(model.GetSymbol(0)->Error());
    ASSERT_TRUE(model.SaveToString(file, text, why, ssNormal));
    EXPECT_FALSE(text.contains(QStringLiteral("[Sym0]")));
    EXPECT_TRUE(text.contains(QStringLiteral("[Sym2]")));

    // The user answers No to the warning: nothing is written.
    const QByteArray before = [&] { QFile f(file); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    ui.Answer = IModelUi::anNo;
    EXPECT_FALSE(model.SaveToFile(file, why, ssNormal));
    EXPECT_TRUE(why.isEmpty());
    ui.Answer = IModelUi::anYes;
    // A folder that does not exist: false with the library's text, the old file untouched.
    EXPECT_FALSE(model.SaveToFile(path("no/such/dir/x.sym"), why, ssNormal));
    EXPECT_FALSE(why.isEmpty());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// IsModified: unchanged after a load without writing; an edit, also of the length only, is seen;
// an edit undone is unchanged again.
TEST_F(TModelFixture, IsModified)
{
    TAppSymbols model;
    attach(model);
    QRandomGenerator random(3);
    FillRandomModel(model, random, {0x600, 4, 3});
    QString why;
    const QString file = path("Mod.sym");
    ASSERT_TRUE(model.SaveToFile(file, why, ssNormal));
    TAppSymbols back;
    TParseErrorInfo err;
    ASSERT_TRUE(load(back, file, err, why));
    EXPECT_FALSE(back.IsModified(ssNormal));
    const QString old = back.GetSymbol(0)->Name();
    back.GetSymbol(0)->SetName(old + QStringLiteral("X"));
    EXPECT_TRUE(back.IsModified(ssNormal));
    back.GetSymbol(0)->SetName(old);
    EXPECT_FALSE(back.IsModified(ssNormal));
    back.Add()->Multiplexors().Add();
    EXPECT_TRUE(back.IsModified(ssNormal));
    back.SetFileState(fsNew);
    EXPECT_TRUE(back.IsModified(ssNormal));
    back.SetFileState(fsClose);
    EXPECT_FALSE(back.IsModified(ssNormal));
}

// The kept text of the file is made only when a question needs it, from the library object the
// file went through: it must be the text the model wrote right after the load or the save, however
// the model and the options changed since.
TEST_F(TModelFixture, TheKeptTextIsTheTextOfTheLoadOrSave)
{
    for (int format : {0x301, 0x500, 0x600}) {
        for (quint32 seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(QStringLiteral("format %1 seed %2").arg(format, 0, 16).arg(seed).toStdString());
            QRandomGenerator random(seed);
            TAppSymbols model;
            attach(model);
            FillRandomModel(model, random, {format, 5, 5});
            QString why, saved, loaded;
            const QString file = path(QStringLiteral("Kept%1.sym").arg(seed));
            ASSERT_TRUE(model.SaveToFile(file, why, ssNormal)) << why.toStdString();
            ASSERT_TRUE(model.SaveToString(file, saved, why, ssNormal));
            TAppSymbols back;
            attach(back);
            TParseErrorInfo err;
            ASSERT_TRUE(back.LoadFromFile(file, ftNormal, why, err)) << why.toStdString();
            ASSERT_TRUE(back.SaveToString(file, loaded, why, ssNormal));
            back.SetFileState(fsOpen);
            model.SetFileState(fsOpen);
            for (TAppSymbols *m : {&model, &back}) {
                m->SetJ1939Support(false);
                for (int i = 0; i < 6; ++i)
                    RandomEdit(*m, random);
                m->Validate();
            }
            EXPECT_EQ(model.FileBuffer(), saved.toUtf8());
            EXPECT_EQ(back.FileBuffer(), loaded.toUtf8());
            // Edits may leave a model the library refuses to write: that counts as modified.
            QString now;
            const bool written = back.SaveToString(file, now, why, ssNormal);
            EXPECT_EQ(back.IsModified(ssNormal), !written || now != loaded);
        }
    }
}

// The obfuscated save changes a copy: the model keeps its names; the file has texts of the same
// length, no character in its old place, identifiers and positions unchanged.
TEST_F(TModelFixture, ObfuscatedSaveLeavesTheModel)
{
    TAppSymbols model;
    attach(model);
    QRandomGenerator random(11);
    FillRandomModel(model, random, {0x600, 5, 4});
    model.GetSymbol(0)->SetName(QStringLiteral("Speed"));
    model.GetSymbol(0)->SetComment(QString(20, QLatin1Char('c')));
    model.Validate();
    const QString before = DumpModel(model);
    QString why;
    const QString file = path("Obf.sym");
    ASSERT_TRUE(model.SaveToFile(file, why, ssObfuscate)) << why.toStdString();
    EXPECT_EQ(DumpModel(model), before);

    TAppSymbols back;
    TParseErrorInfo err;
    ASSERT_TRUE(load(back, file, err, why));
    ASSERT_EQ(back.Count(), model.Count());
    const QString name = back.GetSymbol(0)->Name();
    ASSERT_EQ(name.size(), 5);
    EXPECT_TRUE(name.at(0).isLetter());
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(name.at(i), QStringLiteral("Speed").at(i));
    EXPECT_EQ(back.GetSymbol(0)->Comment().size(), 20);
    for (int i = 0; i < model.Count(); ++i) {
        EXPECT_EQ(back.GetSymbol(i)->CANIdAsInt(), model.GetSymbol(i)->CANIdAsInt());
        const TMultiplexor *a = model.GetSymbol(i)->Multiplexors().GetMultiplexor(0);
        const TMultiplexor *b = back.GetSymbol(i)->Multiplexors().GetMultiplexor(0);
        ASSERT_EQ(a->Variables().Count(), b->Variables().Count());
        for (int k = 0; k < a->Variables().Count(); ++k)
            EXPECT_EQ(a->Variables().GetVariable(k)->FileStart(), b->Variables().GetVariable(k)->FileStart());
    }
}

// A name test that refuses every candidate ends with an error that names the object.
TEST(Obfuscation, RefusalsEnd)
{
    QRandomGenerator random(1);
    int asked = 0;
    EXPECT_FALSE(ObfuscateName(QStringLiteral("Abc"), random, [&](const QString &) { return ++asked, false; }));
    EXPECT_EQ(asked, 10000);
    // One generator: candidates differ from draw to draw.
    QSet<QString> seen;
    for (int i = 0; i < 50; ++i)
        seen.insert(ObfuscateText(QStringLiteral("Name12"), random));
    EXPECT_GT(seen.size(), 45);
}

// Merge: identifier conflicts (type 1) and name conflicts (type 2) skip symbols; a table stays
// out only when no taken symbol uses it.
TEST_F(TModelFixture, ImportMergeConflicts)
{
    ComPtr<ISymbols> lib = mivosym::createSymbolsObject();
    ASSERT_TRUE(lib->Parse(QStringLiteral(
        "FormatVersion=6.0\n{ENUMS}\nEnum=Used\n0=\"a\"\nEnum=Skipped\n0=\"b\"\nEnum=Shared\n0=\"c\"\n{SEND}\n"
        "[StdClash]\nID=100h\nLen=8\nVar=x unsigned 0,8 /e:Skipped\nVar=y unsigned 8,8 /e:Shared\n"
        "[ExtOk]\nID=100h\nType=Extended\nLen=8\nVar=z unsigned 0,8 /e:Used\nVar=w unsigned 8,8 /e:Shared\n"
        "[Engine]\nID=300h\nLen=8\n")));
    TAppSymbols model;
    model.SetUi(&ui);
    model.SetFileState(fsOpen);
    model.SetTitle(QStringLiteral("Mine"));
    TSymbol *s = model.Add();
    s->SetName(QStringLiteral("Own"));
    s->SetCANIdAsInt(0x100);
    s->Multiplexors().Add();
    TSymbol *e = model.Add();
    e->SetName(QStringLiteral("Engine"));
    e->SetCANIdAsInt(0x500);
    e->Multiplexors().Add();
    std::vector<TConflict> conflicts;
    ASSERT_TRUE(model.ImportFromLibrary(lib.get(), true, conflicts));
    ASSERT_EQ(conflicts.size(), 2u);
    EXPECT_EQ(conflicts[0].ConflictType, 1);
    EXPECT_EQ(conflicts[0].Name, QStringLiteral("StdClash"));
    EXPECT_EQ(conflicts[1].ConflictType, 2);
    EXPECT_TRUE(model.ExistingSymbol(QStringLiteral("ExtOk")));
    EXPECT_TRUE(model.Enums().ExistingEnum(QStringLiteral("Used")));
    EXPECT_TRUE(model.Enums().ExistingEnum(QStringLiteral("Shared")));
    EXPECT_FALSE(model.Enums().ExistingEnum(QStringLiteral("Skipped")));
    EXPECT_EQ(model.Title(), QStringLiteral("Mine"));
}

// The library comes from its file beside the program; a missing file gives the reason and no
// object, the registered class only when allowed.
TEST(InterfaceHelper, ObtainsTheLibraryByFile)
{
    TIInterfaceHelper helper(false, QStringLiteral(MIVOSYM_SERVER_MODULE));
    ComPtr<ISymbols> lib;
    QString why;
    ASSERT_TRUE(helper.GetISymbolsObject(lib, why)) << why.toStdString();
    EXPECT_NE(lib.get(), nullptr);
    QStringList words;
    EXPECT_TRUE(helper.GetKeywords(words));
    EXPECT_FALSE(words.isEmpty());

    TIInterfaceHelper missing(false, QStringLiteral("/nonexistent/MivoSym.so"));
    EXPECT_FALSE(missing.GetISymbolsObject(lib, why));
    EXPECT_EQ(lib.get(), nullptr);
    EXPECT_EQ(why, ZentGetResourceString(SYMObj_ErrInterfaceSymNotLoaded));
    EXPECT_TRUE(why.startsWith(QStringLiteral("Error while loading Mivo Symbols Library.")));

    // A file that is there but does not load: the registered class stands in where allowed.
    QTemporaryDir dir;
    const QString broken = QDir(dir.path()).filePath(QStringLiteral("MivoSym.so"));
    QFile junk(broken);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no library");
    junk.close();
    EXPECT_FALSE(TIInterfaceHelper(false, broken).GetISymbolsObject(lib, why));
    EXPECT_EQ(why, ZentGetResourceString(SYMObj_ErrInterfaceSymNotLoaded));
    void *server = dlopen(MIVOSYM_SERVER_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(server, nullptr);
    auto registerServer = reinterpret_cast<HRESULT (*)()>(dlsym(server, "DllRegisterServer"));
    ASSERT_TRUE(registerServer && SUCCEEDED(registerServer()));
    TIInterfaceHelper registered(true, broken);
    EXPECT_TRUE(registered.GetISymbolsObject(lib, why)) << why.toStdString();
    EXPECT_NE(lib.get(), nullptr);

    // File versions: the suite's files carry the product version; a missing file has none.
    int main = -1, sub = -1, revision = -1, build = -1;
    ASSERT_TRUE(TIInterfaceHelper::GetFileVersionParts(QStringLiteral(MIVOSYM_SERVER_MODULE), main, sub, revision, build));
    const platform::ModuleVersion product = platform::VersionInfo::productVersion();
    EXPECT_EQ(QList<int>({main, sub, revision, build}), QList<int>({product.major, product.minor, product.release, product.build}));
    TFileVersion none{1, 2, 3, 4};
    EXPECT_FALSE(TIInterfaceHelper::GetFileVersionRecord(QStringLiteral("/nonexistent/Veltrix"), none));
    EXPECT_EQ(none.nMain + none.nSub + none.nRevision + none.nBuild, 0);
}
