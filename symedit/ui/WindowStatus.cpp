/*
 * Derives the status bar texts and the Save state from the arguments alone, with an empty string
 * for a panel that has nothing to say.
 */
#include "symedit/ui/WindowStatus.h"

#include "common/ZentResourceStrings.h"
#include "symedit/ui/PageRules.h"
#include "symedit/ui/texts/DocumentTexts.h"
#include "symedit/views/NavigatorNode.h"

#include <QTreeWidgetItem>

namespace symedit {

TFileStatus FileStatusFor(TFileState state, TFileType type, bool modified)
{
    TFileStatus s;
    const bool readOnly = type == ftReadOnly || type == ftReadOnlyDBC || type == ftReadOnlyARXML;
    // In other states both texts stay empty and Save is off, whatever the type and the modified
    // flag say.
    if (state == fsOpen || state == fsNew) {
        s.Modified = modified ? ZentGetResourceString(Doc_StatusModified) : QString();
        s.ReadOnly = readOnly ? ZentGetResourceString(Doc_StatusReadOnly) : QString();
    }
    s.SaveEnabled = state == fsNew || (state == fsOpen && modified && type == ftNormal);
    return s;
}

QString ItemCountOf(const QTreeWidgetItem *node)
{
    // A null node or one without data gives an empty text.
    const TTreeNodeData *data = node ? NodeDataOf(node) : nullptr;
    return data ? ItemCountText(data->Kind(), node->childCount()) : QString();
}

} // namespace symedit
