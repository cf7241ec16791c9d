/*
 * Exercises the model's rules without a user interface: identifiers, validation reasons,
 * multiplexers, variables, enums, keys, signals and helper texts. Most tests build a small
 * TAppSymbols with addSymbol and addVariable, change it, call Validate or ValidateChanged, and
 * read the reasons or values back from the objects. Where a fast path exists, such as the
 * identifier index, the incremental validation or the handler list, it is compared with a plain
 * computation over many edits. Random input comes from fixed seeds, so a failing round can be
 * repeated. The format version set on the model decides which rules apply, and several tests
 * switch it on purpose in the middle.
 */
#include "RandomModel.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/ModelDump.h"
#include "symedit/model/ModelUi.h"
#include "symedit/model/SymHelper.h"
#include "symedit/model/SymRules.h"

#include "common/DataBuff.h"
#include "symedit/model/BackgroundFree.h"


#include <gtest/gtest.h>

using namespace symedit;

namespace {

// Sets the type before the identifier, because the two setters influence each other: an identifier
// above 0x7FF turns a standard symbol into an extended one, and choosing the standard type later
// would cut the identifier to 2047. The added multiplexer is the one the tests fetch with
// GetMultiplexor(0).
TSymbol *addSymbol(TAppSymbols &m, const QString &name, std::int32_t id, int direction = dirSend, int type = stStandard)
{
    TSymbol *s = m.Add();
    s->SetName(name);
    s->SetSymbolType(type);
    s->SetDirection(direction);
    s->SetCANIdAsInt(id);
    s->Multiplexors().Add();
    return s;
}

// The position is set last because the setters before it can move the field: changing the byte
// order, for example, moves the start bit. The list must have room, as under formats below 5.0 Add
// returns null once it holds 64 variables. For Motorola the bit names the most significant bit, so
// 16 bits from byte 0 start at bit 7.
TVariable *addVariable(TMultiplexor *m, const QString &name, int byte, int bit, int length, bool motorola = false,
                       int type = dtUnsigned)
{
    TVariable *v = m->Variables().Add();
    v->SetName(name);
    v->SetDataType(type);
    v->SetBitLength(length);
    v->SetIsMotorola(motorola);
    v->SetPosition(byte, bit);
    return v;
}

// Byte 0 of the message is the lowest byte of the number: 0xFF00 puts FF into byte 1. The data is
// split because the message keeps it in two 32-bit halves.
TCANMessage message(std::uint64_t data, int dlc = 8)
{
    TCANMessage m;
    m.DLC = dlc;
    SplitInt64(data, m.DataLo, m.DataHi);
    return m;
}

} // namespace

TEST(AppSymbols, Defaults)
{
    TAppSymbols m;
    EXPECT_EQ(m.FormatVersionAsInt(), 0x600);
    EXPECT_EQ(m.CANIdMaskAsInt(), 0x1FFFFFFF);
    EXPECT_EQ(m.MuxChar(), QStringLiteral("*"));
    EXPECT_EQ(m.DecimalSeparator(), QStringLiteral("."));
    EXPECT_FALSE(m.UseFloatDecimalPlaces());
    EXPECT_EQ(m.FloatDecimalPlaces(), 0);
    EXPECT_TRUE(m.DefaultBRS());
    EXPECT_TRUE(m.AutoCalcMinMax());
    // A null source is accepted and leaves an empty model.
    m.Assign(nullptr);
    EXPECT_EQ(m.Count(), 0);
}

TEST(AppSymbols, CANIdMaskText)
{
    TAppSymbols m;
    EXPECT_EQ(m.CANIdMask(), QStringLiteral("1FFFFFFFh"));
    struct TCase { TNumberFormat f; const char *text; std::int32_t mask; };
    // The cases build on each other, as one model runs through them: a text that can't be read
    // leaves the mask of the case before. Thus "xyz" keeps 0x7FF, the empty text keeps 0x100 and
    // "12ab" in decimal keeps 0x7FF.
    const TCase cases[] = {{nfHexadecimal, "7FFh", 0x7FF}, {nfHexadecimal, "xyz", 0x7FF}, {nfHexadecimal, "$100", 0x100},
                           {nfHexadecimal, "", 0x100},      {nfDecimal, "2047", 0x7FF},   {nfDecimal, "12ab", 0x7FF}};
    for (const TCase &c : cases) {
        m.SetNumberFormat(c.f);
        m.SetCANIdMask(QString::fromLatin1(c.text));
        EXPECT_EQ(m.CANIdMaskAsInt(), c.mask) << c.text;
    }
}

TEST(AppSymbols, FormatVersionTitle)
{
    TAppSymbols m;
    m.SetFileState(fsNew);
    m.SetFormatVersion(QStringLiteral("3.1"));
    EXPECT_EQ(m.Title(), QStringLiteral("Untitled"));
    // Only a version text the model knows is taken. "6" is not one, so 3.1 stays.
    m.SetFormatVersion(QStringLiteral("6"));
    EXPECT_EQ(m.FormatVersion(), QStringLiteral("3.1"));
}

TEST(AppSymbols, ClonesAndDeletes)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("Speed"), 0x100);
    EXPECT_EQ(m.CloneSymbol(s)->Name(), QStringLiteral("Speed_Copy"));
    // The second copy can't reuse the name "Speed_Copy" and gets a number, which starts at 2.
    EXPECT_EQ(m.CloneSymbol(s)->Name(), QStringLiteral("Speed_Copy2"));
    TEnum *e = m.Enums().Add(QStringLiteral("Mode"));
    EXPECT_EQ(m.CloneEnum(e)->Name(), QStringLiteral("Mode_Copy"));
    EXPECT_EQ(m.CloneEnum(e)->Name(), QStringLiteral("Mode_Copy2"));
    TVariable *v = addVariable(s->Multiplexors().GetMultiplexor(0), QStringLiteral("V"), 0, 0, 8);
    v->SetEnumName(QStringLiteral("Mode"));
    TSignal *sig = m.Signals().Add();
    sig->SetName(QStringLiteral("Sig"));
    // The signal names the enum in lower case. Deleting the enum must release this reference as
    // well as the one with the exact spelling, so references are matched without regard to case.
    sig->SetEnumName(QStringLiteral("mode"));
    m.DeleteEnum(e);
    EXPECT_FALSE(v->EnumAssigned());
    EXPECT_FALSE(sig->EnumAssigned());
    EXPECT_EQ(v->EnumName(), QStringLiteral("<None>"));
}

// A cleared file's symbols are freed on a worker thread while the next file fills the model:
// their variables must not take the next file's names out of the index, and symbols whose
// message signals listen to the file's signals are freed at once.
TEST(AppSymbols, ClearedSymbolsLeaveTheNextFileAlone)
{
    TAppSymbols m;
    TSignal *a = m.Signals().Add();
    a->SetName(QStringLiteral("A"));
    for (int i = 0; i < 300; ++i) {
        TSymbol *s = addSymbol(m, QStringLiteral("S%1").arg(i), 0x100 + i);
        addVariable(s->Multiplexors().GetMultiplexor(0), QStringLiteral("Shared"), 0, 0, 8);
        // Symbols 0, 100 and 200 also place the signal, which gives the three listeners counted
        // below and brings both ways of freeing into one Clear.
        if (i % 100 == 0) {
            ASSERT_TRUE(s->Multiplexors().GetMultiplexor(0)->Signals().Add(a));
        }
    }
    // With 300 entries counted here, any name taken out late by a freed variable would show in the
    // final count, which must be exactly the one of the new file.
    ASSERT_EQ(m.IndexRef().NameCount(QStringLiteral("Shared")), 300);
    EXPECT_EQ(a->ListenerCount(), 3);
    m.Clear();
    TSymbol *next = addSymbol(m, QStringLiteral("S0"), 0x100);
    addVariable(next->Multiplexors().GetMultiplexor(0), QStringLiteral("Shared"), 0, 0, 8);
    // The new symbol was added while the old ones may still have been in the process of being
    // freed. The count is read only after the worker has finished, so that its effects, if any,
    // are included.
    WaitForBackgroundFrees();
    EXPECT_EQ(m.IndexRef().NameCount(QStringLiteral("Shared")), 1);
    EXPECT_EQ(m.Count(), 1);
}

TEST(Symbol, IdentifierRules)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("A"), 0x7FF);
    EXPECT_EQ(s->SymbolType(), stStandard);
    // 0x7FF is the largest 11-bit identifier. One more doesn't fit a standard symbol, so the type
    // changes to extended instead of the number being cut.
    s->SetCANIdAsInt(0x800);
    EXPECT_EQ(s->SymbolType(), stExtended);
    EXPECT_EQ(s->CANIdHiAsInt(), 0x800);
    // The other direction does cut: going back to standard with 4096 leaves the largest standard
    // identifier, 2047.
    s->SetCANIdAsInt(4096);
    s->SetSymbolType(stStandard);
    EXPECT_EQ(s->CANIdAsInt(), 2047);

    // A receive symbol covers a range. Moving the low end within it keeps the high end (0x180 up
    // to 0x1FF), moving it past the high end takes that along (both 0x250), and a high end below
    // the low one is refused.
    TSymbol *r = addSymbol(m, QStringLiteral("R"), 0x100, dirReceive);
    r->SetCANIdHiAsInt(0x1FF);
    r->SetCANIdAsInt(0x180);
    EXPECT_EQ(r->CANIdHiAsInt(), 0x1FF);
    r->SetCANIdAsInt(0x250);
    EXPECT_EQ(r->CANIdHiAsInt(), 0x250);
    r->SetCANIdHiAsInt(0x100);
    EXPECT_EQ(r->CANIdHiAsInt(), 0x250);

    r->SetCANIdAsInt(5);
    // The same identifier is padded to three digits for a standard and to eight for an extended
    // symbol.
    EXPECT_EQ(r->CANIdAsHex(), QStringLiteral("005h"));
    r->SetSymbolType(stExtended);
    EXPECT_EQ(r->CANIdAsHex(), QStringLiteral("00000005h"));
    r->SetCANIdAsHex(QStringLiteral("zz"));
    EXPECT_EQ(r->CANIdAsInt(), 5);
    // Padded to the type's width, capital digits.
    const struct
    {
        int Type;
        std::int32_t Id;
        const char *Text;
    } hexCases[] = {{stStandard, 0, "000h"}, {stStandard, 0x7FF, "7FFh"},
                    {stExtended, 0x1FFFFFFF, "1FFFFFFFh"}, {stExtended, -1, "FFFFFFFFh"}, {stExtended, 0x10, "00000010h"}};
    for (const auto &c : hexCases) {
        r->SetSymbolType(c.Type);
        // The type goes first, since 0x1FFFFFFF would turn a standard symbol into an extended one
        // by itself. The -1 shows that the text prints the 32 bits unsigned, as FFFFFFFFh, not
        // with a minus sign.
        r->SetCANIdAsInt(c.Id);
        ASSERT_EQ(r->CANIdAsInt(), c.Id) << c.Text;
        EXPECT_EQ(r->CANIdAsHex(), QLatin1String(c.Text)) << c.Text;
    }
    r->SetSymbolType(stExtended);
    r->SetCANIdAsInt(5);
    // This symbol sends and so has no range; its high end is shown as a dash.
    EXPECT_EQ(s->CANIdHi(), QStringLiteral("-"));
}

TEST(Symbol, J1939Fields)
{
    TAppSymbols m;
    m.SetJ1939Support(true);
    // In a J1939 identifier the lowest byte is the source address, here 0x21. Accepting every
    // source address replaces it with 0xFE, the address shown as "Null".
    TSymbol *s = addSymbol(m, QStringLiteral("J"), 0x18FEF121, dirSend, stJ1939PG);
    EXPECT_FALSE(s->IsValidAllSourceAddresses());
    s->SetIsValidAllSourceAddresses(true);
    EXPECT_EQ(s->CANIdAsInt() & 0xFF, 0xFE);
    EXPECT_EQ(SymbolSourceAddressToText(*s, true), QStringLiteral("Null"));
    SourceAddressToSymbol(*s, 255);
    EXPECT_TRUE(SymbolSourceAddressToText(*s, true).isEmpty());
    // 0xEA in the PDU format byte is below 0xF0, so the next byte, 0xFF, is a destination address,
    // shown as "Global". In 0x18FEF121 above, the format byte is 0xFE and the byte after it
    // belongs to the group number instead.
    TSymbol *d = addSymbol(m, QStringLiteral("D"), 0x18EAFF00, dirSend, stJ1939PG);
    EXPECT_EQ(SymbolDestinationAddressToText(*d, true), QStringLiteral("Global"));
    // Address names are read without regard to case; "null" is 254.
    EXPECT_TRUE(TextToSymbolDestinationAddress(*d, QStringLiteral("null"), true));
    EXPECT_EQ(SymbolToDestinationAddress(*d), 254);
    EXPECT_FALSE(TextToSymbolPGN(*d, QString(), true));
    TSymbol *std = addSymbol(m, QStringLiteral("S"), 0x100);
    // Symbols of another type have no J1939 addresses, so the text is empty rather than a byte cut
    // from their identifier.
    EXPECT_TRUE(SymbolDestinationAddressToText(*std, true).isEmpty());
}

// The index answers the identifier question exactly as the pairwise rule does.
TEST(Validation, IdentifierIndexEqualsPairwiseRule)
{
    // Up to 31 symbols share 6 names and 40 identifiers, so that conflicts by name, by identifier
    // and by overlapping ranges turn up often. The fixed seed makes each run see the same models.
    QRandomGenerator random(5);
    for (int round = 0; round < 60; ++round) {
        TAppSymbols m;
        const int n = 2 + int(random.bounded(30u));
        for (int i = 0; i < n; ++i) {
            TSymbol *s = addSymbol(m, QStringLiteral("S%1").arg(random.bounded(6u)), std::int32_t(random.bounded(40u)),
                                   1 + int(random.bounded(3u)), int(random.bounded(5u)));
            // Only receive symbols get a range, up to 7 identifiers above the low one, which makes
            // neighbouring ranges overlap.
            if (s->Direction() == dirReceive)
                s->SetCANIdHiAsInt(s->CANIdAsInt() + std::int32_t(random.bounded(8u)));
        }
        m.Validate();
        for (int i = 0; i < m.Count(); ++i) {
            // The expected answer: a symbol is in conflict if it fails to be distinct from at
            // least one other symbol. This asks each pair, which the index is there to avoid.
            bool conflict = false;
            for (int j = 0; j < m.Count(); ++j)
                if (i != j && !TAppSymbols::IsDistinctSymbol(*m.GetSymbol(j), *m.GetSymbol(i)))
                    conflict = true;
            EXPECT_EQ(m.GetSymbol(i)->HasReason(rtDoubleId), conflict) << DumpModel(m).toStdString();
        }
    }
}

TEST(Validation, PairRules)
{
    struct TCase { int dirA; std::int32_t loA, hiA; int typeA; const char *nameA; int dirB; std::int32_t loB, hiB; int typeB; const char *nameB; bool conflict; };
    // The rows read as follows: two senders may share an identifier but not a name; receive ranges
    // conflict where they overlap, as 0x180 to 0x1FF here, but only within one type; send and
    // receive may meet on one identifier; a symbol of both directions conflicts with a receiver;
    // and 0x10F next to 0x110 is no overlap.
    const TCase cases[] = {
        {dirSend, 0x100, 0x100, stStandard, "A", dirSend, 0x100, 0x100, stStandard, "B", false},
        {dirSend, 0x100, 0x100, stStandard, "A", dirSend, 0x200, 0x200, stStandard, "A", true},
        {dirReceive, 0x100, 0x1FF, stStandard, "A", dirReceive, 0x180, 0x280, stStandard, "B", true},
        {dirReceive, 0x100, 0x1FF, stStandard, "A", dirReceive, 0x180, 0x280, stExtended, "B", false},
        {dirSend, 0x100, 0x100, stStandard, "A", dirReceive, 0x100, 0x100, stStandard, "B", false},
        {dirBoth, 0x100, 0x100, stStandard, "A", dirReceive, 0x100, 0x100, stStandard, "B", true},
        {dirReceive, 0x100, 0x10F, stStandard, "A", dirReceive, 0x110, 0x120, stStandard, "B", false},
    };
    for (const TCase &c : cases) {
        TAppSymbols m;
        TSymbol *a = addSymbol(m, QString::fromLatin1(c.nameA), c.loA, c.dirA, c.typeA);
        a->SetCANIdHiAsInt(c.hiA);
        TSymbol *b = addSymbol(m, QString::fromLatin1(c.nameB), c.loB, c.dirB, c.typeB);
        b->SetCANIdHiAsInt(c.hiB);
        m.Validate();
        // A conflict is flagged on both symbols, whichever came first.
        EXPECT_EQ(a->HasReason(rtDoubleId), c.conflict) << c.loA << " " << c.loB;
        EXPECT_EQ(b->HasReason(rtDoubleId), c.conflict) << c.loA << " " << c.loB;
    }
}

// After random edits the incremental pass gives what a full pass on a copy gives.
TEST(Validation, IncrementalPassEqualsFullPass)
{
    for (quint32 seed = 1; seed <= 25; ++seed) {
        QRandomGenerator random(seed);
        TAppSymbols m;
        // The seed also picks the format, 3.1, 5.0 or 6.0 by its remainder of 3, since different
        // rules apply to each.
        FillRandomModel(m, random, {seed % 3 == 0 ? 0x301 : seed % 3 == 1 ? 0x500 : 0x600, 10, 5});
        for (int step = 0; step < 60; ++step) {
            RandomEdit(m, random);
            // Validating only after about every third edit lets several changes pile up, so the
            // incremental pass has to handle edits that touch the same objects more than once.
            if (random.bounded(3u) == 0)
                m.ValidateChanged();
        }
        m.ValidateChanged();
        TAppSymbols copy;
        // The copy has no record of what was edited, so its full pass judges the contents alone.
        // The dumps are compared as text, which shows the difference when they disagree.
        copy.Assign(&m);
        copy.Validate();
        ASSERT_EQ(DumpModel(m).toStdString(), DumpModel(copy).toStdString()) << "seed " << seed;
    }
}

// The incremental pass names the objects whose flag changed, also a third symbol whose
// conflict ended.
TEST(Validation, IncrementalPassReportsChangedFlags)
{
    TAppSymbols m;
    TSymbol *a = addSymbol(m, QStringLiteral("A"), 0x100, dirReceive);
    TSymbol *b = addSymbol(m, QStringLiteral("B"), 0x100, dirReceive);
    m.Validate();
    ASSERT_TRUE(a->Error());
    // Only the second symbol is edited, but the first one's conflict ends with it. A view that
    // redraws just the reported objects needs both in the list.
    b->SetCANIdAsInt(0x300);
    const auto changed = m.ValidateChanged();
    EXPECT_FALSE(a->Error());
    EXPECT_FALSE(b->Error());
    EXPECT_NE(std::find(changed.begin(), changed.end(), a), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), b), changed.end());
}

// Reasons, texts, labels and values of each class.
TEST(Validation, SymbolReasons)
{
    TAppSymbols m;
    TSymbol *e = addSymbol(m, QStringLiteral("E"), 0x900, dirSend, stExtended);
    e->Multiplexors().GetMultiplexor(0)->SetIsValidAllDataLength(false);
    // 9 bytes only through the stored field: the setter refuses it for Extended.
    e->Multiplexors().GetMultiplexor(0)->SetDataLength(9);
    EXPECT_EQ(e->DataLength(), 8);
    TSymbol *fd = addSymbol(m, QStringLiteral("F"), 0x200, dirSend, stFDStandard);
    // FD types are not supported in format 5.0, so the type becomes wrong through the change of
    // format, without an edit of the symbol.
    m.SetFormatVersionAsInt(0x500);
    m.Validate();
    EXPECT_TRUE(fd->HasReason(rtWrongSymType));
    EXPECT_EQ(fd->ErrorText(), QStringLiteral("The Symbol Type is not supported by the currently selected Symbols File Format."));
    // Property and value describe the field behind the first reason: the type here, the identifier
    // for the double one further down.
    EXPECT_EQ(fd->ErrorProperty(), QStringLiteral("Type:"));
    EXPECT_EQ(fd->ErrorValue(), QStringLiteral("FD Standard"));
    EXPECT_EQ(fd->ErrorReason(), rtWrongSymType);

    TSymbol *d1 = addSymbol(m, QStringLiteral("D1"), 0x300, dirReceive);
    addSymbol(m, QStringLiteral("D2"), 0x300, dirReceive);
    m.Validate();
    EXPECT_EQ(d1->ErrorReason(), rtDoubleId);
    EXPECT_EQ(d1->ErrorProperty(), QStringLiteral("CAN ID (Hex)"));
    EXPECT_EQ(d1->ErrorValue(), QStringLiteral("300h"));
    EXPECT_EQ(d1->ErrorTextFirstOnly(), QStringLiteral("The CAN-ID already in use by another symbol."));
}

TEST(Validation, RootReasons)
{
    TAppSymbols m;
    // A model starts in format 6.0, which can't save virtual variables. That is worth a hint only,
    // whereas the symbols and signals lost in the next case give a warning.
    m.VirtualVariables().Add()->SetName(QStringLiteral("V"));
    m.Validate();
    EXPECT_TRUE(m.HasReason(rtFormat50Items1));
    EXPECT_EQ(m.Type_(), errHint);
    EXPECT_EQ(m.ErrorText(), QStringLiteral("The selected Symbols File Format does not allow to save Virtual Variables and changed Title."));

    TAppSymbols f;
    f.SetFormatVersionAsInt(0x500);
    addSymbol(f, QStringLiteral("F"), 0x100, dirSend, stFDStandard);
    f.Signals().Add()->SetName(QStringLiteral("S"));
    f.Validate();
    EXPECT_EQ(f.Type_(), errWarning);
    EXPECT_EQ(f.ErrorText(), QStringLiteral("The selected Symbols File Format does not allow to save Symbols with FD Standard and FD "
                                            "Extended Type.\r\nThe selected Symbols File Format does not allow to save Signals."));
    // The first-only text ends where the first line break begins, so comparing lengths is enough.
    EXPECT_EQ(f.ErrorTextFirstOnly().size(), f.ErrorText().indexOf(QStringLiteral("\r\n")));

    // Function keys belong to format 3.1, so a macro key is reported under 5.0.
    TAppSymbols k;
    k.SetFormatVersionAsInt(0x500);
    k.Keys().AddMacroKey();
    k.Validate();
    EXPECT_TRUE(k.HasReason(rtFormat31Items));
    TAppSymbols j;
    // J1939 symbols need at least 5.0; under 3.1 the root reports them.
    j.SetJ1939Support(true);
    j.SetFormatVersionAsInt(0x301);
    addSymbol(j, QStringLiteral("J"), 0x18FEF100, dirSend, stJ1939PG);
    j.Validate();
    EXPECT_TRUE(j.HasReason(rtFormat50Items2));
}

TEST(Validation, MultiplexerReasons)
{
    TAppSymbols m;
    m.SetFormatVersionAsInt(0x301);
    TSymbol *s = addSymbol(m, QStringLiteral("M"), 0x100);
    // The field is 8 bits wide, so 255 is the largest multiplexer value that fits; 256 further
    // down is the first one too large.
    s->SetField(0, 8, false);
    TMultiplexor *a = s->Multiplexors().GetMultiplexor(0);
    a->SetName(QStringLiteral("A"));
    TMultiplexor *b = s->Multiplexors().Add();
    b->SetName(QStringLiteral("B"));
    a->SetMuxValue(QStringLiteral("5"));
    b->SetMuxValue(QStringLiteral("5"));
    // The lengths now differ while the values are equal. Format 3.1 compares the value alone and
    // reports both multiplexers, whereas 5.0 tells them apart by length.
    b->SetDataLength(4);
    m.Validate();
    EXPECT_TRUE(a->HasReason(rtMuxDoubleVal));
    EXPECT_TRUE(b->HasReason(rtMuxDoubleVal));
    m.SetFormatVersionAsInt(0x500);
    m.Validate();
    EXPECT_FALSE(a->HasReason(rtMuxDoubleVal)); // data lengths 8 and 4 differ from 5.0 on
    a->SetMuxValue(QStringLiteral("256"));
    m.Validate();
    EXPECT_TRUE(a->HasReason(rtMuxValOutOfLen));
    EXPECT_EQ(a->ErrorText(), QStringLiteral("The Multiplexer Value too large."));
    // The value was entered in decimal as 256 but is shown in the multiplexer's hexadecimal form.
    EXPECT_EQ(a->ErrorValue(), QStringLiteral("100h"));
    EXPECT_EQ(a->ErrorProperty(), QStringLiteral("Multiplexer Value:"));

    // A variable over the field in 3.1: both flagged; moved away, both clean again while an
    // unrelated reason of the multiplexer stays.
    m.SetFormatVersionAsInt(0x301);
    a->SetMuxValue(QStringLiteral("1"));
    // The variable covers bits 4 to 11 and the multiplexer field bits 0 to 7, so they share bits 4
    // to 7.
    TVariable *v = addVariable(b, QStringLiteral("V"), 0, 4, 8);
    m.Validate();
    EXPECT_TRUE(v->HasReason(rtMuxSigOver));
    EXPECT_TRUE(b->HasReason(rtMuxSigOver));
    // Gives both multiplexers the value 1 in the same step in which the overlap ends. The
    // incremental pass must take back the one reason and set the other, so the multiplexer stays
    // in error while the variable is free of it.
    b->SetMuxValue(QStringLiteral("1"));
    v->SetPosition(2, 0);
    m.ValidateChanged();
    EXPECT_FALSE(v->Error());
    EXPECT_FALSE(b->HasReason(rtMuxSigOver));
    EXPECT_TRUE(b->HasReason(rtMuxDoubleVal));
    EXPECT_TRUE(b->Error());
}

TEST(Validation, SignalNamesAreUniqueWithoutRegardToCase)
{
    TAppSymbols m;
    m.SetFormatVersionAsInt(kFormat60);
    TSignal *upper = m.Signals().Add();
    upper->SetName(QStringLiteral("Speed"));
    TSignal *lower = m.Signals().Add();
    lower->SetName(QStringLiteral("speed"));
    TSignal *other = m.Signals().Add();
    other->SetName(QStringLiteral("Other"));
    m.Validate();
    // Both bearers of the name are flagged, so renaming either of them must clear the two flags.
    EXPECT_TRUE(upper->HasReason(rtSigDoubleName));
    EXPECT_TRUE(lower->HasReason(rtSigDoubleName));
    EXPECT_FALSE(other->HasReason(rtSigDoubleName));
    lower->SetName(QStringLiteral("Speed2"));
    m.Validate();
    EXPECT_FALSE(upper->HasReason(rtSigDoubleName));
    EXPECT_FALSE(lower->HasReason(rtSigDoubleName));
}

// The names index is counted at the unique-variables rule's first question: what changed
// before it (renames, deletions, virtual variables) counts as it stands then, and what changes
// after it counts as it happens.
TEST(Validation, UniqueVariableNamesCountFromTheFirstQuestionOn)
{
    TAppSymbols m;
    m.SetFormatVersionAsInt(kFormat50);
    TMultiplexor *a = addSymbol(m, QStringLiteral("A"), 0x100)->Multiplexors().GetMultiplexor(0);
    TMultiplexor *b = addSymbol(m, QStringLiteral("B"), 0x200)->Multiplexors().GetMultiplexor(0);
    // Its name is unique, and it stands first in the first multiplexer, so the counting starts at
    // a variable that is itself not in conflict.
    TVariable *alone = addVariable(a, QStringLiteral("Alone"), 3, 0, 8); // the first one asked
    TVariable *speed = addVariable(a, QStringLiteral("Speed"), 0, 0, 8);
    TVariable *other = addVariable(b, QStringLiteral("Rpm"), 0, 0, 8);
    TVariable *gone = addVariable(b, QStringLiteral("Temp"), 1, 0, 8);
    TVariable *virt = m.VirtualVariables().Add();
    virt->SetName(QStringLiteral("Temp"));
    other->SetName(QStringLiteral("Speed"));
    // After this the virtual variable is the only "Temp". If the deletion were missed by the later
    // count, it would be reported as a double name.
    ASSERT_TRUE(b->Variables().Delete(gone));
    m.Validate();
    EXPECT_FALSE(speed->HasReason(rtSigDoubleName)) << "the rule is off";

    // No Validate call follows: the reasons must be right as soon as the rule is switched on.
    m.SetUniqueVariables(true);
    EXPECT_FALSE(alone->HasReason(rtSigDoubleName));
    EXPECT_TRUE(speed->HasReason(rtSigDoubleName));
    EXPECT_TRUE(other->HasReason(rtSigDoubleName));
    EXPECT_FALSE(virt->HasReason(rtSigDoubleName)) << "the deleted Temp still counted";

    // From here on the names are counted already, so each change has to move the numbers: "Speed"
    // drops from two to one, and "Temp" rises to two with the new variable. Virtual and normal
    // variables count together.
    other->SetName(QStringLiteral("Speed2"));
    TVariable *temp = addVariable(a, QStringLiteral("Temp"), 2, 0, 8);
    m.Validate();
    EXPECT_FALSE(speed->HasReason(rtSigDoubleName));
    EXPECT_FALSE(other->HasReason(rtSigDoubleName));
    EXPECT_TRUE(virt->HasReason(rtSigDoubleName));
    EXPECT_TRUE(temp->HasReason(rtSigDoubleName));
    ASSERT_TRUE(a->Variables().Delete(temp));
    m.Validate();
    EXPECT_FALSE(virt->HasReason(rtSigDoubleName));

    // A cleared model counts its next file afresh.
    m.Clear();
    m.SetFormatVersionAsInt(kFormat50);
    // The old model ended with a "Speed" of its own. If its count survived Clear, this single
    // variable would be flagged.
    TVariable *again = addVariable(addSymbol(m, QStringLiteral("C"), 0x300)->Multiplexors().GetMultiplexor(0),
                                   QStringLiteral("Speed"), 0, 0, 8);
    m.SetUniqueVariables(true);
    EXPECT_FALSE(again->HasReason(rtSigDoubleName));
}

TEST(Validation, VariableReasons)
{
    TAppSymbols m;
    m.SetFormatVersionAsInt(0x301);
    TSymbol *s = addSymbol(m, QStringLiteral("V"), 0x100);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    TVariable *a = addVariable(x, QStringLiteral("A"), 0, 0, 8);
    // Covers bits 4 to 11 and so shares bits 4 to 7 with A. The third variable lies apart but is
    // named "a", which equals "A" because case doesn't count.
    TVariable *b = addVariable(x, QStringLiteral("B"), 0, 4, 8);
    TVariable *c = addVariable(x, QStringLiteral("a"), 5, 0, 8);
    m.Validate();
    // One variable can hold several reasons; their texts are joined by line breaks, with the name
    // before the bits.
    EXPECT_EQ(a->ErrorText(), QStringLiteral("The Variable Name already in use.\r\nVariable bits already in use."));
    EXPECT_TRUE(b->HasReason(rtSigOvercut));
    EXPECT_EQ(c->ErrorReason(), rtSigDoubleName);
    EXPECT_EQ(c->ErrorProperty(), QStringLiteral("Name:"));
    EXPECT_EQ(c->ErrorValue(), QStringLiteral("a"));
    // For an overlap the value is the start bit, 4 for this variable.
    EXPECT_EQ(b->ErrorValue(), QStringLiteral("4"));

    // 65 variables: the 65th is refused in 3.1 by Add, and a file list beyond 64 is flagged.
    TSymbol *many = addSymbol(m, QStringLiteral("Many"), 0x200);
    TMultiplexor *mm = many->Multiplexors().GetMultiplexor(0);
    for (int i = 0; i < 64; ++i)
        ASSERT_NE(mm->Variables().Add(), nullptr);
    EXPECT_EQ(mm->Variables().Add(), nullptr);
    // Format 5.0 has no limit of 64, so the 65th variable is added there. Back in 3.1 the list is
    // too long but keeps its entries, and the reason is set on the symbol.
    m.SetFormatVersionAsInt(0x500);
    mm->Variables().Add();
    m.SetFormatVersionAsInt(0x301);
    m.Validate();
    EXPECT_TRUE(many->HasReason(rtSigCount));
    EXPECT_EQ(mm->Variables().Count(), 65);
}

TEST(Validation, MessageSignalReasons)
{
    TAppSymbols m;
    TSignal *sig = m.Signals().Add();
    sig->SetName(QStringLiteral("Sig"));
    sig->SetDataType(dtRaw);
    sig->SetBitLength(16);
    TSymbol *s = addSymbol(m, QStringLiteral("S"), 0x100);
    TMessageSignal *p = s->Multiplexors().GetMultiplexor(0)->Signals().Add(sig);
    ASSERT_NE(p, nullptr);
    // Byte 7, bit 3 is bit 59, so 16 bits reach up to bit 74 and leave the 64 data bits. Raw data
    // must also begin at a byte boundary, which gives the second reason.
    p->SetPosition(7, 3);
    m.Validate();
    EXPECT_EQ(p->ErrorText(), QStringLiteral("Variable bits are beyond Data Length.\r\nThe Bit Start not supported by this Data Type."));
    EXPECT_EQ(p->ErrorReason(), rtSigOutOfDataLen);
    EXPECT_TRUE(m.AnyErrors());
    // Format 5.0 can't save signals at all. That is reported at the root, and the placement itself
    // no longer carries a reason.
    m.SetFormatVersionAsInt(0x500);
    m.Validate();
    EXPECT_FALSE(p->Error());
}

TEST(Validation, WarningListAndQuestion)
{
    TAppSymbols m;
    TSilentModelUi ui;
    m.SetUi(&ui);
    addSymbol(m, QStringLiteral("A"), 0x100, dirReceive);
    addSymbol(m, QStringLiteral("B"), 0x100, dirReceive);
    m.Validate();
    ui.Answer = IModelUi::anNo;
    // Both symbols of the conflict get a row of their own. The same call returns false once
    // nothing is left to report, and then the list is emptied and no longer shows the old rows.
    EXPECT_TRUE(m.ShowErrorsOfFile(estBeforeSaving));
    ASSERT_EQ(ui.Shown.size(), 2);
    EXPECT_EQ(ui.Shown[0].Text, QStringLiteral("[Warning]: Symbol 'A' causes a conflict. (The CAN-ID already in use by another symbol.)"));
    m.GetSymbol(1)->SetCANIdAsInt(0x200);
    m.Validate();
    EXPECT_FALSE(m.ShowErrorsOfFile(estBeforeSaving));
    EXPECT_TRUE(ui.Shown.isEmpty());
}

TEST(Validation, DBCCheckAndCorrection)
{
    TAppSymbols m;
    TSymbol *s1 = addSymbol(m, QStringLiteral("Speed-Ctl"), 0x100);
    TSymbol *s2 = addSymbol(m, QStringLiteral("123"), 0x100);
    s2->SetField(0, 0, false);
    s2->Multiplexors().GetMultiplexor(0)->SetName(QStringLiteral("Speed-Ctl 1"));
    s2->Multiplexors().Add()->SetName(QStringLiteral("9 x"));
    // Takes the name "Unknown1" in advance, so that the correction of "123", which holds nothing
    // usable as a name, has to move on to "Unknown2".
    addSymbol(m, QStringLiteral("Unknown1"), 0x100, dirSend, stExtended);
    std::vector<TSyntaxConflict> conflicts;
    EXPECT_FALSE(m.CheckDBCSyntax(conflicts));
    // Counts the conflicts of one type; a name or identifier problem can be reported for more than
    // one object.
    auto count = [&](int type) { return std::count_if(conflicts.begin(), conflicts.end(), [type](const auto &c) { return c.coType == type; }); };
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(count(5), 2);
    EXPECT_EQ(count(4), 2);
    EXPECT_EQ(count(2), 1); // "Speed-Ctl 1" is a DBC multiplexer name, "9 x" is not
    QStringList report;
    m.AutoCorrectDBC(conflicts, &report);
    EXPECT_EQ(s1->Name(), QStringLiteral("SpeedCtl"));
    EXPECT_EQ(s2->Name(), QStringLiteral("Unknown2"));
    EXPECT_TRUE(report.contains(QStringLiteral("Name of Symbol '123' corrected into 'Unknown2'")));
    // The two conflicts of type 1 and the one of type 2 make the three lines.
    EXPECT_EQ(report.size(), 3); // kinds 4 and 5 give no line
}

TEST(Multiplexor, ValueAndLengthRules)
{
    TAppSymbols m;
    m.SetJ1939Support(true);
    TSymbol *s = addSymbol(m, QStringLiteral("M"), 0x100, dirSend, stExtended);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    x->SetMuxValue_(0x1F);
    EXPECT_EQ(x->MuxValue(), QStringLiteral("1Fh"));
    // Three hexadecimal spellings and plain decimal all mean 32. A bare "abc" has no mark of a
    // hexadecimal number and is refused, leaving 32.
    for (const char *text : {"20h", "0x20", "$20", "32"}) {
        x->SetMuxValue(QString::fromLatin1(text));
        EXPECT_EQ(x->MuxValue_(), 32u) << text;
    }
    x->SetMuxValue(QStringLiteral("abc"));
    EXPECT_EQ(x->MuxValue_(), 32u);
    // This colour counts as no colour of its own: it is stored as -1, and the getter gives it back
    // for that value.
    x->SetColor(0xFEFEFE);
    EXPECT_EQ(x->StoredColor(), -1);
    EXPECT_EQ(x->Color(), 0xFEFEFE);
    x->SetDataLength(9);
    EXPECT_EQ(x->DataLength(), 8);
    // The type decides which lengths are allowed: 9 is refused for an extended symbol but accepted
    // for J1939, where more than 8 bytes make the message multipacket.
    s->SetSymbolType(stJ1939PG);
    x->SetDataLength(9);
    EXPECT_EQ(x->DataLength(), 9);
    EXPECT_TRUE(s->Multipacket());
    s->SetSymbolType(stFDExtended);
    // 13 is not a CAN FD length, so the 9 left over from the J1939 type stays; 12 is one and is
    // taken.
    x->SetDataLength(13);
    EXPECT_EQ(x->DataLength(), 9);
    x->SetDataLength(12);
    EXPECT_EQ(x->DataLength(), 12);
    // A symbol keeps at least one multiplexer: deleting the last leaves an empty one in its place.
    // The pointer x must not be used after this.
    s->Multiplexors().Delete(x);
    ASSERT_EQ(s->Multiplexors().Count(), 1);
    EXPECT_EQ(s->Multiplexors().GetMultiplexor(0)->Name(), QStringLiteral("<Empty>"));
}

TEST(Multiplexor, FreeStartsAndMask)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("M"), 0x100);
    s->SetField(0, 4, false);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    x->SetName(QStringLiteral("X"));
    // The 4-bit field fills bits 0 to 3, so the first start with 8 free bits is 4.
    EXPECT_EQ(x->GetFreeBitStart(8, false, dtUnsigned, false), 4);
    s->SetField(0, 8, false);
    TVariable *v = x->Variables().Add();
    v->SetBitLength(8);
    int start = -1;
    // The variable is passed along so that its own bits don't count as taken. With the field in
    // byte 0, the first free start is bit 8.
    EXPECT_TRUE(FindFreeBitStart(x, v, start));
    EXPECT_EQ(start, 8);
    // A Motorola field is given by its most significant bit: 8 bits from bit 7 fill exactly byte
    // 0, hence the mask 0xFF.
    s->SetField(7, 8, true);
    EXPECT_EQ(s->MuxMask(), 0xFFu);
}

TEST(Variable, LimitsAndDefaults)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("V"), 0x100);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    TVariable *v = addVariable(x, QStringLiteral("A"), 0, 0, 8);
    v->SetFactor(0.5);
    v->SetOffset(-10);
    // The limits follow factor and offset: raw 0 to 255 gives 0 * 0.5 - 10 = -10 up to 255 * 0.5 -
    // 10 = 117.5.
    EXPECT_EQ(v->Min(), -10);
    EXPECT_EQ(v->Max(), 117.5);
    // A negative factor turns the range round: raw 255 now gives -265, which must become the
    // minimum, and raw 0 gives the maximum of -10.
    v->SetFactor(-1);
    EXPECT_EQ(v->Min(), -265);
    EXPECT_EQ(v->Max(), -10);

    TVariable *u = addVariable(x, QStringLiteral("U"), 1, 0, 4);
    // Limits are held within what the field can store, 0 to 15 for 4 unsigned bits.
    u->SetMin(-5);
    EXPECT_EQ(u->Min(), 0);
    u->SetMax(100);
    EXPECT_EQ(u->Max(), 15);

    TVariable *bit = addVariable(x, QStringLiteral("B"), 2, 0, 1, false, dtBit);
    EXPECT_FALSE(bit->SetDefaultValue(QVariant(QStringLiteral("2"))));
    EXPECT_TRUE(bit->SetDefaultValue(QVariant(QStringLiteral("1"))));
    TVariable *str = addVariable(x, QStringLiteral("S"), 3, 0, 8, false, dtString);
    // 8 bits hold one character, so the text is accepted but cut to "a". A number is refused for a
    // string.
    EXPECT_TRUE(str->SetDefaultValue(QVariant(QStringLiteral("abc"))));
    EXPECT_EQ(str->DefaultValue(), QStringLiteral("a"));
    EXPECT_FALSE(str->SetDefaultValue(QVariant(5)));

    // Byte order changes keep the byte.
    TVariable *o = addVariable(x, QStringLiteral("O"), 1, 4, 4);
    // The start changes its meaning from the lowest to the highest bit. Four bits from bit 4 fit
    // into the byte and keep their place, so the start becomes 4 + 4 - 1 = 7. Twelve bits don't
    // fit, and their start is mirrored within the byte to 7 - 4 = 3.
    o->SetIsMotorola(true);
    EXPECT_EQ(o->BitPos(), 7);
    TVariable *o12 = addVariable(x, QStringLiteral("O12"), 1, 4, 12);
    o12->SetIsMotorola(true);
    EXPECT_EQ(o12->BitPos(), 3);
}

TEST(Variable, ValueTexts)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("V"), 0x100);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    QString text;
    // The four bits 1111 are read as signed, so the sign is extended from bit 3 and gives -1, not
    // 15.
    TVariable *sn = addVariable(x, QStringLiteral("S4"), 0, 0, 4, false, dtSigned);
    sn->GetValueText(text, message(0x0F));
    EXPECT_EQ(text, QStringLiteral("-1"));
    TVariable *h = addVariable(x, QStringLiteral("H"), 1, 0, 8);
    h->SetOutputFormat(1);
    h->GetValueText(text, message(0xFF00));
    EXPECT_EQ(text, QStringLiteral("FFh"));
    // Bytes 0 and 1 hold 12h and 34h. In Motorola order byte 0 is the high one, so the value is
    // 0x1234, which is 4660; Intel order would give 0x3412.
    TVariable *mo = addVariable(x, QStringLiteral("M"), 0, 7, 16, true);
    mo->GetValueText(text, message(0x3412));
    EXPECT_EQ(text, QStringLiteral("4660"));
    // A field that leaves the 8 bytes shows nothing instead of shifting by 64 or more.
    TVariable *out = addVariable(x, QStringLiteral("Out"), 7, 4, 8);
    out->GetValueText(text, message(~0ull));
    EXPECT_TRUE(text.isEmpty());
    // Byte 2 holds 'A' and byte 3 'B', but the text reads "BA": the characters come from the
    // highest byte down. The quotes belong to the value text.
    TVariable *str = addVariable(x, QStringLiteral("Str"), 2, 0, 16, false, dtString);
    str->GetValueText(text, message(0x42410000));
    EXPECT_EQ(text, QStringLiteral("\"BA\""));

    // Setting: scaled, refused out of range, refused for factor 0 (a factor 0 read from a file stays).
    TVariable *sc = addVariable(x, QStringLiteral("Sc"), 3, 0, 8);
    sc->SetFactor(0.5);
    TCANMessage msg = message(0);
    // The raw value is 10 / 0.5 = 20, written to byte 3, which starts at bit 24. For 1000 the raw
    // value would be 2000, more than 8 bits hold.
    EXPECT_TRUE(sc->SetValueText(msg, QStringLiteral("10")));
    EXPECT_EQ(ExtractField(MakeInt64(msg.DataLo, msg.DataHi), 24, 8, false), 20u);
    EXPECT_FALSE(sc->SetValueText(msg, QStringLiteral("1000")));
    EXPECT_FALSE(sc->SetValueText(msg, QStringLiteral("1..2")));
    // With a factor of 0 no raw value can be worked out from a text, so even "0" is refused. The
    // setter itself takes the 0.
    sc->SetFactor(0);
    EXPECT_EQ(sc->Factor(), 0);
    EXPECT_FALSE(sc->SetValueText(msg, QStringLiteral("0")));
    EXPECT_TRUE(str->SetValueText(msg, QStringLiteral("\"AB\"")));
    str->GetValueText(text, msg);
    EXPECT_EQ(text, QStringLiteral("\"AB\""));
}

// Value texts of random unsigned fields agree with the data buffer's reads.
TEST(Variable, ValueTextsAgreeWithDataBuffer)
{
    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("R"), 0x100);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    TVariable *v = x->Variables().Add();
    QRandomGenerator random(77);
    for (int i = 0; i < 1000; ++i) {
        const bool motorola = random.bounded(2u) == 1;
        // Up to 52 bits, which a double holds exactly, so no digit can be lost in scaling. The
        // start below is chosen so that the field ends within the 64 bits.
        const int length = 1 + int(random.bounded(52u));
        const int file = int(random.bounded(quint32(64 - length + 1)));
        v->SetDataType(dtUnsigned);
        // Shrinks the field to one bit at the start before the byte order and position change, so
        // the previous round's length can't get in the way. The new length comes last, when the
        // position is already right.
        v->SetBitLength(1);
        v->SetPosition(0, 0);
        v->SetIsMotorola(motorola);
        // Turns the symbol file's bit number into byte and bit. For Motorola, file bit 10 is byte
        // 1, bit 7 - 2 = 5, and FileStart turns it back into 8 + 7 - 5 = 10.
        v->SetPosition(file / 8, motorola ? 7 - file % 8 : file % 8);
        v->SetBitLength(length);
        // Makes sure no setter has moved the field; otherwise the two reads below would be
        // compared at different places.
        ASSERT_EQ(v->FileStart(), file);
        const std::uint64_t data = random.generate64();
        TDataBuff64 buff;
        buff.SetData64(data);
        QString text;
        v->GetValueText(text, message(data));
        ASSERT_EQ(text, QString::number(buff.GetUnsigned(std::uint16_t(file), std::uint16_t(length), motorola) & LowBits(length)));
        TCANMessage msg = message(data);
        const std::uint64_t raw = random.generate64() & LowBits(length);
        // The way back: the variable writes a random raw value into the message, and the data
        // buffer must read the same number from it.
        ASSERT_TRUE(v->SetValueText(msg, QString::number(raw)));
        TDataBuff64 after;
        after.SetData64(MakeInt64(msg.DataLo, msg.DataHi));
        ASSERT_EQ(after.GetUnsigned(std::uint16_t(file), std::uint16_t(length), motorola) & LowBits(length), raw);
    }
}

TEST(Enums, TableRules)
{
    TAppSymbols m;
    TEnum *gear = m.Enums().Add(QStringLiteral("Gear"));
    // Differs from the first enum only in case, and validation still leaves the first one without
    // an error.
    TEnum *gear2 = m.Enums().Add(QStringLiteral("gear"));
    m.Enums().Validate();
    EXPECT_FALSE(gear->Error());
    // An enum may keep its own name, so the check does not hold the name against the enum that
    // bears it.
    EXPECT_TRUE(gear2->CheckNewName(QStringLiteral("gear")));
    EXPECT_TRUE(gear->CheckNewName(QStringLiteral("a b")));
    EXPECT_FALSE(gear->CheckNewName(QString()));
    EXPECT_EQ(gear->GetOrdinalMin(gear->Add()), 0);
    // With 5 and the range 7 to 9 present, the next new value is 10: it continues after the
    // highest value in use and does not fill the gap at 6.
    gear->Add(5, QStringLiteral("five"));
    gear->AddRange(7, 9, QStringLiteral("r"), QString());
    EXPECT_EQ(gear->GetOrdinalMin(gear->Add()), 10);
    TEnum *s = m.Enums().Add(QStringLiteral("S"));
    s->Add(1, QStringLiteral("1"));
    s->Add(3, QStringLiteral("3"));
    s->Add(2, QStringLiteral("2"));
    s->SortByOrdinal(stpDescending);
    EXPECT_EQ(s->GetValue(0), QStringLiteral("3"));
    EXPECT_EQ(s->GetValue(2), QStringLiteral("1"));
    TEnum *r = m.Enums().Add(QStringLiteral("R"));
    r->AddRange(10, 31, QStringLiteral("x"), QString());
    // Ranges are shown only where the format has them; under 5.0 the text is the lower end alone.
    EXPECT_EQ(r->GetOrdinalText(0, true), QStringLiteral("0Ah...1Fh"));
    m.SetFormatVersionAsInt(0x500);
    EXPECT_EQ(r->GetOrdinalText(0, true), QStringLiteral("0Ah"));

    TSymbol *sym = addSymbol(m, QStringLiteral("Sym"), 0x100);
    TVariable *v = addVariable(sym->Multiplexors().GetMultiplexor(0), QStringLiteral("V"), 0, 0, 8);
    v->SetEnumName(QStringLiteral("R"));
    TVariable *vv = m.VirtualVariables().Add();
    vv->SetEnumName(QStringLiteral("R"));
    // Variables refer to an enum by name, so renaming it has to update the stored name in
    // multiplexers and among the virtual variables alike.
    ASSERT_TRUE(r->SetName(QStringLiteral("Range")));
    EXPECT_EQ(v->StoredEnumName(), QStringLiteral("Range"));
    EXPECT_EQ(vv->StoredEnumName(), QStringLiteral("Range"));
}

TEST(Keys, FunctionKeys)
{
    TAppSymbols m;
    m.SetFormatVersionAsInt(0x301);
    TKeys &k = m.Keys();
    // The first argument is the number of the function key, so 2 is F2. Message and macro keys
    // share these numbers: after 2, 3 and 5 the next free one is 4.
    k.AddMessageKey(2, TCANMessage());
    k.AddMacroKey(3, QStringLiteral("m"));
    k.AddMessageKey(5, TCANMessage());
    EXPECT_EQ(k.AddMessageKey()->KeyIndex_(), 4);
    QStringList free;
    k.GetFreeFunctionKeys(free);
    // F2 to F5 are taken now. Seven keys remain, F6 to F12; F1 is not offered.
    EXPECT_EQ(free.first(), QStringLiteral("F6"));
    EXPECT_EQ(free.size(), 7);
    // This 2 is a position in the list of message keys, not a key number: the third message key is
    // the one that was added last and got F4.
    TMessageKey *f4 = k.GetMessageKey(2);
    EXPECT_FALSE(f4->SetKey_(QStringLiteral("F5")));
    EXPECT_EQ(f4->Key_(), QStringLiteral("F4"));
    // Add returns null once no key is free. Both kinds together reach 11, from F2 to F12.
    while (k.AddMacroKey()) {}
    EXPECT_EQ(k.MessageCount() + k.MacroCount(), 11);
    EXPECT_FALSE(f4->SetDataText(0, QStringLiteral("1FFh")));
    // Data bytes are read as hexadecimal even without a mark. 1FFh is too large for a byte and is
    // refused.
    for (const char *t : {"7Fh", "$7F", "7F"}) {
        ASSERT_TRUE(f4->SetDataText(0, QString::fromLatin1(t)));
        EXPECT_EQ(f4->DataByte(0), 0x7F);
    }
    TSymbol *s = addSymbol(m, QStringLiteral("S"), 0x100);
    TCANMessage msg;
    msg.CanId = 0x100;
    msg.DLC = 8;
    EXPECT_EQ(TMessageKey(&k, msg).Symbol(), s);
    msg.DLC = 4;
    // A key finds its symbol by identifier and data length; the symbol has 8 bytes, so a message
    // of 4 bytes matches nothing.
    EXPECT_EQ(TMessageKey(&k, msg).Symbol(), nullptr);
}

TEST(Collections, ColourIndexesAndLookups)
{
    TIntRefCountList list(4);
    std::vector<int> got;
    for (int i = 0; i < 6; ++i)
        got.push_back(list.GetNextFreeIndex());
    // With four colours the indexes go round once and then start again, since all are equally
    // used.
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, 0, 1}));
    TIntRefCountList two(4);
    for (int i = 0; i < 4; ++i)
        two.GetNextFreeIndex();
    two.RemoveIndex(2);
    EXPECT_EQ(two.GetNextFreeIndex(), 2);
    // Index 2 is unused again after its removal, but it was also the last one handed out. Skipping
    // it gives 3, so that two variables added in a row don't look alike.
    TIntRefCountList last(4);
    for (int i = 0; i < 3; ++i)
        last.GetNextFreeIndex();
    last.RemoveIndex(2);
    EXPECT_EQ(last.GetNextFreeIndex(), 3);

    // Through a long run of hand-outs, taken colours and returns: always the least used index but
    // the last one, the first of equals.
    TIntRefCountList kept(5);
    std::vector<int> counts(5, 0);
    int lastOut = -1;
    unsigned seed = 7;
    for (int step = 0; step < 400; ++step) {
        // A small generator written out here; unsigned arithmetic wraps, so the steps are the same
        // on each run. About a quarter of the steps remove an index, a quarter add a given one and
        // the rest ask for a free one.
        seed = seed * 1103515245u + 12345u;
        const int pick = int((seed >> 8) % 5);
        if ((seed >> 16) % 4 == 0) { // a variable deleted
            kept.RemoveIndex(pick);
            // Removing an index that isn't in use must not drive its count below zero.
            if (counts[size_t(pick)] > 0)
                --counts[size_t(pick)];
            continue;
        }
        if ((seed >> 16) % 4 == 1) { // a variable that brings its colour
            kept.AddIndex(pick);
            ++counts[size_t(pick)];
            // A colour brought along counts as the last one handed out, too. A removal leaves the
            // last one as it is.
            lastOut = pick;
            continue;
        }
        int wanted = -1;
        for (int i = 0; i < 5; ++i)
            if (i != lastOut && (wanted < 0 || counts[size_t(i)] < counts[size_t(wanted)]))
                wanted = i;
        ASSERT_EQ(kept.GetNextFreeIndex(), wanted) << "step " << step;
        ++counts[size_t(wanted)];
        lastOut = wanted;
    }

    TAppSymbols m;
    TSymbol *s = addSymbol(m, QStringLiteral("Sym"), 0x100);
    s->SetField(0, 8, false);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    x->SetName(QStringLiteral("Mux1"));
    TVariable *v = addVariable(x, QStringLiteral("Var"), 1, 0, 8);
    // A qualified search compares the whole path of symbol, multiplexer and variable without
    // regard to case. The unqualified search looks at the name alone, so the path finds nothing.
    EXPECT_EQ(x->Variables().Find(QStringLiteral("SYM.MUX1.VAR"), true), v);
    EXPECT_EQ(x->Variables().Find(QStringLiteral("SYM.MUX1.VAR"), false), nullptr);
    EXPECT_EQ(x->Variables().FindUnique(v->UniqueID().toLower()), v);
}

// A placement leaves its old signal when it moves, and its handlers go with it; a deleted
// placement is no longer called.
TEST(Signals, HandlersFollowThePlacement)
{
    TAppSymbols m;
    TSignal *a = m.Signals().Add();
    a->SetName(QStringLiteral("A"));
    TSignal *b = m.Signals().Add();
    b->SetName(QStringLiteral("B"));
    TSymbol *s = addSymbol(m, QStringLiteral("S"), 0x100);
    TMultiplexor *x = s->Multiplexors().GetMultiplexor(0);
    TMessageSignal *p = x->Signals().Add(a);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(a->ListenerCount(), 1);
    // Moving the placement must take its handler off the first signal and put it on the second,
    // which the listener counts show.
    ASSERT_TRUE(p->AssignSignal(b));
    EXPECT_EQ(a->ListenerCount(), 0);
    EXPECT_EQ(b->ListenerCount(), 1);
    a->SetIsMotorola(true); // reaches no placement
    x->Signals().Delete(p);
    EXPECT_EQ(b->ListenerCount(), 0);
    // Under the sanitizer build a handler left behind would be a call into freed memory.
    b->SetBitLength(12);
    a->SetIsMotorola(false);

    TSymbolEventList list;
    list.Add({nullptr, 1});
    list.Add({nullptr, 1});
    // One Remove takes out every equal entry, so an event added twice is gone after a single call.
    list.Remove({nullptr, 1});
    EXPECT_EQ(list.Count(), 0);

    // A byte-order change that would move one placement beyond the data is refused for all.
    TSignal *c = m.Signals().Add();
    c->SetName(QStringLiteral("C"));
    c->SetBitLength(8);
    TMessageSignal *q = x->Signals().Add(c);
    q->SetPosition(7, 0);
    c->SetIsMotorola(true);
    EXPECT_TRUE(c->IsMotorola());
    c->SetIsMotorola(false);
    TSymbol *j = addSymbol(m, QStringLiteral("J"), 0x200);
    TMessageSignal *r = j->Multiplexors().GetMultiplexor(0)->Signals().Add(c);
    r->SetPosition(7, 4);
    // With 4 bits the field fits at byte 7, bit 4, where it takes bits 60 to 63; 8 bits would have
    // reached past the data. The position is therefore set again after the length.
    c->SetBitLength(4);
    r->SetPosition(7, 4);
    c->SetIsMotorola(true);
    EXPECT_TRUE(c->IsMotorola());
    // A double takes 64 bits and so fills the whole message. The placement has to leave byte 7 for
    // the one possible Motorola start, byte 0, bit 7.
    c->SetDataType(dtDouble);
    EXPECT_EQ(q->BytePos(), 0);
    EXPECT_EQ(q->BitPos(), 7);
}

// The handler list keeps the order handlers came in, whatever order they leave in, and a
// listener that came twice leaves with both entries.
TEST(Signals, HandlerListKeepsItsOrderWhileEntriesLeave)
{
    // Makes distinct addresses that serve only for comparison and are never called through. Adding
    // 1 keeps the first from being null.
    auto listener = [](int i) { return reinterpret_cast<ISignalListener *>(quintptr(i + 1) * 16); };
    // Short lists are searched, long ones keep a hash.
    for (const int n : {10, 300})
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE(QStringLiteral("%1 entries, order %2").arg(n).arg(order).toStdString());
        TSymbolEventList list;
        std::vector<TSymbolEvent> expected;
        for (int i = 0; i < n; ++i) {
            list.Add({listener(i), 1});
            expected.push_back({listener(i), 1});
        }
        list.Add({listener(5), 1}); // twice
        expected.push_back({listener(5), 1});
        // The step of 7 reaches each listener once because 7 shares no factor with 10 or 300; a
        // length that is a multiple of 7 would leave listeners in the list.
        for (int k = 0; k < n; ++k) {
            // Forward, backward, and every seventh from the middle out.
            const int i = order == 0 ? k : order == 1 ? n - 1 - k : (n / 2 + k * 7) % n;
            list.Remove({listener(i), 1});
            list.Remove({listener(i), 0}); // another code: not in the list
            // Removes both entries of listener 5 at once, just as the list is expected to.
            std::erase(expected, TSymbolEvent{listener(i), 1});
            ASSERT_EQ(list.Count(), int(expected.size()));
            // The whole order is compared at each step for the short list, but only at every 37th
            // step and the last three for the long one, to keep the run quick. The count is
            // checked each time.
            if (k % 37 == 0 || k > n - 4 || n < 32) {
                ASSERT_EQ(list.Snapshot(), expected);
                for (int j = 0; j < list.Count(); ++j)
                    ASSERT_EQ(list.Item(j), expected[size_t(j)]);
            }
        }
        EXPECT_EQ(list.Count(), 0);
        // An emptied list must take new entries and show nothing of the old ones.
        list.Add({listener(1), 0});
        const std::vector<TSymbolEvent> one{{listener(1), 0}};
        EXPECT_EQ(list.Snapshot(), one);
    }
}

TEST(SymHelper, NamesCaptionsAndLists)
{
    TAppSymbols m;
    addSymbol(m, QStringLiteral("Symbol1"), 0x100);
    // The pattern is counted up until the name test no longer finds the name. Without a test, as
    // in the next call, the given default is returned.
    EXPECT_EQ(GetFreeName([&](const QString &n) { return m.ExistingSymbol(n); }, QStringLiteral("Symbol%d"), QString()),
              QStringLiteral("Symbol2"));
    EXPECT_EQ(GetFreeName(nullptr, QStringLiteral("Symbol%d"), QStringLiteral("X")), QStringLiteral("X"));
    TSymbol *r = addSymbol(m, QStringLiteral("R"), 0x100, dirReceive);
    r->SetCANIdHiAsInt(0x1FF);
    EXPECT_EQ(GetSymbolIdCaption(*r), QStringLiteral("(100h - 1FFh)"));
    addSymbol(m, QStringLiteral("S"), 0x100)->SetCANIdHiAsInt(0x1FF);   // a send symbol: the low ID only
    EXPECT_EQ(GetSymbolIdCaption(*m.FindSymbol(QStringLiteral("S"))), QStringLiteral("(100h)"));
    // Mode 0 takes the suffix off together with the blanks before it, and mode 1 appends it after
    // one blank.
    EXPECT_EQ(StripOrAppendSuffix(QStringLiteral("Motor  ms"), QStringLiteral("ms"), 0), QStringLiteral("Motor"));
    EXPECT_EQ(StripOrAppendSuffix(QStringLiteral("10"), QStringLiteral("ms"), 1), QStringLiteral("10 ms"));
    EXPECT_EQ(GetSymbolTypeList(false).size(), 4);
    EXPECT_EQ(GetDataLengthList(stFDStandard).last(), QStringLiteral("64"));
    const QStringList a = GetJ1939AddressList(true, true);
    // Two entries stand before 00h, which leaves 254 for the numbered addresses.
    EXPECT_EQ(a.size(), 256);
    EXPECT_EQ(a[2], QStringLiteral("00h"));

    // The free names by each container's own name test.
    addSymbol(m, QStringLiteral("Symbol2"), 0x200);
    EXPECT_EQ(GetFreeSymbolName(&m, QStringLiteral("Symbol%d"), QString()), QStringLiteral("Symbol3"));
    EXPECT_EQ(GetFreeSymbolName(nullptr, QStringLiteral("Symbol%d"), QStringLiteral("D")), QStringLiteral("D"));
    TMultiplexors &muxes = r->Multiplexors();
    muxes.Add()->SetName(QStringLiteral("Multiplexer1"));
    EXPECT_EQ(GetFreeMultiplexerName(&muxes, QStringLiteral("Multiplexer%d"), QString()), QStringLiteral("Multiplexer2"));
    TVariables &vars = muxes.GetMultiplexor(0)->Variables();
    vars.Add()->SetName(QStringLiteral("Variable1"));
    EXPECT_EQ(GetFreeVariableName(&vars, QStringLiteral("Variable%d"), QString()), QStringLiteral("Variable2"));
    EXPECT_EQ(GetFreeSignalName(&m.Signals(), QStringLiteral("Signal%d"), QString()), QStringLiteral("Signal1"));

    // The suffix is already in the text, though not at its end, so it isn't added a second time.
    // An empty suffix leaves the text alone, trailing blanks included.
    EXPECT_EQ(StripOrAppendSuffix(QStringLiteral("Engine (100h) *"), QStringLiteral("(100h)"), 1), QStringLiteral("Engine (100h) *"));
    EXPECT_EQ(StripOrAppendSuffix(QStringLiteral("Engine  "), QString(), 0), QStringLiteral("Engine  "));
    EXPECT_EQ(TrimTrailingBlanks(QStringLiteral(" a b  ")), QStringLiteral(" a b"));
    // Numbers are padded to two digits, and both ends belong to the list. 256 simply takes a third
    // digit.
    EXPECT_EQ(GetHexList(9, 256), (QStringList{"09h", "0Ah"} + GetHexList(11, 256)));
    EXPECT_EQ(GetHexList(256, 256), QStringList{"100h"});
    // A start above the end gives an empty list.
    EXPECT_EQ(GetDecimalList(3, 2), QStringList());
    EXPECT_EQ(GetDataTypeList().first(), QStringLiteral("1 - Bit"));
    EXPECT_EQ(GetDataTypeList().size(), 9);
    EXPECT_EQ(GetByteOrderList(), (QStringList{"Intel", "Motorola"}));
    EXPECT_EQ(GetDirectionList(), (QStringList{"Send", "Receive", "Bi-Directional"}));
    EXPECT_EQ(GetStandardOptionList(true), (QStringList{"Off", "Only Value", "All (Standard)"}));
    EXPECT_EQ(GetStandardOptionList(false), (QStringList{"Off", "On (Standard)"}));
    EXPECT_EQ(GetOutputFormatList(), (QStringList{"Decimal", "Hexadecimal", "Binary"}));

    // Insight command rows: the menu path before the cleaned caption; image numbers by action.
    struct { const char *action, *caption, *text; int image; } actions[] = {
        {"File_Open", "&Open...", "File | Open", 60082},
        {"File_ImportDBC", "Import &DBC...", "File | External | Import DBC", 60123},
        {"Edit_DeleteItem", "&Delete", "Edit | Item Navigator | Delete", 60508},
        {"Layout_SendToBack", "Send to &Back", "View | Layout | Send to Back", 60572},
        {"File_Obfuscate", "&Obfuscate...", "Tools | Obfuscate", 60160},
        {"File_Convert", "&Convert...", "Convert", 60583},
        {"Edit_Search", "&Search...", "Search", 0},
    };
    // The caption loses its ampersand and dots. Actions without a menu path show the caption
    // alone, and an action without an image gives 0.
    for (const auto &c : actions) {
        EXPECT_EQ(GetActionListCaption(c.action, c.caption), QString::fromLatin1(c.text)) << c.action;
        EXPECT_EQ(GetActionImageResId(c.action), c.image) << c.action;
    }
}

// The symbol of a received message: classic types only, the data length for symbols without
// multiplexers, the multiplexer by the field's value in the whole 64-bit word.
TEST(AppSymbols, FindSymbolOfAMessage)
{
    TAppSymbols m;
    m.SetJ1939Support(true);
    addSymbol(m, QStringLiteral("J"), 0x100, dirSend, stJ1939PG);
    addSymbol(m, QStringLiteral("F"), 0x100, dirSend, stFDStandard);
    TSymbol *four = addSymbol(m, QStringLiteral("Four"), 0x100);
    // The symbols before it have the same identifier but are J1939 and FD types, which the search
    // passes over. With 8 bytes this one doesn't match either, so the first search finds nothing.
    four->Multiplexors().GetMultiplexor(0)->SetDataLength(4);
    TSymbol *mux = addSymbol(m, QStringLiteral("Mux"), 0x200);
    mux->SetField(32, 8, false); // byte 4
    TMultiplexor *a = mux->Multiplexors().GetMultiplexor(0);
    a->SetName(QStringLiteral("A"));
    a->SetMuxValue_(0x80);
    TMultiplexor *b = mux->Multiplexors().Add();
    b->SetName(QStringLiteral("B"));
    b->SetDataLength(8);
    b->SetMuxValue_(0x01);
    TMultiplexor *found = nullptr;
    TCANMessage msg = message(0, 8);
    msg.CanId = 0x100;
    EXPECT_EQ(m.FindSymbol(msg, found), nullptr);
    msg.DLC = 4;
    EXPECT_EQ(m.FindSymbol(msg, found), four);
    // Byte 3 holds 80h, the value of A, and byte 4 holds 01h, the value of B. Only a field read at
    // bit 32 of the whole word leads to B.
    msg = message(0x0000000180000000ull, 8); // bit 31 of the low word set
    msg.CanId = 0x200;
    EXPECT_EQ(m.FindSymbol(msg, found), mux);
    EXPECT_EQ(found, b);
}

TEST(AppSymbols, SettingsDefaults)
{
    TAppSymbols m;
    TSettings &s = m.Settings();
    s.SetDefaultNewVariableLength(12);
    s.SetDefaultNewVariableType(dtFloat);
    // Choosing a type adjusts the stored length: a float has 32 bits, whatever was set before.
    EXPECT_EQ(s.DefaultNewVariableLength(), 32);
    s.SetDefaultNewVariableType(dtUnsigned);
    s.SetDefaultNewVariableLength(12);
    s.SetDefaultNewVariableType(dtString);
    // A string needs whole bytes, so 12 goes down to 8. A length of 5 has no whole byte below it
    // and ends at 1.
    EXPECT_EQ(s.DefaultNewVariableLength(), 8);
    s.SetDefaultNewVariableType(dtUnsigned);
    s.SetDefaultNewVariableLength(5);
    s.SetDefaultNewVariableType(dtString);
    EXPECT_EQ(s.DefaultNewVariableLength(), 1);
    // 64 bytes need an FD type, so the length stays at 8 until the type is changed.
    s.SetDefaultNewSymbolLength(64);
    EXPECT_EQ(s.DefaultNewSymbolLength(), 8);
    s.SetDefaultNewSymbolType(stFDStandard);
    s.SetDefaultNewSymbolLength(64);
    EXPECT_EQ(s.DefaultNewSymbolLength(), 64);
    s.SetDefaultNewSymbolType(stJ1939PG);
    s.SetDefaultNewSymbolLength(1785);
    EXPECT_EQ(s.DefaultNewSymbolLength(), 1785);
    // 1785 is the longest J1939 message; one more is refused and the old length stays. Going back
    // to the standard type brings the length down to 8.
    s.SetDefaultNewSymbolLength(1786);
    EXPECT_EQ(s.DefaultNewSymbolLength(), 1785);
    s.SetDefaultNewSymbolType(stStandard);
    EXPECT_EQ(s.DefaultNewSymbolLength(), 8);
}

// Turning the multiplexer field's byte order keeps it in its byte where it fits.
TEST(Symbol, FieldByteOrderMovesTheStart)
{
    struct TCase { int start, length; bool toMotorola; int expected; };
    // A field that fits into its byte keeps its bits, so the start moves by the length less one:
    // 12 with 4 bits becomes 15, and 3 goes back to 0. Twelve bits don't fit, and the start is
    // mirrored within the byte: 0 becomes 7 and 7 becomes 0.
    const TCase cases[] = {{0, 4, true, 3}, {3, 4, false, 0}, {0, 12, true, 7}, {7, 12, false, 0}, {12, 4, true, 15}};
    for (const TCase &c : cases) {
        TAppSymbols m;
        TSymbol *s = addSymbol(m, QStringLiteral("S"), 0x100);
        // The field starts in the opposite byte order, so the next call really has something to
        // turn.
        s->SetField(c.start, c.length, !c.toMotorola);
        s->SetMuxMotorola(c.toMotorola);
        EXPECT_EQ(s->ForwardMuxStart(), c.expected) << c.start << "," << c.length;
        EXPECT_EQ(s->MuxMotorola(), c.toMotorola);
        EXPECT_TRUE(s->MuxMotorolaAssigned());
        // The multiplexer must report the same start as the symbol, since the field is shared by
        // the symbol's multiplexers.
        EXPECT_EQ(s->Multiplexors().GetMultiplexor(0)->ForwardStart(), c.expected);
    }
}
