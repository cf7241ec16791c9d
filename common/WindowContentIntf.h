// What a window asks of its content beyond being a widget: the private host
// interfaces of the main program's own contents. A content widget derives
// from those it supports; the window finds them by dynamic_cast. Add-in
// contents answer the type library's IVTToolWindow the same way.
#pragma once

#include <QString>

struct IStorageFile;

class IToolWindow
{
public:
    virtual ~IToolWindow() = default;
    // A non-empty text replaces the caption the window would build.
    virtual QString GetCaption() { return {}; }
    virtual void ReadOnlyChanged() {}
    virtual void WindowInitialized() {}
    virtual void Reload() {}
    virtual void FullScreenChanged(bool fullScreen) { (void)fullScreen; }
    virtual void UserActivated() {}
};

class IPersistentWindow
{
public:
    virtual ~IPersistentWindow() = default;
    virtual void OnLoadLayout(IStorageFile *storage) = 0;
    virtual void OnSaveLayout(IStorageFile *storage) = 0;
    // Section of the settings shared by all windows of the kind; empty: none.
    virtual QString GetSettingsCategory() { return {}; }
    virtual void OnLoadSettings(IStorageFile *storage) { (void)storage; }
    virtual void OnSaveSettings(IStorageFile *storage) { (void)storage; }
};
