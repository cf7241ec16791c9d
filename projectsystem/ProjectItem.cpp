/*
 * Holds the data behind an item of the project tree: a base object with name, attributes and kept
 * elements, and derived ones for files, folders, connections and macros. create picks the class by
 * kind, and kindInfo supplies the rules for naming and renaming. The fields lead while the project
 * is open: saving puts them into the attributes through applyFixedAttributes and writes those, and
 * loading sets the fields again from the element. The setters for name, filter and connection
 * report a change to the project or the parent item, which loading bypasses.
 */
#include "projectsystem/ProjectItem.h"

#include "projectsystem/ProjectItems.h"
#include "projectsystem/ProjectTexts.h"
#include "projectsystem/Project_Impl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TProjectItemObject::TProjectItemObject(TProjectItemKind kind, TProject *project, TProjectItem *parent)
    : m_kind(kind), m_project(project), m_parent(parent), m_attributes(this)
{
    if (const char *privileged = kindInfo().privileged)
        m_attributes.setPrivilegedName(QString::fromLatin1(privileged));
}

std::unique_ptr<TProjectItemObject> TProjectItemObject::create(TProjectItemKind kind, TProject *project,
                                                               TProjectItem *parent)
{
    // Yields null for PhysicalFolder and Unknown, so a caller that may pass these has to check the
    // result. Kinds without a class of their own get the plain base object.
    switch (kind) {
    case TProjectItemKind::File:
        return std::make_unique<TVTFile>(project, parent);
    case TProjectItemKind::VirtualFolder:
        return std::make_unique<TVTFolder>(project, parent);
    case TProjectItemKind::Connection:
        return std::make_unique<TVTConnection>(project, parent);
    case TProjectItemKind::Macro:
        return std::make_unique<TVTMacro>(project, parent);
    case TProjectItemKind::PhysicalFolder:
    case TProjectItemKind::Unknown:
        return nullptr;
    default:
        return std::make_unique<TProjectItemObject>(kind, project, parent);
    }
}

std::unique_ptr<TProjectItemObject> TProjectItemObject::createCopy(TProjectItem *parent) const
{
    // The copy has the same kind and therefore the same class, which the static_cast in the
    // copyDataFrom overrides relies on. The name is assigned directly, so no file is renamed and
    // no rename event is raised. Child items are not copied here.
    std::unique_ptr<TProjectItemObject> copy = create(m_kind, m_project, parent);
    copy->m_attributes.assign(m_attributes);
    copy->m_strName = m_strName;
    copy->m_keptElements = m_keptElements;
    copy->copyDataFrom(*this);
    return copy;
}

void TProjectItemObject::changed()
{
    if (m_parent)
        m_parent->changed();
}

bool TProjectItemObject::canAddItem(const QString &name, TProjectItemKind kind) const
{
    if (!ProjectItemKinds::accepts(m_kind, kind))
        return false;
    // Connections must have distinct names; for other containers the kind table alone decides.
    // With no child collection there is nothing to clash with.
    if (m_kind == TProjectItemKind::Connections && kind == TProjectItemKind::Connection) {
        const TProjectItems *children = m_parent ? m_parent->projectItems() : nullptr;
        return !children || !children->find(name);
    }
    return true;
}

bool TProjectItemObject::renameBaseRule(const QString &newName) const
{
    // Siblings are looked up in the collection that holds this item, children in the one below it.
    // For FileOnDisk the answer here is a plain yes, as TVTFile::canRename makes the checks on the
    // file.
    switch (kindInfo().renameRule) {
    case TRenameRule::UniqueAmongSiblings: {
        const TProjectItems *siblings = m_parent ? m_parent->collection() : nullptr;
        return !siblings || !siblings->find(newName);
    }
    case TRenameRule::UniqueAmongChildren: {
        const TProjectItems *children = m_parent ? m_parent->projectItems() : nullptr;
        return !children || !children->find(newName);
    }
    case TRenameRule::FileOnDisk:
        return true;
    case TRenameRule::Never:
        return false;
    }
    return false;
}

bool TProjectItemObject::canRename(const QString &newName) const
{
    return renameBaseRule(newName);
}

bool TProjectItemObject::setName(const QString &newName)
{
    if (!hasName() || !canRename(newName))
        return false;
    // Saved first because receivers of the event find the new name in the item already and get the
    // old one as the argument.
    const QString oldName = m_strName;
    m_strName = newName;
    m_project->setModified();
    m_project->fireItemRenamed(m_parent, oldName);
    return true;
}

void TProjectItemObject::applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &)
{
    if (kindInfo().nameMode == TNameMode::Stored)
        attributes.setStringAttribute(QStringLiteral("Name"), m_strName);
}

void TProjectItemObject::saveToXml(TXmlElement &element, const TProjectFileContext &context)
{
    // With updateItems the item's own attributes take the values being written; without it they go
    // into a temporary set. Otherwise writing with mapped paths would leave the item with a
    // RelativePath that fits the other folder.
    if (context.updateItems) {
        applyFixedAttributes(m_attributes, context);
        m_attributes.saveToXml(element);
        return;
    }
    // Writing a copy (a package): the item keeps its own values.
    TVTAttributes copy(nullptr);
    copy.setPrivilegedName(m_attributes.privilegedName());
    copy.assign(m_attributes);
    applyFixedAttributes(copy, context);
    copy.saveToXml(element);
}

void TProjectItemObject::loadFromXml(const TXmlElement &element, const TProjectFileContext &)
{
    m_attributes.loadFromXml(element);
    if (kindInfo().nameMode == TNameMode::Stored)
        m_strName = element.attribute(QStringLiteral("Name"));
}

// --- TVTFile -----------------------------------------------------------------

TVTFile::TVTFile(TProject *project, TProjectItem *parent)
    : TProjectItemObject(TProjectItemKind::File, project, parent)
{
}

TVTFile::~TVTFile()
{
    // A macro file takes its macro entry with it.
    if (!m_strFullName.isEmpty() && ProjectItemKinds::isMacroFile(m_strFullName) && m_project)
        m_project->removeMacro(m_strFullName, true);
}

void TVTFile::copyDataFrom(const TProjectItemObject &other)
{
    const auto &o = static_cast<const TVTFile &>(other);
    m_strFullName = o.m_strFullName;
    m_strFileSize = o.m_strFileSize;
    m_FileDate = o.m_FileDate;
}

void TVTFile::setFullName(const QString &path)
{
    m_strFullName = path;
    m_strName = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    readFileInfo();
}

void TVTFile::readFileInfo()
{
    const QFileInfo info(m_strFullName);
    // For a missing file the size is cleared, but m_FileDate keeps the last known date.
    if (m_strFullName.isEmpty() || !info.exists()) {
        m_strFileSize.clear();
        return;
    }
    m_strFileSize = formatFileSize(info.size());
    const QDateTime date = info.lastModified();
    if (date.isValid())
        m_FileDate = date;
}

QString TVTFile::formatFileSize(qint64 size)
{
    // Steps are decimal: 999 stays in bytes, 1000 becomes 1.0 kB and 1500000 becomes 1.5 MB.
    // Rounding happens after the unit is chosen, so 999999 gives 1000.0 kB, and there is no unit
    // above MB.
    if (size < 1000)
        return ProjectTexts::format("VTUtils_BytesFmt", {static_cast<unsigned long long>(size)});
    if (size < 1000000)
        return QString::number(double(size) / 1000.0, 'f', 1) + QStringLiteral(" kB");
    return QString::number(double(size) / 1000000.0, 'f', 1) + QStringLiteral(" MB");
}

QString TVTFile::extension() const
{
    const QString suffix = QFileInfo(m_strFullName).suffix();
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

namespace {
QString relativeFilePath(const QString &path, const QString &directory)
{
    if (path.isEmpty())
        return {};
    if (directory.isEmpty())
        return path;
    return QDir(directory).relativeFilePath(path);
}
} // namespace

QString TVTFile::relativePath(const QString &directory) const
{
    return relativeFilePath(m_strFullName, directory);
}

QString TVTFile::relativePath() const
{
    return relativePath(m_project ? m_project->directory() : QString());
}

bool TVTFile::canRename(const QString &newName) const
{
    // A name is a file name, not a path: a separator or ".." would move the
    // file into another folder on disk.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\'))
        || newName == QLatin1String(".") || newName == QLatin1String(".."))
        return false;
    if (m_strFullName.isEmpty())
        return true;
    const QFileInfo info(m_strFullName);
    return info.exists() && info.isWritable();
}

bool TVTFile::setName(const QString &newName)
{
    if (newName == m_strName || !canRename(newName))
        return false;
    const QString oldPath = m_strFullName;
    QString newPath;
    if (!oldPath.isEmpty()) {
        const QString folder = QFileInfo(oldPath).path();
        newPath = QFileInfo(oldPath).fileName() == oldPath ? oldPath : folder + QLatin1Char('/') + newName;
        // The disk comes first: QFile::rename does not overwrite an existing file, and when it
        // fails the item still holds its old name and path.
        if (newPath != oldPath && !QFile::rename(oldPath, newPath))
            return false;
    }
    m_strName = newName;
    // The macro entry goes by path, so the old one is removed and a new one added. Both paths are
    // tested on their own, because a rename can turn a macro file into another kind or the
    // reverse.
    if (ProjectItemKinds::isMacroFile(oldPath))
        m_project->removeMacro(oldPath, false);
    m_strFullName = newPath;
    readFileInfo();
    if (ProjectItemKinds::isMacroFile(newPath))
        m_project->addMacro(newPath);
    m_project->setModified();
    // Passes the old full path, where the base class passes the old name.
    m_project->fireItemRenamed(m_parent, oldPath);
    return true;
}

void TVTFile::applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context)
{
    QString path = m_strFullName;
    // The map leads from a file's present full name to the path to be written; files not in it
    // keep their own. With /p/a.trc mapped to /out/T/a.trc and the directory /out/, RelativePath
    // becomes T/a.trc. An empty path is written as an empty text.
    if (context.pathMap && context.pathMap->contains(path))
        path = context.pathMap->value(path);
    QString relative;
    if (!path.isEmpty())
        relative = context.directory.isEmpty() ? path : QDir(context.directory).relativeFilePath(path);
    attributes.setStringAttribute(QStringLiteral("RelativePath"), relative);
}

void TVTFile::loadFromXml(const TXmlElement &element, const TProjectFileContext &context)
{
    TProjectItemObject::loadFromXml(element, context);
    if (!element.hasAttribute(QStringLiteral("RelativePath")))
        return;
    // Files written on Windows separate folders with backslashes.
    QString relative = element.attribute(QStringLiteral("RelativePath"));
    // Has to happen before the path is resolved: outside Windows a backslash is an ordinary
    // character in a file name. From /p/proj/ the text ..\logs\a.trc thus becomes /p/logs/a.trc.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString path;
    if (!relative.isEmpty())
        path = QDir::cleanPath(QDir(context.directory).absoluteFilePath(relative));
    setFullName(path);
    if (!path.isEmpty() && ProjectItemKinds::isMacroFile(path))
        m_project->addMacro(path);
}

// --- TVTFolder ---------------------------------------------------------------

TVTFolder::TVTFolder(TProject *project, TProjectItem *parent)
    : TProjectItemObject(TProjectItemKind::VirtualFolder, project, parent)
{
}

void TVTFolder::copyDataFrom(const TProjectItemObject &other)
{
    m_strFilter = static_cast<const TVTFolder &>(other).m_strFilter;
}

void TVTFolder::setFilter(const QString &filter)
{
    if (filter == m_strFilter)
        return;
    m_strFilter = filter;
    m_project->setModified();
    m_project->fireItemChanged(m_parent);
}

bool TVTFolder::matchesExtension(const QString &extensionWithoutDot) const
{
    // Entries are compared whole and without a dot: trc;log matches TRC, but an entry written as
    // .trc would not. Skipping empty entries keeps a file without extension from matching a
    // doubled or trailing semicolon.
    for (const QString &entry : m_strFilter.split(QLatin1Char(';')))
        if (!entry.isEmpty() && entry.compare(extensionWithoutDot, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TVTFolder::applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context)
{
    attributes.setStringAttribute(QStringLiteral("Filter"), m_strFilter);
    TProjectItemObject::applyFixedAttributes(attributes, context);
}

void TVTFolder::loadFromXml(const TXmlElement &element, const TProjectFileContext &context)
{
    TProjectItemObject::loadFromXml(element, context);
    if (element.hasAttribute(QStringLiteral("Filter")))
        m_strFilter = element.attribute(QStringLiteral("Filter"));
}

// --- TVTConnection -----------------------------------------------------------

TVTConnection::TVTConnection(TProject *project, TProjectItem *parent)
    : TProjectItemObject(TProjectItemKind::Connection, project, parent)
{
}

void TVTConnection::copyDataFrom(const TProjectItemObject &other)
{
    m_strConnection = static_cast<const TVTConnection &>(other).m_strConnection;
}

void TVTConnection::setConnection(const QString &connection)
{
    if (connection == m_strConnection)
        return;
    m_strConnection = connection;
    // Reported through the parent item, in contrast to setFilter, which addresses the project
    // itself.
    changed();
}

void TVTConnection::applyFixedAttributes(TVTAttributes &attributes, const TProjectFileContext &context)
{
    TProjectItemObject::applyFixedAttributes(attributes, context);
    attributes.setStringAttribute(QStringLiteral("Connection"), m_strConnection);
}

void TVTConnection::loadFromXml(const TXmlElement &element, const TProjectFileContext &context)
{
    TProjectItemObject::loadFromXml(element, context);
    // Assigned directly rather than through setConnection, so loading is not reported as a change.
    if (element.hasAttribute(QStringLiteral("Connection")))
        m_strConnection = element.attribute(QStringLiteral("Connection"));
}

// --- TVTMacro ----------------------------------------------------------------

TVTMacro::TVTMacro(TProject *project, TProjectItem *parent)
    : TProjectItemObject(TProjectItemKind::Macro, project, parent)
{
}

void TVTMacro::copyDataFrom(const TProjectItemObject &other)
{
    const auto &o = static_cast<const TVTMacro &>(other);
    m_strFullName = o.m_strFullName;
    m_fIsVBSMacro = o.m_fIsVBSMacro;
}

void TVTMacro::setFullName(const QString &path)
{
    m_strFullName = path;
    const QFileInfo info(path);
    // completeBaseName drops the last suffix alone: /m/Start.Up.vtm is named Start.Up. The flag
    // below ignores case, so .VTM counts too, and an empty path gives an empty name and false.
    m_strName = path.isEmpty() ? QString() : info.completeBaseName();
    m_fIsVBSMacro = info.suffix().compare(QLatin1String("vtm"), Qt::CaseInsensitive) == 0;
}

QString TVTMacro::relativePath() const
{
    // Without a project the directory is empty and the full path comes back.
    return relativeFilePath(m_strFullName, m_project ? m_project->directory() : QString());
}
