#pragma once
// The instruments as scripts see them. TPanelControl (IControl) is made
// new for every access and watches its instrument: once the instrument is
// freed every member answers RPC_E_DISCONNECTED. One object serves two
// interfaces: dispids below 256 are IControl's, those from 256 up the
// instrument's own members (its published properties and methods), names
// resolve against IControl first. TControls (IControls) is the face of a
// scene's instruments, kept in the scene's slot. Setters that change the
// panel run on the main thread through the panel's thread-safe call.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"
#include "typelibs/Veltrix6/Symbols.h"

#include <QPointer>
#include <QWidget>

class TFacePart;
class TInstrumentsPanel;
class TScene;

namespace PanelAutomation {
// Renames the instrument unless the name is no identifier or another
// instrument of the panel has it (case ignored); false when refused.
bool RenameInstrument(TInstrumentsPanel &panel, QWidget &instrument, const QString &name);
// The same for a scene among the panel's scenes.
bool RenameScene(TInstrumentsPanel &panel, TScene &scene, const QString &name);
} // namespace PanelAutomation

// The instrument's name and bounds as the properties window sets them: a
// width or height below the instrument's minimum (at least 1) becomes that
// minimum, and a refused name is reported in a message box and kept. The
// property set of the instrument owns it.
class TPublishedControl final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int Left READ Left WRITE SetLeft)
    Q_PROPERTY(int Top READ Top WRITE SetTop)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    TPublishedControl(TScene *scene, QWidget *instrument);

    QString Name() const { return m_control ? m_control->objectName() : QString(); }
    void SetName(const QString &name);
    int Left() const { return m_control ? m_control->x() : 0; }
    void SetLeft(int value);
    int Top() const { return m_control ? m_control->y() : 0; }
    void SetTop(int value);
    int Width() const { return m_control ? m_control->width() : 0; }
    void SetWidth(int value);
    int Height() const { return m_control ? m_control->height() : 0; }
    void SetHeight(int value);

private:
    void setBounds(const QRect &bounds);

    QPointer<TScene> m_scene;
    QPointer<QWidget> m_control;
};

class TPanelControl final : public TAutoIntfObjectEx<IControl, IVTPropertiesProvider>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IControl")
    // The library's identifiers: Name is the default member.
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:Type", "3")
    Q_CLASSINFO("DispId:IsActive", "4")
    Q_CLASSINFO("DispId:Left", "5")
    Q_CLASSINFO("DispId:Top", "6")
    Q_CLASSINFO("DispId:Width", "7")
    Q_CLASSINFO("DispId:Height", "8")
    Q_CLASSINFO("DispId:SetBounds", "9")
    Q_CLASSINFO("DispId:Signal", "10")
    Q_CLASSINFO("DispId:IsVisible", "11")
    Q_CLASSINFO("DispId:IsEnabled", "12")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IControls> Collection READ Collection)
    Q_PROPERTY(QString Type READ Type)
    Q_PROPERTY(bool IsActive READ IsActive WRITE setIsActive)
    Q_PROPERTY(int32_t Left READ Left WRITE setLeft)
    Q_PROPERTY(int32_t Top READ Top WRITE setTop)
    Q_PROPERTY(int32_t Width READ Width WRITE setWidth)
    Q_PROPERTY(int32_t Height READ Height WRITE setHeight)
    Q_PROPERTY(ComPtr<IVTSignal> Signal READ Signal WRITE setSignal)
    Q_PROPERTY(bool IsVisible READ IsVisible WRITE setIsVisible)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE setIsEnabled)

public:
    // A new counted object for the instrument of the scene.
    static ComPtr<IControl> Create(TScene *scene, QWidget *instrument);

    QString Name() override;
    // A name that is not an identifier or that another instrument of the
    // panel has is ignored: the call succeeds with the old name.
    void setName(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IControls> Collection() override;
    QString Type() override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    int32_t Left() override;
    void setLeft(int32_t value) override;
    int32_t Top() override;
    void setTop(int32_t value) override;
    int32_t Width() override;
    void setWidth(int32_t value) override;
    int32_t Height() override;
    void setHeight(int32_t value) override;
    Q_INVOKABLE void SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) override;
    ComPtr<IVTSignal> Signal() override;
    void setSignal(const ComPtr<IVTSignal> &value) override;
    bool IsVisible() override;
    void setIsVisible(bool value) override;
    bool IsEnabled() override;
    void setIsEnabled(bool value) override;

    // --- IVTPropertiesProvider: the set is made once and kept ---
    ComPtr<IVTProperties> Properties() override;
    void BeginUpdateProperties() override {}
    void EndUpdateProperties() override {}

    // --- the merge of IControl and the instrument's members ---
    HRESULT QueryInterface(const IID &iid, void **object) override;
    HRESULT GetIDsOfNames(const IID &iid, const QString *names, uint32_t count, LCID lcid,
                          DISPID *ids) override;
    HRESULT Invoke(DISPID dispid, const IID &iid, LCID lcid, uint16_t flags, DISPPARAMS *params,
                   Variant *result, EXCEPINFO *excepInfo, uint32_t *argErr) override;
    HRESULT GetDispID(const QString &name, uint32_t flags, DISPID *id) override;

    QWidget *Instrument() const { return m_control.data(); }

private:
    TPanelControl(TScene *scene, QWidget *instrument);
    ~TPanelControl() override;
    // The instrument, or RPC_E_DISCONNECTED once it was freed.
    QWidget &control() const;
    // The ids of the instrument's own members (its face's).
    HRESULT instrumentIds(const QString *names, uint32_t count, DISPID *ids) const;
    void setGeometry(const QRect &bounds);

    QPointer<TScene> m_scene;
    QPointer<QWidget> m_control;
    // The instrument's typed face, a part of this object; null for an
    // unknown kind.
    TFacePart *m_face = nullptr;
    ComPtr<IVTProperties> m_properties;
};

class TControls final : public TAutoIntfObjectEx<IControls>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IControls")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IScene> Parent READ Parent)
    Q_PROPERTY(int32_t Count READ Count)

public:
    // The scene's face, made on first demand.
    static ComPtr<IControls> Of(TScene *scene);

    // A new instrument object each time; nothing when out of range.
    Q_INVOKABLE ComPtr<IControl> Item(const Variant &Index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IScene> Parent() override;
    int32_t Count() override;
    // An unknown type name, or one the panel cannot create, fails.
    Q_INVOKABLE ComPtr<IControl> Add(const QString &bstrType) override;
    Q_INVOKABLE void Remove(const QString &bControlName) override;
    Q_INVOKABLE void ClearAll() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    explicit TControls(TScene *scene);
    TScene &scene() const;

    TScene *m_scene;
};
