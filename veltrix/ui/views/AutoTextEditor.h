// The automation face of the text editor settings (IVTTextEditor, the
// application's TextEditor): the overtype mode of every text window.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/TextEditing.h"

class TTextEditor;

class TAutoTextEditor final : public TAutoIntfObjectEx<IVTTextEditor>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTTextEditor")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Overtype", "3")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(bool Overtype READ Overtype WRITE setOvertype)

public:
    explicit TAutoTextEditor(TTextEditor *editor);
    // The settings' object, made on first use (no reference for the caller).
    static TAutoTextEditor *Of(TTextEditor *editor);

    ComPtr<IVTApplication> Application() override;
    // The application object.
    ComPtr<IDispatch> Parent() override;
    bool Overtype() override;
    // Switches every open text window (on the main thread).
    void setOvertype(bool value) override;

private:
    TTextEditor &editor() const;
    TTextEditor *m_editor;
};
