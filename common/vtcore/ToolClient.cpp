#include "common/vtcore/ToolClient.h"

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "common/vtcore/VTCoreTypeLib.h"

#include <QPointer>

// IToolClient of a TToolClient; every member goes to the widget. The host may
// keep its reference past the widget: then every call answers RPC_E_DISCONNECTED.
class TToolClientAutomation final : public TAutoIntfObjectEx<IToolClient>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IToolClient")
    Q_PROPERTY(ComPtr<IVTWindow> Window READ Window)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)

public:
    explicit TToolClientAutomation(TToolClient &tool) : TAutoIntfObjectEx(&VTCoreTypeLib(), IID_IToolClient), m_tool(tool) {}

    HRESULT QueryInterface(const IID &iid, void **object) override
    {
        // The dual interface the tool is bound to is answered by its own object.
        if (object && iid != GUID_NULL && iid == m_tool.dualInterface() && !isDisconnected()) {
            if (IUnknown *dual = m_tool.dualObject())
                return dual->QueryInterface(iid, object);
            *object = nullptr;
            return E_NOINTERFACE;
        }
        return TAutoIntfObjectEx::QueryInterface(iid, object);
    }

    ComPtr<IVTWindow> Window() override { return tool().hostWindow(); }
    bool IsVisible() override { return tool().isToolVisible(); }
    void setIsVisible(bool value) override { tool().setToolVisible(value); }
    Q_INVOKABLE bool TranslateAccelerator(int key) override
    {
        return tool().translateAccelerator(QKeyCombination::fromCombined(key));
    }
    Q_INVOKABLE void UpdateDisplay() override { tool().updateDisplay(); }
    Q_INVOKABLE void SetActive() override { tool().setActive(); }
    Q_INVOKABLE void ReleaseReferences() override { tool().releaseReferences(); }
    Q_INVOKABLE void StyleChanged() override { tool().styleChanged(); }
    Q_INVOKABLE void UserActivate() override { tool().userActivate(); }

private:
    // The widget, while it lives: the host may hold this object longer.
    TToolClient &tool() const
    {
        checkConnected();
        return m_tool;
    }

    TToolClient &m_tool;
};

TToolClient::TToolClient(QWidget *parent)
    : QWidget(parent)
{
    (new TToolClientAutomation(*this))->adoptInto(m_automation);
}

TToolClient::TToolClient(QWidget *parent, const TypeLib *typeLib, const IID &dualInterface)
    : QWidget(parent), m_dualTypeLib(typeLib), m_dualIID(dualInterface)
{
    (new TToolClientAutomation(*this))->adoptInto(m_automation);
}

TToolClient::~TToolClient() = default;

IToolClient *TToolClient::toolClient() const
{
    return static_cast<TToolClientAutomation *>(m_automation.get());
}

void TToolClient::notifyWindowCreated()
{
    if (m_windowCreated)
        return;
    m_windowCreated = true;
    OnCreateWindow();
}

void TToolClient::notifyWindowDestroying()
{
    if (!m_windowCreated)
        return;
    m_windowCreated = false;
    OnDestroyWindow();
}

void TToolClient::setToolVisible(bool visible)
{
    // The hosting window shows its dock site too; without one the widget
    // alone is shown or hidden.
    if (m_hostWindow)
        m_hostWindow->setIsVisible(visible);
    setVisible(visible);
}

void TToolClient::setActive()
{
    if (m_hostWindow)
        m_hostWindow->setIsActive(true);
    activateWindow();
    QWidget *target = focusWidget() && isAncestorOf(focusWidget()) ? focusWidget() : this;
    target->setFocus(Qt::OtherFocusReason);
}

void TToolClient::releaseReferences()
{
    OnReleaseReferences();
    // The host holds this tool; dropping the host here breaks the cycle.
    m_hostWindow.reset();
}

bool TToolClient::OnTranslateAccelerator(QKeyCombination)
{
    return false;
}

#include "ToolClient.moc"
