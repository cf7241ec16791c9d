#include "common/vtcore/GetProperties.h"

ComPtr<IVTProperties> GetProperties(IUnknown *object)
{
    const ComPtr<IVTPropertiesProvider> provider = queryInterface<IVTPropertiesProvider>(object);
    return provider ? provider->Properties() : ComPtr<IVTProperties>();
}
