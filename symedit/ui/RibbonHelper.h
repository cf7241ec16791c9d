#pragma once

// How a ribbon command takes its texts from the action it stands for: the
// label is the action's caption; the hint "title|description|keytip|label
// description" gives tooltip title (with the shortcut in parentheses),
// tooltip description, keytip (when given) and label description (field 4,
// else field 2).

#include <QKeySequence>
#include <QString>

class QAction;
class TRibbonCommand;

namespace symedit {

// "Ctrl+Shift+F11"; in German (language 7) "Strg", "Umschalt", "Einfg",
// "Entf". Modifiers in the order Ctrl, Alt, Shift; keys: digits, letters,
// F1 to F12, Insert, Delete and the period; no text for other keys.
QString ShortCutText(const QKeySequence &shortcut, int language);
// The same as the pages' callers ask for it: false and no text without a shortcut.
bool ShortCutToLocalizedText(const QKeySequence &shortcut, int language, QString &text);

// False and nothing changed unless the command is linked to an action with
// caption and hint.
bool SetCommandTexts(TRibbonCommand *command, int language);

// Links the command to the action and fills its texts, enabled and toggled
// state. Nothing happens for no action.
void BindCommandToAction(TRibbonCommand *command, QAction *action, int language);

// The state a command is set to, redrawn or not; false when there is no command.
bool SetCommandEnabled(TRibbonCommand *command, bool enabled);

} // namespace symedit
