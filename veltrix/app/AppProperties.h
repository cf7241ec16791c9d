// The application settings as a property list for the properties window
// (IVTPropertiesProvider.Properties of the application object): the set of
// the object "Application" whose rows read and write the application's
// published settings through their setters. A value outside a row's range or
// enumeration is refused with an error that names the row and the range.
#pragma once

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QPointer>

class TApplication;

// A new set (the caller holds its first reference). application is the
// IDispatch that the set's rows report as their Application.
ComPtr<IVTProperties> ApplicationProperties(TApplication *app, IDispatch *application);

// The application object's IVTPropertiesProvider: its own dispatch (dispids
// 1 to 3 of the provider interface) beside the application's, with
// everything else asked of the application object.
class TApplicationPropertiesProvider final : public TAutoIntfObjectEx<IVTPropertiesProvider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTPropertiesProvider")
    Q_CLASSINFO("DispId:Properties", "1")
    Q_CLASSINFO("DispId:BeginUpdateProperties", "2")
    Q_CLASSINFO("DispId:EndUpdateProperties", "3")
    Q_PROPERTY(ComPtr<IVTProperties> Properties READ Properties)

public:
    // Counted, with the caller's first reference; owner is the application
    // object, which it keeps alive.
    static ComPtr<IVTPropertiesProvider> create(TApplication *app, IUnknown *owner);

    HRESULT QueryInterface(const IID &iid, void **object) override;

    ComPtr<IVTProperties> Properties() override;
    Q_INVOKABLE void BeginUpdateProperties() override {}
    Q_INVOKABLE void EndUpdateProperties() override {}

private:
    TApplicationPropertiesProvider(TApplication *app, IUnknown *owner);
    QPointer<TApplication> m_app;
    ComPtr<IUnknown> m_owner;
};
