#pragma once
// Where the symbol editor keeps its settings in the current user's registry.

#include <QString>

namespace symedit {

inline const QString kEditorRegKey = QStringLiteral("Software\\Zent\\Mivo Symbol Editor\\6.0");
inline const QString kLayoutRegKey = kEditorRegKey + QStringLiteral("\\Layout");
inline const QString kWindowsRegKey = kEditorRegKey + QStringLiteral("\\Windows\\");
inline const QString kSearchHistoryRegKey = kEditorRegKey + QStringLiteral("\\History Lists\\hlSearchText");

} // namespace symedit
