/*
 * Keeps a command's texts and check value in members and pushes them to one proxy QAction, which
 * itself holds the icon and enabled state. Triggering the proxy enters Execute, which runs the
 * toggle handler or else the linked action; that action's own changes come back through
 * syncFromAction. m_inExecute guards both paths against nested runs and check-state echoes.
 */
#include "platform/ribbon/RibbonCommand.h"

#include <QAction>
#include <QFileInfo>

namespace {
QIcon loadIcon(const QString &image)
{
    if (image.isEmpty())
        return QIcon();
    // Resource paths (leading colon) and absolute paths load directly; other names are looked up
    // in the icon theme.
    if (image.startsWith(QLatin1Char(':')) || QFileInfo(image).isAbsolute())
        return QIcon(image);
    return QIcon::fromTheme(image);
}
} // namespace

TRibbonCommand::TRibbonCommand(const TRibbonCommandDef &def, QObject *parent)
    : QObject(parent), m_id(def.Id), m_name(def.Name), m_kind(def.Kind), m_label(def.Label),
      m_tooltipTitle(def.Label), m_keytip(def.Keytip), m_proxy(new QAction(this))
{
    m_proxy->setObjectName(def.Name);
    m_proxy->setIcon(loadIcon(def.Image));
    m_proxy->setCheckable(IsBoolean());
    // Bound to triggered, which setChecked does not emit, so refreshProxy can move the check mark
    // without running the command.
    connect(m_proxy, &QAction::triggered, this, [this] { Execute(); });
    refreshProxy();
}

void TRibbonCommand::SetLabel(const QString &label) { m_label = label; refreshProxy(); }
void TRibbonCommand::SetTooltipTitle(const QString &text) { m_tooltipTitle = text; refreshProxy(); }
void TRibbonCommand::SetTooltipDescription(const QString &text) { m_tooltipDescription = text; refreshProxy(); }
void TRibbonCommand::SetKeytip(const QString &keytip) { m_keytip = keytip; refreshProxy(); }
void TRibbonCommand::SetLabelDescription(const QString &text) { m_labelDescription = text; refreshProxy(); }
QIcon TRibbonCommand::Icon() const { return m_proxy->icon(); }
void TRibbonCommand::SetIcon(const QIcon &icon) { m_proxy->setIcon(icon); emit Changed(); }
bool TRibbonCommand::Enabled() const { return m_proxy->isEnabled(); }

void TRibbonCommand::SetEnabled(bool enabled)
{
    if (m_proxy->isEnabled() == enabled)
        return;
    m_proxy->setEnabled(enabled);
    emit Changed();
}

void TRibbonCommand::SetBooleanValue(bool checked)
{
    if (!IsBoolean() || m_checked == checked)
        return;
    m_checked = checked;
    refreshProxy();
}

void TRibbonCommand::SetAction(QAction *action)
{
    // Drops the former action's link first, so it no longer drives this command. Passing null
    // keeps the last enabled and checked states.
    disconnect(m_actionLink);
    m_action = action;
    if (action) {
        m_actionLink = connect(action, &QAction::changed, this, [this] { syncFromAction(); });
        syncFromAction();
    }
}

void TRibbonCommand::syncFromAction()
{
    if (!m_action)
        return;
    SetEnabled(m_action->isEnabled());
    // During Execute the action's check mark briefly returns to its old value; copying it then
    // would undo the flip.
    if (IsBoolean() && !m_inExecute)
        SetBooleanValue(m_action->isChecked());
}

void TRibbonCommand::Execute()
{
    if (!Enabled() || m_inExecute)
        return;
    m_inExecute = true;
    if (IsBoolean()) {
        // Flips before the handler or action runs, so both see the new value. From false:
        // m_checked becomes true, a checkable action is set to false, and its trigger brings it to
        // true.
        SetBooleanValue(!m_checked);
        if (OnToggle) {
            OnToggle(this, m_checked);
        } else if (m_action) {
            // A checkable action's trigger flips it: start from the old value.
            if (m_action->isCheckable())
                m_action->setChecked(!m_checked);
            m_action->trigger();
            if (!m_action->isCheckable())
                m_action->setChecked(m_checked);
        }
    } else if (m_action) {
        m_action->trigger();
    }
    m_inExecute = false;
    // A toggle handler may have refused the new value.
    if (IsBoolean() && m_action && !OnToggle)
        SetBooleanValue(m_action->isChecked());
    refreshProxy();
}

void TRibbonCommand::refreshProxy()
{
    QString label = m_label;
    m_proxy->setText(label);
    // The tags make Qt treat the tip as rich text, so both texts are escaped to show literally.
    QString tip = QStringLiteral("<b>%1</b>").arg(m_tooltipTitle.toHtmlEscaped());
    if (!m_tooltipDescription.isEmpty())
        tip += QStringLiteral("<br>") + m_tooltipDescription.toHtmlEscaped();
    m_proxy->setToolTip(tip);
    m_proxy->setStatusTip(m_labelDescription);
    if (m_proxy->isCheckable()) {
        const QSignalBlocker block(m_proxy);
        m_proxy->setChecked(m_checked);
    }
    emit Changed();
}
