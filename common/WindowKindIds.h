// The kind GUIDs of the main program's own windows. Apart from the table of
// kinds, so that window contents outside the program can name their kind.
#pragma once

#include <QString>

namespace WindowKind {
// These are inline variables, so all source files of a module that include the header share one
// object per id. They are initialized at run time, before the namespace-scope objects that a
// source file defines after including this header, so such objects may use them.
inline const QString TextWindow = QStringLiteral("{80FDDCF6-A897-4A13-8893-1450FCB1754F}");
inline const QString HtmlWindow = QStringLiteral("{E76D8F30-5131-43C7-91E8-41CAC563CD90}");
inline const QString TraceWindow = QStringLiteral("{ABF79C99-1166-4A10-90D3-5058EB7E94C5}");
inline const QString XmtWindow = QStringLiteral("{9B06D6BC-2C36-41CC-8633-E7CFDE493D4F}");
inline const QString CallbackLibraryWindow = QStringLiteral("{87684723-0EE3-46E4-A1EA-6573F90DCC4D}");
inline const QString RcvXmtForm = QStringLiteral("{3F159EA3-60F6-46C7-9062-93F1E6750139}");
inline const QString TimingWindow = QStringLiteral("{27B1E93E-3A39-46E0-9BA8-4B40071A7BF5}");
// The digits are upper case and the braces belong to the text. QString's == is case-sensitive,
// while QUuid::toString() returns lower-case digits, so compare an id from there without regard to
// case or as a QUuid.
inline const QString OutputWindow = QStringLiteral("{4842AE28-C870-4465-8195-8E0BC9B5DC5A}");
inline const QString WatchWindow = QStringLiteral("{EA49F784-6A32-4CFE-A009-A286A8DED2FD}");
inline const QString MacroStatusWindow = QStringLiteral("{9D2F99BB-7967-4361-8FA6-7ACD02D41EE3}");
inline const QString ToolsWindow = QStringLiteral("{A6217C20-6D73-495D-B1CE-F1BC1F8CF7B2}");
inline const QString StartPageWindow = QStringLiteral("{D71CB064-8749-45C1-B82B-047AAFC33690}");
inline const QString ConnectionsWindow = QStringLiteral("{FB44BF1E-7C70-4F04-A5B5-A476C4006598}");
inline const QString ProjectManager = QStringLiteral("{48F7B7FB-3CE6-4A06-9310-444871C3B477}");
inline const QString LibraryBrowser = QStringLiteral("{0EFDD5ED-3FFB-4FEC-AA56-927B865C3B3A}");
inline const QString PropertiesWindow = QStringLiteral("{7A8A32C4-B718-40D6-9B8B-688F6DEF3068}");
inline const QString NewsWindow = QStringLiteral("{FF2113AB-74F9-412A-8D05-56BB972DB9C0}");
// A new kind needs a GUID of its own, since two equal texts could not be told apart.
inline const QString AboutWindow = QStringLiteral("{4B0CCB52-16CF-4F69-91FD-6339284F9FBD}");
} // namespace WindowKind
