#include "common/vtcore/ToolClient.h"

#include "platform/com/OleException.h"
#include "common/automation/ComObjEx.h"
#include "common/vtcore/VTCoreTypeLib.h"

#include <QPointer>

// IToolClient of a TToolClient; every member goes to the widget, which it
// never outlives.
class TToolClientAutomation final : public TAutoIntfObjectEx<IToolClient>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IToolClient")
    Q_PROPERTY(ComPtr<IVTWindow> Window READ Window)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)

public:
    explicit TToolClientAutomation(TToolClient &tool) : TAutoIntfObjectEx(&VTCoreTypeLib(), IID_IToolClient), m_tool(tool) {}

    ComPtr<IVTWindow> Window() override { return m_tool.hostWindow(); }
    bool IsVisible() override { return m_tool.isToolVisible(); }
    void setIsVisible(bool value) override { m_tool.setToolVisible(value); }
    Q_INVOKABLE bool TranslateAccelerator(int key) override
    {
        return m_tool.translateAccelerator(QKeyCombination::fromCombined(key));
    }
    Q_INVOKABLE void UpdateDisplay() override { m_tool.updateDisplay(); }
    Q_INVOKABLE void SetActive() override { m_tool.setActive(); }
    Q_INVOKABLE void ReleaseReferences() override { m_tool.releaseReferences(); }
    Q_INVOKABLE void StyleChanged() override { m_tool.styleChanged(); }
    Q_INVOKABLE void UserActivate() override { m_tool.userActivate(); }

private:
    TToolClient &m_tool;
};

TToolClient::TToolClient(QWidget *parent)
    : QWidget(parent), m_automation(std::make_unique<TToolClientAutomation>(*this))
{
}

TToolClient::~TToolClient() = default;

IToolClient *TToolClient::toolClient() const
{
    return m_automation.get();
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
