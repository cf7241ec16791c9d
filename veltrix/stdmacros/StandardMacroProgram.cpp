#include "veltrix/stdmacros/StandardMacroProgram.h"

#include "veltrix/app/OutputTool.h"

namespace StdMacro {

namespace {
IStandardMacroProgram::TMessageBoxHook &messageBoxHook()
{
    static IStandardMacroProgram::TMessageBoxHook hook;
    return hook;
}
} // namespace

void IStandardMacroProgram::SetMessageBoxHook(TMessageBoxHook hook)
{
    messageBoxHook() = std::move(hook);
}

void IStandardMacroProgram::PrintToOutputWindow(const QString &text)
{
    if (IOutputTool *output = OutputTool::Current())
        output->PrintToMacroPane(text);
}

int IStandardMacroProgram::MessageBox(const QString &text, const QString &caption, uint32_t style)
{
    return messageBoxHook() ? messageBoxHook()(text, caption, style) : 2;
}

} // namespace StdMacro
