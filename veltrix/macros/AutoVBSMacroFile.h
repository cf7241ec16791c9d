// The automation face of one VBS macro file (IVTVBSMacroFile): its names,
// description and enabled state for scripts and add-ins; beside it the
// private IVBSMacroFile of the macro dialogs. It lives in the
// file's automation slot; once the file is gone, calls by name answer
// "disconnected" and typed calls raise it.
#pragma once

#include "common/automation/ComObjEx.h"
#include "typelibs/Veltrix6/Application.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"

class TVBSMacroFile;

class TAutoVBSMacroFile final : public TAutoIntfObjectEx<IVTVBSMacroFile, IVBSMacroFile>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTVBSMacroFile")
    Q_CLASSINFO("DispId:Application", "1")
    Q_CLASSINFO("DispId:Collection", "2")
    Q_CLASSINFO("DispId:FullName", "3")
    Q_CLASSINFO("DispId:DisplayName", "4")
    Q_CLASSINFO("DispId:Description", "5")
    Q_CLASSINFO("DispId:IsEnabled", "6")
    Q_PROPERTY(ComPtr<IVTApplication> Application READ Application)
    Q_PROPERTY(ComPtr<IVTVBSMacroFiles> Collection READ Collection)
    Q_PROPERTY(QString FullName READ FullName)
    Q_PROPERTY(QString DisplayName READ DisplayName)
    Q_PROPERTY(QString Description READ Description)
    Q_PROPERTY(bool IsEnabled READ IsEnabled WRITE setIsEnabled)

public:
    explicit TAutoVBSMacroFile(TVBSMacroFile *file);
    // The file's object, made on first use (no reference for the caller).
    static TAutoVBSMacroFile *Of(TVBSMacroFile *file);

    ComPtr<IVTApplication> Application() override;
    ComPtr<IVTVBSMacroFiles> Collection() override;
    QString FullName() override;
    QString DisplayName() override;
    QString Description() override;
    bool IsEnabled() override;
    // Enabling loads the file (a load error is shown as at start); the
    // state is recorded and the macro box follows.
    void setIsEnabled(bool value) override;

    // IVBSMacroFile
    ComPtr<ICommands> GetCommands() override;
    void AddNewMacro(const QString &name, const QString &description) override;
    ComPtr<IDispatch> OpenMacroForEditing(const QString &subName) override;
    void SaveEnabledState() override;
    void RemoveEnabledState() override;
    bool IsProjectMacroFile() override;
    bool RunMacro(const QString &subName) override;

    // The file behind the object; null once it is gone.
    TVBSMacroFile *File() const { return isDisconnected() ? nullptr : m_file; }

private:
    TVBSMacroFile &model() const;
    TVBSMacroFile *m_file;
};
