/*
 * Turns the host's edit commands into calls on the TPanelEditor of the window's panel. The editor
 * is looked up anew for each command, since the window can outlast its panel; with the panel gone
 * a command fails with E_FAIL, while the enabled query still succeeds and answers false.
 * Properties goes another way: it asks that query first and then triggers the panel's own action.
 */
#include "addins/gaugepanel/panel/PanelEditCommands.h"

#include "addins/gaugepanel/panel/PanelActions.h"
#include "addins/gaugepanel/panel/PanelEditor.h"
#include "addins/gaugepanel/panel/PanelWindow.h"

namespace {

// The editor of a window whose panel still stands.
TPanelEditor *EditorOf(TPanelWindow *window)
{
    return window->Panel() ? &window->Panel()->Editor() : nullptr;
}

// S_OK says only that an editor was there: its methods make their own checks and may do nothing,
// and the result of Paste is dropped.
template <typename F>
HRESULT Run(TPanelWindow *window, F f)
{
    TPanelEditor *e = EditorOf(window);
    if (!e)
        return E_FAIL;
    f(*e);
    return S_OK;
}

} // namespace

HRESULT TPanelEditCommands::QueryInterface(const IID &iid, void **object)
{
    return m_window->QueryInterface(iid, object);
}
uint32_t TPanelEditCommands::AddRef() { return m_window->AddRef(); }
uint32_t TPanelEditCommands::Release() { return m_window->Release(); }

HRESULT TPanelEditCommands::QueryEditCommandEnabled(int32_t nCommand, bool &bEnabled)
{
    // Set before the first return, so that a missing panel and an unlisted command number both
    // read as disabled.
    bEnabled = false;
    TPanelEditor *e = EditorOf(m_window);
    if (!e)
        return S_OK;
    const bool design = !m_window->Panel()->Locked();
    switch (nCommand) {
    case 1:
        bEnabled = e->CanClearAll();
        break;
    case 2:
    case 5:
        bEnabled = e->CanDelete();
        break;
    case 3:
        bEnabled = design && !e->SelectedControls().isEmpty();
        break;
    case 4:
        bEnabled = e->CanPaste();
        break;
    case 6:
        bEnabled = e->CanUndo();
        break;
    case 12:
        bEnabled = design;
        break;
    // Properties asks with this number too. It does not depend on design mode.
    case 15:
        bEnabled = e->SelectedControls().isEmpty()
                   && m_window->Panel()->PropertiesRequest() != TInstrumentsPanel::prScene;
        break;
    default:
        break;
    }
    return S_OK;
}

HRESULT TPanelEditCommands::ClearAll()
{
    return Run(m_window, [](TPanelEditor &e) { e.ClearAll(); });
}
HRESULT TPanelEditCommands::Cut()
{
    return Run(m_window, [](TPanelEditor &e) { e.Cut(); });
}
HRESULT TPanelEditCommands::Copy()
{
    return Run(m_window, [](TPanelEditor &e) { e.Copy(); });
}
HRESULT TPanelEditCommands::Paste()
{
    return Run(m_window, [](TPanelEditor &e) { e.Paste(); });
}
HRESULT TPanelEditCommands::Delete()
{
    return Run(m_window, [](TPanelEditor &e) { e.DeleteSelection(); });
}
HRESULT TPanelEditCommands::Undo()
{
    return Run(m_window, [](TPanelEditor &e) { e.Undo(); });
}
HRESULT TPanelEditCommands::SelectAll()
{
    return Run(m_window, [](TPanelEditor &e) { e.SelectAll(); });
}
HRESULT TPanelEditCommands::Properties()
{
    TPanelEditor *e = EditorOf(m_window);
    if (!e)
        return E_FAIL;
    bool enabled = false;
    QueryEditCommandEnabled(15, enabled);
    if (enabled)
        m_window->Panel()->Actions().PanelProperties->trigger();
    // A disabled command is no error: nothing is triggered and the host still gets S_OK.
    return S_OK;
}
