/*
 * Gives automation clients access to the shared text editor settings: reads go straight to the
 * model object, writes are passed to the main thread, and both first pass the connection check in
 * editor().
 */
#include "veltrix/ui/views/AutoTextEditor.h"

#include "common/automation/AutoObjectIn.h"

#include "platform/threads/MainThread.h"
#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/App.h"
#include "veltrix/ui/views/TextEditorSettings.h"

TAutoTextEditor::TAutoTextEditor(TTextEditor *editor)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTTextEditor), m_editor(editor)
{
}

TAutoTextEditor *TAutoTextEditor::Of(TTextEditor *editor)
{
    return AutoObjectIn<TAutoTextEditor>(editor);
}

TTextEditor &TAutoTextEditor::editor() const
{
    checkConnected();
    return *m_editor;
}

ComPtr<IVTApplication> TAutoTextEditor::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IDispatch> TAutoTextEditor::Parent()
{
    // The application serves as the parent, so this is empty whenever Application() is.
    ComPtr<IVTApplication> app = Application();
    return app ? app.as<IDispatch>() : nullptr;
}

bool TAutoTextEditor::Overtype() { return editor().Overtype(); }

void TAutoTextEditor::setOvertype(bool value)
{
    // The connection is checked on the calling thread, before the main thread is involved; only
    // the setter itself runs over there.
    TTextEditor &settings = editor();
    platform::MainThread::run([&settings, value] { settings.SetOvertype(value); });
}
