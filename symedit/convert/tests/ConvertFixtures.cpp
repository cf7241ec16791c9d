/*
 * Builds small in-memory models for the tests and counts what a conversion left in them. Each fill
 * function sets the format version, adds symbols through AddSymbol, puts variables into the
 * multiplexor that AddSymbol created, and validates at the end, so a test starts from a validated
 * model.
 */
#include "ConvertFixtures.h"

namespace symedit::fixtures {

TSymbol *AddSymbol(TAppSymbols &m, const QString &name, std::int32_t id, int type)
{
    TSymbol *s = m.Add();
    s->SetName(name);
    s->SetSymbolType(type);
    s->SetDirection(dirSend);
    s->SetCANIdAsInt(id);
    // FirstMux takes index 0, so a symbol needs this multiplexor before variables or signals can
    // be put into it.
    s->Multiplexors().Add();
    return s;
}

TVariable *AddVariable(TMultiplexor *m, const QString &name, int byte, int bit, int length, int type)
{
    TVariable *v = m->Variables().Add();
    v->SetName(name);
    v->SetDataType(type);
    v->SetBitLength(length);
    // Byte and bit together give the start: byte 7, bit 4 is bit 60 of the data.
    v->SetPosition(byte, bit);
    return v;
}

TMultiplexor *FirstMux(TSymbol *s) { return s->Multiplexors().GetMultiplexor(0); }

void Fill31(TAppSymbols &m)
{
    m.SetFormatVersionAsInt(kFormat31);
    TSymbol *a = AddSymbol(m, QStringLiteral("SymA"), 0x100);
    AddVariable(FirstMux(a), QStringLiteral("A1"), 0, 0, 8);
    AddVariable(FirstMux(a), QStringLiteral("A2"), 1, 0, 16);
    TSymbol *b = AddSymbol(m, QStringLiteral("SymB"), 0x200);
    AddVariable(FirstMux(b), QStringLiteral("B1"), 2, 0, 8);
    TCANMessage msg;
    msg.CanId = 0x100;
    msg.DLC = 8;
    m.Keys().AddMessageKey(2, msg);
    m.Keys().AddMacroKey(5, QStringLiteral("Run"));
    m.Validate();
}

void Fill50(TAppSymbols &m)
{
    m.SetFormatVersionAsInt(kFormat50);
    TSymbol *a = AddSymbol(m, QStringLiteral("SymA"), 0x100);
    AddVariable(FirstMux(a), QStringLiteral("A1"), 0, 0, 8);
    TSymbol *b = AddSymbol(m, QStringLiteral("SymB"), 0x200);
    AddVariable(FirstMux(b), QStringLiteral("B1"), 0, 0, 8);
    for (const char *name : {"VA", "VB", "A1"}) {
        TVariable *v = m.VirtualVariables().Add();
        v->SetName(QString::fromLatin1(name));
    }
    // VA is made a float so that a test can check the length of the signal made from it, 32 bits.
    m.VirtualVariables().GetVariable(0)->SetDataType(dtFloat);
    m.Validate();
}

void Fill60(TAppSymbols &m)
{
    m.SetFormatVersionAsInt(kFormat60);
    TSymbol *fd = AddSymbol(m, QStringLiteral("FdStd"), 0x100, stFDStandard);
    fd->SetDataLength(16);
    // Bits 56 to 71: inside the 16 data bytes of the FD symbol, but across the end of an 8-byte
    // message, so a conversion to 3.1 has to move it.
    AddVariable(FirstMux(fd), QStringLiteral("Wide"), 7, 0, 16);
    AddSymbol(m, QStringLiteral("FdExt"), 0x12345, stFDExtended);
    AddSymbol(m, QStringLiteral("Pg"), 0x18FEF100, stJ1939PG);
    TSignal *used = m.Signals().Add();
    used->SetName(QStringLiteral("SigUsed"));
    used->SetBitLength(8);
    TSignal *unused = m.Signals().Add();
    unused->SetName(QStringLiteral("SigFree"));
    unused->SetBitLength(8);
    TSymbol *plain = AddSymbol(m, QStringLiteral("Plain"), 0x300);
    // SigUsed is placed from bit 8 on; SigFree gets no placement, so a test can tell how used and
    // unused signals are treated.
    if (TMessageSignal *p = FirstMux(plain)->Signals().Add(used))
        p->SetPosition(1, 0);
    m.Validate();
}

// Virtual variables are left out, as they belong to the model and not to a multiplexor.
int VariableCount(const TAppSymbols &m)
{
    int n = 0;
    for (const auto &s : m)
        for (const auto &x : s->Multiplexors())
            n += x->Variables().Count();
    return n;
}

// Counts placements, not signals: a signal placed in two multiplexors counts twice.
int MessageSignalCount(const TAppSymbols &m)
{
    int n = 0;
    for (const auto &s : m)
        for (const auto &x : s->Multiplexors())
            n += x->Signals().Count();
    return n;
}

} // namespace symedit::fixtures
