#include "platform/com/ErrorInfo.h"

#include "platform/com/ComObject.h"

namespace {

class ErrorInfoObject final : public ComObject<IErrorInfo, ICreateErrorInfo>
{
public:
    HRESULT GetGUID(GUID *guid) override { return put(guid, m_guid); }
    HRESULT GetSource(QString *source) override { return put(source, m_source); }
    HRESULT GetDescription(QString *description) override { return put(description, m_description); }
    HRESULT GetHelpFile(QString *helpFile) override { return put(helpFile, m_helpFile); }
    HRESULT GetHelpContext(uint32_t *helpContext) override { return put(helpContext, m_helpContext); }

    HRESULT SetGUID(const GUID &guid) override { m_guid = guid; return S_OK; }
    HRESULT SetSource(const QString &source) override { m_source = source; return S_OK; }
    HRESULT SetDescription(const QString &description) override { m_description = description; return S_OK; }
    HRESULT SetHelpFile(const QString &helpFile) override { m_helpFile = helpFile; return S_OK; }
    HRESULT SetHelpContext(uint32_t helpContext) override { m_helpContext = helpContext; return S_OK; }

private:
    template <class T>
    static HRESULT put(T *out, const T &value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    GUID m_guid;
    QString m_source;
    QString m_description;
    QString m_helpFile;
    uint32_t m_helpContext = 0;
};

// One slot per thread, like the platform's own: a failure on one thread never
// shows up as the error of a call on another.
ComPtr<IErrorInfo> &threadErrorInfo()
{
    thread_local ComPtr<IErrorInfo> slot;
    return slot;
}

} // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = makeComObject<ErrorInfoObject>().detach();
    return S_OK;
}

HRESULT SetErrorInfo(uint32_t, IErrorInfo *info)
{
    threadErrorInfo() = ComPtr<IErrorInfo>(info);
    return S_OK;
}

HRESULT GetErrorInfo(uint32_t, IErrorInfo **info)
{
    if (!info)
        return E_POINTER;
    *info = threadErrorInfo().detach();
    return *info ? S_OK : S_FALSE;
}

void setErrorInfo(const GUID &guid, const QString &source, const QString &description,
                  const QString &helpFile, uint32_t helpContext)
{
    ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put())))
        return;
    create->SetGUID(guid);
    create->SetSource(source);
    create->SetDescription(description);
    create->SetHelpFile(helpFile);
    create->SetHelpContext(helpContext);
    SetErrorInfo(0, create.as<IErrorInfo>().get());
}
