// TCommands: a read-only snapshot of all visible commands (actions) with
// their icons and categories, built on request for the options dialog's
// Keyboard page and the keyboard-map dialog. Values are read live from the
// actions.
#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "veltrix/app/KeyboardMapIntf.h"

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QStringList>

class QAction;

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
    QString ShortCutText() override;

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
