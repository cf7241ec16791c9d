/*
 * Keeps two replaceable callbacks and forwards to them; while one is unset, its call answers
 * false, so callers need no check of their own for a missing dialog.
 */
#include "veltrix/connections/VariablesEditor.h"

namespace {

VariablesEditor::TOpen g_open;
VariablesEditor::TCanOpen g_canOpen;

} // namespace

namespace VariablesEditor {

void Set(TOpen open, TCanOpen canOpen)
{
    g_open = std::move(open);
    g_canOpen = std::move(canOpen);
}

bool CanOpen(TConnection *connection, const TMsgBuff &msg) { return g_canOpen && g_canOpen(connection, msg); }

bool Open(TConnection *connection, TMsgBuff &msg, bool readOnly, QWidget *parent)
{
    return g_open && g_open(connection, msg, readOnly, parent);
}

} // namespace VariablesEditor
