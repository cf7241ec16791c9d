// The project object (TProject): one open project with its item tree, its
// fixed containers, its events and the open, save and close flows.
#pragma once

#include "projectsystem/ProjectEvents.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/ProjectUi.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class IProjectHost;
class IProjectUi;
class TProjectFile;

class TProject
{
public:
    TProject();
    ~TProject();
    TProject(const TProject &) = delete;
    TProject &operator=(const TProject &) = delete;

    // --- host and dialogs ---------------------------------------------------
    // Ignored when null or when a host is already set.
    void setApplication(IProjectHost *host);
    IProjectHost *application() const { return m_pApp; }
    void setUi(IProjectUi *ui) { m_ui = ui; }
    IProjectUi *ui() const { return m_ui; }

    // The automation object that stands for this project (not owned).
    QObject *automationObject() const { return m_automationObject; }
    void setAutomationObject(QObject *object) { m_automationObject = object; }

    // --- state ---------------------------------------------------------------
    const QString &name() const { return m_strName; }
    void setName(const QString &name);
    const QString &fullName() const { return m_strFullName; }
    void setFullName(const QString &fileName);
    // Folder of the project file with a trailing '/'; the base of relative paths.
    const QString &directory() const { return m_strDirectory; }
    void setDirectory(const QString &directory) { m_strDirectory = directory; }
    // Folder of the full name without trailing separator; empty when unsaved.
    QString path() const;
    const QString &description() const { return m_strDescription; }
    void setDescription(const QString &text);
    const QString &postLoadCommand() const { return m_strPostLoadCommand; }
    void setPostLoadCommand(const QString &text);
    const QString &instructions() const { return m_strInstructions; }
    void setInstructions(const QString &text);
    bool isSaved() const { return m_fIsSaved; }
    void setIsSaved(bool saved) { m_fIsSaved = saved; }
    void setModified() { m_fIsSaved = false; }
    quint16 version() const { return m_uVersion; }
    void getVersion(int *major, int *minor) const;
    bool isLoading() const { return m_fLoading; }
    bool isClosing() const { return m_fClosing; }
    bool isProjectUpgraded() const { return m_bIsProjectUpgraded; }
    bool messagePromptsAllowed() const { return m_bMessagePromptsAllowed; }
    void setMessagePromptsAllowed(bool allowed) { m_bMessagePromptsAllowed = allowed; }
    const QString &lastError() const { return m_strLastError; }
    void setLastError(const QString &text) { m_strLastError = text; }
    // Registry key of the packaging settings.
    static constexpr const char *kPackageKey = "Software\\Zent\\Veltrix\\6.0\\Package";
    // The folder of the last package, else the desktop; no trailing separator.
    QString lastPackageDir() const;
    void setLastPackageDir(const QString &dir);
    bool debugLogEnabled() const;
    void writeDebugLog(const QString &section, const QString &text) const;

    // --- items ---------------------------------------------------------------
    TProjectItems &items() { return *m_items; }
    TProjectItem &connections() { return *m_connections; }
    TProjectItem &messageFilters() { return *m_filters; }
    TProjectItem &receiveList() { return *m_RcvList; }
    TProjectItem &transmitList() { return *m_XmtList; }
    TProjectItem &macros() { return *m_macros; }
    TProjectItem &signalItems() { return *m_signals; }
    TProjectItem &timings() { return *m_timings; }
    TProjectItem &shortcuts() { return *m_shortcuts; }

    // The project's add rule (IVTProject.AddItem); null when refused.
    TProjectItem *addItem(const QString &name, const QString &kindText);
    TProjectItem *addItem(const QString &name, TProjectItemKind kind);
    bool canAddItem(const QString &name, TProjectItemKind kind) const;
    void removeItem(TProjectItem *item);
    bool containsFile(const QString &fileName) const;
    bool containsFolder(const QString &name) const;
    TProjectItem *findFileItem(const QString &fileName) const;
    TProjectItem *addMacro(const QString &fileName);
    void removeMacro(const QString &fileName, bool doEvent);

    // --- flows ---------------------------------------------------------------
    // Save with an optional file name and prompt flag (IVTProject.Save).
    bool save(const QString *fileName = nullptr, const bool *prompt = nullptr);
    bool saveAs(const QString &fileName);
    bool open(const QString &fileName);
    // vSaveChanges: VTSaveChanges; true when the project was saved.
    // `closed` tells whether the project was closed.
    bool close(int saveChanges = 1, bool *closed = nullptr);
    static int saveChangesMode(const QString &text);
    bool querySave();
    // The save flow; an empty name asks for one. True when the file was written.
    bool doSave(const QString &fileName);
    bool saveToFile(const QString &fileName, bool createBackup);
    bool loadFromFile(const QString &fileName);
    void clear();
    void changed();
    void beginUpdateProperties();
    void endUpdateProperties();
    void disableEvents() { m_fFireEvents = false; }
    void enableEvents() { m_fFireEvents = true; }
    bool fireEvents() const { return m_fFireEvents; }

    // The name proposed by the save dialog for a project without full name.
    QString proposedFileName() const;

    // --- events --------------------------------------------------------------
    void advise(IVTProjectEventSink *sink);
    void unadvise(IVTProjectEventSink *sink);
    void fireOpened();
    void fireBeforeSaving();
    void fireAfterSaving();
    void fireBeforeClosing();
    void fireAfterClosing();
    bool fireQueryCloseProject();
    void fireRenamed(const QString &oldName);
    void fireItemAdded(TProjectItem *item);
    void fireItemRemoved(TProjectItem *item);
    void fireItemRenamed(TProjectItem *item, const QString &oldName);
    void fireItemChanged(TProjectItem *item);
    void firePropertyChanged();

    // Shows a message box when message boxes are allowed; answers the modal result.
    int showMessage(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                    TMsgDlgButtons buttons, bool always = false) const;

private:
    friend class TProjectFile;
    bool eventsOn() const { return m_fFireEvents && !m_sinks.empty(); }
    template <class F> void forEachSink(F f);
    // Runs a sink call of the save flow; a failing sink is reported, the flow goes on.
    template <class F> void fireGuarded(F f, bool alwaysShow);
    void doClose();
    void resetContainers();
    QString defaultFolder() const;

    // The containers are declared before the root items so that they outlive
    // them: freeing a macro file removes its entry from the Macros container.
    std::unique_ptr<TProjectItem> m_connections;
    std::unique_ptr<TProjectItem> m_filters;
    std::unique_ptr<TProjectItem> m_RcvList;
    std::unique_ptr<TProjectItem> m_XmtList;
    std::unique_ptr<TProjectItem> m_macros;
    std::unique_ptr<TProjectItem> m_shortcuts;
    std::unique_ptr<TProjectItem> m_signals;
    std::unique_ptr<TProjectItem> m_timings;
    std::unique_ptr<TProjectItems> m_items;

    std::vector<IVTProjectEventSink *> m_sinks;
    QString m_strName;
    QString m_strFullName;
    QString m_strDirectory;
    QString m_strDescription;
    QString m_strPostLoadCommand;
    QString m_strInstructions;
    bool m_fIsSaved = true;
    IProjectHost *m_pApp = nullptr;
    IProjectUi *m_ui = nullptr;
    QObject *m_automationObject = nullptr;
    quint16 m_uVersion = 0x600;
    bool m_fLoading = false;
    bool m_fClosing = false;
    bool m_fFireEvents = true;
    int m_nUpdateCount = 0;
    bool m_bIsProjectUpgraded = false;
    bool m_bMessagePromptsAllowed = false;
    QString m_strLastError;
    // Attributes of the top element and elements this server does not know;
    // written back unchanged.
    QList<QPair<QString, QString>> m_keptAttributes;
    std::vector<TXmlElement> m_keptElements;
};
