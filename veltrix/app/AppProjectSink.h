#pragma once
// Internal to the application's units: the receiver of the open project's
// events, made at start-up (App.cpp) and advised to each project that
// becomes the active one (AppProjects.cpp).
#include "veltrix/app/App.h"

#include "platform/threads/MainThread.h"
#include "projectsystem/ProjectEvents.h"
#include "veltrix/app/AppState.h"
#include "veltrix/app/MainWindowIntf.h"
#include "veltrix/connections/ProjectSinkOff.h"

// Receives the open project's events and runs each on the main thread.
class TApplication::TProjectSink : public IVTProjectEventSink
{
public:
    explicit TProjectSink(TApplication *app) : m_app(app) {}

    void Opened() override { handle([this] { m_app->projectOpened(); }); }
    void BeforeSaving() override { handle([this] { m_app->projectBeforeSaving(); }); }
    void AfterSaving() override { handle([this] { m_app->projectAfterSaving(); }); }
    void BeforeClosing() override
    {
        // Closed from a macro's thread, the macro may be the one closing the
        // project: it is left running.
        const bool other = !platform::MainThread::isMainThread();
        handle([this, other] { m_app->projectBeforeClosing(other); });
    }
    void AfterClosing() override { handle([this] { m_app->projectAfterClosing(); }); }
    bool QueryCloseProject() override
    {
        bool cancel = false;
        handle([this, &cancel] { cancel = !m_app->projectQueryClose(); });
        return cancel;
    }
    void Renamed(const QString &) override { handle([this] { updateTitle(); }); }
    // The caller waits while the main thread handles the item, so the item
    // stays alive; the old name is copied.
    void ItemAdded(TProjectItem *item) override { handle([this, item] { m_app->SafeProjectItemAdded(item); }); }
    void ItemRemoved(TProjectItem *item) override { handle([this, item] { m_app->SafeProjectItemRemoved(item); }); }
    void ItemRenamed(TProjectItem *item, const QString &oldName) override
    {
        const QString old = oldName;
        handle([this, item, old] { m_app->SafeProjectItemRenamed(item, old); });
    }
    void ItemChanged(TProjectItem *) override { handle([this] { updateTitle(); }); }
    void PropertyChanged() override { handle([this] { updateTitle(); }); }

private:
    TApplication *m_app;

    void updateTitle()
    {
        if (m_app->m_pMainWnd)
            m_app->m_pMainWnd->UpdateTitle();
    }
    // The project system may raise its events on the thread that changes the
    // project; managers and windows are touched on the main thread only, and
    // the project-event state flag is held while the handler runs.
    template <class F> void handle(F work)
    {
        platform::MainThread::run([&work] {
            if (TProjectSinkOff::Active())
                return;
            TAppStateScope scope(asProjectEvent);
            work();
        });
    }
};
