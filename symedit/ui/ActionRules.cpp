#include "symedit/ui/ActionRules.h"

#include "common/AfxMessageBox.h"
#include "common/ZentResourceStrings.h"
#include "symedit/ui/texts/LocalizeTexts.h"

#include <QSet>

namespace symedit {

bool IsModifyingAction(const QString &actionName)
{
    static const QSet<QString> kNotModifying = {
        "File_New", "File_Open", "File_Reopen", "File_Save", "File_SaveAs", "File_Close", "File_ImportDBC",
        "File_ImportARXML", "File_ExportDBC", "File_Print", "File_PrintPreview", "File_Obfuscate", "File_Convert",
        "Application_Exit", "Edit_AddAssignedSignal", "Edit_SymbolsInsight", "Edit_Search", "Edit_SearchForward",
        "Edit_SearchBackward", "Edit_SearchAgain", "Edit_EnumShowHexValue", "Edit_EnumEditValue",
        "Elements_ConfigureColumns", "Elements_ResetColumns", "Help_About", "Help_Contents", "Help_Index",
        "Help_Search", "Layout_BringToFront", "Layout_SendToBack", "Layout_InvertBitIndex", "Preview_Margins",
        "Preview_Numbers", "Preview_NextPage", "Preview_PrevPage", "Preview_WholePage", "Preview_PageWidth",
        "Preview_ZoomIn", "Preview_ZoomOut", "Preview_Close", "Print_Setup", "Print_Quick", "Tools_Options",
        "View_StandardBar", "View_EditBar", "View_TogglePropHeader", "View_RefreshItemNavigator"};
    return !actionName.isEmpty() && !kNotModifying.contains(actionName);
}

QHash<QString, bool> FileActionStates(const TFileActionContext &c)
{
    const bool normal = c.Type == ftNormal;
    const bool readable = normal || c.Type == ftReadOnly || c.Type == ftReadOnlyDBC || c.Type == ftReadOnlyARXML;
    QHash<QString, bool> s;
    s.insert(QStringLiteral("File_Save"), c.Open && normal);
    for (const char *name : {"File_SaveAs", "File_PrintPreview", "File_Print", "Edit_Search"})
        s.insert(QLatin1String(name), c.Open && readable);
    for (const char *name : {"File_Obfuscate", "File_Convert", "Print_Quick", "File_Close", "Edit_AddEnum",
                             "Edit_AddSymbol", "View_RefreshItemNavigator"})
        s.insert(QLatin1String(name), c.Open);
    for (const char *name : {"Edit_SearchAgain", "Edit_SearchForward", "Edit_SearchBackward"})
        s.insert(QLatin1String(name), c.Open && c.Searched);
    s.insert(QStringLiteral("Edit_AddSignal"), c.Open && c.Format == kFormat60);
    s.insert(QStringLiteral("Edit_AddVirtualVariable"), c.Open && c.Format == kFormat50);
    s.insert(QStringLiteral("Edit_AddMsgKey"), c.Open && c.Format == kFormat31);
    s.insert(QStringLiteral("Edit_AddMacroKey"), c.Open && c.Format == kFormat31);
    // Import and export need a document to go into or out of.
    const bool document = readable && (c.State == fsNew || c.State == fsOpen);
    s.insert(QStringLiteral("File_ImportARXML"), c.Open && c.ArxmlLoaded && document);
    s.insert(QStringLiteral("File_ImportDBC"), c.Open && document);
    s.insert(QStringLiteral("File_ExportDBC"), c.Open && document);
    return s;
}

TItemCommandStates NavigatorItemStates(bool hasNode, bool hasData, bool topLevel, TNodeKind kind)
{
    TItemCommandStates s;
    if (!hasNode)
        return s;
    if (!hasData) {
        s.Clone = s.Rename = s.Delete = !topLevel;
        return s;
    }
    switch (kind) {
    case nkEnum: case nkSymbol: case nkMux: case nkVariable: case nkVirtualVar: case nkSignal:
        s.Clone = s.Rename = s.Delete = true;
        break;
    case nkMsgKey: case nkMacroKey: case nkMsgSignal:
        s.Delete = true;
        break;
    default:
        break;
    }
    return s;
}

bool QuerySaveChanges(const TSaveQuestion &q)
{
    const bool changed = q.FileModified || (q.State != fsNew && q.ModelDiffers && q.ModelDiffers());
    if (!changed)
        return true;
    const QString text = !q.FileName.isEmpty() || q.State != fsNew
                             ? ZentFormat(Localize_SSaveChanging, {q.FileName})
                             : ZentGetResourceString(Localize_SSaveNewConfig);
    switch (q.Ask ? q.Ask(text) : int(mrCancel)) {
    case mrYes:
        if (q.NormalFileOpen) {
            if (q.Save)
                q.Save();
        } else if (q.SaveAs) {
            q.SaveAs();
        }
        return q.StillModified && !q.StillModified();
    case mrNo:
        if (q.ClearModified)
            q.ClearModified();
        return true;
    default:
        return false;
    }
}

} // namespace symedit
