#pragma once

// One command of a loaded ribbon. Its texts, image, enabled and toggled
// state are shown by every place the command appears (tab, application menu,
// quick access toolbar, context popups): all of them show the command's one
// proxy action. A command linked to an action runs that action, and the
// action's enabled and checked states flow to the command.

#include "platform/ribbon/RibbonMarkup.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;

class TRibbonCommand : public QObject
{
    Q_OBJECT
public:
    TRibbonCommand(const TRibbonCommandDef &def, QObject *parent);

    int Id() const { return m_id; }
    const QString &Name() const { return m_name; }
    TRibbonCommandKind Kind() const { return m_kind; }
    bool IsBoolean() const { return m_kind == TRibbonCommandKind::Toggle; }

    QString Label() const { return m_label; }
    void SetLabel(const QString &label);
    QString TooltipTitle() const { return m_tooltipTitle; }
    void SetTooltipTitle(const QString &text);
    QString TooltipDescription() const { return m_tooltipDescription; }
    void SetTooltipDescription(const QString &text);
    QString Keytip() const { return m_keytip; }
    void SetKeytip(const QString &keytip);
    QString LabelDescription() const { return m_labelDescription; }
    void SetLabelDescription(const QString &text);
    QIcon Icon() const;
    void SetIcon(const QIcon &icon);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool BooleanValue() const { return m_checked; }
    void SetBooleanValue(bool checked);

    // Links the command to an action (none unlinks). Running the command runs
    // the action; the action's enabled and checked states follow.
    void SetAction(QAction *action);
    QAction *Action() const { return m_action; }

    // What the places of the command show and trigger.
    QAction *Proxy() const { return m_proxy; }

    // Runs the command as a click does: a toggle flips its value and tells
    // OnToggle (when set) or sets the action's check mark and runs it.
    void Execute();
    std::function<void(TRibbonCommand *command, bool value)> OnToggle;

signals:
    void Changed();

private:
    void refreshProxy();
    void syncFromAction();

    int m_id;
    QString m_name;
    TRibbonCommandKind m_kind;
    QString m_label, m_tooltipTitle, m_tooltipDescription, m_keytip, m_labelDescription;
    bool m_checked = false;
    QAction *m_proxy;
    QPointer<QAction> m_action;
    QMetaObject::Connection m_actionLink;
    bool m_inExecute = false;
};
