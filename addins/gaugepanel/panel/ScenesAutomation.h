#pragma once
// The scenes as scripts see them: TAutoScene (IScene) is the face of one
// scene, TScenes (IScenes) that of the panel's scene list. Each face lives
// in its model's slot, so a script that keeps one after the scene or panel
// went gets RPC_E_DISCONNECTED instead of reaching freed memory. Setters
// that change the panel run on the main thread through the panel's
// thread-safe call and return when they ran.

#include "common/automation/ComObjEx.h"
#include "platform/com/OleException.h" // ComObjEx.h needs handleSafeCallException
#include "typelibs/GaugePanel6/GaugePanel6.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Properties.h"

#include <QPointer>

#include <functional>

class TInstrumentsPanel;
class TScene;

namespace PanelAutomation {
// The 0-based position an Item argument names, -1 for none: a 16- or
// 32-bit integer is a 1-based position, a string a name; a variant inside
// a variant (a script variable passed by reference) is a position when its
// text is a non-zero number, else a name.
int ItemPosition(const Variant &index, int count, const std::function<int(const QString &)> &positionOfName);
} // namespace PanelAutomation

// A scene's rows in the host's properties window: its name (a refused one
// is reported and kept), the number of its instruments, its switch value
// and background. Owned by the property set made for it.
class TPublishedScene final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(int ControlCount READ ControlCount)
    Q_PROPERTY(double SceneTrigValue READ SceneTrigValue WRITE SetSceneTrigValue)
    Q_PROPERTY(quint32 Color READ Color WRITE SetColor)
    Q_PROPERTY(QString BackImagePath READ BackImagePath WRITE SetBackImagePath)
    Q_PROPERTY(int BackImageDisplayMode READ BackImageDisplayMode WRITE SetBackImageDisplayMode)
    Q_PROPERTY(bool BackImageTransparent READ BackImageTransparent WRITE SetBackImageTransparent)

public:
    explicit TPublishedScene(TScene *scene) : m_scene(scene) {}
    // A new set every time (the scene's properties provider).
    static ComPtr<IVTProperties> Properties(TScene *scene);

    QString Name() const;
    void SetName(const QString &name);
    int ControlCount() const;
    double SceneTrigValue() const;
    void SetSceneTrigValue(double v);
    quint32 Color() const;
    void SetColor(quint32 c);
    QString BackImagePath() const;
    void SetBackImagePath(const QString &path);
    int BackImageDisplayMode() const;
    void SetBackImageDisplayMode(int mode);
    bool BackImageTransparent() const;
    void SetBackImageTransparent(bool on);

private:
    void changed();
    QPointer<TScene> m_scene;
};

class TAutoScene final : public TAutoIntfObjectEx<IScene>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IScene")
    // The library's identifiers: Name is the default member.
    Q_CLASSINFO("DispId:Name", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:IsActive", "3")
    Q_CLASSINFO("DispId:Index", "4")
    Q_CLASSINFO("DispId:Next", "5")
    Q_CLASSINFO("DispId:Previous", "6")
    Q_CLASSINFO("DispId:Controls", "7")
    Q_CLASSINFO("DispId:ActiveControl", "8")
    Q_CLASSINFO("DispId:BackColor", "9")
    Q_CLASSINFO("DispId:BackImage", "10")
    Q_CLASSINFO("DispId:ImageTransparent", "11")
    Q_CLASSINFO("DispId:ImageAlignment", "12")
    Q_CLASSINFO("DispId:SwitchValue", "13")
    Q_CLASSINFO("DispId:LockUpdate", "14")
    Q_CLASSINFO("DispId:Width", "15")
    Q_CLASSINFO("DispId:Height", "16")
    Q_CLASSINFO("DispId:ResetAllMinMax", "17")
    Q_PROPERTY(QString Name READ Name WRITE setName)
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IScenes> Collection READ Collection)
    Q_PROPERTY(bool IsActive READ IsActive WRITE setIsActive)
    Q_PROPERTY(int32_t Index READ Index WRITE setIndex)
    Q_PROPERTY(ComPtr<IScene> Next READ Next)
    Q_PROPERTY(ComPtr<IScene> Previous READ Previous)
    Q_PROPERTY(ComPtr<IControls> Controls READ Controls)
    Q_PROPERTY(ComPtr<IControl> ActiveControl READ ActiveControl)
    Q_PROPERTY(uint32_t BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString BackImage READ BackImage WRITE setBackImage)
    Q_PROPERTY(bool ImageTransparent READ ImageTransparent WRITE setImageTransparent)
    Q_PROPERTY(int32_t ImageAlignment READ ImageAlignment WRITE setImageAlignment)
    Q_PROPERTY(double SwitchValue READ SwitchValue WRITE setSwitchValue)
    Q_PROPERTY(int32_t Width READ Width)
    Q_PROPERTY(int32_t Height READ Height)

public:
    // The scene's face, made on first demand; nothing for no scene.
    static ComPtr<IScene> Of(TScene *scene);

    QString Name() override;
    // A name some scene has already gets a number appended; runs here.
    void setName(const QString &value) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IScenes> Collection() override;
    bool IsActive() override;
    void setIsActive(bool value) override;
    int32_t Index() override;
    // Moves the scene to that 1-based place; 0 or less, or beyond the
    // scenes, does nothing.
    void setIndex(int32_t value) override;
    ComPtr<IScene> Next() override;
    ComPtr<IScene> Previous() override;
    ComPtr<IControls> Controls() override;
    ComPtr<IControl> ActiveControl() override;
    uint32_t BackColor() override;
    void setBackColor(uint32_t value) override;
    QString BackImage() override;
    void setBackImage(const QString &value) override;
    bool ImageTransparent() override;
    void setImageTransparent(bool value) override;
    int32_t ImageAlignment() override;
    void setImageAlignment(int32_t value) override;
    double SwitchValue() override;
    void setSwitchValue(double value) override;
    Q_INVOKABLE void LockUpdate(bool bLock) override;
    int32_t Width() override;
    int32_t Height() override;
    Q_INVOKABLE void ResetAllMinMax() override;

private:
    explicit TAutoScene(TScene *scene);
    // The scene, or RPC_E_DISCONNECTED once it went.
    TScene &scene() const;
    ComPtr<IScene> sibling(int step) const;

    TScene *m_scene;
};

class TScenes final : public TAutoIntfObjectEx<IScenes>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IScenes")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int32_t Count READ Count)

public:
    // The panel's face, made on first demand.
    static ComPtr<IScenes> Of(TInstrumentsPanel *panel);

    Q_INVOKABLE ComPtr<IScene> Item(const Variant &Index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    // The new scene; nothing when no free name is left.
    Q_INVOKABLE ComPtr<IScene> Add(const QString &bstrName) override;
    // A panel is never left without a scene: the last one removed brings a
    // new one.
    Q_INVOKABLE void Remove(const QString &bSceneName) override;
    Q_INVOKABLE void ClearAll() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

private:
    explicit TScenes(TInstrumentsPanel *panel);
    TInstrumentsPanel &panel() const;

    TInstrumentsPanel *m_panel;
};
