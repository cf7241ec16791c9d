// The properties window as the application's property operations reach it
// (IApplication.ClearProperties and its neighbours). The window enters
// itself while it exists; without it the operations change nothing.
#pragma once

#include <cstdint>

struct IVTProperties;

class IPropertiesWindowOps
{
public:
    virtual ~IPropertiesWindowOps() = default;
    virtual void Clear() = 0;
    virtual int32_t AddProperties(IVTProperties *props) = 0;
    virtual void RemoveProperties(int32_t cookie) = 0;
    virtual void ShowProperties(int32_t cookie) = 0;
    virtual bool ContainsProperties(int32_t cookie) = 0;
    virtual void UpdateValues() = 0;
};

namespace PropertiesWindowHost {
inline IPropertiesWindowOps *&Slot()
{
    static IPropertiesWindowOps *ops = nullptr;
    return ops;
}
inline IPropertiesWindowOps *Get() { return Slot(); }
inline void Set(IPropertiesWindowOps *ops) { Slot() = ops; }
} // namespace PropertiesWindowHost
