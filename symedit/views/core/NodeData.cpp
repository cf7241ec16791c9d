#include "symedit/views/core/NodeData.h"

namespace symedit {

bool TObjectData::IsSortableObject() const
{
    switch (m_nKind) {
    case nkEnum: case nkSymbol: case nkMux: case nkVariable: case nkVirtualVar: case nkMsgKey: case nkMacroKey: case nkSignal:
        return true;
    default:
        return false;
    }
}

} // namespace symedit
