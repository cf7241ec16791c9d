#pragma once

#include "common/vtcore/ToolClient.h"

// The watch window's tool: what the application and the variables dialog ask
// of it beyond every tool's members.
struct IWatchTool : IToolClient
{
    // Adds a watch of the signal name to a tab: an empty tab is the current
    // one, a number is 1-based, a text is a tab caption.
    virtual void AddSignal(const QString &name, const Variant &tab) = 0;
};
VELTRIX_DECLARE_INTERFACE(IWatchTool, IToolClient, "{84EF848D-B7DA-4F99-8317-C87305E2DC4A}")
