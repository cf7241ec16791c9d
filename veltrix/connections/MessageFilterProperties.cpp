/*
 * Builds the property sets for the message filter collection and for a single filter, both from
 * one class. Each builder function creates a TMessageFilterProperties, hands it over to a new
 * TProperties and calls Enum to register the entries. The accessors behind the entries look the
 * filter up anew through the automation object and keep no filter pointer of their own. The texts
 * are resource records with a German table beside them, which ApplyLanguage passes on.
 */
#include "veltrix/connections/MessageFilterProperties.h"

#include "veltrix/connections/ConnectionPropertyTexts.h"
#include "veltrix/connections/GermanTexts.h"
#include "veltrix/connections/MessageFilterAuto.h"
#include "veltrix/connections/MessageFilters.h"
#include "veltrix/symbols/SymbolsPropertyTexts.h"

#include "common/automation/Properties.h"
#include "typelibs/Veltrix6/TypeLib.h"

// Each of these records has a row in the German table below, so a new text needs an entry in both
// places.
ZENT_RESOURCESTRING(Property_MessageFiltersType, "Message filters");
ZENT_RESOURCESTRING(Property_MessageFiltersName, "Message filters");
ZENT_RESOURCESTRING(Property_Count_MessageFilters_Help, "The number of message filters of the project.");
ZENT_RESOURCESTRING(Property_MessageFilterType, "Message filter");
ZENT_RESOURCESTRING(Property_Description_Display, "Description");
ZENT_RESOURCESTRING(Property_MessageFilterDescription_Help, "A free text about the filter.");
ZENT_RESOURCESTRING(Property_MessageFilterEnabled_Help, "Whether the filter decides; a disabled filter passes everything.");
ZENT_RESOURCESTRING(Property_MessageFilterName_Help, "The name of the filter in the project.");
ZENT_RESOURCESTRING(Property_FilterItems_Display, "Filter items");
ZENT_RESOURCESTRING(Property_FilterItems_Help, "The rules of the filter, in the order they decide.");

namespace {

QString text(const TResStringRec &r) { return ZentGetResourceString(r); }

// Rows point at the records themselves, so the order of the rows carries no meaning. Shared
// captions such as Property_Name_Display come from the included headers and have no row here.
const TGermanText kGermanMessageFilterProperties[] = {
    {&Property_MessageFiltersType, "Nachrichtenfilter"},
    {&Property_MessageFiltersName, "Nachrichtenfilter"},
    {&Property_Count_MessageFilters_Help, "Die Anzahl der Nachrichtenfilter des Projekts."},
    {&Property_MessageFilterType, "Nachrichtenfilter"},
    {&Property_Description_Display, "Beschreibung"},
    {&Property_MessageFilterDescription_Help, "Ein freier Text zum Filter."},
    {&Property_MessageFilterEnabled_Help, "Ob der Filter entscheidet; ein ausgeschalteter Filter lässt alles durch."},
    {&Property_MessageFilterName_Help, "Der Name des Filters im Projekt."},
    {&Property_FilterItems_Display, "Filterelemente"},
    {&Property_FilterItems_Help, "Die Regeln des Filters, in der Reihenfolge, in der sie entscheiden."},
};

// Walks the same table that holds the translations, so a row added there is registered without a
// change here.
void addMessageFilterPropertiesStrings(TzentResourceStrings &s)
{
    for (const TGermanText &g : kGermanMessageFilterProperties)
        s.Add(*g.record);
}

} // namespace

void MessageFilterPropertyTexts::ApplyLanguage(int language) { ApplyGermanTexts(kGermanMessageFilterProperties, addMessageFilterPropertiesStrings, language); }

ComPtr<TProperties> MessageFilterPropertySet(TMessageFilter &filter, IDispatch *application)
{
    // A raw pointer, because the set takes the object over below.
    auto *object = new TMessageFilterProperties(&filter);
    ComPtr<TProperties> props(new TProperties(object, application, &Veltrix6TypeLib(), nullptr, filter.Name(),
                                              text(Property_MessageFilterType)));
    // Nothing else here deletes the object. The button handler set in Enum captures its this
    // pointer, so the object must live as long as the entries.
    props->setOwnsParent(true);
    props->IgnoreNameProp();
    object->Enum(props.get());
    return props;
}

ComPtr<TProperties> MessageFiltersPropertySet(IDispatch *application)
{
    // The null filter leaves m_auto null, which Enum takes as the mark of the collection's set.
    auto *object = new TMessageFilterProperties(nullptr);
    ComPtr<TProperties> props(new TProperties(object, application, &Veltrix6TypeLib(), nullptr,
                                              text(Property_MessageFiltersName), text(Property_MessageFiltersType)));
    props->setOwnsParent(true);
    props->IgnoreNameProp();
    object->Enum(props.get());
    return props;
}

TMessageFilterProperties::TMessageFilterProperties(TMessageFilter *filter)
    : m_auto(filter ? AutoObjectOf(filter) : nullptr)
{
    // Takes a reference of its own, which the destructor gives back. Without it the pointer could
    // dangle once the other holders let go.
    if (m_auto)
        m_auto->AddRef();
}

TMessageFilterProperties::~TMessageFilterProperties()
{
    if (m_auto)
        m_auto->Release();
}

// Null for the collection's set as well, so callers must test the result on every call and not
// keep it.
TMessageFilter *TMessageFilterProperties::filter() const { return m_auto ? FilterOfAutoObject(m_auto) : nullptr; }

// The quoted names match the Q_PROPERTY names of the class and must stay fixed; only the captions
// and help texts follow the language.
void TMessageFilterProperties::Enum(TProperties *props)
{
    const QString misc = text(Property_CategoryMisc);
    if (!m_auto) {
        props->Add(this, misc, QStringLiteral("Count"), text(Property_Count_Display),
                   text(Property_Count_MessageFilters_Help), vtPropertyTypeInteger)
            ->setWritable(false);
        // The entries below need a filter, so the collection's set ends with Count.
        return;
    }
    props->Add(this, misc, QStringLiteral("Description"), text(Property_Description_Display),
               text(Property_MessageFilterDescription_Help), vtPropertyTypeString);
    props->Add(this, misc, QStringLiteral("Enabled"), text(Property_Enabled_Display),
               text(Property_MessageFilterEnabled_Help), vtPropertyTypeBool);
    props->Add(this, misc, QStringLiteral("Name"), text(Property_Name_Display), text(Property_MessageFilterName_Help),
               vtPropertyTypeString);
    // A string entry whose value is only a summary of the rules. It has no setter, so it is
    // read-only and changes go through the edit button.
    TProperty *items = props->Add(this, misc, QStringLiteral("FilterItems"), text(Property_FilterItems_Display),
                                  text(Property_FilterItems_Help), vtPropertyTypeString);
    items->setWritable(false);
    items->setHasEditButton(true);
    items->setEditButtonCaption(text(MessageFilters_EditButtonEdit));
    // Runs at click time and looks the filter up then, as it may be gone since the set was built.
    // The order of the tests matters: the dialog is opened only with a filter and an installed
    // hook, and changed becomes true only when the dialog returns true.
    items->OnButtonClick = [this](TProperty *, bool &changed) {
        TMessageFilter *f = filter();
        const auto &show = TMessageFilters::Host().showDialog;
        changed = f && show && show(f);
    };
}

QString TMessageFilterProperties::Description() const { return filter() ? filter()->Description() : QString(); }
void TMessageFilterProperties::SetDescription(const QString &value)
{
    if (TMessageFilter *f = filter())
        f->SetDescription(value);
}
bool TMessageFilterProperties::Enabled() const { return filter() && filter()->Enabled(); }
void TMessageFilterProperties::SetEnabled(bool on)
{
    if (TMessageFilter *f = filter())
        f->SetEnabled(on);
}
QString TMessageFilterProperties::Name() const { return filter() ? filter()->Name() : QString(); }
// The entry gives no error for a refused name; the filter just keeps its old one.
void TMessageFilterProperties::SetName(const QString &name)
{
    // An empty name is refused, as the automation setter refuses it.
    if (TMessageFilter *f = filter(); f && !name.isEmpty())
        f->SetName(name);
}
QString TMessageFilterProperties::FilterItems() const
{
    // Three rules read as "(3)" and a filter without rules as "(0)"; the empty text means that
    // there is no filter.
    return filter() ? QStringLiteral("(%1)").arg(filter()->ItemCount()) : QString();
}
// Asks the global list and not m_auto, since the collection's set has no automation object. The
// list is missing before Initialize and after Cleanup, which counts as 0.
int TMessageFilterProperties::Count() const
{
    TMessageFilters *all = TMessageFilters::Instance();
    return all ? all->Count() : 0;
}
