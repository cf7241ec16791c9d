/*
 * Lets scripts work with the message filter models through automation objects: the collection, a
 * filter and a rule each get a thin object holding a raw pointer to its model. Calls that use this
 * pointer start with checkConnected, and model work is mostly handed to onMain. A model object in
 * the answer is turned into its automation object by AutoObjectOf. Positions count from 1 for
 * scripts and from 0 in the models, so both Item methods subtract 1. Rule accessors share get and
 * put, which leave value checks and change notification to the model's setters.
 */
#include "veltrix/connections/MessageFilterAuto.h"

#include "common/automation/AutoObjectIn.h"
#include "veltrix/connections/MessageFilterProperties.h"

#include "common/automation/Properties.h"

#include "veltrix/connections/ConnectionsHost.h"
#include "veltrix/connections/MessageFilters.h"

#include "common/automation/Enum_Impl.h"
#include "platform/threads/MainThread.h"

#include <functional>

namespace {

// Runs `work` on the main thread and hands back its result.
template <class F> auto onMain(F work) -> decltype(work())
{
    using R = decltype(work());
    // A void result cannot be stored, so such work is only run. The lambdas capture by reference,
    // which requires run to return only after the work has finished.
    if constexpr (std::is_void_v<R>) {
        platform::MainThread::run([&] { work(); });
    } else {
        // R has to be default-constructible and assignable, because the value is made here first
        // and filled in by the work.
        R result{};
        platform::MainThread::run([&] { result = work(); });
        return result;
    }
}

} // namespace

IVTMessageFilters *AutoObjectOf(TMessageFilters *filters) { return AutoObjectIn<TAutoMessageFilters>(filters); }
IVTMessageFilter *AutoObjectOf(TMessageFilter *filter) { return AutoObjectIn<TAutoMessageFilter>(filter); }
IVTMessageFilterItem *AutoObjectOf(TMessageFilterItem *item) { return AutoObjectIn<TAutoMessageFilterItem>(item); }

// The cast yields null for a null pointer and for an IVTMessageFilter implemented by another
// class. A disconnected object also answers null, because filter() hides its model pointer then.
TMessageFilter *FilterOfAutoObject(IVTMessageFilter *object)
{
    auto *a = dynamic_cast<TAutoMessageFilter *>(object);
    return a ? a->filter() : nullptr;
}

// ---- the collection ----

TAutoMessageFilters::TAutoMessageFilters(TMessageFilters *filters)
    : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilters), m_filters(filters)
{
}

ComPtr<IVTMessageFilter> TAutoMessageFilters::Item(const Variant &index)
{
    // Comes before any use of m_filters, which belongs to the model side and is not owned here.
    checkConnected();
    // Unwraps a variant passed by reference, so that the type tests below see the inner value. The
    // outer type in index still decides which rules apply.
    const Variant v = index.vt() == (VT_VARIANT | VT_BYREF) ? index.dereferenced() : index;
    TMessageFilter *found = onMain([&]() -> TMessageFilter * {
        // Turns the script's position into the model's: 1 becomes Item(0).
        auto byNumber = [this](int n) { return m_filters->Item(n - 1); };
        const VARTYPE t = v.valueType();
        // The inner value is read as text whatever its type. An inner integer 3 or text "3" both
        // give n = 3 and so Item(2), while "0" or "Engine" is looked up as a name.
        if (index.vt() == (VT_VARIANT | VT_BYREF)) {
            // Scripts pass a variant in a variant: a non-zero number in text is a position.
            const QString text = t == VT_BSTR ? v.toString() : v.converted(VT_BSTR).toString();
            bool ok = false;
            const int n = text.toInt(&ok);
            return ok && n != 0 ? byNumber(n) : m_filters->FindFilter(text);
        }
        // A plain integer is a position without the detour through text.
        if (t == VT_I2 || t == VT_I4)
            return byNumber(v.toInt());
        // Plain text is always a name here, so "3" looks for a filter called 3 and not for the
        // third one, unlike the wrapped case above.
        if (t == VT_BSTR)
            return m_filters->FindFilter(v.toString());
        // Other types, such as a floating-point index passed directly, select nothing.
        return nullptr;
    });
    return ComPtr<IVTMessageFilter>(AutoObjectOf(found));
}

// Needs no checkConnected, since the answer comes from the host and not from m_filters.
ComPtr<IVTApplication> TAutoMessageFilters::Application() { return ConnectionsHost().ApplicationObject(); }
ComPtr<IDispatch> TAutoMessageFilters::Parent() { return ComPtr<IDispatch>(Application().get()); }

int32_t TAutoMessageFilters::Count()
{
    checkConnected();
    return onMain([this] { return m_filters->Count(); });
}

// A name that is not a string is not converted: it reaches AddFilter as a null QString.
ComPtr<IVTMessageFilter> TAutoMessageFilters::Add(const Variant &name)
{
    checkConnected();
    const QString text = name.valueType() == VT_BSTR ? name.toString() : QString();
    return ComPtr<IVTMessageFilter>(onMain([&] { return AutoObjectOf(m_filters->AddFilter(text)); }));
}

// Removes by name rather than by model pointer, so any implementation of the interface will do as
// the argument. Null is ignored.
void TAutoMessageFilters::Remove(IVTMessageFilter *filter)
{
    checkConnected();
    if (!filter)
        return;
    // Read before entering onMain, because Name() makes its own trip to the main thread.
    const QString name = filter->Name();
    onMain([&] { m_filters->RemoveFilter(name); });
}

// Collects the automation objects in model order and gives the list to the enumerator, with this
// collection as its owner argument.
ComPtr<IUnknown> TAutoMessageFilters::NewEnum()
{
    checkConnected();
    QList<IVTMessageFilter *> items;
    // Count and Item are asked within one piece of main-thread work. The index runs from 0 because
    // it goes straight to the model and not through this class's Item.
    onMain([&] {
        for (int i = 0; i < m_filters->Count(); ++i)
            items << AutoObjectOf(m_filters->Item(i));
    });
    return ComPtr<IUnknown>(TEnumVariant::create(static_cast<IVTMessageFilters *>(this), items).get());
}

// Finds the source by name, as Remove does, and answers the object of the copy. A null argument
// gives a null answer.
ComPtr<IVTMessageFilter> TAutoMessageFilters::Duplicate(IVTMessageFilter *filter)
{
    checkConnected();
    if (!filter)
        return nullptr;
    const QString name = filter->Name();
    return ComPtr<IVTMessageFilter>(onMain([&] { return AutoObjectOf(m_filters->DuplicateFilter(name)); }));
}

// ---- one filter ----

ComPtr<IVTProperties> TAutoMessageFilters::Properties()
{
    ComPtr<IVTApplication> app = Application();
    ComPtr<TProperties> set = MessageFiltersPropertySet(app.get());
    return ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
}

// Shows the set without keeping the returned cookie, in contrast to TAutoMessageFilter::Select,
// which stores it in its filter.
void TAutoMessageFilters::Select()
{
    ComPtr<IVTProperties> set = Properties();
    onMain([&] { ShowPropertySet(set.get()); });
}

TAutoMessageFilter::TAutoMessageFilter(TMessageFilter *filter)
    : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilter), m_filter(filter)
{
}

QString TAutoMessageFilter::Name()
{
    checkConnected();
    return onMain([this] { return m_filter->Name(); });
}

// An empty name is ignored, and so is one equal to the present name when case is disregarded;
// SetName is not called for either.
void TAutoMessageFilter::setName(const QString &value)
{
    checkConnected();
    onMain([&] {
        if (!value.isEmpty() && value.compare(m_filter->Name(), Qt::CaseInsensitive) != 0)
            m_filter->SetName(value);
    });
}

ComPtr<IVTApplication> TAutoMessageFilter::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IVTMessageFilters> TAutoMessageFilter::Collection()
{
    checkConnected();
    return ComPtr<IVTMessageFilters>(AutoObjectOf(m_filter->Collection()));
}

bool TAutoMessageFilter::IsEnabled()
{
    checkConnected();
    return onMain([this] { return m_filter->Enabled(); });
}

void TAutoMessageFilter::setIsEnabled(bool value)
{
    checkConnected();
    onMain([&] { m_filter->SetEnabled(value); });
}

// Opens the bracket that EndUpdate closes. BeginUpdateProperties and EndUpdateProperties lead to
// the same pair, so every opening call needs its own closing call.
void TAutoMessageFilter::BeginUpdate()
{
    checkConnected();
    m_filter->BeginUpdate();
}

void TAutoMessageFilter::EndUpdate()
{
    checkConnected();
    // The change at the bracket's end reaches the project on the main thread.
    onMain([this] { m_filter->EndUpdate(); });
}

QString TAutoMessageFilter::Description()
{
    checkConnected();
    return onMain([this] { return m_filter->Description(); });
}

// Unlike setName, this lets an empty text through, so a script can clear the description.
void TAutoMessageFilter::setDescription(const QString &value)
{
    checkConnected();
    onMain([&] {
        if (value.compare(m_filter->Description(), Qt::CaseInsensitive) != 0)
            m_filter->SetDescription(value);
    });
}

// Position 1 is the model's Item(0). The range is not checked here; the shifted index goes to the
// model as it is.
ComPtr<IVTMessageFilterItem> TAutoMessageFilter::Item(int32_t index)
{
    checkConnected();
    return ComPtr<IVTMessageFilterItem>(onMain([&] { return AutoObjectOf(m_filter->Item(index - 1)); }));
}

int32_t TAutoMessageFilter::ItemCount()
{
    checkConnected();
    return onMain([this] { return m_filter->ItemCount(); });
}

void TAutoMessageFilter::ClearItems()
{
    checkConnected();
    onMain([this] { m_filter->ClearItems(); });
}

ComPtr<IVTMessageFilterItem> TAutoMessageFilter::AddItem()
{
    checkConnected();
    return ComPtr<IVTMessageFilterItem>(onMain([this] { return AutoObjectOf(m_filter->AddFilterItem()); }));
}

// Only a connected rule object of this module yields a model pointer. For null, foreign or
// disconnected objects, RemoveFilterItem receives null.
void TAutoMessageFilter::RemoveItem(IVTMessageFilterItem *item)
{
    checkConnected();
    auto *a = dynamic_cast<TAutoMessageFilterItem *>(item);
    TMessageFilterItem *model = a ? a->item() : nullptr;
    onMain([&] { m_filter->RemoveFilterItem(model); });
}

bool TAutoMessageFilter::ShowFilterDialog()
{
    checkConnected();
    return onMain([this] {
        // The dialog is a callback supplied through the host. With none set the answer is false;
        // otherwise the caller waits until the callback returns and gets its result.
        const auto &show = TMessageFilters::Host().showDialog;
        return show && show(m_filter);
    });
}

ComPtr<IVTProperties> TAutoMessageFilter::Properties()
{
    checkConnected();
    ComPtr<IVTProperties> result;
    // The whole set is built on the main thread because it is made from the live filter.
    onMain([&] {
        ComPtr<IVTApplication> app = ConnectionsHost().ApplicationObject();
        ComPtr<TProperties> set = MessageFilterPropertySet(*m_filter, app.get());
        result = ComPtr<IVTProperties>(static_cast<IVTProperties *>(set.get()));
    });
    return result;
}

void TAutoMessageFilter::Select()
{
    ComPtr<IVTProperties> set = Properties();
    onMain([&] {
        // Asks filter() again instead of using m_filter, since the object may have been
        // disconnected after Properties returned. In that case nothing is shown and no cookie is
        // stored.
        if (TMessageFilter *f = filter())
            f->SetPropsCookie(ShowPropertySet(set.get()));
    });
}

// ---- one rule ----

TAutoMessageFilterItem::TAutoMessageFilterItem(TMessageFilterItem *item)
    : TAutoIntfObjectEx(nullptr, IID_IVTMessageFilterItem), m_item(item)
{
}

// T is deduced from the getter's return type, so one template serves the numbers, flags and text
// of a rule.
template <class T> T TAutoMessageFilterItem::get(T (TMessageFilterItem::*getter)() const)
{
    checkConnected();
    // std::invoke, not (m_item->*getter)(): GCC 12 under -fsanitize=vptr
    // reads a wrong this for a member's ->* inside a lambda.
    return onMain([&] { return std::invoke(getter, m_item); });
}

// The value has its own type V, so that T is deduced from the setter alone and the value is then
// converted to it. With a single parameter, differing types would not compile.
template <class T, class V> void TAutoMessageFilterItem::put(void (TMessageFilterItem::*setter)(T), V value)
{
    checkConnected();
    onMain([&] { std::invoke(setter, m_item, T(value)); });
}

ComPtr<IVTApplication> TAutoMessageFilterItem::Application() { return ConnectionsHost().ApplicationObject(); }

ComPtr<IVTMessageFilter> TAutoMessageFilterItem::Collection()
{
    checkConnected();
    return ComPtr<IVTMessageFilter>(AutoObjectOf(m_item->Collection()));
}

int32_t TAutoMessageFilterItem::Bus() { return get(&TMessageFilterItem::Bus); }
// The model ignores a bus outside 0..16, so after setBus(17) Bus still answers the old number.
void TAutoMessageFilterItem::setBus(int32_t v) { put(&TMessageFilterItem::SetBus, v); }
VtMessageFilterItemType TAutoMessageFilterItem::Type() { return VtMessageFilterItemType(get(&TMessageFilterItem::Type)); }
// The model may refuse the J1939 kind, so a script that needs certainty reads Type back.
void TAutoMessageFilterItem::setType(VtMessageFilterItemType v) { put(&TMessageFilterItem::SetType, int(v)); }
bool TAutoMessageFilterItem::IsEnabled() { return get(&TMessageFilterItem::Enabled); }
void TAutoMessageFilterItem::setIsEnabled(bool v) { put(&TMessageFilterItem::SetEnabled, v); }
// The interface has signed numbers and the model unsigned ones. The casts keep the 32 bits:
// 0xFFFFFFFF is read as -1, and writing -1 stores 0xFFFFFFFF again.
int32_t TAutoMessageFilterItem::AccCode() { return int32_t(get(&TMessageFilterItem::AccCode)); }
void TAutoMessageFilterItem::setAccCode(int32_t v) { put(&TMessageFilterItem::SetAccCode, uint32_t(v)); }
// A set mask bit means the identifier bit is not compared. Standard identifiers are shifted left
// by 18 first, so code 0x048C0000 with mask 0x0003FFFF matches standard 0x123 and extended
// 0x048C0000 to 0x048FFFFF.
int32_t TAutoMessageFilterItem::AccMask() { return int32_t(get(&TMessageFilterItem::AccMask)); }
void TAutoMessageFilterItem::setAccMask(int32_t v) { put(&TMessageFilterItem::SetAccMask, uint32_t(v)); }
// Both limits belong to the range: 0x100 to 0x1FF matches 0x100 and 0x1FF too.
int32_t TAutoMessageFilterItem::IDfrom() { return int32_t(get(&TMessageFilterItem::IDfrom)); }
void TAutoMessageFilterItem::setIDfrom(int32_t v) { put(&TMessageFilterItem::SetIDfrom, uint32_t(v)); }
int32_t TAutoMessageFilterItem::IDto() { return int32_t(get(&TMessageFilterItem::IDto)); }
void TAutoMessageFilterItem::setIDto(int32_t v) { put(&TMessageFilterItem::SetIDto, uint32_t(v)); }
bool TAutoMessageFilterItem::IsExtended() { return get(&TMessageFilterItem::IsExtended); }
void TAutoMessageFilterItem::setIsExtended(bool v) { put(&TMessageFilterItem::SetIsExtended, v); }
VtJ1939FilterFlags TAutoMessageFilterItem::J1939FilterFlags()
{
    // The flags add up and select the fields to compare: 5 is 1 + 4, so PGN and source address
    // must both match while priority and destination are disregarded.
    return VtJ1939FilterFlags(get(&TMessageFilterItem::J1939FilterFlags));
}
void TAutoMessageFilterItem::setJ1939FilterFlags(VtJ1939FilterFlags v) { put(&TMessageFilterItem::SetJ1939FilterFlags, int(v)); }
int32_t TAutoMessageFilterItem::PGN() { return get(&TMessageFilterItem::PGN); }
void TAutoMessageFilterItem::setPGN(int32_t v) { put(&TMessageFilterItem::SetPGN, v); }
uint8_t TAutoMessageFilterItem::Priority() { return get(&TMessageFilterItem::Priority); }
void TAutoMessageFilterItem::setPriority(uint8_t v) { put(&TMessageFilterItem::SetPriority, v); }
uint8_t TAutoMessageFilterItem::SourceAddress() { return get(&TMessageFilterItem::Source); }
void TAutoMessageFilterItem::setSourceAddress(uint8_t v) { put(&TMessageFilterItem::SetSource, v); }
uint8_t TAutoMessageFilterItem::DestinationAddress() { return get(&TMessageFilterItem::Destination); }
void TAutoMessageFilterItem::setDestinationAddress(uint8_t v) { put(&TMessageFilterItem::SetDestination, v); }
// The meaning depends on the kind. An identifier range matches either remote frames or data frames
// according to this flag, while the options kind uses it to let remote frames pass.
bool TAutoMessageFilterItem::RTREnabled() { return get(&TMessageFilterItem::RTR); }
void TAutoMessageFilterItem::setRTREnabled(bool v) { put(&TMessageFilterItem::SetRTR, v); }
bool TAutoMessageFilterItem::ErrorWarningsEnabled() { return get(&TMessageFilterItem::ErrorWarnings); }
void TAutoMessageFilterItem::setErrorWarningsEnabled(bool v) { put(&TMessageFilterItem::SetErrorWarnings, v); }
bool TAutoMessageFilterItem::ErrorFramesEnabled() { return get(&TMessageFilterItem::ErrorFrames); }
void TAutoMessageFilterItem::setErrorFramesEnabled(bool v) { put(&TMessageFilterItem::SetErrorFrames, v); }
// Inverts the match result in the kinds that support it.
bool TAutoMessageFilterItem::ExcludeMode() { return get(&TMessageFilterItem::Exclude); }
void TAutoMessageFilterItem::setExcludeMode(bool v) { put(&TMessageFilterItem::SetExclude, v); }
bool TAutoMessageFilterItem::EventsEnabled() { return get(&TMessageFilterItem::Events); }
void TAutoMessageFilterItem::setEventsEnabled(bool v) { put(&TMessageFilterItem::SetEvents, v); }

QString TAutoMessageFilterItem::SelectedSymbols() { return get(&TMessageFilterItem::SelectedSymbols); }

void TAutoMessageFilterItem::setSelectedSymbols(const QString &value)
{
    checkConnected();
    // The names are taken at once; they are resolved on the main thread.
    onMain([&] {
        m_item->SetSelectedSymbols(value);
        // Has to follow SetSelectedSymbols, because it resolves the names stored there. Objects
        // are looked up only if the rule's type is already fikSelectedSymbols; otherwise the names
        // stay without objects.
        m_item->UpdateSymbolsObjects(TMessageFilters::Host().symbols);
    });
}
