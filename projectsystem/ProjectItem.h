// Kind objects of project items (unit ProjectItem): the kind, name and
// attributes of an item, and the data of the kinds that have their own.
#pragma once

#include "common/AutomationSlot.h"
#include "projectsystem/ProjectItemKinds.h"
#include "projectsystem/VTAttributes.h"
#include "projectsystem/XmlTree.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TProject;
class TProjectItem;

// Where a project file is written or read, and how file paths map.
struct TProjectFileContext {
    QString directory;                         // project folder, with trailing '/'
    const QHash<QString, QString> *pathMap = nullptr; // written path for a full path (packages)
    bool updateItems = true;                  // store the fixed attributes in the items too
};

class TProjectItemObject
{
public:
    TProjectItemObject(TProjectItemKind kind, TProject *project, TProjectItem *parent);
    virtual ~TProjectItemObject() = default;

    // The object of a kind, or null for a kind without object (PhysicalFolder).
    static std::unique_ptr<TProjectItemObject> create(TProjectItemKind kind, TProject *project,
                                                      TProjectItem *parent);
    std::unique_ptr<TProjectItemObject> createCopy(TProjectItem *parent) const;

    TProjectItemKind kind() const { return m_kind; }
    const TProjectItemKindInfo &kindInfo() const { return ProjectItemKinds::info(m_kind); }
    QString kindText() const { return ProjectItemKinds::text(m_kind); }
    TProject *project() const { return m_project; }
    TProjectItem *parent() const { return m_parent; }
    TVTAttributes &attributes() { return m_attributes; }
    const TVTAttributes &attributes() const { return m_attributes; }

    bool hasName() const { return kindInfo().nameMode != TNameMode::None; }
    const QString &name() const { return m_strName; }
    void setNameNoEvent(const QString &name) { m_strName = name; }
    // Renames when the kind has a name and its rule allows it; true when renamed.
    virtual bool setName(const QString &newName);
    virtual bool canRename(const QString &newName) const;
    virtual bool canAddItem(const QString &name, TProjectItemKind kind) const;

    // Writes the attributes onto the item's element, after storing the
    // kind's fixed attributes (name, path, filter, connection string).
    void saveToXml(TXmlElement &element, const TProjectFileContext &context);
    virtual void loadFromXml(const TXmlElement &element, const TProjectFileContext &context);

    // Elements of the file that this server does not know; written back as read.
    std::vector<TXmlElement> &keptElements() { return m_keptElements; }

    void changed();

    // The automation objects of this kind object and of its attributes;
    // disconnected when it goes (callers may hold them longer).
    TAutomationSlot &automation() { return m_automation; }
    TAutomationSlot &attributesAutomation() { return m_attributesAutomation; }

protected:
    virtual void copyDataFrom(const TProjectItemObject &) {}
    // Stores the kind's fixed attributes into `attributes` just before writing.
    virtual void applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context);
    bool renameBaseRule(const QString &newName) const;

    TProjectItemKind m_kind;
    TProject *m_project;
    TProjectItem *m_parent;
    TVTAttributes m_attributes;
    QString m_strName;
    std::vector<TXmlElement> m_keptElements;
    // Last, so that they are disconnected before anything else goes.
    TAutomationSlot m_attributesAutomation;
    TAutomationSlot m_automation;
};

class TVTFile : public TProjectItemObject
{
public:
    TVTFile(TProject *project, TProjectItem *parent);
    ~TVTFile() override;

    const QString &fullName() const { return m_strFullName; }
    // Sets the path and reads size and date; registers nothing.
    void setFullName(const QString &path);
    const QString &fileSize() const { return m_strFileSize; }
    const QDateTime &fileDate() const { return m_FileDate; }
    QString extension() const;
    // Path relative to a project folder (with trailing '/').
    QString relativePath(const QString &directory) const;
    QString relativePath() const;

    bool setName(const QString &newName) override;
    bool canRename(const QString &newName) const override;
    void loadFromXml(const TXmlElement &element, const TProjectFileContext &context) override;

    // The shared size text: bytes below 1000, else kB or MB with one decimal.
    static QString formatFileSize(qint64 size);

protected:
    void copyDataFrom(const TProjectItemObject &other) override;
    void applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context) override;

private:
    void readFileInfo();

    QString m_strFullName;
    QString m_strFileSize;
    QDateTime m_FileDate;
};

class TVTFolder : public TProjectItemObject
{
public:
    TVTFolder(TProject *project, TProjectItem *parent);
    const QString &filter() const { return m_strFilter; }
    // The published setter: marks modified and raises ItemChanged when different.
    void setFilter(const QString &filter);
    bool matchesExtension(const QString &extensionWithoutDot) const;
    void loadFromXml(const TXmlElement &element, const TProjectFileContext &context) override;

protected:
    void copyDataFrom(const TProjectItemObject &other) override;
    void applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context) override;

private:
    QString m_strFilter;
};

class TVTConnection : public TProjectItemObject
{
public:
    TVTConnection(TProject *project, TProjectItem *parent);
    const QString &connection() const { return m_strConnection; }
    void setConnection(const QString &connection);
    void loadFromXml(const TXmlElement &element, const TProjectFileContext &context) override;

protected:
    void copyDataFrom(const TProjectItemObject &other) override;
    void applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context) override;

private:
    QString m_strConnection;
};

class TVTMacro : public TProjectItemObject
{
public:
    TVTMacro(TProject *project, TProjectItem *parent);
    const QString &fullName() const { return m_strFullName; }
    void setFullName(const QString &path);
    bool isVBSMacro() const { return m_fIsVBSMacro; }
    // Path relative to the project folder, as for files.
    QString relativePath() const;

protected:
    void copyDataFrom(const TProjectItemObject &other) override;

private:
    QString m_strFullName;
    bool m_fIsVBSMacro = false;
};
