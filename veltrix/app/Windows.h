// TWindows: the one list of all windows of the main program, in creation
// order. It finds, enumerates and closes windows, names new ones, holds the
// remembered closed windows (at most 20, oldest first) and writes them to
// and reads them from the layout file, and owns the automation collection.
// The main window is not in the list.
#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TMemIniFile;
class TWindow;
class TWindowData;
class TAutoWindows;

enum TCloseAllAction : unsigned { caaKeepStartPage = 1, caaForceCloseAll = 2, caaKeepToolWindows = 4 };

class TWindows
{
public:
    static constexpr int MaxClosedWindows = 20;

    static void Initialize();
    static void Cleanup();
    static bool WindowsExist();
    static TWindows *Instance();

    ~TWindows();

    int Count() const { return int(m_windows.size()); }
    TWindow *GetWindow(int index) const { return m_windows.value(index); }
    const QList<TWindow *> &Windows() const { return m_windows; }
    void Add(TWindow *window);
    bool HasWindow(TWindow *window) const { return m_windows.contains(window); }
    // Removes the window and, when it was listed, releases its content.
    void RemoveAndReleaseWindow(TWindow *window);
    // First window whose caption, else whose kind, equals the text.
    static TWindow *Find(const QString &kindOrCaption);
    TWindow *FindName(const QString &name) const;
    TWindow *GetNext(TWindow *window) const;
    TWindow *GetPrevious(TWindow *window) const;
    // False only for an open single-instance kind of the kind table.
    bool CheckNewInstanceAllowed(const QString &kind) const;
    // "Window%d_%s" with the smallest free number and the type name's
    // second "_" field (the whole name without "_").
    QString FindUniqueWindowName(const QString &typeName) const;
    bool IsUniqueName(const QString &name, const TWindow *except = nullptr) const;
    void CloseAll(unsigned actions, TWindow *keepWindow);
    // Shows every window's content (hidden by CloseAll or a style change).
    // Shows or hides a tool window together with its dock frame (the window
    // alone when the main window holds no frame of it).
    static void ShowToolWindow(TWindow *window, bool visible);
    void ShowContainedTools();
    // Show the tool windows that the layout left visible and are docked, or
    // that float; the last hides every tool window that is not docked.
    void ShowAllDocked();
    void ShowAllFloating();
    void HideAllFloating();
    void DestroyAllWindows();

    // --- remembered closed windows --------------------------------------------------
    void SaveWindowData(TWindow *window);
    TWindowData *GetWindowData(const QString &ident) const;
    int ClosedWindowCount() const { return int(m_closed.size()); }
    void ClearClosedWindowData();
    void OnLoadLayout(const TMemIniFile &ini);
    void OnSaveLayout(TMemIniFile &ini) const;
    // Writes the shared settings of every window's content into the current
    // layout file (one section per category; the last window written wins).
    void SaveAllWindowsSettings() const;
    // Tells every open window that shows a transmit list that a bus (-1 all)
    // was reset.
    void ResetTransmitLists(int bus) const;

    // Set while the main window restores a layout: binding then neither
    // uses remembered bounds nor the content's designed size.
    bool IsLoadingLayout() const { return m_fLoadingLayout; }
    void SetLoadingLayout(bool value) { m_fLoadingLayout = value; }
    // Set while the program shuts down: closing windows are not remembered.
    bool IsShuttingDown() const { return m_fShuttingDown; }
    void SetShuttingDown(bool value) { m_fShuttingDown = value; }

    // The automation collection (no reference for the caller).
    TAutoWindows *AutoObject();
    void AutoObjectGone(TAutoWindows *object);

private:
    TWindows() = default;

    QList<TWindow *> m_windows;
    std::vector<std::unique_ptr<TWindowData>> m_closed;
    TAutoWindows *m_AutoObject = nullptr;
    bool m_fLoadingLayout = false;
    bool m_fShuttingDown = false;
};
