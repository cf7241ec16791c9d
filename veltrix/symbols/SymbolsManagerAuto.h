// The automation face of the symbols manager (IVTSymbolsManager) with its
// property set. Getters read on the calling thread; applying a document
// runs on the main thread.
#pragma once

#include "veltrix/symbols/ShownPropertySet.h"

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/SelectableItem.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Symbols.h"

// Declared only by name: this header holds nothing but pointers and references to it.
class TSymbolsManager;

// One object answers as symbols manager, as provider of its own property set and as selectable
// item. The COM interfaces come from the first base, the bookkeeping of a shown set from the
// second.
class TAutoSymbolsManager final
    : public TAutoIntfObjectEx<IVTSymbolsManager, IVTPropertiesProvider, ISelectableItem>,
      public TShownPropertySet
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTSymbolsManager")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:Enums", "4")
    Q_CLASSINFO("DispId:UpdateSymbols", "5")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)
    Q_PROPERTY(ComPtr<IVTEnums> Enums READ Enums)

public:
    explicit TAutoSymbolsManager(TSymbolsManager *manager);
    TSymbolsManager *manager() const { return m_manager; }

    // Dispatch id 0 makes this the default member, so a script can index the manager object
    // directly.
    Q_INVOKABLE ComPtr<IVTSymbols> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    ComPtr<IVTEnums> Enums() override;
    Q_INVOKABLE void UpdateSymbols(IVTDocument *pDoc) override;
    // Dispatch id -4 is the one COM clients ask for when they run a For Each loop.
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}
    void Select() override;

private:
    TSymbolsManager &model() const;
    // Borrowed, never deleted here; read it through model().
    TSymbolsManager *m_manager;
};
