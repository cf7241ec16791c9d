/*
 * Implements the automation objects as thin views of one shared SymbolDocument: items keep a
 * position in its lists and go to the element there at each call. TSymbols is the root, and
 * parents hand out children through Spare, which reuses one object while nobody else holds it.
 * Items of symbols, multiplexers and variables also remember the element's address in a Place,
 * valid until the document's layout generation changes. Code that moves or empties those lists
 * therefore has to call layoutChanged. Collections turn a 1-based index or a name into a 0-based
 * position; bad indexes throw, unknown names give null.
 */
#include "mivosym/automation/SymbolsAutomation.h"

#include "mivosym/CsymCipher.h"
#include "mivosym/SymbolTexts.h"

#include <algorithm>
#include <cstring>

namespace mivosym {
namespace {

// Raised when the position a held item stands for is no longer in its list, for instance after
// Clear. Being noreturn, it lets at go on without a result for that case.
[[noreturn]] void gone() {
  throw EOleSysError(E_FAIL, QStringLiteral("The symbol item no longer exists in its symbols object."));
}

// Finds the element at a 0-based position kept in an item. It can only tell that the position
// exists: when a list was emptied and filled again, a held item reads whatever element lies there
// now.
template <class V>
V &at(std::vector<V> &list, int index) {
  if (index < 0 || size_t(index) >= list.size()) gone();
  return list[size_t(index)];
}

template <class J>
bool sameIid(const IID &iid) {
  // Comparing raw bytes is right only if an IID is sixteen bytes without padding, which this makes
  // sure of.
  static_assert(sizeof(IID) == 16);
  return std::memcmp(&iid, &iidOf<J>(), sizeof(IID)) == 0;
}

// Wording for collections that count from 1. For an empty list the text reads "1 to 0", as no
// index fits.
[[noreturn]] void badIndex(int n, int count) {
  throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2.").arg(n).arg(count));
}

// A 1-based index from a VARIANT; -1 for a name. A plain 32-bit number, what every
// loop over a collection passes, is taken as it is, without a copy of the VARIANT.
int indexOf(const Variant &v, int count) {
  int n = 0;
  // With a count of 5, the number 5 comes back as 4, while 0 and 6 throw. Since valid positions
  // start at 0, -1 is free to mean a name.
  if (v.vt() == VT_I4) {
    n = v.toInt();
  } else {
    // Scripts may pass a VARIANT that only refers to another one; the type has to be tested on the
    // value behind it.
    const Variant i = v.dereferenced();
    // A string counts as a name even if it holds digits: "3" looks for an item called 3, not for
    // the third one.
    if (i.vt() == VT_BSTR) return -1;
    n = i.toInt();
  }
  if (n < 1 || n > count) badIndex(n, count);
  return n - 1;
}

// Appends an element made in place; when the list's storage moves, the document says so, so
// that items holding an element's address look it up again.
template <class V>
V &append(SymbolDocument &doc, std::vector<V> &list) {
  // Addresses of elements change only when the vector takes new storage. With room for 8 and 5 in
  // use, the sixth is added in place and every Place stays good; the ninth moves all of them and
  // starts a new generation.
  const V *before = list.data();
  V &added = list.emplace_back();
  if (list.data() != before) doc.layoutChanged();
  return added;
}

// Makes a fresh object for each call, for results that must stay as they are while the caller
// works on. Spare would move the object on once it is let go.
template <class T, class I, class... A>
ComPtr<I> counted(A &&...args) {
  T *o = new T(std::forward<A>(args)...);
  o->setCountedObject(true);
  return ComPtr<I>(static_cast<I *>(o));
}

// A default value of no kind becomes an empty VARIANT, which callers read as "none".
Variant toVariant(const DefaultValue &d) {
  if (d.kind == DefaultValue::Text) return Variant(d.text);
  if (d.kind == DefaultValue::Number) return Variant(d.number);
  return Variant();
}

DefaultValue fromVariant(const Variant &v) {
  // Resolves a reference first, so that the tests below see the type of the value itself.
  const Variant x = v.dereferenced();
  DefaultValue d;
  // Empty and NULL both mean "no value": this is how a caller removes one that was set.
  if (x.isEmpty() || x.vt() == VT_NULL) return d;
  if (x.vt() == VT_BSTR) {
    d.kind = DefaultValue::Text;
    d.text = x.toString();
  } else {
    // Every other type goes through a double, so an integer 5 is read back as 5.0.
    d.kind = DefaultValue::Number;
    d.number = x.toDouble();
  }
  return d;
}

// Common base of the objects below. It holds the document by a shared pointer, so an item that
// outlives the Symbols object still has its data to work on.
template <class... I>
class TItem : public TAutoIntfObjectEx<I...> {
public:
  // Its parent may hand the object out again for another place once nobody else holds it.
  bool heldByOneOnly() const { return this->m_nRefCount.load(std::memory_order_relaxed) == 1; }

  // Loaders ask every item for its extension (J1939, 64-bit): the item's own interfaces are
  // matched first, each on its sixteen bytes at once, before the general search.
  HRESULT QueryInterface(const IID &iid, void **object) override {
    // The fold tries the listed interfaces in order and keeps the first that matches. Each
    // static_cast yields the address of that base, which differs between the bases of one object,
    // so the casts cannot be replaced by a plain this.
    void *found = nullptr;
    ((found = found ? found : sameIid<I>(iid) ? static_cast<I *>(this) : nullptr), ...);
    // IDispatch, IUnknown and the shared ISymItem are not in the list, so they take the general
    // search, as does a null target pointer.
    if (!found || !object) return TAutoIntfObjectEx<I...>::QueryInterface(iid, object);
    *object = found;
    // The reference belongs to the caller. It also keeps heldByOneOnly false, so the object is not
    // moved to another place while an extension interface is in use.
    this->AddRef();
    return S_OK;
  }

protected:
  TItem(DocPtr doc, const IID &iid) : TAutoIntfObjectEx<I...>(&MivoSymTypeLib(), iid), m_doc(std::move(doc)) {}
  SymbolFile &file() { return m_doc->file(); }

  // An item is read and written member by member, twenty calls and more: the address of its
  // element, found once, stands until the document's lists move.
  template <class X>
  struct Place {
    // Null until an element was found, so a fresh or reset Place is unknown whatever the
    // generation is.
    X *at = nullptr;
    uint64_t generation = 0;
  };
  template <class X>
  X *known(const Place<X> &p) const {
    // The address may be followed only if no list has moved since it was noted; otherwise null
    // tells the caller to look the element up by its position.
    return p.at && p.generation == m_doc->layoutGeneration() ? p.at : nullptr;
  }
  template <class X>
  X &keep(Place<X> &p, X &x) {
    p.at = &x;
    // Notes the generation as it is now. An element just appended must therefore be kept after
    // append has reported the move, or its address would count as outdated at once.
    p.generation = m_doc->layoutGeneration();
    return x;
  }

  DocPtr m_doc;
};

// The object a parent hands out for one place after the other. Readers and importers take an
// item, use it and let it go before they ask for the next; while nobody but the parent holds the
// object it moves on to the next place, else a new one is made and the held one keeps its own.
// (Each object is a QObject with its own bookkeeping: made and freed per call, it cost more
// than everything read through it.)
template <class T, class I>
class Spare {
public:
  template <class... P>
  ComPtr<I> get(const DocPtr &doc, P... place) {
    // Example: a loop that drops item 1 before asking for item 2 gets the same object, moved. If
    // it still holds item 1, a second object is made and item 1 stays where it was.
    if (m_item && m_item->heldByOneOnly()) {
      // moveTo must take the same places as the constructor and reset whatever the item remembers
      // of the old place.
      m_item->moveTo(place...);
    } else {
      m_item = new T(doc, place...);
      m_item->setCountedObject(true);
      // This lets go of the former object, which lives on for as long as its holder keeps it.
      m_ptr = ComPtr<I>(static_cast<I *>(m_item));
    }
    return m_ptr;
  }
  // The object get handed out last.
  T *item() const { return m_item; }

private:
  // Holds the parent's reference; m_item is the same object under its own type and owns nothing.
  ComPtr<I> m_ptr;
  T *m_item = nullptr;
};

// ---- error item --------------------------------------------------------------------------

class TSymbolsError final : public TItem<ISymbolsError> {
public:
  // Takes its own copy of the error, so the next operation of the document does not alter an error
  // item already handed out.
  TSymbolsError(DocPtr doc, SymbolError e) : TItem(std::move(doc), IID_ISymbolsError), m_e(std::move(e)) {}
  int32_t GetType() override { return int32_t(m_e.kind); }
  int32_t GetIndex() override { return int32_t(m_e.index); }
  int32_t GetLength() override { return int32_t(m_e.length); }
  int32_t GetLine() override { return m_e.line; }
  QString GetText() override { return m_e.text; }

private:
  SymbolError m_e;
};

// ---- value tables ------------------------------------------------------------------------

class TEnumItem final : public TItem<IEnum> {
public:
  TEnumItem(DocPtr doc, int index) : TItem(std::move(doc), IID_IEnum), m_index(index) {}
  // Only the position changes. Value tables keep no address, so there is nothing else to reset.
  void moveTo(int index) { m_index = index; }
  QString GetName() override { return e().name; }
  void SetName(const QString &v) override { e().name = v; }
  QString GetComment() override { return e().comment; }
  void SetComment(const QString &v) override { e().comment = v; }
  int32_t GetCount() override { return int32_t(e().entries.size()); }
  void GetRange(int32_t index, int32_t &min, int32_t &max) override {
    const EnumEntry &x = entry(index);
    min = x.min;
    max = x.max;
  }
  int32_t GetOrdinalAt(int32_t index) override { return entry(index).min; }
  QString GetTextAt(int32_t index) override { return entry(index).text; }
  QString GetValueComment(int32_t index) override { return entry(index).comment; }
  void AddRange(int32_t min, int32_t max, const QString &text, const QString &comment) override {
    // Equal ends pass and make an entry of one value.
    if (max < min) throw EOleSysError(E_INVALIDARG, QStringLiteral("The range %1...%2 must rise.").arg(min).arg(max));
    e().entries.push_back({min, max, text, comment});
  }
  void AddValue(int32_t ordinal, const QString &text, const QString &comment) override {
    e().entries.push_back({ordinal, ordinal, text, comment});
  }
  QString GetText(int32_t ordinal) override {
    // Entries are tried in list order, so where ranges overlap the earlier one wins. With none the
    // result is an empty string, the same as for an entry with an empty text.
    for (const EnumEntry &x : e().entries)
      if (ordinal >= x.min && ordinal <= x.max) return x.text;
    return QString();
  }
  void SetText(int32_t ordinal, const QString &text) override {
    for (EnumEntry &x : e().entries)
      if (x.min == ordinal && x.max == ordinal) {
        x.text = text;
        return;
      }
    AddValue(ordinal, text, QString());
  }
  bool FindOrdinal(const QString &text, int32_t &ordinal) override {
    // The first entry with the text counts, and a range answers with its lowest value: "Error" for
    // 4 to 7 gives 4.
    for (const EnumEntry &x : e().entries)
      if (x.text == text) {
        ordinal = x.min;
        return true;
      }
    ordinal = 0;
    return false;
  }

private:
  // Looked up anew at each call, which is why adding a table need not report that the list moved.
  EnumTable &e() { return at(file().enums, m_index); }
  EnumEntry &entry(int32_t index) {
    std::vector<EnumEntry> &l = e().entries;
    // Entries are counted from 1 to the outside and from 0 in the vector, hence the 1 taken off
    // below.
    if (index < 1 || size_t(index) > l.size())
      throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2.").arg(index).arg(l.size()));
    return l[size_t(index - 1)];
  }
  int m_index;
};

class TEnums final : public TItem<IEnums, IEnumsEx> {
public:
  explicit TEnums(DocPtr doc) : TItem(std::move(doc), IID_IEnums) {}
  void moveTo() {}
  void Complete() override {
    // Works on all tables of the document, not only on those an importer has just written. The
    // tables keep their places, only the entries within them move.
    for (EnumTable &t : file().enums)
      std::stable_sort(t.entries.begin(), t.entries.end(), [](const EnumEntry &a, const EnumEntry &b) {
        // Entries are ordered by their lower end, then by their upper end: 0 to 9, 0 to 3, 2 to 2
        // becomes 0 to 3, 0 to 9, 2 to 2. The stable sort keeps entries with both ends equal in
        // the order they were added.
        return a.min != b.min ? a.min < b.min : a.max < b.max;
      });
  }
  int32_t GetCount() override { return int32_t(file().enums.size()); }
  ComPtr<IEnum> GetItem(const Variant &index) override {
    int i = indexOf(index, GetCount());
    if (i < 0) {
      // Names of tables match without regard to case, and the first match is taken. A second table
      // with the same name is reached by its number only.
      const QString name = index.dereferenced().toString();
      for (size_t k = 0; k < file().enums.size(); ++k)
        if (file().enums[k].name.compare(name, Qt::CaseInsensitive) == 0) return m_items.get(m_doc, int(k));
      return nullptr;
    }
    return m_items.get(m_doc, i);
  }
  ComPtr<IEnum> Add(const QString &name) override {
    // No layoutChanged is needed, as table items hold a position and no address. An item that
    // began to use a Place would need append here.
    file().enums.emplace_back().name = name;
    return m_items.get(m_doc, int(file().enums.size() - 1));
  }

private:
  Spare<TEnumItem, IEnum> m_items;
};

// ---- variables and signals ---------------------------------------------------------------

// Members that variables and signals share, on top of an accessor sb() of the SignalBase.
#define MIVOSYM_SIGNAL_IMPL                                                                           \
  QString GetName() override { return sb().name; }                                                    \
  void SetName(const QString &v) override { sb().name = v; }                                          \
  QString GetComment() override { return sb().comment; }                                              \
  void SetComment(const QString &v) override { sb().comment = v; }                                    \
  QString GetLongName() override { return sb().longName; }                                            \
  void SetLongName(const QString &v) override { sb().longName = v; }                                  \
  QString GetUnit() override { return sb().unit; }                                                    \
  void SetUnit(const QString &v) override { sb().unit = v; }                                          \
  int32_t GetType() override { return int32_t(sb().type); }                                           \
  void SetType(int32_t v) override {                                                                  \
    if (v < 0 || v > 9) throw EOleSysError(E_INVALIDARG, QStringLiteral("Data type %1 is unknown.").arg(v)); \
    sb().type = DataType(v);                                                                          \
  }                                                                                                   \
  double GetFactor() override { return sb().factor; }                                                 \
  void SetFactor(double v) override { sb().factor = v; }                                              \
  double GetOffset() override { return sb().offset; }                                                 \
  void SetOffset(double v) override { sb().offset = v; }                                              \
  int32_t GetLength() override { return sb().length; }                                                \
  void SetLength(int32_t v) override { sb().length = v; }                                             \
  int32_t GetOutputFormat() override { return sb().outputFormat; }                                    \
  void SetOutputFormat(int32_t v) override { sb().outputFormat = v >= 0 && v <= 2 ? v : 0; }          \
  double GetMin() override { return sb().min; }                                                       \
  void SetMin(double v) override { sb().min = v; }                                                    \
  double GetMax() override { return sb().max; }                                                       \
  void SetMax(double v) override { sb().max = v; }                                                    \
  QString GetEnumName() override { return sb().enumName; }                                           \
  void SetEnumName(const QString &v) override { sb().enumName = v; }                                  \
  Variant GetDefaultValue() override { return toVariant(sb().defaultValue); }                         \
  void SetDefaultValue(const Variant &v) override { sb().defaultValue = fromVariant(v); }             \
  bool GetTraced() override { return sb().traced; }                                                   \
  void SetTraced(bool v) override { sb().traced = v; }                                                \
  bool GetMotorola() override { return sb().motorola; }                                               \
  void SetMotorola(bool v) override { sb().motorola = v; }                                            \
  int32_t GetFloatDecimalPlaces() override { return sb().decimalPlaces; }                             \
  void SetFloatDecimalPlaces(int32_t v) override { sb().decimalPlaces = v < 0 ? -1 : v; }             \
  int32_t GetAttributeCount() override { return int32_t(sb().attributes.size()); }                    \
  QString GetAttribute(int32_t index) override {                                                      \
    const auto &l = sb().attributes;                                                                  \
    if (index < 1 || size_t(index) > l.size())                                                        \
      throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 1 to %2.").arg(index).arg(l.size())); \
    return l[size_t(index - 1)].name + QLatin1Char('=') + l[size_t(index - 1)].value;                \
  }                                                                                                   \
  void AddAttribute(const QString &name, const QString &value, int32_t kind) override {              \
    sb().attributes.push_back({kind, name, value});                                                   \
  }                                                                                                   \
  int32_t GetSPN() override { return sb().spn; }                                                      \
  void SetSPN(int32_t v) override { sb().spn = v < 0 ? -1 : v; }

// Where a variable list lies: a multiplexer's, or the virtual variables (symbol < 0).
struct VarListRef {
  // The default of -1 for both selects the virtual variables, so an empty VarListRef is a valid
  // one.
  int symbol = -1, mux = -1;
};

std::vector<Variable> &variableList(SymbolFile &f, VarListRef r) {
  // Must come first, since a negative symbol is no position and at would refuse it.
  if (r.symbol < 0) return f.virtualVariables;
  return at(at(f.symbols, r.symbol).multiplexers, r.mux).variables;
}

class TVariableItem final : public TItem<IVariable, IJ1939Variable> {
public:
  TVariableItem(DocPtr doc, VarListRef list, int index)
      : TItem(std::move(doc), IID_IVariable), m_list(list), m_index(index) {}
  // The macro needs sb() below and also brings the SPN methods of IJ1939Variable. Its setters
  // differ on bad input: an unknown data type throws, an output format outside 0 to 2 becomes 0,
  // negative decimal places and SPNs become -1.
  MIVOSYM_SIGNAL_IMPL
  QString GetMarkChar() override { return v().markChar; }
  void SetMarkChar(const QString &x) override { v().markChar = x; }
  int32_t GetStartBit() override { return v().startBit; }
  void SetStartBit(int32_t x) override { v().startBit = x; }
  int32_t GetDisplayMode() override { return v().displayMode; }
  // Unknown modes are stored as 2, so the variable stays among the visible ones.
  void SetDisplayMode(int32_t x) override { v().displayMode = x >= 0 && x <= 2 ? x : 2; }
  bool GetStandard() override { return v().standard; }
  void SetStandard(bool x) override { v().standard = x; }

  void moveTo(VarListRef list, int index) {
    m_list = list;
    m_index = index;
    // Without this the item would go on writing to the variable it stood for before, since the
    // generation has not changed by the move.
    m_place = {};
  }
  // Its collection has just found the element: no second look-up.
  void foundAt(Variable &x) { keep(m_place, x); }

private:
  Variable &v() {
    // The usual way: one comparison of the generation and no bounds checks. The checks were made
    // when the address was noted.
    if (Variable *x = known(m_place)) [[likely]]
      return *x;
    return locate();
  }
  // Looks the variable up through all its lists, each step checked, and notes the address. It
  // throws when symbol, multiplexer or variable is gone. Kept out of line so that the many small
  // getters stay short.
  [[gnu::noinline]] Variable &locate() { return keep(m_place, at(variableList(file(), m_list), m_index)); }
  SignalBase &sb() { return v(); }
  VarListRef m_list;
  int m_index;
  Place<Variable> m_place;
};

class TVariables final : public TItem<IVariables> {
public:
  TVariables(DocPtr doc, VarListRef list) : TItem(std::move(doc), IID_IVariables), m_list(list) {}
  // Leaves the notes on the last list added to as they are: Add uses them to guess the size of the
  // next multiplexer's list, and that works only because the same object moves from one to the
  // next.
  void moveTo(VarListRef list) {
    m_list = list;
    m_place = {};
  }
  int32_t GetCount() override { return int32_t(list().size()); }
  ComPtr<IVariable> GetItem(const Variant &index) override {
    // One look-up serves the count, the search and the item. The reference stays good as nothing
    // is added in between.
    std::vector<Variable> &l = list();
    int i = indexOf(index, int(l.size()));
    if (i < 0) {
      // Compared with case, so "Speed" does not find "speed".
      const QString name = index.dereferenced().toString();
      for (size_t k = 0; k < l.size(); ++k)
        if (l[k].name == name) return itemAt(l, int(k));
      return nullptr;
    }
    return itemAt(l, i);
  }
  ComPtr<IVariable> Add(const QString &name) override {
    std::vector<Variable> &l = list();
    // Variables come in runs per multiplexer, an import's runs mostly alike: a list begins
    // with room for as many as the one added to before (eight at least), sparing the
    // regrowths that move these large records.
    if (l.empty()) {
      // Example: after 12 variables in one multiplexer the next empty list gets room for 12; after
      // 3 it gets 8, after 300 it gets 256. The very first list has no forerunner and starts with
      // 8.
      if (&l != m_lastList && m_lastList) m_runHint = std::clamp<size_t>(m_lastSize, 8, 256);
      // Reserving in an empty list moves no element, so no noted address goes stale and
      // layoutChanged is not needed here.
      if (l.capacity() < m_runHint) l.reserve(m_runHint);
    }
    Variable &v = append(*m_doc, l);  // made in place: the record is large
    v.name = name;
    // Only virtual variables get a length at once; those of a multiplexer keep the length of a
    // fresh record until it is set.
    if (m_list.symbol < 0) v.length = 32;
    // Noted after the append, so the size counts the new variable as well.
    m_lastList = &l;
    m_lastSize = l.size();
    return itemAt(l, int(l.size() - 1));
  }

private:
  std::vector<Variable> &list() {
    // The noted address is that of the vector, not of its elements. It changes when the symbols or
    // multiplexers around it move, not when variables are added.
    if (std::vector<Variable> *x = known(m_place)) [[likely]]
      return *x;
    return keep(m_place, variableList(file(), m_list));
  }
  ComPtr<IVariable> itemAt(std::vector<Variable> &l, int index) {
    // get may move the item and so clear its Place; foundAt has to come after it.
    ComPtr<IVariable> item = m_items.get(m_doc, m_list, index);
    m_items.item()->foundAt(l[size_t(index)]);
    return item;
  }

  VarListRef m_list;
  Place<std::vector<Variable>> m_place;
  Spare<TVariableItem, IVariable> m_items;
  // The list last added to and its length then; only compared, never followed.
  const void *m_lastList = nullptr;
  size_t m_lastSize = 0, m_runHint = 8;
};

class TSignalItem final : public TItem<ISignal, IJ1939Signal> {
public:
  TSignalItem(DocPtr doc, int index) : TItem(std::move(doc), IID_ISignal), m_index(index) {}
  // Signals keep no address either; both sb and the timeout methods find the signal by its
  // position.
  void moveTo(int index) { m_index = index; }
  // The same members as for variables, here on an element of the root's signal list. Renaming a
  // signal changes this record alone, not the names noted in the multiplexers that place it.
  MIVOSYM_SIGNAL_IMPL
  Variant GetTimeoutValue() override { return toVariant(at(file().signalList, m_index).timeoutValue); }
  void SetTimeoutValue(const Variant &v) override { at(file().signalList, m_index).timeoutValue = fromVariant(v); }

private:
  SignalBase &sb() { return at(file().signalList, m_index); }
  int m_index;
};

// Gives the 0-based position of the first signal with the name, ignoring case, or -1.
int findSignal(SymbolFile &f, const QString &name) {
  // Names of another length never match, ignoring case or not: most entries
  // are passed over without folding a character.
  for (size_t k = 0; k < f.signalList.size(); ++k)
    if (f.signalList[k].name.size() == name.size() && f.signalList[k].name.compare(name, Qt::CaseInsensitive) == 0)
      return int(k);
  return -1;
}

class TSignals final : public TItem<ISignals> {
public:
  explicit TSignals(DocPtr doc) : TItem(std::move(doc), IID_ISignals) {}
  void moveTo() {}
  int32_t GetCount() override { return int32_t(file().signalList.size()); }
  ComPtr<ISignal> GetItem(const Variant &index) override {
    int i = indexOf(index, GetCount());
    // The same -1 that stands for a name also stands for "not found" after the search, so one test
    // below covers both.
    if (i < 0) i = findSignal(file(), index.dereferenced().toString());
    return i < 0 ? nullptr : m_items.get(m_doc, i);
  }
  ComPtr<ISignal> Add(const QString &name) override {
    // The list may move here without notice to the document, since signal items look their element
    // up each time.
    file().signalList.emplace_back().name = name;
    return m_items.get(m_doc, int(file().signalList.size() - 1));
  }

private:
  Spare<TSignalItem, ISignal> m_items;
};

// ---- multiplexers and placed signals -----------------------------------------------------

class TMessageSignalItem final : public TItem<IMessageSignal> {
public:
  TMessageSignalItem(DocPtr doc, int symbol, int mux, int index)
      : TItem(std::move(doc), IID_IMessageSignal), m_symbol(symbol), m_mux(mux), m_index(index) {}
  void moveTo(int symbol, int mux, int index) {
    m_symbol = symbol;
    m_mux = mux;
    m_index = index;
  }
  QString GetName() override { return ms().signalName; }
  void SetName(const QString &v) override {
    // A placed signal is tied to its signal by name only, so the name has to exist before it is
    // stored.
    int i = findSignal(file(), v);
    if (i < 0) throw EOleSysError(E_INVALIDARG, text(Msg::SignalUndefined, m_doc->language()).arg(v));
    // Stores the spelling of the signal list: setting "speed" where the signal is "Speed" keeps
    // "Speed".
    ms().signalName = file().signalList[size_t(i)].name;
  }
  QString GetComment() override { return ms().comment; }
  void SetComment(const QString &v) override { ms().comment = v; }
  ComPtr<ISignal> GetSignal() override {
    // The search runs at each call, so the result follows the signal even if its position has
    // changed.
    int i = findSignal(file(), ms().signalName);
    return i < 0 ? nullptr : m_signal.get(m_doc, i);
  }
  int32_t GetStartBit() override { return ms().startBit; }
  void SetStartBit(int32_t v) override { ms().startBit = v; }
  Variant GetDefaultValue() override { return toVariant(ms().defaultValue); }
  void SetDefaultValue(const Variant &v) override { ms().defaultValue = fromVariant(v); }
  int32_t GetOutputFormat() override {
    // A negative format means "none of its own". Then the signal's format is shown, or 0 if no
    // signal has the name.
    if (ms().ownOutputFormat >= 0) return ms().ownOutputFormat;
    int i = findSignal(file(), ms().signalName);
    return i < 0 ? 0 : file().signalList[size_t(i)].outputFormat;
  }
  // Any number outside 0 to 2 returns the item to the signal's format.
  void SetOutputFormat(int32_t v) override { ms().ownOutputFormat = v >= 0 && v <= 2 ? v : -1; }
  Variant GetTimeoutValue() override { return toVariant(ms().timeoutValue); }
  void SetTimeoutValue(const Variant &v) override { ms().timeoutValue = fromVariant(v); }

private:
  MessageSignal &ms() {
    // Four look-ups per call, each checked, so the item throws as soon as one level above it is
    // gone.
    return at(at(at(file().symbols, m_symbol).multiplexers, m_mux).messageSignals, m_index);
  }
  int m_symbol, m_mux, m_index;
  Spare<TSignalItem, ISignal> m_signal;
};

class TMessageSignals final : public TItem<IMessageSignals> {
public:
  TMessageSignals(DocPtr doc, int symbol, int mux)
      : TItem(std::move(doc), IID_IMessageSignals), m_symbol(symbol), m_mux(mux) {}
  void moveTo(int symbol, int mux) {
    m_symbol = symbol;
    m_mux = mux;
  }
  int32_t GetCount() override { return int32_t(list().size()); }
  ComPtr<IMessageSignal> GetItem(const Variant &index) override {
    int i = indexOf(index, GetCount());
    if (i < 0) {
      // Searches by the name of the placed signal. If one signal is placed twice in a multiplexer,
      // the name finds the first placement and the second needs its number.
      const QString name = index.dereferenced().toString();
      for (size_t k = 0; k < list().size(); ++k)
        if (list()[k].signalName.compare(name, Qt::CaseInsensitive) == 0)
          return m_items.get(m_doc, m_symbol, m_mux, int(k));
      return nullptr;
    }
    return m_items.get(m_doc, m_symbol, m_mux, i);
  }
  // Places a signal of the object's signal list; unknown names are refused, as the file could
  // not hold them.
  ComPtr<IMessageSignal> Add(const QString &signalName) override {
    int s = findSignal(file(), signalName);
    // The message comes in the language set by the caller, unlike the English index errors.
    if (s < 0) throw EOleSysError(E_INVALIDARG, text(Msg::SignalUndefined, m_doc->language()).arg(signalName));
    MessageSignal ms;
    // Takes the spelling from the signal list, not from the caller, so that names in the file
    // agree.
    ms.signalName = file().signalList[size_t(s)].name;
    list().push_back(std::move(ms));
    return m_items.get(m_doc, m_symbol, m_mux, int(list().size() - 1));
  }

private:
  std::vector<MessageSignal> &list() {
    return at(at(file().symbols, m_symbol).multiplexers, m_mux).messageSignals;
  }
  int m_symbol, m_mux;
  Spare<TMessageSignalItem, IMessageSignal> m_items;
};

class TMultiplexerItem final : public TItem<IMultiplexer, IMultiplexer64> {
public:
  TMultiplexerItem(DocPtr doc, int symbol, int mux)
      : TItem(std::move(doc), IID_IMultiplexer), m_symbol(symbol), m_mux(mux) {}
  void moveTo(int symbol, int mux) {
    m_symbol = symbol;
    m_mux = mux;
    // The old address would still pass the generation test, so it has to be dropped by hand.
    m_place = {};
  }
  void foundAt(Multiplexer &x) { keep(m_place, x); }
  QString GetName() override { return m().name; }
  void SetName(const QString &v) override { m().name = v; }
  QString GetComment() override { return m().comment; }
  void SetComment(const QString &v) override { m().comment = v; }
  // The bytes of the value placed at its field in the data, as the field's
  // mask would cover it (the value itself is kept unplaced).
  int32_t GetMuxValue(int32_t byteIndex) override {
    // The placed value has eight bytes. A larger index would also shift by 64 bits or more, which
    // C++ does not define.
    if (byteIndex < 0 || byteIndex > 7) return 0;
    const Multiplexer &x = m();
    uint64_t placed = x.muxValue;
    // Intel, start 4, length 12, value 0xABC: shifted to 0xABC0, bytes 0xC0, 0xAB. Motorola, start
    // 0, same length: shifted left by 52 so that its top bit is bit 63, then the byte swap makes
    // that byte 0, giving 0xAB, 0xC0. A field that reaches past 64 bits is not placed, and the
    // bytes of the bare value are given.
    if (x.hasField() && x.muxStart + x.muxLength <= 64)
      placed = x.muxMotorola ? __builtin_bswap64(x.muxValue << (64 - x.muxStart - x.muxLength))
                             : x.muxValue << x.muxStart;
    return int32_t((placed >> (8 * byteIndex)) & 0xFF);
  }
  int32_t GetMuxLength() override { return m().muxLength; }
  void SetMuxLength(int32_t v) override { m().muxLength = v < 0 ? 0 : v; }
  int32_t GetMuxStart() override { return m().muxStart; }
  // Every negative start becomes -1, which is also what a symbol without multiplexers reports.
  void SetMuxStart(int32_t v) override { m().muxStart = v < 0 ? -1 : v; }
  int32_t GetDisplayMode() override { return m().displayMode; }
  void SetDisplayMode(int32_t v) override { m().displayMode = v >= 0 && v <= 2 ? v : 2; }
  ComPtr<IVariables> GetVariables() override {
    // Called for its check alone: it throws if the multiplexer is gone, before a collection for it
    // is handed out.
    m();
    return m_variables.get(m_doc, VarListRef{m_symbol, m_mux});
  }
  ComPtr<IMessageSignals> GetMessageSignals() override {
    // The same check for the placed signals, which are a list of their own beside the variables.
    m();
    return m_messageSignals.get(m_doc, m_symbol, m_mux);
  }
  int32_t GetDLC() override { return m().dlc; }
  void SetDLC(int32_t v) override { m().dlc = v < 0 ? -1 : v; }
  int32_t GetCycleTime() override { return m().period; }
  void SetCycleTime(int32_t v) override { m().period = std::max(0, v); }
  int32_t GetTimeout() override { return m().timeout; }
  void SetTimeout(int32_t v) override { m().timeout = std::max(0, v); }
  bool GetTraced() override { return m().traced; }
  void SetTraced(bool v) override { m().traced = v; }
  int32_t GetVisibleVariablesCount() override {
    int n = 0;
    // The comparison adds 1 for each variable whose mode is not 0. Placed signals are not counted.
    for (const Variable &v : m().variables) n += v.displayMode != 0;
    return n;
  }
  int32_t GetDefaultData(int32_t index) override {
    const QByteArray &d = m().defaultData;
    // The cast keeps bytes from 0x80 on positive: 0xFF is read as 255, not -1. Indexes outside the
    // data give 0.
    return index >= 0 && index < d.size() ? uint8_t(d[index]) : 0;
  }
  void SetDefaultData(int32_t index, int32_t value) override {
    if (index < 0 || index >= 1785)
      throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Data byte %1 is outside 0 to 1784.").arg(index));
    QByteArray &d = m().defaultData;
    // Fills the gap with zeros: with 2 bytes stored, writing index 5 appends 4, and the sixth is
    // then set. The data never gets shorter here.
    if (d.size() <= index) d.append(QByteArray(index + 1 - d.size(), '\0'));
    d[index] = char(value & 0xFF);
  }
  bool GetPaused() override { return m().paused; }
  void SetPaused(bool v) override { m().paused = v; }
  bool GetMotorola() override { return m().muxMotorola; }
  void SetMotorola(bool v) override { m().muxMotorola = v; }
  int32_t GetColor() override { return m().color; }
  void SetColor(int32_t v) override { m().color = v < 0 ? -1 : v; }
  int32_t GetMinInterval() override { return m().minInterval; }
  void SetMinInterval(int32_t v) override { m().minInterval = std::max(0, v); }
  int32_t GetRepetitions() override { return m().repetitions; }
  void SetRepetitions(int32_t v) override { m().repetitions = std::max(0, v); }
  int32_t GetStartDelay() override { return m().startDelay; }
  void SetStartDelay(int32_t v) override { m().startDelay = std::max(0, v); }
  int64_t GetMuxValue() override { return int64_t(m().muxValue); }
  // Keeps the bit pattern, so -1 stands for 64 set bits and reads back as -1.
  void SetMuxValue(int64_t v) override { m().muxValue = uint64_t(v); }
  int32_t GetDefaultLength() override { return m().defaultLength; }
  // Independent of the stored default bytes: these are neither cut nor lengthened.
  void SetDefaultLength(int32_t v) override { m().defaultLength = std::clamp(v, 0, 1785); }

private:
  Multiplexer &m() {
    if (Multiplexer *x = known(m_place)) [[likely]]
      return *x;
    return locate();
  }
  [[gnu::noinline]] Multiplexer &locate() {
    // The slow way after a move of the lists. Both levels are checked, then the address is noted
    // for the calls that follow.
    return keep(m_place, at(at(file().symbols, m_symbol).multiplexers, m_mux));
  }
  int m_symbol, m_mux;
  Place<Multiplexer> m_place;
  Spare<TVariables, IVariables> m_variables;
  Spare<TMessageSignals, IMessageSignals> m_messageSignals;
};

class TMultiplexers final : public TItem<IMultiplexers> {
public:
  TMultiplexers(DocPtr doc, int symbol) : TItem(std::move(doc), IID_IMultiplexers), m_symbol(symbol) {}
  void moveTo(int symbol) { m_symbol = symbol; }
  int32_t GetCount() override { return int32_t(list().size()); }
  ComPtr<IMultiplexer> GetItem(const Variant &index) override {
    std::vector<Multiplexer> &l = list();
    int i = indexOf(index, int(l.size()));
    if (i < 0) {
      const QString name = index.dereferenced().toString();
      // Matches with case and takes the first of several multiplexers with the same name.
      for (size_t k = 0; k < l.size(); ++k)
        if (l[k].name == name) return itemAt(l, int(k));
      return nullptr;
    }
    return itemAt(l, i);
  }
  ComPtr<IMultiplexer> Add(const QString &name) override {
    std::vector<Multiplexer> &l = list();
    // Growing this list moves the variable lists inside it as well, so collections of variables
    // depend on append reporting it.
    Multiplexer &m = append(*m_doc, l);
    // An empty name leaves the one a fresh record comes with.
    if (!name.isEmpty()) m.name = name;
    return itemAt(l, int(l.size() - 1));
  }

private:
  std::vector<Multiplexer> &list() { return at(file().symbols, m_symbol).multiplexers; }
  ComPtr<IMultiplexer> itemAt(std::vector<Multiplexer> &l, int index) {
    ComPtr<IMultiplexer> item = m_items.get(m_doc, m_symbol, index);
    // Saves the item its own look-up. It must follow get, which clears the Place of a moved item.
    m_items.item()->foundAt(l[size_t(index)]);
    return item;
  }
  int m_symbol;
  Spare<TMultiplexerItem, IMultiplexer> m_items;
};

// ---- symbols -----------------------------------------------------------------------------

class TSymbolItem final : public TItem<ISymbol, IJ1939Symbol> {
public:
  TSymbolItem(DocPtr doc, int index) : TItem(std::move(doc), IID_ISymbol), m_index(index) {}
  void moveTo(int index) {
    // The multiplexer collection in m_multiplexers needs no change: it is told its symbol when it
    // is next asked for.
    m_index = index;
    m_place = {};
  }
  void foundAt(Symbol &x) { keep(m_place, x); }
  QString GetName() override { return s().name; }
  void SetName(const QString &v) override { s().name = v; }
  QString GetComment() override { return s().comment; }
  void SetComment(const QString &v) override { s().comment = v; }
  int32_t GetDirection() override { return s().direction; }
  // An unknown direction is taken as both, without an error.
  void SetDirection(int32_t v) override { s().direction = (v >= 1 && v <= 3) ? v : kSendReceive; }
  int32_t GetID() override { return int32_t(s().id); }
  void SetID(int32_t v) override {
    s().id = uint32_t(v);
    // Keeps the upper end from falling below the ID. Receive symbol with 0x100 to 0x10F: a new ID
    // of 0x105 leaves 0x10F, while 0x200 raises the end to 0x200. In the other directions the end
    // always follows the ID.
    if (s().idHigh < s().id || s().direction != kReceive) s().idHigh = s().id;
  }
  // The stored upper end counts for receive symbols only, so it does not show through if the
  // direction was changed later.
  int32_t GetIDHigh() override { return int32_t(s().direction == kReceive ? s().idHigh : s().id); }
  void SetIDHigh(int32_t v) override { s().idHigh = uint32_t(v); }
  ComPtr<IMultiplexers> GetMultiplexers() override {
    // Throws here if the symbol is gone, so that no collection is handed out for it.
    s();
    return m_multiplexers.get(m_doc, m_index);
  }
  // The symbol's field data are those of its first multiplexer. The test for an empty list has to
  // come before the access, which does no check of its own.
  int32_t GetMuxLength() override { return s().multiplexers.empty() ? 0 : s().multiplexers[0].muxLength; }
  int32_t GetMuxStart() override { return s().multiplexers.empty() ? -1 : s().multiplexers[0].muxStart; }
  bool GetMuxMotorola() override { return !s().multiplexers.empty() && s().multiplexers[0].muxMotorola; }
  bool GetExtended() override { return s().extended(); }
  // The frame format follows the type and the type the frame format: one source of truth.
  void SetExtended(bool v) override {
    // A reference, so the assignments below change the symbol. The tests form one chain, so a type
    // just changed is not tested again; types that fit neither case stay as they are.
    SymbolType &t = s().type;
    if (v && t == SymbolType::Standard) t = SymbolType::Extended;
    else if (v && t == SymbolType::FDStandard) t = SymbolType::FDExtended;
    else if (!v && t == SymbolType::Extended) t = SymbolType::Standard;
    else if (!v && t == SymbolType::FDExtended) t = SymbolType::FDStandard;
  }
  int32_t GetType() override { return int32_t(s().type); }
  void SetType(int32_t v) override {
    // Checked before the cast, so no number without a SymbolType gets into the document.
    if (v < 0 || v > 4) throw EOleSysError(E_INVALIDARG, QStringLiteral("Symbol type %1 is unknown.").arg(v));
    s().type = SymbolType(v);
  }
  bool GetBRS() override { return s().brs; }
  void SetBRS(bool v) override { s().brs = v; }
  int32_t GetPGN() override {
    uint32_t id = s().id;
    // From 240 on, the byte below belongs to the group number; under 240 it is a destination
    // address and is masked out. ID 0x18FEF100 has 0xFE here and gives 0xFEF1; ID 0x18EA17F9 has
    // 0xEA and gives 0xEA00.
    uint32_t pf = (id >> 16) & 0xFF;
    return int32_t(pf >= 240 ? (id >> 8) & 0x3FFFF : (id >> 8) & 0x3FF00);
  }
  // The three bits above bit 25: 0x18FEF100 gives 6.
  int32_t GetPriority() override { return int32_t((s().id >> 26) & 7); }
  int32_t GetDestinationAddress() override {
    uint32_t id = s().id;
    // Only groups under 240 carry a destination: 0x18EA17F9 gives 0x17. The others go to everyone,
    // which J1939 writes as 255.
    return ((id >> 16) & 0xFF) >= 240 ? 255 : int32_t((id >> 8) & 0xFF);
  }
  int32_t GetSourceAddress() override { return int32_t(s().id & 0xFF); }
  bool GetMultipacket() override { return s().multipacket; }
  void SetMultipacket(bool v) override { s().multipacket = v; }
  int32_t GetMatchFlags() override { return s().matchFlags; }
  // Keeps the four known flags; 0x1F is stored as 15.
  void SetMatchFlags(int32_t v) override { s().matchFlags = v & 15; }

private:
  Symbol &s() {
    if (Symbol *x = known(m_place)) [[likely]]
      return *x;
    return locate();
  }
  [[gnu::noinline]] Symbol &locate() { return keep(m_place, at(file().symbols, m_index)); }
  int m_index;
  Place<Symbol> m_place;
  Spare<TMultiplexers, IMultiplexers> m_multiplexers;
};

// The objects the root hands out again and again, kept apart from TSymbols itself behind
// SymbolsSpares. Each collection in turn holds the spares of its own items.
struct TopSpares final : SymbolsSpares {
  Spare<TSymbolItem, ISymbol> symbols;
  Spare<TEnums, IEnums> enums;
  Spare<TSignals, ISignals> signalList;
  Spare<TVariables, IVariables> virtualVariables;
};

// The unchecked cast holds because the constructor of TSymbols puts a TopSpares there. Another
// kind of SymbolsSpares must not be put in its place.
TopSpares &top(const std::unique_ptr<SymbolsSpares> &s) { return static_cast<TopSpares &>(*s); }

}  // namespace

ComPtr<ISymbols> createSymbolsObject() {
  auto *o = new TSymbols();
  // Done before the first reference is given away, so callers get a finished object.
  o->Initialize();
  return ComPtr<ISymbols>(static_cast<ISymbols *>(o));
}

TSymbols::TSymbols()
    : TAutoObjectEx(&MivoSymTypeLib(), IID_ISymbols),
      m_doc(std::make_shared<SymbolDocument>()),
      m_spares(std::make_unique<TopSpares>()) {}

TSymbols::~TSymbols() = default;

void TSymbols::Clear() {
  // Saved because clear resets the whole file, the format included.
  int format = file().format;
  file().clear();
  // Items still held may have noted addresses of elements that are gone now. The new generation
  // sends them back to their position, where they throw if nothing is there.
  m_doc->layoutChanged();
  file().format = format;
  // Uses the caller's default, which outlives a Clear as it is kept in this object and not in the
  // file.
  file().muxChar = m_defaultMuxChar;
}
// The parser works on UTF-8 bytes, so the text is converted first.
bool TSymbols::Parse(const QString &text) { return m_doc->parse(text.toUtf8()); }
bool TSymbols::LoadFromFile(const QString &fileName) { return m_doc->loadFromFile(fileName); }
bool TSymbols::GetLoadFinished() { return m_doc->loadFinished(); }
bool TSymbols::SaveToFile(const QString &fileName) { return m_doc->saveToFile(fileName); }
QString TSymbols::GetText() {
  QByteArray utf8;
  // A bare string cannot report a failure, so the document's error is thrown as an exception here.
  if (!m_doc->text(utf8)) throw EOleSysError(E_FAIL, m_doc->lastError().text);
  return QString::fromUtf8(utf8);
}
void TSymbols::SetLanguage(int32_t language) { m_doc->setLanguage(language); }
ComPtr<ISymbolsError> TSymbols::GetLastError() {
  // Passes the error as it is now; a caller polling after each step gets a new item each time.
  return counted<TSymbolsError, ISymbolsError>(m_doc, m_doc->lastError());
}
int32_t TSymbols::GetFormatVersion() { return file().format; }
void TSymbols::SetFormatVersion(int32_t v) {
  // Lets through only the three formats the document can be saved in, so a later save does not
  // meet an unknown one.
  if (v != kFormat31 && v != kFormat50 && v != kFormat60)
    throw EOleSysError(E_INVALIDARG, text(Msg::VersionUnsupported, m_doc->language()).arg(formatVersionText(v)));
  file().format = v;
}
QString TSymbols::GetTitle() { return file().title; }
void TSymbols::SetTitle(const QString &v) { file().title = v; }
QString TSymbols::GetComment() { return file().comment; }
void TSymbols::SetComment(const QString &v) { file().comment = v; }
QString TSymbols::GetMuxChar() { return file().muxChar; }
void TSymbols::SetMuxChar(const QString &v) { file().muxChar = v; }
void TSymbols::SetDefaultMuxChar(const QString &v) {
  // Has to be compared before the default is replaced. With default and file both "A", a new
  // default "B" changes both; a file with its own "X" keeps it.
  if (file().muxChar == m_defaultMuxChar) file().muxChar = v;
  m_defaultMuxChar = v;
}
QString TSymbols::GetDecimalSeparator() { return file().decimalSeparator; }
void TSymbols::SetDecimalSeparator(const QString &v) {
  // Exactly one UTF-16 unit: an empty string is refused as well.
  if (v.size() != 1) throw EOleSysError(E_INVALIDARG, QStringLiteral("The decimal separator is one character."));
  file().decimalSeparator = v;
}
bool TSymbols::GetUniqueVariables() { return file().uniqueVariables; }
void TSymbols::SetUniqueVariables(bool v) { file().uniqueVariables = v; }
int32_t TSymbols::GetFloatDecimalPlaces() { return file().floatDecimalPlaces; }
// Numbers beyond the limits are moved to the nearest one, without an error: 20 becomes 15 and -7
// becomes -1.
void TSymbols::SetFloatDecimalPlaces(int32_t v) { file().floatDecimalPlaces = std::clamp(v, -1, 15); }
int32_t TSymbols::GetCANIdMask() { return int32_t(file().canIdMask); }
void TSymbols::SetCANIdMask(int32_t v) { file().canIdMask = uint32_t(v); }
bool TSymbols::GetDefaultBRS() { return file().defaultBRS; }
void TSymbols::SetDefaultBRS(bool v) { file().defaultBRS = v; }
int32_t TSymbols::GetSymbolCount() { return int32_t(file().symbols.size()); }
ComPtr<ISymbol> TSymbols::GetSymbol(int32_t index) {
  const int count = GetSymbolCount();
  // Must come before the accesses below: get only stores the position and the element is then read
  // without a check.
  if (index < 1 || index > count) badIndex(index, count);
  auto &spare = top(m_spares).symbols;
  ComPtr<ISymbol> item = spare.get(m_doc, index - 1);
  // Follows get because a moved item has just forgotten its old address.
  spare.item()->foundAt(file().symbols[size_t(index - 1)]);
  return item;
}
ComPtr<ISymbol> TSymbols::AddSymbol() {
  // The reference stays good down to foundAt, as nothing is added to the list meanwhile.
  Symbol &added = append(*m_doc, file().symbols);
  auto &spare = top(m_spares).symbols;
  ComPtr<ISymbol> item = spare.get(m_doc, GetSymbolCount() - 1);
  spare.item()->foundAt(added);
  return item;
}
ComPtr<IEnums> TSymbols::GetEnums() { return top(m_spares).enums.get(m_doc); }
ComPtr<ISignals> TSymbols::GetSignals() { return top(m_spares).signalList.get(m_doc); }
ComPtr<IVariables> TSymbols::GetVirtualVariables() { return top(m_spares).virtualVariables.get(m_doc, VarListRef{}); }

bool TSymbols::GetMessageKey(int32_t key, int32_t &id, int32_t &dlc, int32_t &msgType, int32_t &dataLo,
                             int32_t &dataHi) {
  // Set first, so that a caller who overlooks a false result reads zeros and not leftovers.
  id = dlc = msgType = dataLo = dataHi = 0;
  // The key number is the index into the array, with no offset. It must be checked before the
  // entry is read, and the order of the tests does that.
  if (key < 2 || key > 12 || !file().messageKeys[size_t(key)].defined) return false;
  const MessageKey &k = file().messageKeys[size_t(key)];
  id = int32_t(k.id);
  dlc = k.dlc;
  msgType = k.msgType;
  uint32_t lo = 0, hi = 0;
  for (int i = 0; i < 4; ++i) {
    // Byte 0 goes to the lowest bits: data 11 22 33 44 in hex gives dataLo 0x44332211. The bytes 4
    // to 7 form dataHi in the same way.
    lo |= uint32_t(k.data[size_t(i)]) << (8 * i);
    hi |= uint32_t(k.data[size_t(i + 4)]) << (8 * i);
  }
  dataLo = int32_t(lo);
  dataHi = int32_t(hi);
  return true;
}
bool TSymbols::SetMessageKey(int32_t key, int32_t id, int32_t dlc, int32_t msgType, int32_t dataLo, int32_t dataHi) {
  // All checks stand before the first change, so a refused call leaves the key as it was.
  if (key < 2 || key > 12 || dlc < 0 || dlc > 8) return false;
  MessageKey &k = file().messageKeys[size_t(key)];
  k.defined = true;
  k.id = uint32_t(id);
  k.dlc = dlc;
  // Keeps the remote frame and extended bits and drops the rest.
  k.msgType = msgType & 3;
  for (int i = 0; i < 4; ++i) {
    // The reverse of GetMessageKey. The cast to unsigned makes the shift bring in zeros for
    // numbers with the top bit set.
    k.data[size_t(i)] = uint8_t(uint32_t(dataLo) >> (8 * i));
    k.data[size_t(i + 4)] = uint8_t(uint32_t(dataHi) >> (8 * i));
  }
  for (int i = dlc; i < 8; ++i) k.data[size_t(i)] = 0;  // bytes from the DLC on are not part of the message
  return true;
}
// An unknown key gives an empty string, just as a key without a macro does.
QString TSymbols::GetMacroKey(int32_t key) { return key < 2 || key > 12 ? QString() : file().macroKeys[size_t(key)]; }
bool TSymbols::SetMacroKey(int32_t key, const QString &macro) {
  if (key < 2 || key > 12) return false;
  file().macroKeys[size_t(key)] = macro;
  return true;
}

QString TSymbols::Decrypt(const QString &encryptedText, const QString &passPhrase) {
  QByteArray plain;
  // The encrypted text is taken as one byte per character, while the decrypted bytes are read as
  // UTF-8. When the cipher reports failure, the caller gets an exception and no partial text.
  if (!CsymCipher::decrypt(encryptedText.toLatin1(), passPhrase, plain))
    throw EOleSysError(E_FAIL, text(Msg::DecryptFailed, m_doc->language()));
  return QString::fromUtf8(plain);
}
int32_t TSymbols::GetKeywordCount() { return int32_t(SymbolDocument::keywords().size()); }
Variant TSymbols::GetKeyword(int32_t index) {
  const QStringList &k = SymbolDocument::keywords();
  // Keywords count from 0, unlike the collections, so the highest valid index is one below
  // GetKeywordCount.
  if (index < 0 || index >= k.size())
    throw EOleSysError(DISP_E_BADINDEX, QStringLiteral("Index %1 is outside 0 to %2.").arg(index).arg(k.size() - 1));
  return Variant(k.at(index));
}

}  // namespace mivosym
