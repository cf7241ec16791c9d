#include "veltrix/app/WindowSubsystem.h"

#include "common/Debug.h"
#include "common/vtcore/WatchTool.h"
#include "veltrix/app/AddInControlHost.h"
#include "veltrix/app/AddInDocTemplate.h"
#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/app/AppWindows.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/AutoWindow.h"
#include "veltrix/app/Document.h"
#include "veltrix/app/Documents.h"
#include "veltrix/app/ProjectParticipant.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/Window.h"
#include "veltrix/app/WindowKinds.h"
#include "veltrix/app/Windows.h"
#include "veltrix/ui/editor/TextWindow.h"

namespace {

// The window list's part in the project's life.
class TWindowsParticipant final : public IProjectParticipant
{
public:
    // After the project closed: every window but the start page goes, unasked.
    void Clear() override
    {
        if (TWindows::WindowsExist())
            TWindows::Instance()->CloseAll(caaKeepStartPage | caaForceCloseAll, nullptr);
        if (TAppWindows *app = TAppWindows::Instance())
            app->OnCloseAllWindows();
    }
    // A new project: the previous one's closed windows are forgotten.
    void ReleaseProject() override
    {
        if (TWindows::WindowsExist())
            TWindows::Instance()->ClearClosedWindowData();
    }
};

TWindowsParticipant g_participant;
bool g_ownWatchTool = false;

// The window kind a document is shown in: an add-in type's window class,
// else the document's own kind.
QString windowKindOf(TDocument *doc)
{
    if (auto *type = dynamic_cast<TAddInDocTemplate *>(doc->Template()))
        return type->WindowCLSID();
    return doc->Kind();
}

QWidget *makeDocumentWindow(TDocument *doc)
{
    auto *window = new TWindow;
    window->SetDocument(doc);
    window->SetWindowStyle(wsTabbed);
    try {
        window->SetObjectKind(windowKindOf(doc));
    } catch (const std::exception &) {
        // A class that must not be made: the document stays without window.
    }
    if (window->ObjectKind().isEmpty()) {
        window->SetDocument(nullptr);
        delete window;
        return nullptr;
    }
    if (TApplication *app = TApplication::Instance(); app && app->GetMainWnd())
        app->GetMainWnd()->SetWindowStyle(wsTabbed, qintptr(window));
    return window;
}

// A layout may name a text window for a document of another kind: the
// window stays empty, which only the debug log tells.
void notATextFile(const TDocument *doc)
{
    const TApplication *app = TApplication::Instance();
    if (app && app->DebugLogEnabled())
        DebugOut(QStringLiteral("TextWindow.OnInitialUpdate"), doc->Name() + QStringLiteral(" is not a text file"));
}

void registerKinds()
{
    TWindowKinds::Register({WindowKind::TextWindow, QStringLiteral("TTextWindow"),
                            [](TWindow *owner) -> QWidget * {
                                if (!owner->Document())
                                    throw ENoDocument("no document for the text window");
                                auto *window = new TTextWindow(owner);
                                // A window a layout makes is filled as one the document makes.
                                if (auto *text = qobject_cast<TTextDocument *>(owner->Document()))
                                    text->AttachWindow(window, owner);
                                else
                                    notATextFile(owner->Document());
                                return window;
                            },
                            {}, true});
}

} // namespace

void WindowSubsystem::Initialize()
{
    TWindows::Initialize();
    TAppWindows::Initialize();
    registerKinds();
    TWindow::SetControlFactory(AddInControlHost::CreateControl);
    TDocuments::SetWindowFactory(makeDocumentWindow);
    TAppObjects::Register(TAppObjectKind::ActiveWindow, [] {
        TAppWindows *app = TAppWindows::Instance();
        TWindow *window = app ? app->ActiveWindow() : nullptr;
        return window ? ComPtr<IUnknown>(static_cast<IVTWindow *>(window->AutoObject())) : nullptr;
    });
    TAppObjects::Register(TAppObjectKind::ActiveDocument, [] {
        TAppWindows *app = TAppWindows::Instance();
        TDocument *doc = app ? app->GetActiveDocument() : nullptr;
        return doc ? ComPtr<IUnknown>(static_cast<IVTDocument *>(doc->AutoObject())) : nullptr;
    });
    // GetPrivateObject("WatchTool"), unless the watch window's subsystem
    // hands out its own.
    g_ownWatchTool = !TAppObjects::IsRegistered(TAppObjectKind::WatchTool);
    if (g_ownWatchTool)
        TAppObjects::Register(TAppObjectKind::WatchTool, [] {
            TAppWindows *app = TAppWindows::Instance();
            ComPtr<IWatchTool> tool = app ? app->WatchTool() : nullptr;
            return tool ? tool.as<IUnknown>() : nullptr;
        });
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prWindows, &g_participant);
}

void WindowSubsystem::Cleanup()
{
    if (TApplication *app = TApplication::Instance())
        app->SetProjectParticipant(prWindows, nullptr);
    if (g_ownWatchTool)
        TAppObjects::Unregister(TAppObjectKind::WatchTool);
    g_ownWatchTool = false;
    TAppObjects::Unregister(TAppObjectKind::ActiveDocument);
    TAppObjects::Unregister(TAppObjectKind::ActiveWindow);
    TDocuments::SetWindowFactory({});
    TWindow::SetControlFactory({});
    TWindowKinds::Unregister(WindowKind::TextWindow);
    TAppWindows::Cleanup();
    TWindows::Cleanup();
}

void WindowSubsystem::Install()
{
    TManagerSlot slot;
    slot.initialize = Initialize;
    slot.cleanup = Cleanup;
    TApplication::SetManager(mkWindows, std::move(slot));
}
