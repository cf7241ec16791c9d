// The macro commands of one VBS macro file as a private command list
// (ICommands), the way the macro dialog and the library browser read them:
// a snapshot in the file's order, taken when the list is made.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "veltrix/macros/VBSMacroFile.h"

#include <vector>

class TVBSMacroFileCommand final : public ComObject<ICommand>
{
public:
    explicit TVBSMacroFileCommand(const TVBSMacroCommand &command) : m_command(command) {}
    QString Name() override { return m_command.name; }
    QString Category() override { return m_command.category; }
    QString Description() override;
    QIcon Icon() override { return {}; }
    int32_t CommandID() override { return m_command.tag; }
    TShortCut ShortCut() override { return 0; }
    QString Caption() override { return m_command.name; }
    QString ShortCutText() override { return {}; }

private:
    TVBSMacroCommand m_command;
};

class TVBSMacroFileCommands final : public ComObject<ICommands>
{
public:
    explicit TVBSMacroFileCommands(const QList<TVBSMacroCommand> &commands);

    // A 1-based position or a name (case ignored); raises for one that matches nothing.
    ComPtr<ICommand> Item(const Variant &index) override;
    QStringList Categories() override;
    int32_t Count() override { return int32_t(m_items.size()); }

private:
    std::vector<ComPtr<TVBSMacroFileCommand>> m_items;
};
