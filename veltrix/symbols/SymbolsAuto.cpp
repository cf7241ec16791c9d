/*
 * Gives automation clients a view of a symbol collection and of its symbols. Both classes wrap a
 * plain pointer to the model, and apart from Application() their methods reach it through model(),
 * which checks the connection before it hands out a reference. Related objects are found in the
 * model and turned into automation objects by AutoObjectOf, so clients get interfaces and not
 * model pointers. Properties() puts together a list of named entries suited to the object at hand,
 * and Select() shows that list and keeps the cookie it gets back. The lower-case getters supply
 * single values under the names used in those lists.
 */
#include "veltrix/symbols/SymbolsAuto.h"

#include "veltrix/symbols/Symbol.h"
#include "veltrix/symbols/Symbols.h"
#include "veltrix/symbols/SymbolsAutomation.h"
#include "veltrix/symbols/SymbolsManager.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Enum_Impl.h"
#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/Documents.h"
#include "typelibs/Veltrix6/TypeLib.h"

namespace {

// These two GUIDs go with the entries of type vtPropertyTypeEnum, DisplayMode and FloatFormat;
// entries of the other types pass none.
const char *const kDisplayModeGuid = "{B201B3A3-A536-4D4E-A919-2730ABC9FED5}";
const char *const kFloatFormatGuid = "{E2B5218F-2F6D-4C49-B5FC-A4FB89460154}";

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

} // namespace

// ---- the collection ----

TAutoSymbols::TAutoSymbols(TSymbols *symbols)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSymbols), m_symbols(symbols)
{
}

TSymbols &TAutoSymbols::model() const
{
    // The check has to come before the dereference: m_symbols is a plain pointer and cannot itself
    // tell whether the collection still exists. Reading m_symbols directly elsewhere would bypass
    // this.
    checkConnected();
    return *m_symbols;
}

ComPtr<IVTSymbol> TAutoSymbols::Item(const Variant &index)
{
    TSymbols &s = model();
    // ItemIndex gets the count and a name lookup, so one argument serves for both a position and a
    // symbol name. Positions count from 0 in file order.
    const int i = SymbolsAuto::ItemIndex(
        index, s.Count(), [&s](const QString &name) { return s.GetSymbolIndexByName(name); },
        SymbolsAuto::TIndexRule::NameThenNumber);
    // TSymbols::Item checks the range again: with 5 symbols, 0 to 4 give a symbol, while -1 or 5
    // gives a null pointer, which is then what AutoObjectOf receives.
    return ComPtr<IVTSymbol>(AutoObjectOf(s.Item(i)));
}

ComPtr<IVTApplication> TAutoSymbols::Application() { return SymbolsAuto::Application(); }

ComPtr<IDispatch> TAutoSymbols::Parent()
{
    // Called just for its connection check. The parent is the one manager instance and needs
    // nothing from the collection, so without this line a disconnected object would still answer.
    model();
    return ComPtr<IDispatch>(AutoObjectOf(TSymbolsManager::Instance()));
}

int32_t TAutoSymbols::Count() { return model().Count(); }

ComPtr<IVTDocument> TAutoSymbols::Document()
{
    TSymbols &s = model();
    ComPtr<IVTApplication> app = SymbolsAuto::Application();
    ComPtr<IVTDocuments> documents = app ? app->Documents() : nullptr;
    const QString name = s.DocumentFullName();
    // The document is looked up by full name in the application's list, not taken from the model's
    // own document pointer. The result is null if there is no application, no document list or no
    // file name; the empty name is caught before Item() is called.
    return documents && !name.isEmpty() ? documents->Item(Variant(name)) : nullptr;
}

ComPtr<IUnknown> TAutoSymbols::NewEnum()
{
    TSymbols &s = model();
    QList<IVTSymbol *> items;
    // The list is filled once, in file order, when the enumerator is requested. A collection keeps
    // its symbols after construction, so the list cannot fall out of step with Item().
    for (int i = 0; i < s.Count(); ++i)
        items << AutoObjectOf(s.Item(i));
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTSymbols *>(this), items).get());
}

QString TAutoSymbols::Title() { return model().Title(); }
QString TAutoSymbols::Comment() { return model().Comment(); }

ComPtr<IVTVariables> TAutoSymbols::VirtualVariables()
{
    // The variables are a member of the collection, not an object of their own, so the address
    // passed on is good only as long as the collection lives. The same holds for Enums().
    return ComPtr<IVTVariables>(AutoObjectOf(&model().VirtualVariables()));
}

ComPtr<IVTEnums> TAutoSymbols::Enums() { return ComPtr<IVTEnums>(AutoObjectOf(&model().Enums())); }

int TAutoSymbols::floatFormat() const { return model().GetFloatFormat(); }
QString TAutoSymbols::formatVersionStr() const { return model().FormatVersionStr(); }
int TAutoSymbols::decimalPlaces() const { return model().DecimalPlaces(); }
bool TAutoSymbols::uniqueVariables() const { return model().UniqueVariables(); }
bool TAutoSymbols::brs() const { return model().BRS(); }

ComPtr<IVTProperties> TAutoSymbols::Properties()
{
    TSymbols &s = model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_SymbolsType), s.Title());
    // From here result holds the new set, while set stays in use because AddProperty takes the
    // concrete type. Don't use set beyond the life of result.
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    const QString misc = text(Property_CategoryMisc);
    using SymbolsAuto::AddProperty;
    AddProperty(set, misc, "Count", text(Property_Count_Display), text(Property_Count_Help), vtPropertyTypeInteger);
    // The closing true is passed for FloatFormat and DecimalPlaces alone, the two values in this
    // list for which TSymbols has setters.
    AddProperty(set, misc, "FloatFormat", text(Property_FloatFormat_Display), text(Property_FloatFormat_Help),
                vtPropertyTypeEnum, 0, kFloatFormatGuid, true);
    AddProperty(set, misc, "FormatVersionStr", text(Property_FormatVersion_Display), text(Property_FormatVersion_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "DecimalPlaces", text(Property_DecimalPlaces_Display),
                text(Property_DecimalPlaces_Symbols_Help), vtPropertyTypeInteger, 0, nullptr, true);
    AddProperty(set, misc, "Title", text(Property_Title_Display), text(Property_Title_Symbols_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "UniqueVariables", text(Property_UniqueVariables_Display),
                text(Property_UniqueVariables_Help), vtPropertyTypeBool);
    AddProperty(set, misc, "Comment", text(Property_Comment_Display), text(Property_Comment_Help),
                vtPropertyTypeString);
    // BRS is listed from format version 0x0600 on: 0x0600 is above 0x05FF and adds the entry,
    // 0x0500 does not.
    if (s.FormatVersion() > 0x05FF)
        AddProperty(set, misc, "BRS", text(Property_BRS_Display), text(Property_BRS_Help), vtPropertyTypeBool);
    return result;
}

void TAutoSymbols::Select()
{
    // The local pointer keeps the set alive during the call, since ShowProperties is given a bare
    // pointer. A further Select() builds a new set and overwrites the cookie.
    ComPtr<IVTProperties> set = Properties();
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}

// ---- one symbol ----

TAutoSymbol::TAutoSymbol(TSymbol *symbol) : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTSymbol), m_symbol(symbol) {}

TSymbol &TAutoSymbol::model() const
{
    // Same order as for the collection: check first, then dereference the plain pointer.
    checkConnected();
    return *m_symbol;
}

QString TAutoSymbol::Name() { return model().Name(); }
ComPtr<IVTApplication> TAutoSymbol::Application() { return SymbolsAuto::Application(); }
ComPtr<IVTSymbols> TAutoSymbol::Collection() { return ComPtr<IVTSymbols>(AutoObjectOf(model().Symbols())); }
VtXferDirection TAutoSymbol::XferDirection() { return VtXferDirection(model().XferDirection()); }
// A 29-bit CAN identifier is at most 0x1FFFFFFF, or 536870911, so it stays positive in the signed
// result.
int32_t TAutoSymbol::CanId() { return int32_t(model().CanId()); }
int32_t TAutoSymbol::CanIdHi() { return int32_t(model().CanIdHi()); }
ComPtr<IVTMultiplexers> TAutoSymbol::Multiplexers()
{
    return ComPtr<IVTMultiplexers>(AutoObjectOf(&model().Multiplexers()));
}
int32_t TAutoSymbol::MuxLength() { return model().MuxLength(); }
int32_t TAutoSymbol::MuxStart() { return model().MuxStart(); }
bool TAutoSymbol::IsExtended() { return model().IsExtended(); }
QString TAutoSymbol::Comment() { return model().Comment(); }
ComPtr<IVTMultiplexer> TAutoSymbol::DefaultMultiplexer()
{
    return ComPtr<IVTMultiplexer>(AutoObjectOf(model().DefaultMultiplexer()));
}
VtSymbolType TAutoSymbol::Type() { return model().Type(); }
int32_t TAutoSymbol::PGN() { return model().PGN(); }
uint8_t TAutoSymbol::Priority() { return model().Priority(); }
int32_t TAutoSymbol::SourceAddress() { return model().SourceAddress(); }
int32_t TAutoSymbol::DestinationAddress() { return model().DestinationAddress(); }
// Keeps the low four bits and drops whatever the model holds above them: 0x1F becomes 0x0F, and
// 0x10 becomes 0.
VtJ1939SymbolMask TAutoSymbol::J1939Mask() { return VtJ1939SymbolMask(model().J1939Mask() & 0x0F); }

QString TAutoSymbol::canIdStr() const { return model().CanIdStr(); }
QString TAutoSymbol::canIdHexStr() const { return model().CanIdHexStr(); }

QString TAutoSymbol::direction() const
{
    switch (model().XferDirection()) {
    case vtXferSend: return text(ToolWindowsTreeNodeData_DirectionSend);
    case vtXferReceive: return text(ToolWindowsTreeNodeData_DirectionReceive);
    case vtXferBidirectional: return text(ToolWindowsTreeNodeData_DirectionBiDir);
    // A direction outside the three known ones gives an empty text, not an error.
    default: return QString();
    }
}

QString TAutoSymbol::typeStr() const { return model().TypeStr(); }

// The values of a symbol with one multiplexer and no multiplexer field are
// that multiplexer's; other symbols show no single value.
int TAutoSymbol::displayMode() const
{
    const TSymbol &s = model();
    // HasNoMux() alone is not enough, as the default multiplexer may be null. The fallback here is
    // vtDisplayAll; the numeric getters below fall back to 0 and the flags to false.
    return s.HasNoMux() && s.DefaultMultiplexer() ? s.DefaultMultiplexer()->DisplayMode() : vtDisplayAll;
}
int TAutoSymbol::dataLength() const
{
    const TSymbol &s = model();
    return s.HasNoMux() && s.DefaultMultiplexer() ? s.DefaultMultiplexer()->DataLength() : 0;
}
int TAutoSymbol::cycleTime() const
{
    const TSymbol &s = model();
    return s.HasNoMux() && s.DefaultMultiplexer() ? int(s.DefaultMultiplexer()->CycleTime()) : 0;
}
bool TAutoSymbol::isPaused() const
{
    const TSymbol &s = model();
    // The order of the tests matters: && stops at a null multiplexer before IsPaused() is called
    // on it.
    return s.HasNoMux() && s.DefaultMultiplexer() && s.DefaultMultiplexer()->IsPaused();
}
bool TAutoSymbol::isTraced() const
{
    const TSymbol &s = model();
    return s.HasNoMux() && s.DefaultMultiplexer() && s.DefaultMultiplexer()->IsTraced();
}
int TAutoSymbol::minInterval() const
{
    const TSymbol &s = model();
    return s.HasNoMux() && s.DefaultMultiplexer() ? s.DefaultMultiplexer()->MinInterval() : 0;
}
int TAutoSymbol::timeout() const
{
    const TSymbol &s = model();
    return s.HasNoMux() && s.DefaultMultiplexer() ? s.DefaultMultiplexer()->Timeout() : 0;
}
QString TAutoSymbol::pgnHex() const { return model().PGNHex(); }
bool TAutoSymbol::isBRS() const { return model().IsBRS(); }

ComPtr<IVTProperties> TAutoSymbol::Properties()
{
    TSymbol &s = model();
    TProperties *set = SymbolsAuto::NewPropertySet(this, text(Property_SymbolType), s.Name());
    ComPtr<IVTProperties> result(static_cast<IVTProperties *>(set));
    const QString misc = text(Property_CategoryMisc);
    using SymbolsAuto::AddProperty;
    AddProperty(set, misc, "NameStr", text(Property_Name_Display), text(Property_Name_Help), vtPropertyTypeString);
    AddProperty(set, misc, "Comment", text(Property_Comment_Display), text(Property_Comment_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "CanIdStr", text(Property_CanID_Display), text(Property_CanID_Symbol_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "CanIdHexStr", text(Property_CanIDHex_Display), text(Property_CanID_Symbol_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "Direction", text(Property_Direction_Display), text(Property_Direction_Symbol_Help),
                vtPropertyTypeString);
    AddProperty(set, misc, "TypeStr", text(Property_Type_Display), text(Property_Type_Symbol_Help),
                vtPropertyTypeString, 30002);
    // Decides whether the multiplexer's values are listed at all. Length 0 with one multiplexer
    // lists them; length 8, or length 0 with two multiplexers, does not. The getters make their
    // own test, so they also answer when called without this list.
    const bool oneMux = s.MuxLength() <= 0 && s.MuxCount() == 1;
    // Sending and receiving are tested separately, not as alternatives: a symbol for which both
    // are true gets CycleTime and IsPaused as well as MinInterval and Timeout. DataLength and
    // IsTraced do not depend on the direction.
    const bool sends = s.IsSend();
    const bool receives = s.IsReceive();
    if (oneMux) {
        AddProperty(set, misc, "DisplayMode", text(Property_DisplayMode_Display),
                    text(Property_DisplayMode_Symbol_Help), vtPropertyTypeEnum, 30004, kDisplayModeGuid);
        AddProperty(set, misc, "DataLength", text(Property_DataLength_Display), text(Property_DataLength_Help),
                    vtPropertyTypeInteger);
        if (sends) {
            AddProperty(set, misc, "CycleTime", text(Property_CycleTime_Display), text(Property_CycleTime_Symbol_Help),
                        vtPropertyTypeInteger, 30007);
            AddProperty(set, misc, "IsPaused", text(Property_IsPaused_Display), text(Property_IsPaused_Symbol_Help),
                        vtPropertyTypeBool, 30007);
        }
        AddProperty(set, misc, "IsTraced", text(Property_IsTraced_Display), text(Property_IsTraced_Help),
                    vtPropertyTypeBool, 30004);
        if (receives) {
            AddProperty(set, misc, "MinInterval", text(Property_MinInterval_Display),
                        text(Property_MinInterval_Symbol_Help), vtPropertyTypeInteger, 30008);
            AddProperty(set, misc, "Timeout", text(Property_Timeout_Display), text(Property_Timeout_Symbol_Help),
                        vtPropertyTypeInteger, 30008);
        }
    }
    // The PGN entries have a category of their own and appear for J1939 symbols only, with the
    // same help text for the number and its hexadecimal form.
    if (s.IsJ1939()) {
        const QString j1939 = text(Property_CategoryJ1939);
        AddProperty(set, j1939, "PGN", text(Property_J1939PGN_Display), text(Property_J1939PGN_Help),
                    vtPropertyTypeInteger);
        AddProperty(set, j1939, "PGNHex", text(Property_J1939PGNHex_Display), text(Property_J1939PGN_Help),
                    vtPropertyTypeString);
    }
    // Bit rate switching exists only in CAN FD frames, so the entry depends on the symbol's type
    // here, whereas the collection's BRS entry depends on the format version.
    if (s.Type() == vtSymbolTypeFDStandard || s.Type() == vtSymbolTypeFDExtended)
        AddProperty(set, misc, "IsBRS", text(Property_IsBRS_Display), text(Property_IsBRS_Symbol_Help),
                    vtPropertyTypeBool);
    return result;
}

void TAutoSymbol::Select()
{
    // As in the collection, the set must be held until ShowProperties has returned.
    ComPtr<IVTProperties> set = Properties();
    m_nPropsCookie = SymbolsAuto::ShowProperties(set.get());
}
