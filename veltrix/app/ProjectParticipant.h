// The managers that keep themselves in step with the open project: the
// connections, message filters, document list, callback libraries, symbols
// and both macro lists. Each subsystem hands its manager to the application
// (TApplication::SetProjectParticipant); the application turns the project's
// events into the calls below, on the main thread. A role without a manager
// is skipped. Every call has a do-nothing default, since each role uses only
// the calls that concern it.
#pragma once

#include <QString>

class TProject;
class TProjectItem;

// What each role is told:
// - connections: UpdateFromProject, Start (opened), WriteToProject (before
//   saving), Stop (closing, unload), their items by name, files removed,
//   TakeNewProjectDefaults (a new project);
// - message filters: UpdateFromProject, their items by name, filter items;
// - documents: files added, removed and renamed, Clear (closing: all closed unsaved);
// - callback libraries: TakeProject, ReleaseProject, files added and removed;
// - symbols (bus symbols, watches, signals): UpdateFromProject, Clear (closing);
// - VBS and standard macro lists: TakeProject, ReleaseProject, their macro files;
// - tracers: Stop (closing);
// - windows: Clear (after closing: every window but the start page closed
//   unasked), ReleaseProject (a new project: the closed-window records of the
//   previous one forgotten);
// - transmit list: RegisterWithScheduler (opened, after the connections started).
enum TProjectRole : int {
    prConnections, prMessageFilters, prDocuments, prCallbackLibraries, prSymbols, prVBSMacros, prStandardMacros,
    prTracers, prWindows, prTransmitList,
    prProjectRoleCount
};

class IProjectParticipant
{
public:
    virtual ~IProjectParticipant() = default;
    // A project became active or went (connections, message filters, symbols).
    virtual void UpdateFromProject(TProject *project) { (void)project; }
    // The project was opened (macro lists and callback libraries take it).
    virtual void TakeProject(TProject *project) { (void)project; }
    // The project is closing: let go of it (macro lists, callback libraries).
    virtual void ReleaseProject() {}
    // Connections: start the enabled ones; false when not all could start.
    virtual bool Start() { return true; }
    virtual void Stop() {}
    // Connections: write themselves into the project before it is saved.
    virtual void WriteToProject(TProject *project) { (void)project; }
    // Documents: close all without saving; symbols, signals: forget everything.
    virtual void Clear() {}
    // Connections: a new project was made; take the J1939 defaults for it.
    virtual void TakeNewProjectDefaults() {}
    // Transmit list: register with the transmit scheduler when it holds
    // active periodic messages.
    virtual void RegisterWithScheduler() {}

    // An item of the role's own kind, by name (connection, message filter).
    virtual void Add(const QString &name) { (void)name; }
    virtual void Remove(const QString &name) { (void)name; }
    virtual void Rename(const QString &oldName, const QString &newName) { (void)oldName; (void)newName; }
    // A message filter item below a filter.
    virtual void AddItem(TProjectItem *item) { (void)item; }
    // A file of the project, by full name; each role takes the files that belong to it.
    virtual void FileAdded(const QString &fullName) { (void)fullName; }
    virtual void FileRemoved(const QString &fullName) { (void)fullName; }
    virtual void FileRenamed(const QString &oldName, const QString &newName) { (void)oldName; (void)newName; }
};
