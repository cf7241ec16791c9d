#include "platform/com/COMObjectLoader.h"
#include "mivosym/MivoSymSettings.h"
#include "mivosym/automation/SymbolsAutomation.h"
#include "mivosym/tests/Fixtures.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace mivosym;

namespace {

template <class I, class From>
ComPtr<I> query(From *p) {
  I *out = nullptr;
  if (p->QueryInterface(iidOf<I>(), reinterpret_cast<void **>(&out)) != S_OK) return nullptr;
  ComPtr<I> r(out);
  out->Release();
  return r;
}

bool waitForLoad(ISymbols *s) {
  for (int i = 0; i < 12000; ++i) {
    if (s->GetLoadFinished()) return true;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace

// The symbol editor's save path: settings first, then items through the collections; the
// text comes back through a load that ends asynchronously.
TEST(SymbolsAutomation, WriteThroughCallsSaveAndLoadBack) {
  ComPtr<ISymbols> sym = createSymbolsObject();
  sym->SetFormatVersion(0x600);
  sym->SetTitle("Car");
  sym->SetMuxChar("*");
  sym->SetDecimalSeparator(".");
  sym->SetCANIdMask(0x1FFFFFFF);
  sym->SetComment("made by calls");
  sym->SetDefaultBRS(true);
  ComPtr<IEnum> gear = sym->GetEnums()->Add("Gear");
  gear->AddRange(0, 0, "N", "neutral");
  gear->AddRange(1, 6, "D", "");
  ComPtr<ISignal> temp = sym->GetSignals()->Add("Temp");
  temp->SetType(4);
  temp->SetLength(12);
  temp->SetMotorola(true);
  query<IJ1939Signal>(temp.get())->SetSPN(110);

  ComPtr<ISymbol> s = sym->AddSymbol();
  s->SetName("Engine");
  s->SetID(0x18FEF100);
  s->SetDirection(2);
  s->SetType(2);
  ComPtr<IJ1939Symbol> j = query<IJ1939Symbol>(s.get());
  ASSERT_TRUE(j);
  j->SetMultipacket(true);
  j->SetMatchFlags(2 + 8);
  EXPECT_EQ(j->GetPGN(), 0xFEF1);
  EXPECT_EQ(j->GetSourceAddress(), 0);
  EXPECT_EQ(j->GetDestinationAddress(), 255);
  ComPtr<IMultiplexer> m = s->GetMultiplexers()->Add("M1");
  m->SetDLC(16);
  m->SetMotorola(false);
  m->SetMuxLength(8);
  m->SetMuxStart(0);
  query<IMultiplexer64>(m.get())->SetMuxValue(0x2A);
  ComPtr<IVariable> v = m->GetVariables()->Add("Speed");
  v->SetType(5);
  v->SetStartBit(8);
  v->SetLength(16);
  v->SetFactor(0.25);
  v->SetDefaultValue(Variant(QStringLiteral("10")));
  v->AddAttribute("slot", "3", 1);
  ComPtr<IMessageSignal> placed = m->GetMessageSignals()->Add("temp");
  placed->SetStartBit(31);
  EXPECT_THROW(m->GetMessageSignals()->Add("Ghost"), EOleSysError);

  QTemporaryDir dir;
  const QString path = dir.filePath("Car.sym");
  ASSERT_TRUE(sym->SaveToFile(path)) << sym->GetLastError()->GetText().toStdString();
  EXPECT_EQ(sym->GetLastError()->GetType(), 0);

  ComPtr<ISymbols> back = createSymbolsObject();
  ASSERT_TRUE(back->LoadFromFile(path));
  ASSERT_TRUE(waitForLoad(back.get()));
  ASSERT_EQ(back->GetLastError()->GetType(), 0) << back->GetLastError()->GetText().toStdString();
  EXPECT_EQ(back->GetText(), sym->GetText());
  EXPECT_EQ(back->GetComment(), "made by calls");
  ASSERT_EQ(back->GetSymbolCount(), 1);
  ComPtr<ISymbol> bs = back->GetSymbol(1);
  EXPECT_EQ(bs->GetIDHigh(), 0x18FEF100);
  EXPECT_TRUE(bs->GetExtended());
  EXPECT_EQ(query<IJ1939Symbol>(bs.get())->GetMatchFlags(), 10);
  ComPtr<IMultiplexer> bm = bs->GetMultiplexers()->GetItem(Variant(1));
  EXPECT_EQ(query<IMultiplexer64>(bm.get())->GetMuxValue(), 0x2A);
  EXPECT_EQ(bm->GetMuxValue(0), 0x2A);
  // The bytes are those of the value placed at its field.
  bm->SetMuxStart(12);
  EXPECT_EQ(bm->GetMuxValue(1), 0xA0);
  EXPECT_EQ(bm->GetMuxValue(2), 0x02);
  EXPECT_EQ(query<IMultiplexer64>(bm.get())->GetMuxValue(), 0x2A);
  ComPtr<IVariable> bv = bm->GetVariables()->GetItem(Variant(1));
  EXPECT_EQ(bv->GetDefaultValue().toString(), "10");
  EXPECT_EQ(bv->GetAttribute(1), "slot=3");
  EXPECT_EQ(bm->GetMessageSignals()->GetItem(Variant(1))->GetSignal()->GetName(), "Temp");
  EXPECT_EQ(bm->GetMessageSignals()->GetItem(Variant(1))->GetOutputFormat(), 0);
  ComPtr<IEnum> be = back->GetEnums()->GetItem(Variant(QStringLiteral("gear")));
  int32_t lo = 0, hi = 0;
  be->GetRange(2, lo, hi);
  EXPECT_EQ(hi, 6);
  EXPECT_EQ(be->GetText(4), "D");
  EXPECT_EQ(query<IJ1939Signal>(back->GetSignals()->GetItem(Variant(1)).get())->GetSPN(), 110);
}

TEST(SymbolsAutomation, SavingInAnEarlierVersionAndKeys) {
  ComPtr<ISymbols> sym = createSymbolsObject();
  ASSERT_TRUE(sym->Parse(QString::fromUtf8(fixtures::kFile60)));
  sym->SetFormatVersion(0x500);
  EXPECT_EQ(sym->GetText(), QString::fromUtf8(fixtures::kFile60As50));
  EXPECT_THROW(sym->SetFormatVersion(0x400), EOleSysError);

  ComPtr<ISymbols> keys = createSymbolsObject();
  ASSERT_TRUE(keys->Parse(QString::fromUtf8(fixtures::kFile31)));
  int32_t id, dlc, type, lo, hi;
  ASSERT_TRUE(keys->GetMessageKey(3, id, dlc, type, lo, hi));
  EXPECT_EQ(id, 0x1ABCDEF0);
  EXPECT_EQ(type, 3);
  EXPECT_EQ(lo, 0x563412);
  EXPECT_FALSE(keys->GetMessageKey(5, id, dlc, type, lo, hi));
  EXPECT_EQ(keys->GetMacroKey(5), "Start.mac");
  EXPECT_TRUE(keys->SetMessageKey(7, 0x22, 2, 0, 0x0000BBAA, 0x11));
  EXPECT_TRUE(keys->GetText().contains("MsgKey=F7 022h 2 AA BB\n"));
}

TEST(SymbolsAutomation, ErrorItemLanguageCollectionsAndStaleItems) {
  ComPtr<ISymbols> sym = createSymbolsObject();
  sym->SetLanguage(7);
  EXPECT_FALSE(sym->Parse("FormatVersion=6.0\n{SEND}\n[S]\nLen=1G\n"));
  ComPtr<ISymbolsError> e = sym->GetLastError();
  EXPECT_EQ(e->GetType(), 1);
  EXPECT_EQ(e->GetLine(), 4);
  EXPECT_EQ(e->GetIndex(), 33);
  EXPECT_EQ(e->GetLength(), 2);
  EXPECT_EQ(e->GetText(), QString::fromUtf8("'1G' ist keine gültige Zahl."));

  ASSERT_TRUE(sym->Parse(QString::fromUtf8(fixtures::kFile60)));
  EXPECT_THROW(sym->GetSymbol(0), EOleSysError);
  EXPECT_THROW(sym->GetSymbol(7), EOleSysError);
  ComPtr<IVariable> v = sym->GetSymbol(1)->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->GetItem(Variant(1));
  EXPECT_EQ(v->GetName(), "Speed");
  // Lists that grow under a held item move their items; a new text replaces them: the item
  // reads and writes its own place every time.
  auto first = [&] { return sym->GetSymbol(1)->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->GetItem(Variant(1)); };
  for (int i = 0; i < 100; ++i) {
    sym->GetSymbol(1)->GetMultiplexers()->GetItem(Variant(1))->GetVariables()->Add(QStringLiteral("Extra%1").arg(i));
    sym->GetSymbol(1)->GetMultiplexers()->Add(QStringLiteral("M%1").arg(i));
    sym->AddSymbol();
  }
  v->SetName("Moved");
  EXPECT_EQ(first()->GetName(), "Moved");
  ASSERT_TRUE(sym->Parse(QString::fromUtf8(fixtures::kFile60)));
  EXPECT_EQ(v->GetName(), "Speed");
  // A collection may serve one item after the other with one object, never two held at once.
  ComPtr<IVariables> list = sym->GetSymbol(1)->GetMultiplexers()->GetItem(Variant(1))->GetVariables();
  ComPtr<IVariable> second = list->GetItem(Variant(2));
  ComPtr<IVariable> third = list->GetItem(Variant(3));
  EXPECT_NE(second.get(), third.get());
  EXPECT_EQ(second->GetName(), "Torque Act");
  EXPECT_EQ(third->GetName(), "Flag");
  second = nullptr;
  EXPECT_EQ(list->GetItem(Variant(1))->GetName(), "Speed");
  EXPECT_EQ(list->GetItem(Variant("Torque Act"))->GetStartBit(), 16);
  EXPECT_EQ(third->GetName(), "Flag");
  // Adding serves its items so too: a held one keeps its own variable.
  ComPtr<IVariable> added = list->Add(QStringLiteral("Added1"));
  ComPtr<IVariable> next = list->Add(QStringLiteral("Added2"));
  EXPECT_NE(added.get(), next.get());
  next->SetStartBit(40);
  EXPECT_EQ(added->GetName(), "Added1");
  EXPECT_EQ(added->GetStartBit(), 0);
  next = nullptr;
  list->Add(QStringLiteral("Added3"))->SetStartBit(48);
  EXPECT_EQ(list->GetItem(Variant("Added2"))->GetStartBit(), 40);
  EXPECT_EQ(list->GetItem(Variant("Added3"))->GetStartBit(), 48);
  EXPECT_EQ(third->GetName(), "Flag");
  sym->Clear();
  EXPECT_EQ(sym->GetSymbolCount(), 0);
  EXPECT_THROW(v->GetName(), EOleSysError);  // its symbol is gone: an error, not freed memory

  ComPtr<ISymbolsTools> tools = query<ISymbolsTools>(sym.get());
  ASSERT_TRUE(tools);
  EXPECT_GT(tools->GetKeywordCount(), 20);
  EXPECT_EQ(tools->GetKeyword(0).toString(), "formatversion");
}

// Parents hand their item and collection objects out again once nobody else holds them. What a
// caller keeps - an item, a collection, the collection of a kept item - goes on naming its own
// place while its parent serves other places and while the lists under it grow and move.
TEST(SymbolsAutomation, KeptObjectsNameTheirOwnPlace) {
  ComPtr<ISymbols> sym = createSymbolsObject();
  // S0: M00 {V000}; S1: M10 {V100}, M11 {V110, V111}
  for (int s = 0; s < 2; ++s) {
    ComPtr<ISymbol> symbol = sym->AddSymbol();
    symbol->SetName(QStringLiteral("S%1").arg(s));
    for (int m = 0; m <= s; ++m) {
      ComPtr<IMultiplexer> mux = symbol->GetMultiplexers()->Add(QStringLiteral("M%1%2").arg(s).arg(m));
      for (int v = 0; v <= m; ++v) mux->GetVariables()->Add(QStringLiteral("V%1%2%3").arg(s).arg(m).arg(v));
    }
  }
  auto muxOf = [&](int s, int m) { return sym->GetSymbol(s)->GetMultiplexers()->GetItem(Variant(m)); };
  ComPtr<IMultiplexers> firstMuxes = sym->GetSymbol(1)->GetMultiplexers();
  ComPtr<IVariables> m10 = muxOf(2, 1)->GetVariables();
  ComPtr<IMultiplexer> m11 = muxOf(2, 2);
  ComPtr<IVariables> m11Vars = m11->GetVariables();
  ComPtr<IVariable> v110 = m11Vars->GetItem(Variant(1));
  EXPECT_EQ(firstMuxes->GetCount(), 1);
  EXPECT_EQ(firstMuxes->GetItem(Variant(1))->GetName(), "M00");
  EXPECT_EQ(m10->GetItem(Variant(1))->GetName(), "V100");
  EXPECT_EQ(m11->GetName(), "M11");
  EXPECT_EQ(m11Vars->GetCount(), 2);
  // Let go, a collection serves the place asked for next.
  m10 = nullptr;
  EXPECT_EQ(muxOf(1, 1)->GetVariables()->GetItem(Variant(1))->GetName(), "V000");
  EXPECT_EQ(muxOf(2, 1)->GetVariables()->GetItem(Variant(1))->GetName(), "V100");
  EXPECT_EQ(m11Vars->GetItem(Variant(2))->GetName(), "V111");
  EXPECT_EQ(v110->GetName(), "V110");
  // Every list grows past its room, so every element moves.
  for (int i = 0; i < 40; ++i) {
    sym->AddSymbol();
    sym->GetSymbol(2)->GetMultiplexers()->Add(QStringLiteral("X%1").arg(i));
    m11->GetVariables()->Add(QStringLiteral("W%1").arg(i));
  }
  v110->SetStartBit(9);
  m11->SetDLC(6);
  EXPECT_EQ(muxOf(2, 2)->GetVariables()->GetItem(Variant(1))->GetStartBit(), 9);
  EXPECT_EQ(muxOf(2, 2)->GetDLC(), 6);
  EXPECT_EQ(m11Vars->GetCount(), 42);
  EXPECT_EQ(firstMuxes->GetCount(), 1);
  EXPECT_EQ(sym->GetSymbol(2)->GetMultiplexers()->GetCount(), 42);
  EXPECT_EQ(sym->GetSymbol(1)->GetName(), "S0");

  // Tables, signals and their placements alike.
  ComPtr<IEnums> enums = sym->GetEnums();
  ComPtr<IEnum> a = enums->Add("A");
  ComPtr<IEnum> b = enums->Add("B");
  a->SetText(1, "one");
  EXPECT_EQ(b->GetCount(), 0);
  EXPECT_EQ(enums->GetItem(Variant("a"))->GetTextAt(1), "one");
  ComPtr<ISignal> speed = sym->GetSignals()->Add("Speed");
  sym->GetSignals()->Add("Gear")->SetLength(3);
  speed->SetLength(12);
  ComPtr<IMessageSignals> placed = m11->GetMessageSignals();
  placed->Add("Gear");
  ComPtr<IMessageSignal> gear = placed->GetItem(Variant(1));
  placed->Add("Speed")->SetStartBit(20);
  ComPtr<ISignal> gearSignal = gear->GetSignal();
  EXPECT_EQ(placed->GetItem(Variant(2))->GetSignal()->GetLength(), 12);
  EXPECT_EQ(gearSignal->GetLength(), 3);
  EXPECT_EQ(gear->GetName(), "Gear");
  EXPECT_EQ(gear->GetStartBit(), 0);

  sym->Clear();
  EXPECT_THROW(m11->GetName(), EOleSysError);  // its symbol is gone
  EXPECT_THROW(v110->GetName(), EOleSysError);
  EXPECT_THROW(firstMuxes->GetCount(), EOleSysError);
}

TEST(SymbolsAutomation, DecryptsWithThePassPhrase) {
  QTemporaryDir dir;
  const QString path = dir.filePath("Secret.csym");
  ComPtr<ISymbols> sym = createSymbolsObject();
  ASSERT_TRUE(sym->Parse(QString::fromUtf8(fixtures::kFile31)));
  ASSERT_TRUE(sym->SaveToFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString sealed = QString::fromLatin1(f.readAll());
  ComPtr<ISymbolsTools> tools = query<ISymbolsTools>(sym.get());
  EXPECT_EQ(tools->Decrypt(sealed, MivoSymSettings::passPhrase()), QString::fromUtf8(fixtures::kFile31));
  EXPECT_THROW(tools->Decrypt(sealed, "wrong-phrase"), EOleSysError);
}

// The programs make their symbols object from the server module by file name.
TEST(SymbolsAutomation, ServerModuleMakesTheClassSymbols) {
  TCOMObjectLoader loader(QStringLiteral(MIVOSYM_SERVER_MODULE));
  ComPtr<ISymbols> sym;
  ASSERT_TRUE(loader.GetObjectInterface(CLSID_Symbols, sym)) << loader.lastError().toStdString();
  ASSERT_TRUE(sym->Parse(QString::fromUtf8(fixtures::kFile50)));
  EXPECT_EQ(sym->GetVirtualVariables()->GetCount(), 2);
  ComPtr<ISymbolsTools> tools = query<ISymbolsTools>(sym.get());
  EXPECT_TRUE(tools);
}

// An importer writes table entries in any order and has every table ordered by value at once.
TEST(SymbolsAutomation, CompleteOrdersEveryTableByValue) {
  ComPtr<ISymbols> sym = createSymbolsObject();
  ComPtr<IEnum> a = sym->GetEnums()->Add("A");
  a->SetText(5, "five");
  a->SetText(-1, "minus one");
  a->AddRange(2, 3, "two-three", QString());
  a->SetText(2, "two");
  ComPtr<IEnum> b = sym->GetEnums()->Add("B");
  b->SetText(1, "one");
  ComPtr<IEnumsEx> ex = query<IEnumsEx>(sym->GetEnums().get());
  ASSERT_TRUE(ex);
  ex->Complete();
  ASSERT_EQ(a->GetCount(), 4);
  EXPECT_EQ(a->GetTextAt(1), "minus one");
  EXPECT_EQ(a->GetTextAt(2), "two");        // 2...2 before 2...3
  EXPECT_EQ(a->GetTextAt(3), "two-three");
  EXPECT_EQ(a->GetTextAt(4), "five");
  EXPECT_EQ(b->GetTextAt(1), "one");
}
