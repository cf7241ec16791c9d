// The automation faces of the message filters (IVTMessageFilters), of one
// filter (IVTMessageFilter) and of one rule (IVTMessageFilterItem). Every
// call runs on the main thread, where the filters live; names and positions
// that do not exist answer no object.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Filters.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"

class TMessageFilter;
class TMessageFilterItem;
class TMessageFilters;

// The automation object of each model object, made on first use and kept in
// the object's slot (so one object keeps one identity).
IVTMessageFilters *AutoObjectOf(TMessageFilters *filters);
IVTMessageFilter *AutoObjectOf(TMessageFilter *filter);
IVTMessageFilterItem *AutoObjectOf(TMessageFilterItem *item);
// The model behind an automation object of this module, or none.
TMessageFilter *FilterOfAutoObject(IVTMessageFilter *object);

class TAutoMessageFilters final : public TAutoIntfObjectEx<IVTMessageFilters, IVTPropertiesProvider, ISelectableItem>
{
public:
    explicit TAutoMessageFilters(TMessageFilters *filters);
    ComPtr<IVTMessageFilter> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    ComPtr<IVTMessageFilter> Add(const Variant &name) override;
    void Remove(IVTMessageFilter *filter) override;
    ComPtr<IUnknown> NewEnum() override;
    ComPtr<IVTMessageFilter> Duplicate(IVTMessageFilter *filter) override;
    // The set of the collection (its count) and its showing.
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

private:
    TMessageFilters *m_filters;
};

class TAutoMessageFilter final : public TAutoIntfObjectEx<IVTMessageFilter, IVTPropertiesProvider, ISelectableItem>
{
public:
    explicit TAutoMessageFilter(TMessageFilter *filter);
    TMessageFilter *filter() const { return isDisconnected() ? nullptr : m_filter; }
    QString Name() override;
    void setName(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTMessageFilters> Collection() override;
    bool IsEnabled() override;
    void setIsEnabled(bool value) override;
    void BeginUpdate() override;
    void EndUpdate() override;
    QString Description() override;
    void setDescription(const QString &value) override;
    ComPtr<IVTMessageFilterItem> Item(int32_t index) override;
    int32_t ItemCount() override;
    void ClearItems() override;
    ComPtr<IVTMessageFilterItem> AddItem() override;
    void RemoveItem(IVTMessageFilterItem *item) override;
    bool ShowFilterDialog() override;
    // The filter's set; showing it keeps the window's cookie in the filter.
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override { BeginUpdate(); }
    void EndUpdateProperties() override { EndUpdate(); }
    void Select() override;

private:
    TMessageFilter *m_filter;
};

class TAutoMessageFilterItem final : public TAutoIntfObjectEx<IVTMessageFilterItem>
{
public:
    explicit TAutoMessageFilterItem(TMessageFilterItem *item);
    TMessageFilterItem *item() const { return isDisconnected() ? nullptr : m_item; }
    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTMessageFilter> Collection() override;
    int32_t Bus() override;
    void setBus(int32_t value) override;
    VtMessageFilterItemType Type() override;
    void setType(VtMessageFilterItemType value) override;
    bool IsEnabled() override;
    void setIsEnabled(bool value) override;
    int32_t AccCode() override;
    void setAccCode(int32_t value) override;
    int32_t AccMask() override;
    void setAccMask(int32_t value) override;
    int32_t IDfrom() override;
    void setIDfrom(int32_t value) override;
    int32_t IDto() override;
    void setIDto(int32_t value) override;
    bool IsExtended() override;
    void setIsExtended(bool value) override;
    VtJ1939FilterFlags J1939FilterFlags() override;
    void setJ1939FilterFlags(VtJ1939FilterFlags value) override;
    int32_t PGN() override;
    void setPGN(int32_t value) override;
    uint8_t Priority() override;
    void setPriority(uint8_t value) override;
    uint8_t SourceAddress() override;
    void setSourceAddress(uint8_t value) override;
    uint8_t DestinationAddress() override;
    void setDestinationAddress(uint8_t value) override;
    bool RTREnabled() override;
    void setRTREnabled(bool value) override;
    bool ErrorWarningsEnabled() override;
    void setErrorWarningsEnabled(bool value) override;
    bool ErrorFramesEnabled() override;
    void setErrorFramesEnabled(bool value) override;
    bool ExcludeMode() override;
    void setExcludeMode(bool value) override;
    QString SelectedSymbols() override;
    void setSelectedSymbols(const QString &value) override;
    bool EventsEnabled() override;
    void setEventsEnabled(bool value) override;

private:
    template <class T> T get(T (TMessageFilterItem::*getter)() const);
    template <class T, class V> void put(void (TMessageFilterItem::*setter)(T), V value);
    TMessageFilterItem *m_item;
};
