#include "platform/vtcore/ToolClient.h"

#include "platform/com/DispatchCall.h"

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
