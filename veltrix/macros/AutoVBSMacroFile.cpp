#include "veltrix/macros/AutoVBSMacroFile.h"

#include "common/automation/AutoObjectIn.h"

#include "typelibs/Veltrix6/TypeLib.h"
#include "veltrix/app/AutoDocument.h"
#include "veltrix/app/TextDocument.h"
#include "veltrix/app/App.h"
#include "veltrix/macros/AutoVBSMacroFiles.h"
#include "veltrix/macros/VBSMacroEditing.h"
#include "veltrix/macros/VBSMacroFileCommands.h"
#include "veltrix/macros/VBSMacroFiles.h"
#include "veltrix/macros/VBSMacroHost.h"

TAutoVBSMacroFile::TAutoVBSMacroFile(TVBSMacroFile *file)
    : TAutoIntfObjectEx(&Veltrix6TypeLib(), IID_IVTVBSMacroFile), m_file(file)
{
}

TAutoVBSMacroFile *TAutoVBSMacroFile::Of(TVBSMacroFile *file)
{
    return AutoObjectIn<TAutoVBSMacroFile>(file);
}

TVBSMacroFile &TAutoVBSMacroFile::model() const
{
    checkConnected();
    return *m_file;
}

ComPtr<IVTApplication> TAutoVBSMacroFile::Application()
{
    TApplication *app = TApplication::Instance();
    return app ? ComPtr<IVTApplication>(app->AutomationObject()) : nullptr;
}

ComPtr<IVTVBSMacroFiles> TAutoVBSMacroFile::Collection()
{
    model();
    return ComPtr<IVTVBSMacroFiles>(TAutoVBSMacroFiles::Of(TVBSMacroFiles::Instance()));
}

QString TAutoVBSMacroFile::FullName() { return model().FullName(); }
QString TAutoVBSMacroFile::DisplayName() { return model().DisplayName(); }
QString TAutoVBSMacroFile::Description() { return model().Description(); }
bool TAutoVBSMacroFile::IsEnabled() { return model().IsEnabled(); }

void TAutoVBSMacroFile::setIsEnabled(bool value)
{
    TVBSMacroFile &file = model();
    if (file.IsEnabled() == value)
        return;
    file.SetEnabled(value);
    file.SaveEnabledState();
    const TVBSMacroHost &host = TVBSMacroHost::Instance();
    if (host.refreshMacroList)
        host.refreshMacroList();
}

ComPtr<ICommands> TAutoVBSMacroFile::GetCommands()
{
    return makeComObject<TVBSMacroFileCommands>(model().Commands());
}

void TAutoVBSMacroFile::AddNewMacro(const QString &name, const QString &description)
{
    VBSMacroEditing::AddNewMacro(&model(), name, description);
}

ComPtr<IDispatch> TAutoVBSMacroFile::OpenMacroForEditing(const QString &subName)
{
    TTextDocument *doc = VBSMacroEditing::EditMacro(model().FullName(), subName);
    TAutoDocument *object = doc ? doc->AutoObject() : nullptr;
    return object ? ComPtr<IDispatch>(static_cast<IDispatch *>(static_cast<IVTTextDocument *>(object))) : nullptr;
}

void TAutoVBSMacroFile::SaveEnabledState() { model().SaveEnabledState(); }
void TAutoVBSMacroFile::RemoveEnabledState() { model().RemoveEnabledState(); }
bool TAutoVBSMacroFile::IsProjectMacroFile() { return model().IsProjectMacroFile(); }

bool TAutoVBSMacroFile::RunMacro(const QString &subName)
{
    TVBSMacroFile &file = model();
    return VBSMacroEditing::SaveBeforeRun(&file) && file.ContainsProc(subName, 0) && file.Run(subName, QString(), true);
}
