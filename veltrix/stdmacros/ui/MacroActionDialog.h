// TMacroActionDialog: the question what to do with a macro file outside the
// project folder when it is applied: copy it into the project or add it
// where it lies (command links), or cancel. exec() answers the action of
// StdMacroApply (maCancel, maCopyToProject, maAddToProject).
#pragma once

#include "veltrix/ui/services/CommandLinkDialog.h"

class TMacroActionDialog : public TCommandLinkDialog
{
    Q_OBJECT

public:
    explicit TMacroActionDialog(QWidget *parent = nullptr);
};
