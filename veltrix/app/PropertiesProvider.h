// TPropertiesProvider: the IVTPropertiesProvider of an automation object
// (the application, a window) for the properties window: its own dispatch
// (dispids 1 to 3 of the provider interface) beside the object's, with
// every other interface asked of the object, which it keeps alive.
#pragma once

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QPointer>

#include <functional>

class TPropertiesProvider final : public TAutoIntfObjectEx<IVTPropertiesProvider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTPropertiesProvider")
    Q_CLASSINFO("DispId:Properties", "1")
    Q_CLASSINFO("DispId:BeginUpdateProperties", "2")
    Q_CLASSINFO("DispId:EndUpdateProperties", "3")
    Q_PROPERTY(ComPtr<IVTProperties> Properties READ Properties)

public:
    // Makes a new set each time it is asked; may raise when the object is gone.
    using TMakeProperties = std::function<ComPtr<IVTProperties>(IUnknown *owner)>;

    // Counted, with the caller's first reference.
    static ComPtr<IVTPropertiesProvider> create(IUnknown *owner, TMakeProperties make);

    // The QueryInterface answer for IVTPropertiesProvider of an automation
    // object that stands for `widget` (a window, the main window): a new
    // provider over `object` while the widget lives, E_NOINTERFACE once it
    // is gone. A provider asked after its widget went raises `goneText`.
    template <class TWidget, class TProps>
    static HRESULT Serve(IUnknown *object, TWidget *widget, void **result, const QString &goneText, TProps properties)
    {
        if (!result)
            return E_POINTER;
        *result = nullptr;
        if (!widget)
            return E_NOINTERFACE;
        QPointer<TWidget> guard = widget;
        *result = create(object, [guard, goneText, properties](IUnknown *) {
                      if (!guard)
                          throw EOleSysError(RPC_E_DISCONNECTED, goneText);
                      return properties(guard.data());
                  }).detach();
        return S_OK;
    }

    HRESULT QueryInterface(const IID &iid, void **object) override;

    ComPtr<IVTProperties> Properties() override { return m_make(m_owner.get()); }
    Q_INVOKABLE void BeginUpdateProperties() override {}
    Q_INVOKABLE void EndUpdateProperties() override {}

private:
    TPropertiesProvider(IUnknown *owner, TMakeProperties make);
    ComPtr<IUnknown> m_owner;
    TMakeProperties m_make;
};
