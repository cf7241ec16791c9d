// Fakes of the host objects the extended dialogs call beyond FakeHost.h:
// the command list, the add-in list and the VBS macro file list, each with
// its private side.
#pragma once

#include "FakeHost.h"

#include "typelibs/Veltrix6/CommandsPrivate.h"
#include "typelibs/Veltrix6/MacrosPrivate.h"

#include <QFileInfo>

#include <algorithm>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// Scripted lists of commands, add-ins and VBS macro files answer calls from memory; the add-in and
// macro file lists also keep a text log that a test can compare afterwards. A test fills a list
// through its `add`, sets switches such as `failing` or `editable`, runs the code under test and
// reads back fields and `log`. Items sit in `unique_ptr` vectors, so pointers given out stay
// usable while a list grows, and deleted add-ins and macro files move to `removed` instead of
// being destroyed. Positions passed to `Item` count from 1. A macro file carries its own command
// list and writes into the log of the list that made it.
class TFakeCommand final : public TAutoIntfObjectEx<ICommand>
{
public:
    TFakeCommand() : TAutoIntfObjectEx(nullptr, IID_ICommand) {}
    QString f_Name, f_Category, f_Description, f_Caption, f_ShortCutText;
    TShortCut f_ShortCut = 0;
    QString Name() override { return f_Name; }
    QString Category() override { return f_Category; }
    QString Description() override { return f_Description; }
    QIcon Icon() override { return {}; }
    int32_t CommandID() override { return 0; }
    TShortCut ShortCut() override { return f_ShortCut; }
    QString Caption() override { return f_Caption; }
    QString ShortCutText() override { return f_ShortCutText; }
};

class TFakeCommands final : public TAutoIntfObjectEx<ICommands>
{
public:
    TFakeCommands() : TAutoIntfObjectEx(nullptr, IID_ICommands) {}
    std::vector<std::unique_ptr<TFakeCommand>> items;
    // key: shortcut text; empty for none.
    TFakeCommand &add(const QString &name, const QString &caption, const QString &category, const QString &key = {},
                      const QString &description = {})
    {
        items.push_back(std::make_unique<TFakeCommand>());
        TFakeCommand &c = *items.back();
        c.f_Name = name;
        c.f_Caption = caption;
        c.f_Category = category;
        c.f_ShortCutText = key;
        // The shortcut is a number made from the position, not parsed from `key`. The new item is
        // already in the list here, so a first command with a key gets 0x4001 and a third gets
        // 0x4003.
        c.f_ShortCut = key.isEmpty() ? 0 : TShortCut(0x4000 | items.size());
        c.f_Description = description;
        return c;
    }
    // With two commands, 1 and 2 give an item, while 0 and 3 give a null pointer.
    ComPtr<ICommand> Item(const Variant &index) override
    {
        const int i = index.toInt() - 1;
        return i >= 0 && i < Count() ? ComPtr<ICommand>(items[size_t(i)].get()) : ComPtr<ICommand>();
    }
    QStringList Categories() override
    {
        QStringList c;
        for (auto &i : items)
            if (!c.contains(i->f_Category))
                c << i->f_Category;
        // Duplicates were dropped by exact case but the order ignores case: "Tools", "edit",
        // "Tools" becomes "edit", "Tools", whereas "File" and "file" would both stay.
        std::sort(c.begin(), c.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return c;
    }
    int32_t Count() override { return int32_t(items.size()); }
};

class TFakeAddIns;

class TFakeAddIn final : public TAutoIntfObjectEx<IVTAddIn, IAddIn>
{
public:
    TFakeAddIn() : TAutoIntfObjectEx(nullptr, IID_IVTAddIn) {}
    QString f_Name, f_FullName, f_ProgID, f_Description, f_Version;
    bool enabled = false, connected = false, assembly = false;
    QString Name() override { return f_Name; }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTAddIns> Collection() override { return {}; }
    QString FullName() override { return f_FullName; }
    QString ProgID() override { return f_ProgID; }
    QString Guid() override { return {}; }
    bool IsConnected() override { return connected; }
    QString Description() override { return f_Description; }
    QString Version() override { return f_Version; }
    ComPtr<IUnknown> ExtensibilityObject() override { return {}; }
    // A failed connection leaves `enabled` set and `connected` clear, which reads as switched off
    // here.
    bool GetEnabled() override { return enabled && connected; }
    bool GetIsAssembly() override { return assembly; }
};

// Switching on connects unless the add-in is in `failing`; removal is
// refused for paths in `refused`; registration answers the add-in of
// `registrable` for that path.
class TFakeAddIns final : public TAutoIntfObjectEx<IVTAddIns, IAddIns>
{
public:
    TFakeAddIns() : TAutoIntfObjectEx(nullptr, IID_IVTAddIns) {}
    std::vector<std::unique_ptr<TFakeAddIn>> items, removed;
    QStringList failing, refused, log;
    QMap<QString, QString> registrable;   // path -> name
    int updates = 0;
    // `on` sets both flags directly, so `failing` is not consulted and nothing is logged.
    TFakeAddIn &add(const QString &name, const QString &path, bool on)
    {
        items.push_back(std::make_unique<TFakeAddIn>());
        TFakeAddIn &a = *items.back();
        a.f_Name = name;
        a.f_FullName = path;
        a.f_Version = QStringLiteral("6.0.1");
        a.f_Description = name + QStringLiteral(" does things.");
        a.enabled = a.connected = on;
        return a;
    }
    ComPtr<IVTAddIn> Item(const Variant &index) override
    {
        // Just these two integer types are taken as a position. Other values are compared as text,
        // so the string "2" looks for an add-in with that name or path.
        if (index.valueType() == VT_I4 || index.valueType() == VT_I2) {
            const int i = index.toInt() - 1;
            return i >= 0 && i < Count() ? ComPtr<IVTAddIn>(items[size_t(i)].get()) : ComPtr<IVTAddIn>();
        }
        for (auto &a : items)
            if (a->f_Name.compare(index.toString(), Qt::CaseInsensitive) == 0
                || a->f_FullName.compare(index.toString(), Qt::CaseInsensitive) == 0)
                return ComPtr<IVTAddIn>(a.get());
        return {};
    }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return int32_t(items.size()); }
    ComPtr<IUnknown> NewEnum() override { return {}; }
    // Both ends go to the same log as the switches, so a test can check that these fell between
    // "begin" and "end".
    void BeginUpdate() override { log << QStringLiteral("begin"); }
    void EndUpdate() override { log << QStringLiteral("end"); ++updates; }
    void UpdateAddIns(const QString &, bool, bool) override {}
    // The path must match in exact case, unlike in Item. The call is logged before the search, so
    // an unknown path still leaves an entry.
    void SetAddInEnabled(const QString &fileName, bool on) override
    {
        log << QStringLiteral("%1=%2").arg(fileName).arg(on);
        for (auto &a : items)
            if (a->f_FullName == fileName) {
                a->enabled = on;
                a->connected = on && !failing.contains(fileName);
            }
    }
    ComPtr<IVTAddIn> RegisterAddIn(const QString &fileName, bool switchOn) override
    {
        log << QStringLiteral("register ") + fileName;
        // The check comes before operator[], which on this non-const map would insert an empty
        // name for an unknown path.
        if (!registrable.contains(fileName))
            return {};
        return ComPtr<IVTAddIn>(&add(registrable[fileName], fileName, switchOn));
    }
    // A refusal is logged too and leaves the list as it was. A path that is not listed also
    // answers false.
    bool UnregisterAddIn(const QString &fileName) override
    {
        log << QStringLiteral("unregister ") + fileName;
        if (refused.contains(fileName))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->f_FullName == fileName) {
                // Kept alive: the dialog still holds it until it drops the row.
                removed.push_back(std::move(items[i]));
                // The move left a null pointer in this slot. It has to go at once, because Item
                // and the other loops dereference the entries without a check.
                items.erase(items.begin() + i);
                return true;
            }
        return false;
    }
};

#pragma GCC diagnostic pop

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// One VBS macro file: its macro commands, and a log of what the dialogs asked of it.
class TFakeVBSMacroFile final : public TAutoIntfObjectEx<IVTVBSMacroFile, IVBSMacroFile>
{
public:
    TFakeVBSMacroFile() : TAutoIntfObjectEx(nullptr, IID_IVTVBSMacroFile) {}
    QString f_FullName, f_Description;
    bool enabled = false, project = false, editable = true;
    TFakeCommands commands;
    QStringList *log = nullptr;   // shared with the list
    // For /macros/Tools.vtm an entry reads "enable Tools". A file created outside a list has a
    // null `log` and records nothing.
    void note(const QString &what) { if (log) *log << what + QLatin1Char(' ') + DisplayName(); }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IVTVBSMacroFiles> Collection() override { return {}; }
    QString FullName() override { return f_FullName; }
    // Strips the last suffix only, so "/macros/a.b.vtm" shows as "a.b".
    QString DisplayName() override { return QFileInfo(f_FullName).completeBaseName(); }
    QString Description() override { return f_Description; }
    bool IsEnabled() override { return enabled; }
    // Logged before the value changes, and also when it stays the same. Writing `enabled` directly
    // leaves no entry.
    void setIsEnabled(bool value) override { note(value ? QStringLiteral("enable") : QStringLiteral("disable")); enabled = value; }
    ComPtr<ICommands> GetCommands() override { return ComPtr<ICommands>(&commands); }
    // Records the request and leaves `commands` unchanged; a test that needs the new macro listed
    // has to add it there.
    void AddNewMacro(const QString &name, const QString &description) override { note(QStringLiteral("add %1|%2").arg(name, description)); }
    ComPtr<IDispatch> OpenMacroForEditing(const QString &subName) override
    {
        note(QStringLiteral("edit ") + subName);
        // The cast by way of IDispatchEx names one path to IDispatch in a class built from several
        // interfaces. Null plays the case where the file cannot be opened.
        return editable ? ComPtr<IDispatch>(static_cast<IDispatch *>(static_cast<IDispatchEx *>(this))) : nullptr;
    }
    void SaveEnabledState() override { note(QStringLiteral("save%1").arg(enabled ? 1 : 0)); }
    void RemoveEnabledState() override { note(QStringLiteral("forget")); }
    bool IsProjectMacroFile() override { return project; }
    // The attempt is logged first, so a run that answers false is visible too. Success needs an
    // enabled file and a command whose name matches in exact case.
    bool RunMacro(const QString &subName) override
    {
        note(QStringLiteral("run ") + subName);
        return enabled && std::any_of(commands.items.begin(), commands.items.end(),
                                      [&](const auto &c) { return c->f_Name == subName; });
    }
};

class TFakeVBSMacroFiles final : public TAutoIntfObjectEx<IVTVBSMacroFiles, IVBSMacroFiles>
{
public:
    TFakeVBSMacroFiles() : TAutoIntfObjectEx(nullptr, IID_IVTVBSMacroFiles) {}
    std::vector<std::unique_ptr<TFakeVBSMacroFile>> items, removed;
    // Files made by `add` point at this member, so the list must stay in place while they are
    // used. In return, list events and file events share one order.
    QStringList log;
    QString newFileFolder = QStringLiteral("/macros/");
    TFakeVBSMacroFile &add(const QString &path, bool on, QStringList subs = {})
    {
        items.push_back(std::make_unique<TFakeVBSMacroFile>());
        TFakeVBSMacroFile &f = *items.back();
        f.f_FullName = path;
        f.f_Description = QFileInfo(path).completeBaseName() + QStringLiteral(" macros");
        // Written to the field rather than through setIsEnabled, so filling the list leaves the
        // log empty.
        f.enabled = on;
        f.log = &log;
        for (const QString &s : subs)
            f.commands.add(s, s, QStringLiteral("Macros"), {}, s + QStringLiteral(" does it"));
        return f;
    }
    ComPtr<IVTVBSMacroFile> Item(const Variant &index) override
    {
        if (index.valueType() == VT_I4 || index.valueType() == VT_I2) {
            const int i = index.toInt() - 1;
            return i >= 0 && i < Count() ? ComPtr<IVTVBSMacroFile>(items[size_t(i)].get()) : ComPtr<IVTVBSMacroFile>();
        }
        // Either the full path or the bare name finds a file, ignoring case. Of two files with the
        // same base name in different folders, the earlier one wins.
        for (auto &f : items)
            if (f->f_FullName.compare(index.toString(), Qt::CaseInsensitive) == 0
                || f->DisplayName().compare(index.toString(), Qt::CaseInsensitive) == 0)
                return ComPtr<IVTVBSMacroFile>(f.get());
        return {};
    }
    ComPtr<IVTApplication> Application() override { return {}; }
    ComPtr<IDispatch> Parent() override { return {}; }
    int32_t Count() override { return int32_t(items.size()); }
    ComPtr<IUnknown> NewEnum() override { return {}; }
    void CheckFileDates() override {}
    ComPtr<IVTVBSMacroFile> AddMacro(const QString &fullName) override
    {
        log << QStringLiteral("added ") + fullName;
        return ComPtr<IVTVBSMacroFile>(&add(fullName, false));
    }
    // The file is found by comparing interface addresses. An unknown pointer changes nothing and
    // is not logged.
    void RemoveMacro(IVTVBSMacroFile *file) override
    {
        for (size_t i = 0; i < items.size(); ++i)
            if (static_cast<IVTVBSMacroFile *>(items[i].get()) == file) {
                log << QStringLiteral("removed ") + file->DisplayName();
                removed.push_back(std::move(items[i]));   // the dialog may still hold it
                items.erase(items.begin() + i);
                return;
            }
    }
    ComPtr<IVTVBSMacroFile> FindMacroProc(const QString &) override { return {}; }
    // Nothing is written to disk, and `description` reaches the log but not the new file. The
    // folder is joined as plain text and so must end in a slash: "/macros/" and "Test" give
    // "/macros/Test.vtm".
    ComPtr<IVTVBSMacroFile> NewMacroFile(const QString &name, const QString &description) override
    {
        log << QStringLiteral("new %1|%2").arg(name, description);
        return ComPtr<IVTVBSMacroFile>(&add(newFileFolder + name + QStringLiteral(".vtm"), false));
    }
};

#pragma GCC diagnostic pop
