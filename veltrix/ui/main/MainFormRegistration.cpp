#include "veltrix/ui/main/MainFormRegistration.h"

#include "veltrix/app/App.h"
#include "veltrix/app/AppObjects.h"
#include "veltrix/ui/main/AutoMainForm.h"
#include "veltrix/ui/main/MainForm.h"

void RegisterMainForm()
{
    TApplication::SetMainWindowFactory([](TApplication *app) -> IMainWindow * { return new TMainForm(app); });
    TAppObjects::Register(TAppObjectKind::MainWindow, []() -> ComPtr<IUnknown> {
        TMainForm *form = TMainForm::Instance();
        if (!form)
            return nullptr;
        return ComPtr<IUnknown>(static_cast<IVTWindow *>(form->GetAutoObject()));
    });
}
