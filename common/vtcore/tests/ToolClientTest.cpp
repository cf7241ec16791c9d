#include "common/vtcore/ToolClient.h"

#include "platform/com/ComObject.h"
#include "platform/com/DispatchCall.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/Documents.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

namespace {

// Records which hook ran; handles only Ctrl+F.
class TRecordingTool : public TToolClient
{
public:
    QStringList calls;

protected:
    bool OnTranslateAccelerator(QKeyCombination key) override
    {
        calls << QStringLiteral("OnTranslateAccelerator");
        return key == QKeyCombination(Qt::ControlModifier, Qt::Key_F);
    }
    void OnUpdateDisplay() override { calls << QStringLiteral("OnUpdateDisplay"); }
    void OnReleaseReferences() override { calls << QStringLiteral("OnReleaseReferences"); }
    void OnCreateWindow() override { calls << QStringLiteral("OnCreateWindow"); }
    void OnDestroyWindow() override { calls << QStringLiteral("OnDestroyWindow"); }
    void OnStyleChanged() override { calls << QStringLiteral("OnStyleChanged"); }
    void OnUserActivate() override { calls << QStringLiteral("OnUserActivate"); }
};

// A hosting window that records what the tool asks of it.
class TFakeHostWindow final : public ComObject<IVTWindow>
{
public:
    bool visible = false;
    bool active = false;

    HRESULT GetTypeInfoCount(uint32_t *count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo **) override { return E_NOTIMPL; }
    HRESULT GetIDsOfNames(const IID &, const QString *, uint32_t, LCID, DISPID *) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, const IID &, LCID, uint16_t, DISPPARAMS *, Variant *, EXCEPINFO *, uint32_t *) override
    {
        return E_NOTIMPL;
    }
    QString Caption() override { return {}; }
    void setCaption(const QString &) override {}
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTWindows> Collection() override { return {}; }
    bool IsVisible() override { return visible; }
    void setIsVisible(bool value) override { visible = value; }
    bool IsActive() override { return active; }
    void setIsActive(bool value) override { active = value; }
    int32_t Height() override { return 0; }
    void setHeight(int32_t) override {}
    int32_t Width() override { return 0; }
    void setWidth(int32_t) override {}
    int32_t Left() override { return 0; }
    void setLeft(int32_t) override {}
    int32_t Top() override { return 0; }
    void setTop(int32_t) override {}
    VtWindowState WindowState() override { return VtWindowState(0); }
    void setWindowState(VtWindowState) override {}
    VtSaveStatus Close(const Variant &) override { return VtSaveStatus(0); }
    QString Type() override { return {}; }
    void SetType(const QString &) override {}
    ComPtr<IVTWindow> Next() override { return {}; }
    ComPtr<IVTWindow> Previous() override { return {}; }
    ComPtr<IVTDocument> Document() override { return {}; }
    ComPtr<IDispatch> Object() override { return {}; }
    QString ObjectKind() override { return {}; }
    int32_t HWnd() override { return 0; }
    QString Kind() override { return {}; }
    VtWindowStyle WindowStyle() override { return VtWindowStyle(0); }
    void setWindowStyle(VtWindowStyle) override {}
};

} // namespace

TEST(ToolClient, EachMemberReachesItsHook)
{
    TRecordingTool tool;
    IToolClient *client = tool.toolClient();
    const struct
    {
        const char *member;
        std::function<void()> call;
        const char *hook;
    } cases[] = {
        {"UpdateDisplay", [&] { client->UpdateDisplay(); }, "OnUpdateDisplay"},
        {"ReleaseReferences", [&] { client->ReleaseReferences(); }, "OnReleaseReferences"},
        {"StyleChanged", [&] { client->StyleChanged(); }, "OnStyleChanged"},
        {"UserActivate", [&] { client->UserActivate(); }, "OnUserActivate"},
        {"TranslateAccelerator", [&] { client->TranslateAccelerator(Qt::Key_A); }, "OnTranslateAccelerator"},
    };
    for (const auto &c : cases) {
        tool.calls.clear();
        c.call();
        EXPECT_EQ(tool.calls, QStringList{QString::fromLatin1(c.hook)}) << c.member;
    }
}

// The main window offers shortcuts through the interface, and late-bound
// callers reach the same members by name.
TEST(ToolClient, AcceleratorAnswerAndLateBinding)
{
    TRecordingTool tool;
    IToolClient *client = tool.toolClient();
    const int ctrlF = QKeyCombination(Qt::ControlModifier, Qt::Key_F).toCombined();
    EXPECT_TRUE(client->TranslateAccelerator(ctrlF));
    EXPECT_FALSE(client->TranslateAccelerator(Qt::Key_F));

    TToolClient plain;
    EXPECT_FALSE(plain.toolClient()->TranslateAccelerator(ctrlF)) << "the base handles no key";

    tool.calls.clear();
    const Variant handled = dispatchCall(client, QStringLiteral("TranslateAccelerator"), {Variant(int32_t(ctrlF))});
    EXPECT_TRUE(handled.toBool());
    dispatchCall(client, QStringLiteral("UpdateDisplay"));
    dispatchPut(client, QStringLiteral("IsVisible"), Variant(true));
    EXPECT_TRUE(tool.isVisible());
    EXPECT_EQ(tool.calls, QStringList({"OnTranslateAccelerator", "OnUpdateDisplay"}));
}

TEST(ToolClient, VisibilityAndWindowLifetime)
{
    TRecordingTool tool;
    IToolClient *client = tool.toolClient();
    EXPECT_FALSE(client->IsVisible());
    EXPECT_FALSE(client->Window()) << "no hosting window yet";
    client->setIsVisible(true);
    EXPECT_TRUE(tool.isVisible());
    EXPECT_TRUE(client->IsVisible());
    client->setIsVisible(false);
    EXPECT_FALSE(client->IsVisible());

    // The hosting window reports its creation once, and its end only after it.
    tool.calls.clear();
    tool.notifyWindowDestroying();
    tool.notifyWindowCreated();
    tool.notifyWindowCreated();
    tool.notifyWindowDestroying();
    EXPECT_EQ(tool.calls, QStringList({"OnCreateWindow", "OnDestroyWindow"}));

    const ComPtr<IToolClient> asked = queryInterface<IToolClient>(static_cast<IUnknown *>(client));
    EXPECT_EQ(asked.get(), client) << "hosts ask the content for IToolClient";
}

// The host holds its content and the content its host: ReleaseReferences must
// break that cycle, or neither is ever freed.
TEST(ToolClient, HostWindowShowsTheToolAndIsLetGoOnRelease)
{
    TRecordingTool tool;
    IToolClient *client = tool.toolClient();
    ComPtr<TFakeHostWindow> host = makeComObject<TFakeHostWindow>();
    tool.setHostWindow(ComPtr<IVTWindow>(host.get()));
    EXPECT_EQ(client->Window().get(), static_cast<IVTWindow *>(host.get()));

    client->setIsVisible(true);
    EXPECT_TRUE(host->visible) << "the host shows its dock site";
    EXPECT_TRUE(tool.isVisible());
    client->SetActive();
    EXPECT_TRUE(host->active);
    client->setIsVisible(false);
    EXPECT_FALSE(host->visible);

    EXPECT_EQ(host->AddRef(), 3u);
    host->Release();
    client->ReleaseReferences();
    EXPECT_FALSE(client->Window());
    EXPECT_EQ(host->AddRef(), 2u) << "only the test holds the host now";
    host->Release();
}

TEST(ToolClient, ADualInterfaceIsAnsweredByTheObjectBoundToIt)
{
    TToolClient tool(nullptr, nullptr, IID_IVTWindow);
    EXPECT_EQ(tool.dualInterface(), IID_IVTWindow);
    ComPtr<IVTWindow> asked;
    EXPECT_EQ(tool.toolClient()->QueryInterface(IID_IVTWindow, asked.putVoid()), E_NOINTERFACE);
    ComPtr<TFakeHostWindow> dual = makeComObject<TFakeHostWindow>();
    tool.setDualObject(ComPtr<IUnknown>(static_cast<IVTWindow *>(dual.get())));
    ASSERT_EQ(tool.toolClient()->QueryInterface(IID_IVTWindow, asked.putVoid()), S_OK);
    EXPECT_EQ(asked.get(), static_cast<IVTWindow *>(dual.get()));
    // The tool's own interface stays its own.
    ComPtr<IToolClient> own;
    ASSERT_EQ(tool.toolClient()->QueryInterface(IID_IToolClient, own.putVoid()), S_OK);
    EXPECT_EQ(own.get(), tool.toolClient());
    asked.reset();
    own.reset();
    tool.setDualObject(nullptr);
}
