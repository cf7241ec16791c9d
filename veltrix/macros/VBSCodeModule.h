// The main-thread code of one enabled VBS macro file: a script control that
// holds the application, the type-library constants and the file's text.
// Event procedures and Subs called with a parameter run here, under the
// main thread's time limit; the application's event hub calls it through
// IScriptModule.
#pragma once

#include "platform/script/ScriptControl.h"
#include "veltrix/macros/VBSMacroScriptHost.h"
#include "veltrix/app/AppEvents.h"

#include <QVariantList>

class TVBSCodeModule : public IScriptModule
{
public:
    TVBSCodeModule();

    vbs::ScriptControl &Control() { return m_control; }
    QList<vbs::ProcedureInfo> Procedures() const { return m_control.engine().procedures(); }
    // Raises EScriptError (description, 1-based line) for a script error.
    // Integers keep all 64 bits; texts, numbers and booleans pass as such.
    void Run(const QString &procedureName, const QVariantList &params) override;

    static vbs::Value ToValue(const QVariant &v);

private:
    TVBSMacroScriptHost m_host; // before the control, which uses it
    mutable vbs::ScriptControl m_control{&m_host};
};
