// The automation face of the VBS macro file list (IVTVBSMacroFiles, the
// application's VBSMacroFiles): Item by 1-based position or by path or
// display name, Count and For Each over the files; beside it the private
// IVBSMacroFiles of the macro dialogs.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"

class TVBSMacroFiles;

class TAutoVBSMacroFiles final : public TAutoIntfObjectEx<IVTVBSMacroFiles, IVBSMacroFiles>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVBSMacroFiles")
    Q_CLASSINFO("DispId:Item", "0")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Parent", "2")
    Q_CLASSINFO("DispId:Count", "3")
    Q_CLASSINFO("DispId:NewEnum", "-4")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IDispatch> Parent READ Parent)
    Q_PROPERTY(int Count READ Count)

public:
    explicit TAutoVBSMacroFiles(TVBSMacroFiles *list);
    // The list's object, made on first use (no reference for the caller).
    static TAutoVBSMacroFiles *Of(TVBSMacroFiles *list);

    // None (not an error) when nothing matches; see TVBSMacroFiles::Item.
    Q_INVOKABLE ComPtr<IVTVBSMacroFile> Item(const Variant &index) override;
    ComPtr<IVTApplication> Application() override;
    ComPtr<IDispatch> Parent() override;
    int32_t Count() override;
    Q_INVOKABLE ComPtr<IUnknown> NewEnum() override;

    // IVBSMacroFiles
    ComPtr<IVTVBSMacroFile> AddMacro(const QString &fullName) override;
    void RemoveMacro(IVTVBSMacroFile *file) override;
    ComPtr<IVTVBSMacroFile> FindMacroProc(const QString &subName) override;
    // In the folder of the VBS macro document type.
    ComPtr<IVTVBSMacroFile> NewMacroFile(const QString &name, const QString &description) override;
    void CheckFileDates() override;

private:
    TVBSMacroFiles &model() const;
    TVBSMacroFiles *m_list;
};
