/*
 * Searches the editor's tree for a text and keeps the search history and options in the registry.
 * Settings are loaded at construction and saved at destruction. Find records the text, picks a
 * start from origin and direction, and walks the nodes until NodeMatches accepts one. A node is
 * tested either by its navigator text or by the texts of its model object, which one shared walk
 * hands to a test function. The matcher and the "none" text are cached for the length of a walk.
 */
#include "symedit/views/core/SearchElement.h"

#include "platform/registry/Registry.h"
#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"
#include "symedit/views/core/EditorKeys.h"
#include "symedit/views/core/NodeData.h"

namespace symedit {

namespace {

QString regPath() { return QLatin1Char('\\') + kSearchHistoryRegKey; }

// Writes the set's members as numbers: a set holding 0 and 2 becomes "0,2".
QString joinSet(std::uint32_t set, int maxMember)
{
    QStringList parts;
    for (int n = 0; n <= maxMember; ++n)
        if (set & searchBit(n))
            parts << QString::number(n);
    return parts.join(u',');
}

std::uint32_t readSet(const QString &text, int maxMember)
{
    std::uint32_t set = 0;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        // Parts that are no number or lie outside the range are dropped, so "1,x,40" with a
        // maximum of 12 gives only member 1.
        if (ok && n >= 0 && n <= maxMember)
            set |= searchBit(n);
    }
    return set;
}

template <class Test>
bool anySignalText(const TCustomSignal &s, bool withSpn, const Test &test, const QString *noEnum)
{
    // The enum's shown name: the stored one, else the "none" text (looked up once by a search).
    auto enumText = [&] { return noEnum ? test(s.EnumAssigned() ? s.StoredEnumName() : *noEnum) : test(s.EnumName()); };
    // The chain stops at the first hit, so later texts are not even fetched. Virtual variables
    // pass withSpn as false and skip the SPN.
    return test(s.Name()) || test(s.Comment()) || test(s.LongName()) || test(s.Unit_()) || test(s.DefaultValue()) ||
           enumText() || (withSpn && test(s.SPN())) || test(s.ErrorText());
}

// A template, so the walk over every node calls its test without an indirection.
template <class Test>
bool anyText(const TTreeNodeData &data, const Test &test, const QString *noEnum)
{
    // The cases below dereference the object without a further check.
    if (!data._Object())
        return false;
    switch (data.Kind()) {
    case nkEnum: {
        const TEnum *e = data._ObjectAsEnum();
        if (test(e->Name()) || test(e->Comment()))
            return true;
        for (int i = 0; i < e->Count(); ++i)
            if (test(e->GetValue(i)) || test(e->GetComment(i)))
                return true;
        return false;
    }
    case nkSymbol: {
        const TSymbol *s = data._ObjectAsSymbol();
        // The upper identifier counts only for receive symbols. The PGN is offered in both forms
        // that SymbolPGNToText gives, so either spelling is found.
        return test(s->Name()) || test(s->Comment()) || test(s->CANId()) ||
               (s->Direction() == dirReceive && test(s->CANIdHi())) || test(s->DirectionStr()) ||
               test(s->SymbolTypeStr()) || test(SymbolPGNToText(*s, true)) || test(SymbolPGNToText(*s, false));
    }
    case nkMux: {
        const TMultiplexor *m = data._ObjectAsMultiplexer();
        return test(m->Name()) || test(m->Comment()) || test(m->LongName()) || test(m->MuxValue()) ||
               test(m->ErrorText());
    }
    case nkVariable: return anySignalText(*data._ObjectAsVariable(), true, test, noEnum);
    case nkSignal: return anySignalText(*data._ObjectAsSignal(), true, test, noEnum);
    case nkVirtualVar: return anySignalText(*data._ObjectAsVariable(), false, test, noEnum);
    case nkMsgSignal: {
        const TMessageSignal *ms = data._ObjectAsMessageSignal();
        // The message signal's own default value is tested first, then the texts of the signal it
        // refers to, when there is one.
        return test(ms->DefaultValue()) || (ms->Signal() && anySignalText(*ms->Signal(), true, test, noEnum));
    }
    case nkMsgKey: return test(data._ObjectAsMsgKey()->Key_());
    case nkMacroKey: return test(data._ObjectAsMacroKey()->Key_());
    default: return false;
    }
}

} // namespace

// The entry for callers outside this file: std::function hides the template at the price of an
// indirect call per text.
bool AnySearchText(const TTreeNodeData &data, const std::function<bool(const QString &)> &test, const QString *noEnum)
{
    return anyText(data, test, noEnum);
}

QStringList SearchTextsOf(const TTreeNodeData &data)
{
    QStringList t;
    AnySearchText(data, [&t](const QString &text) {
        t << text;
        // Returning false means "no hit", which keeps the walk going until every text is
        // collected.
        return false;
    });
    return t;
}

TSearchElement::TSearchElement(ISearchTree *owner) : m_pOwner(owner) { LoadSettings(); }

TSearchElement::~TSearchElement()
{
    try {
        SaveSettings();
    } catch (...) {
        // The history could not be written at the end: it is lost, the program is not.
    }
}

void TSearchElement::LoadSettings()
{
    TRegistry reg;
    if (!reg.KeyExists(regPath()) || !reg.OpenKeyReadOnly(regPath()))
        return;
    auto integer = [&](const char *name, int &value) {
        if (reg.GetDataType(QString::fromLatin1(name)) == TRegDataType::rdInteger)
            value = reg.ReadInteger(QString::fromLatin1(name));
        else
            value = -1;
    };
    int count = 0;
    integer("Count", count);
    // A count of -1 makes this loop run zero times. Empty or non-string items are skipped without
    // ending it.
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Item%1").arg(i);
        if (reg.GetDataType(name) == TRegDataType::rdString)
            if (const QString item = reg.ReadString(name); !item.isEmpty())
                m_SearchArray << item;
    }
    int v = -1;
    integer("Location", v);
    if (v == 0 || v == 1)
        m_Location = TSearchLocation(v);
    // The stored members are added to those already set. Loading takes none away.
    if (reg.GetDataType(QStringLiteral("Objects")) == TRegDataType::rdString)
        m_Objects |= readSet(reg.ReadString(QStringLiteral("Objects")), 12);
    if (reg.GetDataType(QStringLiteral("Options")) == TRegDataType::rdString)
        m_Options |= readSet(reg.ReadString(QStringLiteral("Options")), 2);
    integer("Direction", v);
    if (v == 0 || v == 1)
        m_Direction = TSearchDirection(v);
    // Origin differs from the others: when the value is missing, 1 is used, while a value of the
    // wrong type still gives -1 and changes nothing.
    v = 1;
    if (reg.ValueExists(QStringLiteral("Origin")))
        integer("Origin", v);
    if (v == 0 || v == 1)
        m_Origin = TSearchOrigin(v);
}

void TSearchElement::SaveSettings() const
{
    TRegistry reg;
    if (!reg.OpenKey(regPath(), true))
        return;
    // Items left from a longer list may remain in the key, but loading stops at this count.
    reg.WriteInteger(QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        reg.WriteString(QStringLiteral("Item%1").arg(i), m_SearchArray[i]);
    reg.WriteInteger(QStringLiteral("Location"), int(m_Location));
    reg.WriteString(QStringLiteral("Objects"), joinSet(m_Objects, 12));
    reg.WriteString(QStringLiteral("Options"), joinSet(m_Options, 2));
    reg.WriteInteger(QStringLiteral("Direction"), int(m_Direction));
    reg.WriteInteger(QStringLiteral("Origin"), int(m_Origin));
}

void TSearchElement::ClearList()
{
    TRegistry reg;
    // Location, origin and the object set stay as they are in memory, and the next SaveSettings
    // creates the key again with them.
    reg.DeleteKey(regPath());
    m_SearchArray.clear();
    m_sSearchStr.clear();
    m_Options = searchBit(soptNone);
    m_Direction = sdForward;
}

void TSearchElement::GetSearchList(QStringList &list) const
{
    list.clear();
    // New texts are appended at the end, so walking backwards puts the latest first.
    for (auto it = m_SearchArray.crbegin(); it != m_SearchArray.crend(); ++it)
        list << *it;
}

void TSearchElement::prepareMatcher(const QString &text) const
{
    const Qt::CaseSensitivity cs = m_Options & searchBit(soptCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Find asks for the same pattern at every node, so the matcher is set up again only when the
    // text or the case option has changed. Text and case must be stored together with the pattern,
    // or this test would keep a stale one.
    if (m_matcherCase == cs && m_matcherText == text)
        return;
    m_matcher.setPattern(text);
    m_matcher.setCaseSensitivity(cs);
    m_matcherText = text;
    m_matcherCase = cs;
}

// Must run before a walk that uses NodeMatches, which passes this text on for signals without an
// enum.
void TSearchElement::prepareTexts() const { m_noEnumText = ZentGetResourceString(SYMObj_None); }

bool TSearchElement::TextMatches(const QString &in, const QString &text) const
{
    const Qt::CaseSensitivity cs = m_Options & searchBit(soptCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (!(m_Options & searchBit(soptWholeWords))) {
        prepareMatcher(text);
        return m_matcher.indexIn(in) >= 0;
    }
    // Words are parted at spaces only, so punctuation belongs to the word: "Speed," does not match
    // "Speed".
    const QStringList words = in.split(u' ');
    for (const QString &w : words)
        if (w.compare(text, cs) == 0)
            return true;
    return false;
}

bool TSearchElement::NodeMatches(int index, const QString &text) const
{
    // In the navigator the shown text alone counts. The object set and the node's data are not
    // consulted.
    if (m_Location == slItemNavi)
        return TextMatches(m_pOwner->NodeText(index), text);
    const TTreeNodeData *d = m_pOwner->NodeData(index);
    if (!d || !(m_Objects & searchBit(d->Kind())))
        return false;
    // The matcher finds parts of words, so whole words take the slower path. With nullptr the
    // enum's name is asked from the signal each time.
    if (m_Options & searchBit(soptWholeWords))
        return anyText(*d, [&](const QString &t) { return TextMatches(t, text); }, nullptr);
    prepareMatcher(text);
    // Most texts of a node (comments, units, numbers) are shorter than what is sought.
    const qsizetype least = text.size();
    // The length test spares the matcher call for texts that cannot contain the pattern.
    return anyText(
        *d, [this, least](const QString &t) { return t.size() >= least && m_matcher.indexIn(t) >= 0; },
        &m_noEnumText);
}

int TSearchElement::Find(const QString &text, bool firstSearch)
{
    if (!m_pOwner || !m_pOwner->IsEditorTree() || text.isEmpty())
        return -1;
    m_sSearchStr = text;
    // Compared without case: after "Speed", a search for "speed" adds nothing, and the older
    // spelling keeps its place.
    if (!m_SearchArray.contains(text, Qt::CaseInsensitive))
        m_SearchArray << text;
    m_LastFound = m_CurrFound;
    const int count = m_pOwner->NodeCount();
    const int step = m_Direction == sdForward ? 1 : -1;
    int start;
    if (firstSearch && m_Origin == sorEntire)
        // From just outside the tree: the first (backward: the last) node is tested too.
        start = step > 0 ? -1 : count;
    else
        start = m_pOwner->CurrentIndex();
    // A start below 0 is valid only for the entire-tree search. Otherwise it means that there is
    // no current node to go on from.
    if (count == 0 || (start < 0 && !(firstSearch && m_Origin == sorEntire)))
        return m_CurrFound = -1;
    m_CurrFound = -1;
    prepareTexts();
    // The current node itself is skipped, and the walk ends at the tree's edge without wrapping
    // round: from node 2 of 5, forward tests 3 and 4.
    for (int i = start + step; i >= 0 && i < count; i += step)
        if (NodeMatches(i, text)) {
            m_CurrFound = i;
            break;
        }
    return m_CurrFound;
}

int TSearchElement::FindNextForward()
{
    // Find takes its direction from the member, so it is set for this one call and put back, which
    // keeps the user's choice for later searches and for saving.
    const TSearchDirection keep = m_Direction;
    m_Direction = sdForward;
    const int found = Find(m_sSearchStr, false);
    m_Direction = keep;
    return found;
}

int TSearchElement::FindNextBackward()
{
    const TSearchDirection keep = m_Direction;
    m_Direction = sdBackward;
    // Passing false makes the search go on from the current node even when the origin is the
    // entire tree.
    const int found = Find(m_sSearchStr, false);
    m_Direction = keep;
    return found;
}

// Compares the whole node text with regard to case and returns the first node in tree order. It
// leaves history, options and the last hit alone.
int TSearchElement::FindNode(const QString &text, TNodeKind kind) const
{
    if (!m_pOwner || !m_pOwner->IsEditorTree() || text.isEmpty())
        return -1;
    for (int i = 0; i < m_pOwner->NodeCount(); ++i) {
        const TTreeNodeData *d = m_pOwner->NodeData(i);
        if (d && d->Kind() == kind && m_pOwner->NodeText(i) == text)
            return i;
    }
    return -1;
}

} // namespace symedit
