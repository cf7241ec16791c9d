/*
 * Runs small DBC texts through a TDBCFile into mivosym symbols objects and exports such objects
 * back into the file's own model. An import test loads a text, converts it and reads the result
 * through the COM-style interfaces. An export test hands symbols over with SetAllSymbols, calls
 * CopyExportSymbols and looks at SymbolObjects or at the bytes written. The fixture's file and its
 * list of reported errors live for one whole test, so several imports or exports within a test act
 * on the same state.
 */
#include "addins/dbc/core/File_Impl.h"
#include "mivosym/automation/SymbolsAutomation.h"

#include <gtest/gtest.h>

using namespace dbc;

namespace {

// Asks an object for another of its interfaces and gives an empty ComPtr when QueryInterface does
// not return S_OK, so a caller that uses the result unchecked relies on the object having the
// interface.
template <class I, class From>
ComPtr<I> query(From *p)
{
    I *out = nullptr;
    if (p->QueryInterface(iidOf<I>(), reinterpret_cast<void **>(&out)) != S_OK)
        return nullptr;
    // QueryInterface hands out a reference that the caller owns, and the ComPtr takes one of its
    // own. The Release gives back the first; without it each query would leak the object. It has
    // to follow the ComPtr, or the last reference could go too early.
    ComPtr<I> r(out);
    out->Release();
    return r;
}

struct TConvert : ::testing::Test
{
    // The file makes its symbols objects through this factory.
    TDBCFile file{[] { return mivosym::createSymbolsObject(); }};
    std::vector<QString> reported;
    void SetUp() override
    {
        // Puts default options in place before each test, so that a test which changes one, such
        // as AssignMuxVtNames, starts from known values.
        file.Options() = TReadOptions();
        // The hook is set on the class, not on this file, and captures the fixture. TearDown has
        // to clear it, or a later report would push into a fixture that is gone.
        TDBCFile::SetErrorHook([this](const QString &t) { reported.push_back(t); });
    }
    void TearDown() override { TDBCFile::SetErrorHook({}); }
    // Loads and converts a text. The pointer returned is borrowed from the file's SelSymbols and
    // adds no reference, so tests take it afresh after every import. The checks are EXPECT because
    // ASSERT returns without a value and does not compile in a function that returns one.
    ISymbols *imported(const QByteArray &text)
    {
        EXPECT_TRUE(file.LoadFromStream(text)) << file.LastError().toStdString();
        EXPECT_TRUE(file.CopyImportSymbols());
        return file.SelSymbols().get();
    }
    // Both indexes count from 1, as the collections do: var(s, 2, 1) is the first variable of the
    // second multiplexer.
    ComPtr<IVariable> var(ISymbol *s, int mux, int index)
    {
        return s->GetMultiplexers()->GetItem(Variant(mux))->GetVariables()->GetItem(Variant(index));
    }
};

// The node line put before nearly every text here; N1 and N2 are the names the messages and
// signals below refer to as senders and receivers.
const QByteArray kHead = "BU_: N1 N2\n";

} // namespace

TEST_F(TConvert, FormatVersionAndFrameTypes)
{
    // 2566844672 is 0x98FEF100. Bit 31 marks an extended frame and is no part of the identifier,
    // which leaves 0x18FEF100.
    ISymbols *classic = imported(kHead + "BO_ 2566844672 E: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N1\n");
    EXPECT_EQ(classic->GetFormatVersion(), 0x500);
    EXPECT_TRUE(classic->GetSymbol(1)->GetExtended());
    EXPECT_EQ(classic->GetSymbol(1)->GetID(), 0x18FEF100);

    // The attribute value 14 is a place in the ENUM list counted from 0. The \"reserved\" entries
    // matter for that reason: they fill places 2 and 4 to 13, so that 14 falls on StandardCAN_FD.
    ISymbols *fd = imported(kHead + "BA_DEF_ \"BusType\" STRING ;\nBA_ \"BusType\" \"CAN FD\";\n"
                                    "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\","
                                    "\"J1939PG\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\","
                                    "\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"reserved\",\"StandardCAN_FD\","
                                    "\"ExtendedCAN_FD\";\nBO_ 100 F: 64 N1\nBA_ \"VFrameFormat\" BO_ 100 14;\n");
    EXPECT_EQ(fd->GetFormatVersion(), 0x600);
    EXPECT_EQ(fd->GetSymbol(1)->GetType(), 3);
    // The text sets no attribute for BRS, so this is what an FD frame gets without one.
    EXPECT_TRUE(fd->GetSymbol(1)->GetBRS());
}

TEST_F(TConvert, J1939ParameterGroups)
{
    // The two identifiers are 0x98FEF1FE and 0x98FEF121: the same group with the low byte, the
    // source address, 254 in one and 33 in the other. The value 3 picks J1939PG from the list. The
    // lengths lie on both sides of the 8 bytes one classic frame holds, which is what
    // GetMultipacket tells apart.
    const QByteArray text = kHead
                            + "BA_DEF_ \"ProtocolType\" STRING ;\nBA_ \"ProtocolType\" \"J1939\";\n"
                              "BA_DEF_ BO_ \"VFrameFormat\" ENUM \"StandardCAN\",\"ExtendedCAN\",\"reserved\",\"J1939PG\";\n"
                              "BO_ 2566844926 Null: 8 N1\nBO_ 2566844705 Src: 20 N1\n"
                              "BA_ \"VFrameFormat\" BO_ 2566844926 3;\nBA_ \"VFrameFormat\" BO_ 2566844705 3;\n";
    file.SetJ1939Supported(true);
    ISymbols *sym = imported(text);
    ASSERT_EQ(sym->GetSymbolCount(), 2);
    // The temporary ComPtr from GetSymbol lives to the end of the statement; query has taken its
    // own reference by then, so a and b stay valid.
    ComPtr<IJ1939Symbol> a = query<IJ1939Symbol>(sym->GetSymbol(1).get());
    ComPtr<IJ1939Symbol> b = query<IJ1939Symbol>(sym->GetSymbol(2).get());
    EXPECT_EQ(a->GetMatchFlags(), 2);
    EXPECT_FALSE(a->GetMultipacket());
    EXPECT_EQ(b->GetMatchFlags(), 10);
    EXPECT_TRUE(b->GetMultipacket());
    // Without J1939 the 8-byte group is an extended frame, the 20-byte one is left out.
    file.SetJ1939Supported(false);
    sym = imported(text);
    ASSERT_EQ(sym->GetSymbolCount(), 1);
    EXPECT_EQ(sym->GetSymbol(1)->GetType(), 1);
}

TEST_F(TConvert, MultiplexersAndTheirNames)
{
    // C has no multiplexer mark and so belongs to both values of Sw. X is marked m1M, both
    // multiplexed and a switch, in a message that has no plain switch above it.
    const QByteArray text = kHead
                            + "BO_ 100 M: 8 N1\n SG_ Sw M : 0|1@1+ (1,0) [0|0] \"\" N1\n SG_ C : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                              " SG_ A m0 : 16|8@1+ (1,0) [0|0] \"\" N1\n SG_ B m1 : 16|8@1+ (1,0) [0|0] \"\" N1\n"
                              "BO_ 200 E: 8 N1\n SG_ X m1M : 0|8@1+ (1,0) [0|0] \"\" N1\n"
                              "VAL_ 100 Sw 0 \"Low\" 1 \"High\" ;\n";
    ISymbols *sym = imported(text);
    ComPtr<ISymbol> m = sym->GetSymbol(1);
    ComPtr<IMultiplexers> muxes = m->GetMultiplexers();
    ASSERT_EQ(muxes->GetCount(), 2);
    EXPECT_EQ(muxes->GetItem(Variant(1))->GetName(), QStringLiteral("Low"));
    EXPECT_EQ(muxes->GetItem(Variant(2))->GetName(), QStringLiteral("High"));
    // The item index is not the multiplexer value: item 2 is the one for m1.
    EXPECT_EQ(query<IMultiplexer64>(muxes->GetItem(Variant(2)).get())->GetMuxValue(), 1);
    // Item 1 holds C and A. The common signal is repeated in each multiplexer and comes before the
    // multiplexer's own, as the two checks for item 2 show.
    EXPECT_EQ(muxes->GetItem(Variant(1))->GetVariables()->GetCount(), 2);
    EXPECT_EQ(var(m.get(), 2, 1)->GetName(), QStringLiteral("C"));
    EXPECT_EQ(var(m.get(), 2, 2)->GetName(), QStringLiteral("B"));
    // A switch that is itself multiplexed, with no top switch in the message, yields no
    // multiplexer at all, while the symbol itself is still there.
    EXPECT_EQ(sym->GetSymbol(2)->GetMultiplexers()->GetCount(), 0);

    // The option takes effect during the conversion, hence the second import. Without the value
    // names the multiplexer is called after the switch and its value, here Sw_0.
    file.Options().AssignMuxVtNames = false;
    sym = imported(text);
    EXPECT_EQ(sym->GetSymbol(1)->GetMultiplexers()->GetItem(Variant(1))->GetName(), QStringLiteral("Sw_0"));
}

TEST_F(TConvert, StartValuesBothWays)
{
    struct Case
    {
        const char *range;
        bool set;
    };
    // [0|0] is no range: the start value was dropped there before.
    for (const Case &c : {Case{"[0|25]", true}, Case{"[0|5]", false}, Case{"[0|0]", true}}) {
        // The attribute holds the raw value 100. With factor 0.1 and offset 0 that is 10 in
        // physical terms, which lies within [0|25] but outside [0|5], so the second case must end
        // with no default value.
        const QByteArray text = kHead + "BO_ 100 M: 8 N1\n SG_ S : 0|8@1+ (0.1,0) " + c.range + " \"\" N1\n"
                                + "BA_DEF_ SG_ \"GenSigStartValue\" INT 0 0;\nBA_ \"GenSigStartValue\" SG_ 100 S 100;\n";
        ISymbols *sym = imported(text);
        const Variant v = var(sym->GetSymbol(1).get(), 1, 1)->GetDefaultValue();
        ASSERT_EQ(!v.isEmpty(), c.set) << c.range;
        if (!c.set)
            continue;
        EXPECT_DOUBLE_EQ(v.toDouble(), 10) << c.range;
        // The way back turns the physical value into a raw one again: (10 - 0) / 0.1 = 100,
        // compared as an integer.
        file.SetAllSymbols(file.SelSymbols());
        ASSERT_TRUE(file.CopyExportSymbols());
        EXPECT_EQ(file.SymbolObjects().GlSyms.at(0).Mux.GlVars.at(0).oDefaultValue, QVariant(100));
    }
    // With factor 0 no raw value exists: none is kept, and the user is told.
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    // Signals of a multiplexer named \"<Empty>\" arrive in the model as plain ones, so the checks
    // look in Mux.GlVars and not in Muxs.
    ComPtr<IVariable> v =
        sym->AddSymbol()->GetMultiplexers()->Add("<Empty>")->GetVariables()->Add(QStringLiteral("Zero"));
    // The raw value would be (5 - 0) / 0.
    v->SetFactor(0);
    v->SetDefaultValue(Variant(5.0));
    file.SetAllSymbols(sym);
    ASSERT_TRUE(file.CopyExportSymbols());
    EXPECT_FALSE(file.SymbolObjects().GlSyms.at(0).Mux.GlVars.at(0).oDefaultValue.isValid());
    // The list has grown since SetUp, so a single entry also means that the cases above reported
    // nothing, not even the one whose start value was left out.
    ASSERT_EQ(reported.size(), 1u);
}

// The data length covers the signals, also those placed at the end of the
// 32-bit range (their end no longer overflows into a negative length).
TEST_F(TConvert, ExportLengthCoversTheSignals)
{
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    ComPtr<IVariables> vars = sym->AddSymbol()->GetMultiplexers()->Add("<Empty>")->GetVariables();
    ComPtr<IVariable> near = vars->Add(QStringLiteral("Near"));
    // Bits 60 to 67 need (60 + 8 + 7) / 8 = 9 bytes. No length is set on the symbol, so the 9
    // comes from the signal alone.
    near->SetStartBit(60);
    near->SetLength(8);
    file.SetAllSymbols(sym);
    ASSERT_TRUE(file.CopyExportSymbols());
    EXPECT_EQ(file.SymbolObjects().GlSyms.at(0).nDLC, 9);
    // vars still belongs to the symbols object the file was given, so the next export sees the new
    // signal without another SetAllSymbols.
    ComPtr<IVariable> far = vars->Add(QStringLiteral("Far"));
    far->SetStartBit(2147483640);
    far->SetLength(64);
    ASSERT_TRUE(file.CopyExportSymbols());
    // 2147483640 + 64 is past the largest 32-bit int, 2147483647. The LL keeps the expected value
    // in 64 bits too; it comes to 268435463 bytes.
    EXPECT_EQ(file.SymbolObjects().GlSyms.at(0).nDLC, (2147483640LL + 64 + 7) / 8);
}

TEST_F(TConvert, SelectionText)
{
    ASSERT_TRUE(file.LoadFromStream(kHead + "BO_ 256 A: 8 N1\nBO_ 2566844672 B: 8 N1\nBO_ 300 C: 8 N1\n"));
    EXPECT_EQ(file.GetSelectedSymbols(skAll), QStringLiteral("ALL"));
    // Index 2 is message C. With one symbol left out, skAll no longer answers ALL but gives the
    // same list as skSelected.
    file.SymbolObjects().GlSyms[2].fSelected = false;
    const QString text = file.GetSelectedSymbols(skSelected);
    // Identifiers are written in hex, each closed by a semicolon: 256 gives 100, and the extended
    // one keeps bit 31, hence 98FEF100 and not 18FEF100.
    EXPECT_EQ(text, QStringLiteral("100;98FEF100;"));
    EXPECT_EQ(file.GetSelectedSymbols(skAll), text);
    file.SetSelectedSymbols(QStringLiteral("NONE"));
    EXPECT_EQ(file.GetSelectedSymbols(skAll), QStringLiteral("NONE"));
    // 12C is 300, the identifier of C. Had the unclosed item been taken, C would be in the list
    // below.
    file.SetSelectedSymbols(text + QStringLiteral("12C"));  // an item without ";" is ignored
    EXPECT_EQ(file.GetSelectedSymbols(skSelected), text);
}

// Builds two multiplexers that both hold Speed and Common. Speed has factor 1 in the first and 2
// in the second, while Common is alike in both, and the export has to treat the two differently.
TEST_F(TConvert, ExportRenamesSignalsThatDifferPerMultiplexer)
{
    ComPtr<ISymbols> sym = mivosym::createSymbolsObject();
    sym->SetTitle(QStringLiteral("1st"));
    ComPtr<ISymbol> s = sym->AddSymbol();
    s->SetName(QStringLiteral("M"));
    s->SetID(0x123);
    for (int value = 0; value < 2; ++value) {
        ComPtr<IMultiplexer> m = s->GetMultiplexers()->Add(QStringLiteral("Sw_%1").arg(value));
        m->SetMuxLength(2);
        m->SetDLC(8);
        query<IMultiplexer64>(m.get())->SetMuxValue(value);
        ComPtr<IVariable> speed = m->GetVariables()->Add(QStringLiteral("Speed"));
        speed->SetStartBit(8);
        speed->SetLength(8);
        speed->SetFactor(value + 1);
        ComPtr<IVariable> common = m->GetVariables()->Add(QStringLiteral("Common"));
        common->SetStartBit(16);
        common->SetLength(8);
    }
    file.SetAllSymbols(sym);
    ASSERT_TRUE(file.CopyExportSymbols());
    const TSymObject &model = file.SymbolObjects();
    // A title that starts with a digit gets an underscore in front.
    EXPECT_EQ(model.sTitle, QStringLiteral("_1st"));
    const TSymbol &m = model.GlSyms.at(0);
    EXPECT_EQ(m.Mux.MuxType, mtMux);
    // Signals that agree in every multiplexer are joined into one plain signal, so Common is found
    // once here and in none of the Muxs, whose first variable is Speed.
    ASSERT_EQ(m.Mux.GlVars.size(), 1u);
    EXPECT_EQ(m.Mux.GlVars[0].sName, QStringLiteral("Common"));
    ASSERT_EQ(m.Mux.Muxs.size(), 2u);
    // One name cannot stand for two differing signals of a message, so each gets a number
    // appended, here equal to its multiplexer value.
    EXPECT_EQ(m.Mux.Muxs[0].Vars.at(0).sName, QStringLiteral("Speed0"));
    EXPECT_EQ(m.Mux.Muxs[1].Vars.at(0).sName, QStringLiteral("Speed1"));
    EXPECT_EQ(m.Mux.Muxs[1].sName, QStringLiteral("Sw_1"));
}

// DBC -> symbols -> DBC keeps what both sides can carry.
TEST_F(TConvert, ARoundThroughTheSymbolsLibrary)
{
    const QByteArray text = kHead
                            + "BO_ 2566844672 E: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N1\n"
                              " SG_ T m0 : 7|16@0- (0.1,-3.5) [-10|10.5] \"degC\" N1\n SG_ U m1 : 8|4@1+ (1,0) [0|0] \"\" N1\n"
                              "BO_ 100 P: 4 N2\n SG_ A : 0|8@1+ (1,0) [0|0] \"km/h\" N1\n"
                              "CM_ SG_ 100 A \"the speed\";\nVAL_ 100 A 0 \"Stop\" 1 \"Go\" ;\n"
                              "VAL_ 2566844672 Sw 0 \"Cold\" 1 \"Warm\" ;\n";
    ISymbols *sym = imported(text);
    TDBCFile back([] { return mivosym::createSymbolsObject(); });
    // The ComPtr adds a reference, so both files share one symbols object while the first still
    // holds it.
    back.SetAllSymbols(ComPtr<ISymbols>(sym));
    ASSERT_TRUE(back.CopyExportSymbols());
    const TSymObject &m = back.SymbolObjects();
    ASSERT_EQ(m.GlSyms.size(), 2u);
    const TSymbol &e = m.GlSyms[0];
    // The model keeps the identifier without bit 31 and the frame kind in fExtended; the writer
    // joins them again, as the VAL_ line at the end shows.
    EXPECT_EQ(e.nCanID, 0x18FEF100);
    EXPECT_TRUE(e.fExtended);
    EXPECT_EQ(e.Mux.MuxType, mtMux);
    EXPECT_EQ(e.Mux.nLength, 2);
    ASSERT_EQ(e.Mux.Muxs.size(), 2u);
    EXPECT_EQ(e.Mux.Muxs[0].sName, QStringLiteral("Cold"));
    const TVariable &t = e.Mux.Muxs[0].Vars.at(0);
    EXPECT_EQ(t.sName, QStringLiteral("T"));
    EXPECT_TRUE(t.fMotorola);
    EXPECT_TRUE(t.fSigned);
    // In the text a big-endian signal starts at its most significant bit, 7 for the top bit of
    // byte 0. The model counts that position as 0, and the writer has to turn it into 7 again,
    // which the check of the SG_ line covers.
    EXPECT_EQ(t.nStart, 0);
    EXPECT_DOUBLE_EQ(t.dFactor, 0.1);
    const TSymbol &p = m.GlSyms[1];
    EXPECT_EQ(p.Mux.MuxType, mtNone);
    ASSERT_EQ(p.Mux.GlVars.size(), 1u);
    EXPECT_EQ(p.Mux.GlVars[0].sComment, QStringLiteral("the speed"));
    // The symbols side gives the table a name built from the signal's: VtSig_ and A.
    EXPECT_EQ(p.Mux.GlVars[0].sEnumName, QStringLiteral("VtSig_A"));
    // Only the table of A is left. The value names of the switch travel as multiplexer names, Cold
    // and Warm, and make no table.
    ASSERT_EQ(m.Enums.size(), 1u);
    EXPECT_EQ(m.Enums[0].Values.size(), 2u);
    const std::string written = back.WriteToBytes().toStdString();
    // The receiver N1 of the source text is not carried by the symbols, so the written line names
    // Vector__XXX instead.
    EXPECT_NE(written.find("SG_ T m0 : 7|16@0- (0.1,-3.5) [-10|10.5] \"degC\" Vector__XXX\n"), std::string::npos)
        << written;
    // The switch is named after the message on the way back.
    EXPECT_NE(written.find("VAL_ 2566844672 E_Mux 0 \"Cold\" 1 \"Warm\" ;\n"), std::string::npos);
}

TEST_F(TConvert, TheNodeViewTakesTheLinkedSignals)
{
    ASSERT_TRUE(file.LoadFromStream(kHead + "BO_ 100 M: 8 N1\n SG_ A : 0|8@1+ (1,0) [0|0] \"\" N2\n"
                                            " SG_ B : 8|8@1+ (1,0) [0|0] \"\" N1\n"));
    // The nodes keep the order of the BU_ line, so index 1 is N2.
    file.Networks()[1].fSelected = true;  // N2 receives A only
    // This import goes by the selected nodes, where CopyImportSymbols goes by the symbols. B is in
    // the same message but has N1 as receiver and must be missing from the result.
    ASSERT_TRUE(file.CopyImportSymbolsFromNets());
    ComPtr<ISymbol> s = file.SelSymbols()->GetSymbol(1);
    EXPECT_EQ(s->GetDirection(), 2);
    ASSERT_EQ(s->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->GetCount(), 1);
    EXPECT_EQ(var(s.get(), 1, 1)->GetName(), QStringLiteral("A"));
}

// An export replaces the whole model. The symbols and tables at the places of the old ones are
// renewed, not made afresh: nothing of what a read or an earlier export left there may stay.
TEST_F(TConvert, AnExportLeavesNothingOfTheModelBefore)
{
    // Chosen to differ from the second text at each place: the first message is multiplexed here
    // and plain there, the second the other way round, and a third has no successor. The unit,
    // range, comment, start value and tables are leftovers that would show.
    const QByteArray before = kHead
                              + "BO_ 100 Big: 8 N1\n SG_ Sw M : 0|2@1+ (1,0) [0|0] \"\" N2\n"
                                " SG_ C : 8|8@1+ (1,0) [0|0] \"\" N1\n SG_ A m0 : 16|8@1+ (2,0) [0|0] \"\" N1\n"
                                " SG_ B m1 : 16|8@1+ (1,0) [0|0] \"\" N1\n"
                                "BO_ 200 Plain: 4 N2\n SG_ P : 0|8@1+ (1,0) [0|100] \"km/h\" N1\n"
                                "BO_ 300 Third: 2 N1\n SG_ T : 0|16@1- (1,0) [0|0] \"\" N2\n"
                                "CM_ SG_ 200 P \"the speed\";\nBA_DEF_ SG_ \"GenSigStartValue\" INT 0 100;\n"
                                "BA_ \"GenSigStartValue\" SG_ 200 P 7;\n"
                                "VAL_ 100 Sw 0 \"Low\" 1 \"High\" ;\nVAL_ 200 P 0 \"Stop\" 1 \"Go\" 2 \"Fast\" ;\n";
    const QByteArray after = kHead
                             + "BO_ 400 Small: 1 N1\n SG_ Q : 0|4@1+ (1,0) [0|0] \"\" N1\n"
                               "BO_ 500 Muxed: 8 N2\n SG_ S M : 0|1@1+ (1,0) [0|0] \"\" N1\n"
                               " SG_ X m1 : 8|8@1+ (1,0) [0|0] \"\" N1\n"
                               "VAL_ 500 X 3 \"Three\" ;\n";
    // Returns a ComPtr, not a bare pointer, as the symbols have to outlive the local file that
    // made them.
    auto symbolsOf = [](const QByteArray &text) {
        TDBCFile source([] { return mivosym::createSymbolsObject(); });
        EXPECT_TRUE(source.LoadFromStream(text));
        EXPECT_TRUE(source.CopyImportSymbols());
        return source.SelSymbols();
    };
    const ComPtr<ISymbols> first = symbolsOf(before), second = symbolsOf(after);
    // The reference result: the same export into a file that never held a model.
    TDBCFile clean([] { return mivosym::createSymbolsObject(); });
    clean.SetAllSymbols(second);
    ASSERT_TRUE(clean.CopyExportSymbols());
    const QByteArray expected = clean.WriteToBytes();
    // Over the model as read, and over one an export made.
    for (bool exportedFirst : {false, true}) {
        TDBCFile target([] { return mivosym::createSymbolsObject(); });
        ASSERT_TRUE(target.LoadFromStream(before));
        if (exportedFirst) {
            target.SetAllSymbols(first);
            ASSERT_TRUE(target.CopyExportSymbols());
        }
        // Fills the stored fingerprints before the export. A table renewed in place that kept its
        // old one would be caught by the fingerprint comparison at the end.
        for (TEnumLink &t : target.SymbolObjects().Enums)
            EnumFingerprint(t);  // kept with the table once made
        target.SetAllSymbols(second);
        ASSERT_TRUE(target.CopyExportSymbols());
        target.Networks().clear();  // the nodes are the file's, no part of the export
        EXPECT_EQ(target.WriteToBytes().toStdString(), expected.toStdString()) << "exported first: " << exportedFirst;
        // What the writer does not show of a table.
        std::vector<TEnumLink> &tables = target.SymbolObjects().Enums, &want = clean.SymbolObjects().Enums;
        // ASSERT, because the loop below indexes both lists by the size of one.
        ASSERT_EQ(tables.size(), want.size());
        for (std::size_t i = 0; i < tables.size(); ++i) {
            EXPECT_EQ(EnumFingerprint(tables[i]).toStdString(), EnumFingerprint(want[i]).toStdString());
            EXPECT_EQ(tables[i].sVarName.toStdString(), want[i].sVarName.toStdString());
            EXPECT_EQ(tables[i].nCanId, want[i].nCanId);
        }
    }
}
