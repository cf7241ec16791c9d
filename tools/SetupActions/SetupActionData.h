#pragma once

#include "tools/SetupActions/ISetupSession.h"

#include <QString>
#include <QStringList>

// The parameters a deferred custom action gets: one text, parts split at "*".
namespace SetupActionData {

// The installer reads the value into a buffer of this many characters, its
// terminator included.
inline constexpr int kBufferChars = 260;

// The "CustomActionData" property; a value that does not fit the buffer
// (260 characters or more) counts as empty.
QString Read(ISetupSession &session);

// The parts from left to right; runs of "*" are one separator and leading
// ones are skipped, so no part is empty.
QStringList Split(const QString &data);

// True when a language part selects German texts.
bool IsGerman(const QString &languagePart);

} // namespace SetupActionData
