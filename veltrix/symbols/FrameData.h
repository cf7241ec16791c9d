// A frame's bytes as the whole message data a variable decodes, built on the
// stack for classic frames so a decode allocates nothing.
#pragma once

#include "busaccess/MsgBuff.h"
#include "common/DataBuff.h"

#include <algorithm>

template <class F>
auto WithFrameData(const TMsgBuff &msg, F &&f)
{
    if (msg.DataLength() <= 8) {
        TDataBuff64 data(msg.DataLength());
        data.SetData64(msg.GetData64());
        data.ParentIsMsg = true;
        return f(static_cast<const TDataBuff &>(data));
    }
    TDynamicDataBuff data(msg.DataLength());
    std::copy_n(msg.GetDataPointer(), msg.DataLength(), data.GetDataPointer());
    data.ParentIsMsg = true;
    return f(static_cast<const TDataBuff &>(data));
}
