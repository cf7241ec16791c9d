#pragma once
// The symbol page's J1939 identifier command and the reset of the file's CAN ID mask,
// without the window.

#include <cstdint>

class QWidget;

namespace symedit {

class ICommitRefresh;
class TAppSymbols;
class TGLMisc;
class TSymbol;
class TTreeNodeData;

constexpr std::int32_t kDefaultCanIdMask = 0x1FFFFFFF;

// Gives the symbol the identifier chosen in the J1939 dialog. True when it changed; then the
// symbol is validated and its icons and the node's error hint refreshed. The page's identifier
// fields are refreshed (rsCanIdFields) either way.
bool ApplyJ1939Identifier(TSymbol &symbol, std::uint32_t id, const TTreeNodeData *node, ICommitRefresh &refresh);
// Shows the J1939 dialog for the symbol with the stored hexadecimal option; on OK applies its
// identifier. The option is stored back for every result. True when the identifier changed.
bool EditJ1939Identifier(QWidget *owner, TSymbol &symbol, bool &hexOption, const TTreeNodeData *node,
                         ICommitRefresh &refresh);
// Sets the mask to 1FFFFFFFh; true (and the file modified) only when it was another.
bool ResetCANIdMask(TAppSymbols &model, TGLMisc *misc);

} // namespace symedit
