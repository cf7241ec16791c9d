// Constants of the VT6ProjectSystem type library: the kind texts of project
// items. Callers compare them without regard to case; the server stores the
// canonical spelling below (lower-case "450f", upper-case hexadecimal elsewhere).
#pragma once

namespace VT6ProjectSystem {

inline constexpr const char *vtProjectItemKindFile = "{BD403830-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindPhysicalFolder = "{BD403831-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindVirtualFolder = "{BD403832-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindConnection = "{BD403833-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindConnections = "{BD403834-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindMessageFilter = "{BD403835-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindMessageFilters = "{BD403836-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindMessageFilterItem = "{BD403837-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindReceiveList = "{BD403838-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindTransmitList = "{BD403839-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindTransmitListItem = "{BD40383A-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindFileConfiguration = "{BD40383B-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindMacros = "{BD40383C-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindMacro = "{BD40383D-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindSignals = "{BD40383E-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindSignal = "{BD40383F-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindTimings = "{BD403840-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindShortcuts = "{BD403841-4B7E-450f-95F5-29DBCEFC83A0}";
inline constexpr const char *vtProjectItemKindShortcut = "{BD403842-4B7E-450f-95F5-29DBCEFC83A0}";

// Document kind of projects in the host's document types.
inline constexpr const char *ProjectDocumentKind = "{396418BD-5B27-43D6-B07C-266FBCDD8376}";

// Values of the vSaveChanges argument of IVTProject.Close.
enum VTSaveChanges { vtSaveChangesYes = 1, vtSaveChangesNo = 2, vtSaveChangesPrompt = 3 };

} // namespace VT6ProjectSystem
