/*
 * Gives navigator nodes and list rows their kind, captions and descriptions. The kind number
 * decides how the untyped object pointer is read, so kind and object must belong together from
 * construction on. Rows build their texts from the model on each call and keep none, so a renamed
 * object shows its new name at once, but the object must outlive the row. Command rows get their
 * texts through one callback shared by all rows.
 */
#include "symedit/views/core/NodeData.h"

namespace symedit {

bool TObjectData::IsSortableObject() const
{
    // Message signals are not in this group, though they are model objects and not categories.
    switch (m_nKind) {
    case nkEnum: case nkSymbol: case nkMux: case nkVariable: case nkVirtualVar: case nkMsgKey: case nkMacroKey: case nkSignal:
        return true;
    default:
        return false;
    }
}

} // namespace symedit

#include "symedit/model/Enums.h"
#include "symedit/model/Keys.h"
#include "symedit/model/Multiplexor.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymEditTexts.h"
#include "symedit/model/Symbol.h"
#include "symedit/model/Variable.h"

#include <QDir>
#include <QFileInfo>

namespace symedit {

namespace {

// Empty until SetActionText is called. Calling an empty std::function throws, so each use tests it
// first.
TListItemData::TActionText g_actionText;

bool isCategoryKind(int k)
{
    switch (k) {
    case 1: case 3: case 7: case 9: case 11: case 13: case 16: case 20: case 21: case 30: case 32: return true;
    default: return false;
    }
}

QString spnPart(const QString &text, const TCustomSignal *s, const TSymbol *symbol)
{
    // The number is added only below a J1939 symbol, and a negative one means that none is set, so
    // 0 is still shown. The checks on symbol and s let callers pass null parents and signals.
    if (symbol && symbol->SymbolType() == stJ1939PG && s && s->SPNasInt() >= 0)
        return QStringLiteral("%1 | %2").arg(text, ZentFormat(SYMObj_DescSPN, {s->SPNasInt()}));
    return text;
}

} // namespace

TListItemData::TListItemData(int kind, void *object) : TObjectData(kind, object)
{
    SymEditTexts::Register();
    // Categories start out showing. Other rows stay off until SetShowing turns them on.
    m_fIsCategory = m_fShowing = isCategoryKind(kind);
}

void TListItemData::SetActionText(TActionText text) { g_actionText = std::move(text); }

int TListItemData::GetKind() const
{
    // Kinds outside the list, such as 17 or 34, become 0 and so fall to the default branches,
    // which give empty texts.
    const int k = KindAsInt();
    return (k >= 0 && k <= 16) || k == 20 || k == 21 || (k >= 30 && k <= 33) ? k : 0;
}

QString TListItemData::_ObjectAsString() const
{
    const auto *text = static_cast<const QString *>(_Object());
    return text ? *text : QString();
}

QString TListItemData::Caption() const
{
    // Categories come first because their captions need no object. They must be answered before
    // the null check below.
    switch (GetKind()) {
    case nkEnums: return ZentGetResourceString(SYMObj_CatEnums);
    case nkSymbols: return ZentGetResourceString(SYMObj_CatSymbols);
    case nkVirtualVars: return ZentGetResourceString(SYMObj_CatVirtualVars);
    case nkMsgKeys: return ZentGetResourceString(SYMObj_CatMsgKeys);
    case nkMacroKeys: return ZentGetResourceString(SYMObj_CatMacroKeys);
    case nkSignals: return ZentGetResourceString(SYMObj_CatSignals);
    case 16: return ZentGetResourceString(SYMObj_CatAssignedSignals);
    case 20: return ZentGetResourceString(SYMObj_CatMultiplexers);
    case 21: return ZentGetResourceString(SYMObj_CatVariables);
    case 30: return ZentGetResourceString(SYMObj_CatCommands);
    case 32: return ZentGetResourceString(SYMObj_CatRecentFiles).remove(u'&');
    default: break;
    }
    // From here on each case casts the pointer and uses it, so a null object has to end here.
    if (!_Object())
        return QString();
    switch (GetKind()) {
    case nkEnum: return _ObjectAsEnum()->Name();
    case nkSymbol: return _ObjectAsSymbol()->Name();
    case nkMux: return _ObjectAsMultiplexer()->Name();
    case nkVariable: case nkVirtualVar: return _ObjectAsVariable()->Name();
    case nkSignal: return _ObjectAsSignal()->Name();
    case nkMsgSignal: return _ObjectAsMessageSignal()->GetName();
    case nkMsgKey: return _ObjectAsMsgKey()->Key_();
    case nkMacroKey: return _ObjectAsMacroKey()->Key_();
    case 31: return g_actionText ? g_actionText(_Object(), false) : QString();
    // The path's "&" signs are taken out before the file name is cut from it.
    case 33: return QFileInfo(_ObjectAsString().remove(u'&')).fileName();
    default: return QString();
    }
}

QString TListItemData::Description() const
{
    if (!_Object())
        return QString();
    switch (GetKind()) {
    case nkSymbol: {
        const TSymbol *s = _ObjectAsSymbol();
        return s->SymbolType() == stJ1939PG ? ZentFormat(SYMObj_DescPGN, {SymbolToPGN(*s)}) : QString();
    }
    case nkMux: {
        const TSymbol *s = _ObjectAsMultiplexer()->ParentSymbol();
        return s ? ZentFormat(SYMObj_DescIn, {s->Name()}) : QString();
    }
    case nkVariable: {
        const TVariable *v = _ObjectAsVariable();
        // A variable without a multiplexer has no description, and its SPN is then left out too.
        const TMultiplexor *m = v->ParentMultiplexer();
        return m ? spnPart(ZentFormat(SYMObj_DescIn, {m->QualifiedName()}), v, m->ParentSymbol()) : QString();
    }
    case nkMsgSignal: {
        const TMessageSignal *ms = _ObjectAsMessageSignal();
        const TMultiplexor *m = ms->ParentMultiplexer();
        return m ? spnPart(ZentFormat(SYMObj_DescIn, {m->QualifiedName()}), ms->Signal(), m->ParentSymbol()) : QString();
    }
    case nkMsgKey: {
        const TMessageKey *k = _ObjectAsMsgKey();
        // The key's symbol is preferred. The CAN identifier stands in when no symbol is set.
        return k->UsedSymbol() ? ZentFormat(SYMObj_DescName, {k->UsedSymbolName()}) : ZentFormat(SYMObj_DescID, {k->CANId_()});
    }
    case nkMacroKey: return _ObjectAsMacroKey()->Macro();
    case nkSignal: {
        const TSignal *s = _ObjectAsSignal();
        return s->SPNasInt() >= 0 ? ZentFormat(SYMObj_DescSPN, {s->SPNasInt()}) : QString();
    }
    case 31: return g_actionText ? g_actionText(_Object(), true) : QString();
    // Only the folder is shown, since the caption already carries the file name.
    case 33: return QDir::toNativeSeparators(QFileInfo(_ObjectAsString()).path());
    default: return QString();
    }
}

QString TListItemData::DisplayCaption() const
{
    const QString d = Description();
    // With caption "Speed" and description "Main" this gives "Speed (Main)". The two-argument arg
    // call replaces both places in one pass, so a "%2" inside a caption is not taken for a place
    // marker.
    return d.isEmpty() ? Caption() : QStringLiteral("%1 (%2)").arg(Caption(), d);
}

} // namespace symedit
