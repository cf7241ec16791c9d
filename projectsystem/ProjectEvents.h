// Receiver of the project's events (IVTProjectEvents). The automation layer
// adapts connected dispatch sinks to this interface.
#pragma once

#include <QString>

class TProjectItem;

class IVTProjectEventSink
{
public:
    virtual ~IVTProjectEventSink() = default;
    virtual void Opened() {}
    virtual void BeforeSaving() {}
    virtual void AfterSaving() {}
    virtual void BeforeClosing() {}
    virtual void AfterClosing() {}
    // True cancels the close.
    virtual bool QueryCloseProject() { return false; }
    virtual void Renamed(const QString &oldName) { (void)oldName; }
    virtual void ItemAdded(TProjectItem *item) { (void)item; }
    virtual void ItemRemoved(TProjectItem *item) { (void)item; }
    virtual void ItemRenamed(TProjectItem *item, const QString &oldName) { (void)item; (void)oldName; }
    virtual void ItemChanged(TProjectItem *item) { (void)item; }
    virtual void PropertyChanged() {}
};
