#include "veltrix/stdmacros/ui/MacroActionDialog.h"

#include "veltrix/stdmacros/StdMacroApply.h"
#include "veltrix/stdmacros/StdMacroTexts.h"

TMacroActionDialog::TMacroActionDialog(QWidget *parent)
    : TCommandLinkDialog(ZentGetResourceString(Macro_MacroAction_Title), ZentGetResourceString(Macro_MacroAction_Text),
                         {{ZentGetResourceString(Macro_MacroAction_CopyFileButton), StdMacroApply::maCopyToProject,
                           QStringLiteral("copy")},
                          {ZentGetResourceString(Macro_MacroAction_AddFileButton), StdMacroApply::maAddToProject,
                           QStringLiteral("add")}},
                         ZentGetResourceString(Macro_MacroAction_Cancel), parent)
{
}
