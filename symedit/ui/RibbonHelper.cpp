#include "symedit/ui/RibbonHelper.h"

#include "common/ZentLanguage.h"
#include "platform/ribbon/RibbonCommand.h"
#include "symedit/ui/OpHHMisc.h"

#include <QAction>
#include <QStringList>

namespace symedit {

namespace {

QString keyText(Qt::Key key, bool german)
{
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return QString(QChar(char16_t(key)));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return QStringLiteral("F%1").arg(int(key - Qt::Key_F1) + 1);
    if (key == Qt::Key_Period)
        return QStringLiteral(".");
    if (key == Qt::Key_Insert)
        return german ? QStringLiteral("Einfg") : QStringLiteral("Ins");
    if (key == Qt::Key_Delete)
        return german ? QStringLiteral("Entf") : QStringLiteral("Del");
    return QString();
}

} // namespace

QString ShortCutText(const QKeySequence &shortcut, int language)
{
    if (shortcut.isEmpty())
        return QString();
    const bool german = language == ZENT_LANGUAGE_GERMAN;
    const QKeyCombination combination = shortcut[0];
    const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
    QStringList parts;
    if (mods & Qt::ControlModifier)
        parts << (german ? QStringLiteral("Strg") : QStringLiteral("Ctrl"));
    if (mods & Qt::AltModifier)
        parts << QStringLiteral("Alt");
    if (mods & Qt::ShiftModifier)
        parts << (german ? QStringLiteral("Umschalt") : QStringLiteral("Shift"));
    const QString key = keyText(combination.key(), german);
    if (!key.isEmpty())
        parts << key;
    return parts.join(QLatin1Char('+'));
}

bool SetCommandTexts(TRibbonCommand *command, int language)
{
    QAction *action = command ? command->Action() : nullptr;
    if (!action)
        return false;
    const QString caption = action->text();
    const QString hint = action->property("hint").toString();
    if (caption.isEmpty() || hint.isEmpty())
        return false;
    command->SetLabel(caption);
    QString title = ExtractField(1, hint, QLatin1Char('|'));
    const QString shortcut = ShortCutText(action->shortcut(), language);
    if (!shortcut.isEmpty())
        title += QStringLiteral(" (%1)").arg(shortcut);
    command->SetTooltipTitle(title);
    const QString description = ExtractField(2, hint, QLatin1Char('|'));
    command->SetTooltipDescription(description);
    const QString keytip = ExtractField(3, hint, QLatin1Char('|'));
    if (!keytip.isEmpty())
        command->SetKeytip(keytip);
    const QString labelDescription = ExtractField(4, hint, QLatin1Char('|'));
    command->SetLabelDescription(labelDescription.isEmpty() ? description : labelDescription);
    return true;
}

void BindCommandToAction(TRibbonCommand *command, QAction *action, int language)
{
    if (!command || !action)
        return;
    command->SetAction(action);
    if (action->text().isEmpty() || action->property("hint").toString().isEmpty())
        return;
    command->SetEnabled(action->isEnabled());
    SetCommandTexts(command, language);
    command->SetBooleanValue(action->isChecked());
}

bool SetCommandEnabled(TRibbonCommand *command, bool enabled)
{
    if (!command)
        return false;
    command->SetEnabled(enabled);
    return command->Enabled() == enabled;
}

bool ShortCutToLocalizedText(const QKeySequence &shortcut, int language, QString &text)
{
    text = ShortCutText(shortcut, language);
    return !text.isEmpty();
}

} // namespace symedit
