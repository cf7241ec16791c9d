/*
 * Applies a J1939 identifier to a symbol and resets the model's CAN ID mask. EditJ1939Identifier
 * runs the dialog and hands an accepted identifier to ApplyJ1939Identifier, which also works
 * without a window. Both commands report true just for a real change.
 */
#include "symedit/ui/dialogs/IdentifierCommands.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Symbol.h"
#include "symedit/ui/dialogs/DlgEditJ1939ID.h"
#include "symedit/ui/dialogs/PropertyCommit.h"
#include "symedit/views/GlobalMisc.h"

#include <QCheckBox>

namespace symedit {

bool ApplyJ1939Identifier(TSymbol &symbol, std::uint32_t id, const TTreeNodeData *node, ICommitRefresh &refresh)
{
    const std::int32_t before = symbol.CANIdAsInt();
    symbol.SetCANIdAsInt(std::int32_t(id));
    refresh.Refresh(rsCanIdFields, &symbol);
    // Compares what the symbol holds now, not the id passed in, so the setter's own result
    // decides. The fields were refreshed before this exit and show that result.
    if (symbol.CANIdAsInt() == before)
        return false;
    const TAppSymbols *root = symbol.Parent();
    symbol.ValidateData(root ? root->FormatVersionAsInt() : 0x600);
    refresh.Refresh(rsSymbolIcons, &symbol);
    // The hint belongs to the selected node.
    refresh.Refresh(rsErrorHint, node ? node->_Object() : &symbol, nkSymbol);
    return true;
}

bool EditJ1939Identifier(QWidget *owner, TSymbol &symbol, bool &hexOption, const TTreeNodeData *node,
                         ICommitRefresh &refresh)
{
    TEditJ1939IDDlg dialog(owner);
    dialog.HexCheckBox()->setChecked(hexOption);
    dialog.SetCANID(std::uint32_t(symbol.CANIdAsInt()));
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Read before the result is tested, so a cancelled dialog also hands back the option.
    hexOption = dialog.HexCheckBox()->isChecked();
    return ok && ApplyJ1939Identifier(symbol, dialog.CANID(), node, refresh);
}

bool ResetCANIdMask(TAppSymbols &model, TGLMisc *misc)
{
    if (model.CANIdMaskAsInt() == kDefaultCanIdMask)
        return false;
    model.SetCANIdMaskAsInt(kDefaultCanIdMask);
    if (misc)
        misc->SetFileModified(true);
    return true;
}

} // namespace symedit
