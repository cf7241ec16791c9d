// Window layout files (".dsk"): the Root section (panel sizes, zones, the
// selected tab, the window and closed-window counts), one numbered section
// per window, and the rules of loading and saving: the "~" copy, Shift to
// skip a save, damaged files restoring what they can. The main window is
// reached through ILayoutHost, so the rules run without one in tests.
#pragma once

#include "veltrix/ui/main/DockZones.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class TMemIniFile;
class TWindow;

class ILayoutHost
{
public:
    virtual ~ILayoutHost() = default;
    virtual QSize ClientSize() const = 0;
    // The windows of the MDI tabs in tab order, then the rest of the list.
    virtual QList<TWindow *> WindowsInSaveOrder() const = 0;
    // All windows of the list (for erasing leftover sections).
    virtual int WindowListCount() const = 0;
    virtual int SelectedTabIndex() const = 0;
    virtual int TabCount() const = 0;
    virtual void SelectTab(int index) = 0;
    // The selected tab's window is maximised (before full screen, in it).
    virtual bool SelectedTabMaximized() const = 0;
    virtual QList<TDockZoneEntry> DockedWindows(TDockPanel panel) const = 0;
    virtual void ArrangeDocked(TDockPanel panel, const QList<TDockZoneEntry> &zones) = 0;
    // Makes a window from its section; null when the section was skipped
    // (the window is freed by the host).
    virtual TWindow *RestoreWindow(TMemIniFile &ini, const QString &section) = 0;
    virtual void ReadClosedWindows(const TMemIniFile &ini) = 0;
    virtual void WriteClosedWindows(TMemIniFile &ini) = 0;
    virtual void Output(const QString &text, int type) = 0;
    virtual void ApplyPanelSizes(const int sizes[dpPanelCount]) = 0;
    virtual void MaximizeActive(bool maximize) = 0;
};

class TMainLayout
{
public:
    static constexpr int MinPanelSize = 30;

    explicit TMainLayout(ILayoutHost *host) : m_host(host) {}

    // The remembered panel sizes; one fifth of the client until a layout says.
    void ResetPanelSizes();
    int PanelSize(TDockPanel panel) const { return m_sizes[panel]; }
    void SetPanelSize(TDockPanel panel, int size) { m_sizes[panel] = size; }
    bool MaximizedWindows() const { return m_bMaximizedWindows; }
    void SetMaximizedWindows(bool value) { m_bMaximizedWindows = value; }
    bool Loading() const { return m_fLayoutLoading; }

    // Reads one file; answers the number of windows restored. Sections that
    // are skipped get one output line each.
    int ReadLayoutFile(const QString &fileName);
    // Writes one file (temporary file and rename); false with *error.
    bool WriteLayoutFile(const QString &fileName, QString *error);
    // The save of a context: nothing with Shift held or without a name; an
    // existing file is first copied to its name with "~".
    bool SaveLayout(const QString &fileName, QString *error);

    // Whether Shift is held (the desktop's answer; tests replace it).
    static void SetShiftQuery(std::function<bool()> query);
    static bool ShiftHeld();

private:
    int clampedWindowCount(const TMemIniFile &ini) const;

    ILayoutHost *m_host;
    int m_sizes[dpPanelCount] = {};
    bool m_bMaximizedWindows = false;
    bool m_fLayoutLoading = false;
};
