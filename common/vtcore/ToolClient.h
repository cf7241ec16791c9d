#pragma once

#include "common/AutomationSlot.h"
#include "typelibs/Veltrix6/Windows.h"

#include <QKeyCombination>

class TypeLib;
#include <QWidget>

#include <memory>

// What the main program asks of the content of a tool window: its hosting
// window, its visibility, shortcuts offered to it first, display updates,
// activation, the release of its references and style changes. Private
// interfaces of single tools derive from it.
struct IToolClient : IDispatch
{
    virtual ComPtr<IVTWindow> Window() = 0;                  // the hosting window, or none
    virtual bool IsVisible() = 0;
    virtual void setIsVisible(bool value) = 0;
    // key: a QKeyCombination as its combined int; true when the tool handled it.
    virtual bool TranslateAccelerator(int key) = 0;
    virtual void UpdateDisplay() = 0;
    virtual void SetActive() = 0;
    virtual void ReleaseReferences() = 0;
    virtual void StyleChanged() = 0;
    virtual void UserActivate() = 0;
};
VELTRIX_DECLARE_INTERFACE(IToolClient, IDispatch, "{F79036F1-D866-4E4B-B04E-2684A90220CA}")

class TToolClientAutomation;

// The base of every dockable tool window. The widget holds an automation
// object that implements IToolClient and passes each member to one of the
// virtual hooks below, so a tool overrides only the hooks it needs. The
// automation object lives exactly as long as the widget (it is not counted):
// holders of IToolClient must let go of it when the window goes, which the
// window wrapper ensures through ReleaseReferences.
class TToolClient : public QWidget
{
    Q_OBJECT

public:
    explicit TToolClient(QWidget *parent = nullptr);
    // Binds the tool to a dual interface of a type library (the output
    // window's IVTOutputWindow): asked for that interface, the tool's object
    // hands out the object given to setDualObject.
    TToolClient(QWidget *parent, const TypeLib *typeLib, const IID &dualInterface);
    ~TToolClient() override;

    const TypeLib *dualTypeLib() const { return m_dualTypeLib; }
    const IID &dualInterface() const { return m_dualIID; }
    // The object that implements the dual interface; not owned, kept alive
    // by its own count while it is set.
    void setDualObject(const ComPtr<IUnknown> &object) { m_dualObject = object; }
    IUnknown *dualObject() const { return m_dualObject.get(); }

    IToolClient *toolClient() const;

    // Per tool: the short name, the kind (a GUID text in braces) and whether
    // several windows of the tool may exist (none of the main program's).
    virtual QString GetIdent() const { return QString(); }
    virtual QString GetObjectKind() const { return QString(); }
    virtual bool AreMultipleInstancesAllowed() const { return false; }

    // The hosting window; kept until ReleaseReferences.
    void setHostWindow(const ComPtr<IVTWindow> &window) { m_hostWindow = window; }
    ComPtr<IVTWindow> hostWindow() const { return m_hostWindow; }

    // Called by the hosting window once the tool sits in it, and before it goes.
    void notifyWindowCreated();
    void notifyWindowDestroying();

    // The members of IToolClient, for callers that hold the class.
    bool isToolVisible() const { return isVisible(); }
    void setToolVisible(bool visible);
    bool translateAccelerator(QKeyCombination key) { return OnTranslateAccelerator(key); }
    void updateDisplay() { OnUpdateDisplay(); }
    void setActive();
    void releaseReferences();
    void styleChanged() { OnStyleChanged(); }
    void userActivate() { OnUserActivate(); }

protected:
    // By default the hooks do nothing and no key is handled.
    virtual bool OnTranslateAccelerator(QKeyCombination key);
    virtual void OnUpdateDisplay() {}
    virtual void OnReleaseReferences() {}
    virtual void OnCreateWindow() {}
    virtual void OnDestroyWindow() {}
    virtual void OnStyleChanged() {}
    virtual void OnUserActivate() {}
    virtual void ClearContents() {}

private:
    ComPtr<IVTWindow> m_hostWindow;
    bool m_windowCreated = false;
    const TypeLib *m_dualTypeLib = nullptr;
    IID m_dualIID = GUID_NULL;
    ComPtr<IUnknown> m_dualObject;
    TAutomationSlot m_automation; // last: disconnected before anything else goes
};
