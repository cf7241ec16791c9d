#pragma once
// How a type library becomes a C++ header. Every header under typelibs/
// includes this one and follows typelibs/README.md:
//
//   VELTRIX_DECLARE_LIBID(Veltrix6, "{...}")          -> LIBID_Veltrix6
//   struct IVTProperty : IDispatch { ... };            natural C++ signatures
//   VELTRIX_DECLARE_INTERFACE(IVTProperty, IDispatch, "{...}") -> IID_IVTProperty
//   VELTRIX_DECLARE_CLSID(Project, "{...}")           -> CLSID_Project
//   enum VtPropertyType : int32_t { vtPropertyTypeUnknown = 0, ... };
//   VELTRIX_DECLARE_ENUM_GUID(VtPropertyType, "{...}") -> GUID_VtPropertyType
//   inline constexpr DISPID DISPID_IVTProperties_Item = DISPID_VALUE;
//
// and one function that returns the library's TypeLib object (the run-time
// list of its dispatch interfaces and enumerations, with member help texts).

#include "platform/com/Dispatch.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/TypeLib.h"

#define VELTRIX_DECLARE_LIBID(Lib, text) inline constexpr GUID LIBID_##Lib = GUID::parse(text);
#define VELTRIX_DECLARE_CLSID(Class, text) inline constexpr CLSID CLSID_##Class = GUID::parse(text);
#define VELTRIX_DECLARE_ENUM_GUID(Enum, text) inline constexpr GUID GUID_##Enum = GUID::parse(text);
