#pragma once
// Error information: the text, source and help of the last failure, kept
// per thread, that a callee sets before it returns a failure result and the
// caller reads to build its exception.

#include "platform/com/ComPtr.h"

#include <QString>

struct IErrorInfo : IUnknown
{
    virtual HRESULT GetGUID(GUID *guid) = 0;
    virtual HRESULT GetSource(QString *source) = 0;
    virtual HRESULT GetDescription(QString *description) = 0;
    virtual HRESULT GetHelpFile(QString *helpFile) = 0;
    virtual HRESULT GetHelpContext(uint32_t *helpContext) = 0;
};
VELTRIX_DECLARE_INTERFACE(IErrorInfo, IUnknown, "{1CF2B120-547D-101B-8E65-08002B2BD119}")

struct ICreateErrorInfo : IUnknown
{
    virtual HRESULT SetGUID(const GUID &guid) = 0;
    virtual HRESULT SetSource(const QString &source) = 0;
    virtual HRESULT SetDescription(const QString &description) = 0;
    virtual HRESULT SetHelpFile(const QString &helpFile) = 0;
    virtual HRESULT SetHelpContext(uint32_t helpContext) = 0;
};
VELTRIX_DECLARE_INTERFACE(ICreateErrorInfo, IUnknown, "{22F03340-547D-101B-8E65-08002B2BD119}")

struct ISupportErrorInfo : IUnknown
{
    // S_OK when failures of interface iid come with error information.
    virtual HRESULT InterfaceSupportsErrorInfo(const IID &iid) = 0;
};
VELTRIX_DECLARE_INTERFACE(ISupportErrorInfo, IUnknown, "{DF0B3D60-548F-101B-8E65-08002B2BD119}")

// A new, empty error-information object (it implements both interfaces).
HRESULT CreateErrorInfo(ICreateErrorInfo **info);
// Installs info (may be null to clear) as this thread's error information.
HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo *info);
// Takes this thread's error information and clears it; S_FALSE when none.
HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo **info);

// Convenience for the callee: builds and installs error information.
void setErrorInfo(const GUID &guid, const QString &source, const QString &description,
                  const QString &helpFile = QString(), uint32_t helpContext = 0);
