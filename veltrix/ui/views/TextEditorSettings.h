// TTextEditor: the editor options common to every text window, kept in the
// registry below "Software\Zent\Veltrix\6.0\Text Editor". The options
// dialog's page reads and writes them through this class; open text windows
// follow a change through TextEditorSettingsChanged.
#pragma once

#include "common/AutomationSlot.h"

#include <QString>

#include <functional>

class TTextEditor
{
public:
    static TTextEditor *Initialize();
    static void Cleanup(); // writes the settings
    static TTextEditor *Instance();

    bool AutoIndent = true;
    bool BackUnindent = false;
    bool IndentWithTabs = true;
    bool FindTextAtCursor = true;
    int TabSize = 4;

    // Only values that exist (and have the right type) override the defaults.
    void Read();
    void Write() const;

    bool Overtype() const { return m_overtype; }
    // Switches every open text window to that mode.
    void SetOvertype(bool value);
    // The user pressed Insert in a window: only the state is recorded.
    void OvertypeChanged(bool value) { m_overtype = value; }
    // Called after a change of the settings or of the overtype mode.
    void SetChangedHandler(std::function<void()> handler) { m_changed = std::move(handler); }
    void NotifyChanged() const;

    static QString KeyPath();

    // The automation object (IVTTextEditor), let go with the settings.
    TAutomationSlot &automation() { return m_automation; }

private:
    bool m_overtype = false;
    std::function<void()> m_changed;
    TAutomationSlot m_automation;
};
