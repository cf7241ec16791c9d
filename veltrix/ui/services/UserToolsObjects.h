// The user tools as the dialog packages see them (IUserTools, IUserTool):
// the host's list, whose tools are looked up anew by position so that a
// changed list never leaves a view pointing at a freed tool, and the working
// copy that the external tools dialog edits and hands back with Assign.
#pragma once

#include "platform/com/ComObject.h"
#include "typelibs/Veltrix6/HostPrivate.h"
#include "veltrix/app/UserTools.h"

#include <QPointer>

#include <vector>

class TUserToolsCopy;

// One tool of a working copy (or a lone tool handed to the arguments dialog).
class TUserToolCopy final : public ComObject<IUserTool>
{
public:
    TUserToolCopy(const TUserTool &tool, TUserTools *host, TUserToolsCopy *list) : m_tool(tool), m_host(host), m_list(list) {}
    const TUserTool &Tool() const { return m_tool; }
    void Detach() { m_list = nullptr; }

    QString GetDisplayName() override { return m_tool.DisplayName; }
    QString GetCommand() override { return m_tool.Command; }
    void Run(const QString &) override {}
    void SetDisplayName(const QString &value) override { change(&TUserTool::DisplayName, value); }
    void SetCommand(const QString &value) override { change(&TUserTool::Command, value); }
    QString GetArgs() override { return m_tool.Arguments; }
    void SetArgs(const QString &value) override { change(&TUserTool::Arguments, value); }
    QString GetDirectory() override { return m_tool.InitialFolder; }
    void SetDirectory(const QString &value) override { change(&TUserTool::InitialFolder, value); }
    bool GetAskArgument() override { return m_tool.AskArgument; }
    void SetAskArgument(bool value) override { change(&TUserTool::AskArgument, value); }
    bool GetMultipleInstances() override { return m_tool.MultipleInstances; }
    void SetMultipleInstances(bool value) override { change(&TUserTool::MultipleInstances, value); }
    int32_t GetIndex() override;
    void SetIndex(int32_t index) override;
    bool IsSaved() override { return m_saved; }
    QString ExpandArguments(const QString &text) override { return m_host ? m_host->ExpandText(text) : text; }

    void MarkChanged() { m_saved = false; }

private:
    template <class T> void change(T TUserTool::*field, const T &value)
    {
        m_tool.*field = value;
        m_saved = false;
    }
    TUserTool m_tool;
    QPointer<TUserTools> m_host;
    TUserToolsCopy *m_list;
    bool m_saved = true;
};

class TUserToolsCopy final : public ComObject<IUserTools>
{
public:
    explicit TUserToolsCopy(TUserTools *host) : m_host(host) {}
    ~TUserToolsCopy() override;
    void Append(const TUserTool &tool);
    std::vector<TUserTool> Tools() const;
    int IndexOf(const TUserToolCopy *tool) const;   // 0-based; -1 when not listed
    void Move(TUserToolCopy *tool, int index);      // to the 0-based index, clamped

    int32_t Count() override { return int32_t(m_items.size()); }
    ComPtr<IUserTool> Item(const Variant &index) override;
    ComPtr<IUserTool> Add() override;
    void Remove(int32_t index) override;
    ComPtr<IUserTools> Clone() override;
    void Assign(IUserTools *source) override;
    bool SaveToRegistry() override { return false; }   // a working copy is stored by its host list

private:
    QPointer<TUserTools> m_host;
    std::vector<ComPtr<TUserToolCopy>> m_items;
};

// The host's list.
class TUserToolsObject final : public ComObject<IUserTools>
{
public:
    explicit TUserToolsObject(TUserTools *tools) : m_tools(tools) {}
    int32_t Count() override { return m_tools ? m_tools->GetCount() : 0; }
    ComPtr<IUserTool> Item(const Variant &index) override;
    ComPtr<IUserTool> Add() override;
    void Remove(int32_t index) override;
    ComPtr<IUserTools> Clone() override;
    void Assign(IUserTools *source) override;
    bool SaveToRegistry() override { return m_tools && m_tools->SaveToRegistry(); }

private:
    QPointer<TUserTools> m_tools;
};

// The tools of any list as plain values, in list order.
std::vector<TUserTool> UserToolValues(IUserTools *tools);
