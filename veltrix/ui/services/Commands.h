// TCommands: a read-only snapshot of all visible commands (actions) with
// their icons and categories, built on request for the options dialog's
// Keyboard page and the keyboard-map dialog. Values are read live from the
// actions.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "veltrix/app/KeyboardMapIntf.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>

class QAction;

struct ICommand : IUnknown
{
    virtual QString Name() = 0;
    virtual QString Category() = 0;
    virtual QString Description() = 0;   // the second field of the hint at "|"; empty when none
    virtual QIcon Icon() = 0;
    virtual int32_t CommandID() = 0;
    virtual TShortCut ShortCut() = 0;
    virtual QString Caption() = 0;
};
VELTRIX_DECLARE_INTERFACE(ICommand, IUnknown, "{7DF48952-1FB3-437D-B366-8D636AFAB101}")

struct ICommands : IUnknown
{
    // A 1-based position or a command name (without regard to case); raises
    // an out-of-range error for one that matches no command.
    virtual ComPtr<ICommand> Item(const Variant &index) = 0;
    virtual QStringList Categories() = 0;   // sorted without regard to case, each once
    virtual int32_t Count() = 0;
};
VELTRIX_DECLARE_INTERFACE(ICommands, IUnknown, "{7F34EA3A-D8DE-41FC-8D59-CEF95A8D3DCC}")

class TCommand final : public ComObject<ICommand>
{
public:
    explicit TCommand(QAction *action) : m_action(action) {}
    QString Name() override;
    QString Category() override;
    QString Description() override;
    QIcon Icon() override;
    int32_t CommandID() override;
    TShortCut ShortCut() override;
    QString Caption() override;

private:
    QPointer<QAction> m_action;
};

class TCommands final : public ComObject<ICommands>
{
public:
    // Hidden actions are no commands.
    void AddActions(const QList<QAction *> &actions);
    int FindIndex(const QString &name) const;   // 0-based, without regard to case; -1 when none
    TCommand *Find(int commandId) const;

    ComPtr<ICommand> Item(const Variant &index) override;
    QStringList Categories() override;
    int32_t Count() override { return int32_t(m_items.size()); }

private:
    std::vector<ComPtr<TCommand>> m_items;
};
