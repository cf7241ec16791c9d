#include "veltrix/ui/services/UiServices.h"

#include "typelibs/Veltrix6/HostPrivate.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/UserTools.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/ui/services/Commands.h"
#include "veltrix/ui/services/FontsColors.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/StandardElements.h"
#include "veltrix/ui/services/ToolsWnd.h"

#include <QPointer>

namespace {

ComPtr<TKeyboardMap> g_keyboardMap;

// One tool of the list as the packages see it; it looks its tool up anew by
// position, so a changed list never leaves it pointing at a freed tool.
class TUserToolObject final : public ComObject<IUserTool>
{
public:
    TUserToolObject(TUserTools *tools, int index) : m_tools(tools), m_index(index) {}
    QString GetDisplayName() override { return valid() ? m_tools->Tool(m_index).DisplayName : QString(); }
    QString GetCommand() override { return valid() ? m_tools->Tool(m_index).Command : QString(); }
    void Run(const QString &activeDocument) override
    {
        if (valid())
            m_tools->RunAndReport(m_index, activeDocument);
    }

private:
    bool valid() const { return m_tools && m_index < m_tools->GetCount(); }
    QPointer<TUserTools> m_tools;
    int m_index;
};

class TUserToolsObject final : public ComObject<IUserTools>
{
public:
    explicit TUserToolsObject(TUserTools *tools) : m_tools(tools) {}
    int32_t Count() override { return m_tools ? m_tools->GetCount() : 0; }
    ComPtr<IUserTool> Item(const Variant &index) override
    {
        if (!m_tools)
            return nullptr;
        int i = -1;
        if (index.valueType() == VT_I2 || index.valueType() == VT_I4) {
            i = index.toInt() - 1;
        } else if (index.valueType() == VT_BSTR) {
            const QString text = index.toString();
            for (int t = 0; t < m_tools->GetCount() && i < 0; ++t)
                if (m_tools->Tool(t).DisplayName.compare(text, Qt::CaseInsensitive) == 0)
                    i = t;
            if (i < 0)
                i = m_tools->FindExe(text);
        }
        if (i < 0 || i >= m_tools->GetCount())
            return nullptr;
        return makeComObject<TUserToolObject>(m_tools.data(), i);
    }

private:
    QPointer<TUserTools> m_tools;
};

void initialize()
{
    TApplication *app = TApplication::Instance();
    ServicesTexts::ApplyLanguage(app ? app->Settings().m_strLocale : QString());
    TFontsAndColors::Initialize();
    StandardElements::Register();
    g_keyboardMap = TKeyboardMap::Create(
        [](const QString &name) { return TApplication::Instance() ? TApplication::Instance()->FindCommandAction(name) : nullptr; },
        [](int id) { return TApplication::Instance() ? TApplication::Instance()->FindCommandAction(id) : nullptr; });
}

void cleanup()
{
    g_keyboardMap = nullptr;
    TFontsAndColors::Cleanup();
}

} // namespace

TKeyboardMap *UiServices::KeyboardMap() { return g_keyboardMap.get(); }

void UiServices::Register()
{
    TManagerSlot slot;
    slot.initialize = &initialize;
    slot.cleanup = &cleanup;
    TApplication::SetManager(mkFontsAndColors, std::move(slot));
    TWindowKinds::Register({WindowKind::ToolsWindow, QStringLiteral("TToolsWindow"),
                            [](TWindow *owner) -> QWidget * {
                                TApplication *app = TApplication::Instance();
                                auto *tools = new TToolsWindow(app ? app->UserTools() : nullptr,
                                                               app ? app->FindCommandAction(QStringLiteral("ExternalTools")) : nullptr,
                                                               owner);
                                tools->notifyWindowCreated();
                                return tools;
                            },
                            QStringLiteral("Tools"), false});
    TAppObjects::Register(TAppObjectKind::FontsAndColors, [] {
        return ComPtr<IUnknown>(static_cast<IFontsAndColors *>(TFontsAndColors::Instance()));
    });
    TAppObjects::Register(TAppObjectKind::KeyboardMap,
                          [] { return ComPtr<IUnknown>(static_cast<IKeyboardMap *>(g_keyboardMap.get())); });
    TAppObjects::Register(TAppObjectKind::Commands, []() -> ComPtr<IUnknown> {
        TApplication *app = TApplication::Instance();
        if (!app)
            return nullptr;
        ComPtr<TCommands> commands = makeComObject<TCommands>();
        commands->AddActions(app->AllCommandActions());
        return ComPtr<IUnknown>(static_cast<ICommands *>(commands.get()));
    });
    TAppObjects::Register(TAppObjectKind::UserTools, []() -> ComPtr<IUnknown> {
        TApplication *app = TApplication::Instance();
        if (!app || !app->UserTools())
            return nullptr;
        return ComPtr<IUnknown>(static_cast<IUserTools *>(makeComObject<TUserToolsObject>(app->UserTools()).get()));
    });
}
