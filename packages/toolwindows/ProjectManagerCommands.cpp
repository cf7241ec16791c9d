/*
 * Decides which commands a node of the project tree offers and whether they are enabled, and
 * carries them out. Nodes are resolved to project items by itemOf; changes are then made on those
 * items, on their collections or through the callbacks in m_host. A callback may be unset, so it
 * is tested before use, and its absence gives a default or a refusal. The command methods check
 * their node themselves and do not rely on IsActionEnabled having been asked first. Renaming and
 * the adding commands mark the shared m_model for as long as the change runs.
 */
#include "packages/toolwindows/ProjectManagerCommands.h"

#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/com/Dispatch.h"
#include "platform/win/ChildProcess.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QScopeGuard>

using K = TProjectItemKind;

namespace {

QString ext(const QString &name)
{
    // Only the part after the last dot counts, in lower case: "Motor.V2.SYM" gives "sym". A name
    // without a dot gives an empty string, which matches none of the extensions tested here.
    return QFileInfo(name).suffix().toLower();
}

bool isSymbolsFile(const QString &name)
{
    const QString e = ext(name);
    return e == QLatin1String("sym") || e == QLatin1String("csym");
}

bool isCANdbFile(const QString &name)
{
    return ext(name) == QLatin1String("dbc");
}

const TProjectItem *itemOf(const TProjectTreeNode *node)
{
    // The one gate from node to project item. It accepts a null node or one without data, and
    // gives null for node types that stand for no item, such as symbols and macros. A non-null
    // result therefore also proves that node and node->data are set, which callers use without
    // testing again.
    return node && node->data && node->data->Type() == ntProjectItem ? node->data->Item() : nullptr;
}

} // namespace

QStringList TProjectManagerCommands::MenuActions(const TProjectTreeNode *node) const
{
    // An empty list means the node offers no commands; a "-" entry stands for a separator. The
    // list says only what is offered, while IsActionEnabled decides separately what can be used
    // now.
    if (!node || !node->data)
        return {};
    const QString sep = QStringLiteral("-");
    switch (node->data->Type()) {
    case ntProject:
        return {QStringLiteral("ItemAdd"), QStringLiteral("ItemNew"), QStringLiteral("FolderNew"),
                QStringLiteral("FileRename"), sep, QStringLiteral("OpenInExplorer"), sep,
                QStringLiteral("ProjectSettings")};
    case ntVBSMacroFile:
    case ntStandardMacro:
        return {QStringLiteral("MacroRun"), QStringLiteral("MacroEdit"), QStringLiteral("ItemRemove"), sep,
                QStringLiteral("ItemProperties")};
    case ntSymbols:
        return {QStringLiteral("EditSymbols"), QStringLiteral("OpenInSymbolEditor"), QStringLiteral("SymbolsDeactivate"),
                sep, QStringLiteral("ItemProperties")};
    case ntSymbol:
    case ntMultiplexer:
    case ntVariable:
        return {QStringLiteral("OpenInSymbolEditor"), sep, QStringLiteral("ItemProperties")};
    case ntSignal:
        return {QStringLiteral("WatchSignal"), sep, QStringLiteral("ItemProperties")};
    case ntProjectItem:
        break;
    default:
        return {};
    }
    const TProjectItem *item = itemOf(node);
    if (!item)
        return {};
    switch (item->kind()) {
    case K::Connections:
        return {QStringLiteral("AddConnection")};
    case K::Connection:
    case K::MessageFilter: {
        // Enable and Disable by the application's state; an object it does
        // not know keeps every entry.
        const bool filter = item->kind() == K::MessageFilter;
        // Connections and filters are looked up by name, and the flag tells the host which of the
        // two is meant, so a connection and a filter of the same name stay apart.
        const TPrjMngrItemState state = m_host.itemState ? m_host.itemState(filter, item->name()) : TPrjMngrItemState();
        const QString what = filter ? QStringLiteral("MessageFilter") : QStringLiteral("Connection");
        QStringList actions{filter ? QStringLiteral("EditMessageFilter") : QStringLiteral("ChangeConnection")};
        // A known object gets exactly one of the two entries, the one that changes its state: an
        // enabled connection gets only "DisableConnection". An unknown one passes both tests and
        // gets both.
        if (!state.found || !state.enabled)
            actions << QStringLiteral("Enable") + what;
        if (!state.found || state.enabled)
            actions << QStringLiteral("Disable") + what;
        actions << sep << QStringLiteral("Add") + what;
        // The else branch uses the if's init statement: a connection gets "ItemRemove" in any
        // case, and the condition after the semicolon governs only "EditConnectionMessageFilter".
        // A known connection without a filter thus ends with "ItemRemove".
        if (filter)
            actions << QStringLiteral("DuplicateMessageFilter") << QStringLiteral("ItemRemove");
        else if (actions << QStringLiteral("ItemRemove"); !state.found || state.hasFilter)
            actions << QStringLiteral("EditConnectionMessageFilter");
        actions << sep << QStringLiteral("ItemProperties");
        return actions;
    }
    case K::MessageFilters:
        return {QStringLiteral("AddMessageFilter")};
    case K::PhysicalFolder:
    case K::VirtualFolder: {
        QStringList actions{QStringLiteral("ItemNew"), QStringLiteral("ItemAdd"), QStringLiteral("FolderNew"),
                            QStringLiteral("ItemRemove")};
        if (nameWriteable(item))
            actions << QStringLiteral("FileRename");
        actions << sep << QStringLiteral("ItemProperties");
        return actions;
    }
    default:
        break;
    }
    // Files and the other items: the symbol entries only where they apply.
    const QString name = item->name();
    QStringList actions{QStringLiteral("FileOpen")};
    // "csym" files count as symbol files but are not offered for editing. So "a.csym" gets
    // "FileApply" and "SymbolsDeactivate" without "OpenInSymbolEditor", "a.dbc" gets all three,
    // and "a.vtm" gets only "FileApply".
    const bool editable = (isSymbolsFile(name) && ext(name) != QLatin1String("csym")) || isCANdbFile(name);
    if (editable)
        actions << QStringLiteral("OpenInSymbolEditor");
    actions << QStringLiteral("ItemRemove");
    if (nameWriteable(item))
        actions << QStringLiteral("FileRename");
    actions << sep;
    if (editable || isSymbolsFile(name) || ext(name) == QLatin1String("vtm"))
        actions << QStringLiteral("FileApply");
    if (IsDeactivatable(name))
        actions << QStringLiteral("SymbolsDeactivate");
    actions << sep << QStringLiteral("ItemProperties");
    return actions;
}

bool TProjectManagerCommands::CanRename(const TProjectTreeNode *node) const
{
    // An item whose node is marked nsInvalid cannot be renamed. CommitRename relies on this check
    // for its dereferences: a true result guarantees a bound project for the project node, and an
    // item with an object for the others.
    if (!node || !node->data || node->data->State() == nsInvalid)
        return false;
    if (node->data->Type() == ntProject)
        return m_model.Project() != nullptr;
    const TProjectItem *item = itemOf(node);
    return item && item->object() && nameWriteable(item);
}

bool TProjectManagerCommands::nameWriteable(const TProjectItem *item) const
{
    // When the host can answer, its answer is final. The list of kinds below is only the fallback;
    // under it a physical folder cannot be renamed, while a virtual one can.
    if (m_host.nameWriteable)
        return m_host.nameWriteable(item);
    switch (item->kind()) {
    case K::File:
    case K::VirtualFolder:
    case K::Connection:
    case K::MessageFilter:
        return true;
    default:
        return false;
    }
}

bool IsObjectNameWriteable(IDispatch *object)
{
    // The automation objects publish their members through their meta
    // objects: a writable "Name" there is a property-put of the name.
    const auto *qobject = dynamic_cast<const QObject *>(object);
    if (!qobject)
        return false;
    const QMetaObject *meta = qobject->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // The comparison is exact and case-sensitive, so QObject's own "objectName" property does
        // not match. An object without a "Name" property falls out of the loop and counts as not
        // writable.
        if (qstrcmp(property.name(), "Name") == 0)
            return property.isWritable();
    }
    return false;
}

bool TProjectManagerCommands::IsActionEnabled(const QString &action, const TProjectTreeNode *node) const
{
    TProject *project = m_model.Project();
    if (action == QLatin1String("ItemAdd") || action == QLatin1String("ProjectSettings"))
        return project != nullptr;
    // A file of Subs runs nothing itself: its Subs and standard macros do.
    if (action == QLatin1String("MacroRun")) {
        // ntRootNode stands in for a missing node here; it is none of the types compared below, so
        // no selection means disabled.
        const TTreeNodeType type = node && node->data ? node->data->Type() : ntRootNode;
        return project && (type == ntVBSMacro || type == ntStandardMacro);
    }
    if (action == QLatin1String("OpenInExplorer"))
        return project && !project->path().isEmpty();
    if (action == QLatin1String("ItemRemove")) {
        // An item can be removed only from a collection that holds it, the same condition
        // RemoveSelected checks. The node types listed after it have no item of their own;
        // RemoveSelected finds the file item by path for macros and deactivates for symbols.
        if (const TProjectItem *item = itemOf(node))
            return item->collection() != nullptr;
        const TTreeNodeType type = node && node->data ? node->data->Type() : ntRootNode;
        return type == ntVBSMacroFile || type == ntStandardMacro || type == ntSymbols;
    }
    // Only a file item depends on its symbols being in use. An ntSymbols node has no item, so it
    // skips this test and stays enabled through the final return, as does any action not named
    // above.
    if (action == QLatin1String("SymbolsDeactivate") && itemOf(node))
        return IsSymbolsFileActive(node->data->FullName());
    return true;
}

bool TProjectManagerCommands::IsSymbolsFileActive(const QString &fullName) const
{
    // Active means that the host names at least one user of the file. Without a project, a
    // callback or a path the answer is false.
    return m_model.Project() && m_host.symbolsUsers && !fullName.isEmpty() && !m_host.symbolsUsers(fullName).isEmpty();
}

QStringList TProjectManagerCommands::SymbolEditorTarget(const TProjectTreeNode *node) const
{
    // The result is either empty, for no target, or a pair of file and element. An empty element
    // means the file as a whole.
    if (!node || !node->data)
        return {};
    switch (node->data->Type()) {
    case ntProjectItem:
    case ntSymbols:
        return {node->data->FullName(), QString()};
    case ntSymbol:
    case ntMultiplexer:
        return m_host.symbolFileAndElement ? m_host.symbolFileAndElement(node->data->Object()) : QStringList();
    case ntVariable: {
        // Variables are reached through the symbol or multiplexer above them.
        QStringList target = SymbolEditorTarget(node->parent);
        if (target.size() == 2 && !target[1].isEmpty())
            target[1] += QLatin1Char('.') + node->caption;
        return target;
    }
    default:
        return {};
    }
}

QString TProjectManagerCommands::RenameText(const TProjectTreeNode *node) const
{
    // The project node's caption is formatted text around the name, so editing must start from the
    // bare name. Otherwise CommitRename would store the decoration as part of the name and format
    // it again.
    if (node && node->data && node->data->Type() == ntProject && m_model.Project())
        return m_model.Project()->name();
    return node ? node->caption : QString();
}

bool TProjectManagerCommands::WarnIfFileMissing(const TProjectTreeNode *node) const
{
    const TProjectItem *item = itemOf(node);
    // The decision rests on the state held in the node, not on a fresh look at the disk. True
    // tells the caller that the file is missing, even when no warning could be shown.
    if (!item || item->kind() != K::File || node->data->State() != nsInvalid)
        return false;
    if (m_host.showWarning)
        m_host.showWarning(ZentFormat(PrjMngr_FileNotFoundFmt, {node->data->FullName()}));
    return true;
}

bool TProjectManagerCommands::CommitRename(TProjectTreeModel *tree, TProjectTreeNode *node, const QString &text)
{
    if (!CanRename(node) || text.isEmpty())
        return false;
    // The flag is held by a local object so that each way out of the function, an exception
    // included, clears it. It has to be set before setName, so that whatever reacts to the change
    // finds the model marked as renaming.
    struct TRenaming
    {
        bool &flag;
        explicit TRenaming(bool &f) : flag(f) { flag = true; }
        ~TRenaming() { flag = false; }
    } renaming(m_model.m_fRenaming);
    if (node->data->Type() == ntProject) {
        m_model.Project()->setName(text);
        tree->SetCaption(node, ZentFormat(PrjMngr_ProjectNodeFmt, {m_model.Project()->name()}));
        return true;
    }
    TProjectItem *item = node->data->Item();
    const bool renamed = item->object()->setName(text);
    // The path is read back from the file object instead of being built from the text, because
    // other commands use the node's full name to find the file.
    if (auto *file = item->objectAs<TVTFile>())
        node->data->SetFullName(file->fullName());
    // The caption comes from the item, not from the typed text, so after a refused rename the tree
    // shows the name the item really has.
    tree->SetCaption(node, item->name());
    return renamed;
}

bool TProjectManagerCommands::RemoveSelected(const TProjectTreeNode *node)
{
    if (!node || !node->data || !m_model.Project())
        return false;
    // itemOf hands out const items, but removal needs a mutable one. Macro nodes have no item, so
    // theirs is searched by full path in the project; a symbols node without an item is
    // deactivated and nothing is removed from the project.
    TProjectItem *item = const_cast<TProjectItem *>(itemOf(node));
    if (!item && (node->data->Type() == ntVBSMacroFile || node->data->Type() == ntStandardMacro))
        item = m_model.Project()->findFileItem(node->data->FullName());
    if (!item && node->data->Type() == ntSymbols)
        return DeactivateSymbols(node);
    if (!item || !item->collection())
        return false;
    const auto confirm = [this](const TResStringRec &text, const QString &content) {
        // Without a confirm callback the answer counts as yes, so the removal goes ahead unasked.
        return !m_host.confirm || m_host.confirm(ZentGetResourceString(text), content);
    };
    if (item->kind() == K::File) {
        const TVTFile *file = item->objectAs<TVTFile>();
        const QString full = file ? file->fullName() : QString();
        const QString folder = m_model.Project()->path();
        // The question shows the path relative to the project: with the project in "/p",
        // "/p/sub/a.can" becomes "sub/a.can". A project without a folder has nothing to relate to,
        // so the full path is shown. The result is then cut to 350 pixels.
        const QString shown = folder.isEmpty() ? full : QDir(folder).relativeFilePath(full);
        if (!confirm(PrjMngr_RemoveSelectedFile, ShortenedPath(shown, QFontMetrics(QGuiApplication::font()), 350)))
            return false;
        // The document is closed after the confirmation and before the removal, so that refusing
        // to close it can still stop the removal.
        if (m_host.closeDocument && !m_host.closeDocument(full))
            return false; // the save was cancelled: the file stays
    } else {
        const TResStringRec &text = item->kind() == K::Connection      ? PrjMngr_RemoveSelectedConnection
                                    : item->kind() == K::MessageFilter ? PrjMngr_RemoveSelectedFilter
                                                                       : PrjMngr_RemoveSelectedItem;
        if (!confirm(text, item->name()))
            return false;
    }
    item->collection()->removeItem(item);
    return true;
}

QString TProjectManagerCommands::ShortenedPath(const QString &path, const QFontMetrics &metrics, int width)
{
    // Widths are in pixels of the given font, not in characters. A path that fits is returned
    // unchanged.
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    // The file name stays whole; characters go from the middle of the folders.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return metrics.elidedText(path, Qt::ElideMiddle, width);
    // The name keeps its leading slash: "/a/b/x.sym" splits into "/a/b" and "/x.sym". With a width
    // of 350 and a name 60 wide, the folders get 290.
    const QString name = path.mid(slash);
    const int room = width - metrics.horizontalAdvance(name);
    // When the folders would get no more room than the ellipsis itself, they are replaced by it
    // entirely. The name is still kept whole, so this result can be wider than the given width.
    if (room <= metrics.horizontalAdvance(QStringLiteral("\u2026")))
        return QStringLiteral("\u2026") + name;
    return metrics.elidedText(path.left(slash), Qt::ElideMiddle, room) + name;
}

QString TProjectManagerCommands::SymEditProgram() const
{
    const QString folder = m_host.programFolder ? m_host.programFolder() : QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("SymEdit"));
}

QStringList TProjectManagerCommands::SymEditArguments(const QString &file, const QString &element)
{
    QStringList args{QStringLiteral("/f:") + file};
    // The element switch is left out when there is none: "a.sym" alone gives only "/f:a.sym", and
    // with "Motor" the list also holds "/s:Motor".
    if (!element.isEmpty())
        args << QStringLiteral("/s:") + element;
    return args;
}

QString TProjectManagerCommands::ElementOfQualifiedName(const QString &qualifiedName)
{
    // Only the first dot separates, so "Net.Motor.Speed" gives "Motor.Speed". A name without a dot
    // has no element and gives an empty string.
    const int dot = int(qualifiedName.indexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : qualifiedName.mid(dot + 1);
}

QString TProjectManagerCommands::StartSymEdit(const QString &file, const QString &element) const
{
    const QString folder = m_host.programFolder ? m_host.programFolder() : QCoreApplication::applicationDirPath();
    // An empty message means there is nothing to report. A message is shown if the host can do so
    // and is returned in either case, so a caller should not show it a second time.
    const QString message = StartSymEditIn(folder, file, element);
    if (!message.isEmpty() && m_host.showError)
        m_host.showError(message);
    return message;
}

QString TProjectManagerCommands::StartSymEditIn(const QString &folder, const QString &file, const QString &element)
{
    // An empty path or a file that does not exist starts nothing and gives no message; only a
    // failed start of the program produces text.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {};
    const QString program = QDir(folder).filePath(QStringLiteral("SymEdit"));
    QString error;
    // It starts in the program's folder, as the program itself does.
    if (platform::ChildProcess::startDetached(program, SymEditArguments(file, element), folder, &error))
        return {};
    return ZentFormat(PrjMngr_SymbolEditorNotStartedFmt, {program, error});
}

bool TProjectManagerCommands::IsDeactivatable(const QString &fileName)
{
    return isSymbolsFile(fileName) || isCANdbFile(fileName);
}

bool TProjectManagerCommands::DeactivateSymbols(const TProjectTreeNode *node)
{
    // The check is on the path's extension, so this works for a file item as well as for an
    // ntSymbols node.
    if (!node || !node->data || !IsDeactivatable(node->data->FullName()))
        return false;
    const QString full = node->data->FullName();
    const QStringList users = m_host.symbolsUsers ? m_host.symbolsUsers(full) : QStringList();
    QString content;
    // The users are listed one per line below a sentence with the bare file name, so the question
    // tells which connections are affected. Without users the content stays empty and only the
    // question itself is put.
    if (!users.isEmpty())
        content = ZentFormat(PrjMngr_SymbolsFileUsedByConnectionsFmt, {QFileInfo(full).fileName()})
                  + QStringLiteral("\r\n\r\n") + users.join(QStringLiteral("\r\n"));
    if (m_host.confirm && !m_host.confirm(ZentGetResourceString(PrjMngr_DeactivateSymbols), content))
        return false;
    if (m_host.releaseSymbols)
        m_host.releaseSymbols(full);
    return true;
}

namespace {

// The folder of a node to add into: a folder item, or the project's items.
bool isFolder(const TProjectItem *item)
{
    return item && (item->kind() == K::VirtualFolder || item->kind() == K::PhysicalFolder);
}

// Where chosen files go: into a selected folder, next to a selected file
// (into the file's folder), else to the project's top level.
TProjectItems *addTarget(TProject *project, const TProjectTreeNode *node)
{
    // Unlike folderTarget, this accepts any node: a selected connection or symbol still leads to
    // the project's top level. Null comes back only when there is neither a fitting item nor a
    // project.
    const TProjectItem *item = itemOf(node);
    if (isFolder(item))
        return &const_cast<TProjectItem *>(item)->projectItemsRequired();
    if (item && item->kind() == K::File && item->collection())
        return item->collection();
    return project ? &project->items() : nullptr;
}

// Where a new folder goes: into a selected folder, or the project's top
// level for the project node (or no selection); no other node holds folders.
TProjectItems *folderTarget(TProject *project, const TProjectTreeNode *node)
{
    const TProjectItem *item = itemOf(node);
    if (isFolder(item))
        return &const_cast<TProjectItem *>(item)->projectItemsRequired();
    // The strict counterpart of addTarget: a selected file or connection gives null, and NewFolder
    // then makes nothing.
    if (!node || (node->data && node->data->Type() == ntProject))
        return project ? &project->items() : nullptr;
    return nullptr;
}

// The macro file of a macro node: its own for a file, its parent's for a Sub.
QString macroFileOf(const TProjectTreeNode *node)
{
    if (!node || !node->data)
        return {};
    // A Sub node carries the Sub's name in its data, and its file is known only to the parent
    // node. A Sub without a parent yields an empty path, which RunMacro and EditMacro treat as a
    // refusal.
    if (node->data->Type() == ntVBSMacro)
        return node->parent && node->parent->data ? node->parent->data->FullName() : QString();
    return node->data->FullName();
}

} // namespace

bool TProjectManagerCommands::OpenNode(const TProjectTreeNode *node)
{
    if (!node || !node->data)
        return false;
    const TTreeNodeType type = node->data->Type();
    // Macros run when opened; everything else goes to OpenProjectItem, which returns false for
    // nodes that are no project items, such as symbols and signals.
    if (type == ntVBSMacro || type == ntStandardMacro)
        return RunMacro(node);
    return OpenProjectItem(node);
}

bool TProjectManagerCommands::OpenProjectItem(const TProjectTreeNode *node)
{
    const TProjectItem *item = itemOf(node);
    if (!item)
        return false;
    switch (item->kind()) {
    case K::Connection:
        return ItemCommand(QStringLiteral("ChangeConnection"), node);
    case K::MessageFilter:
        return ItemCommand(QStringLiteral("EditMessageFilter"), node);
    case K::File:
        // The disk is checked at the moment of opening, because the file may have gone since the
        // tree was built. False means nothing was opened.
        if (!m_host.openFile || !QFileInfo(node->data->FullName()).isFile())
            return false;
        m_host.openFile(node->data->FullName());
        return true;
    default:
        return false;
    }
}

bool TProjectManagerCommands::EditSymbols(const TProjectTreeNode *node)
{
    if (!node || !node->data || node->data->Type() != ntSymbols || !m_host.openFile)
        return false;
    const QString file = node->data->FullName();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    m_host.openFile(file);
    return true;
}

bool TProjectManagerCommands::RunMacro(const TProjectTreeNode *node)
{
    if (!node || !node->data || !m_host.runMacro)
        return false;
    const TTreeNodeType type = node->data->Type();
    if (type != ntVBSMacro && type != ntStandardMacro)
        return false;
    const QString file = macroFileOf(node);
    if (file.isEmpty())
        return false;
    // The Sub of this very file runs, never a command of the same name.
    m_host.runMacro(file, type == ntVBSMacro ? node->data->DataString() : QString());
    return true;
}

bool TProjectManagerCommands::EditMacro(const TProjectTreeNode *node)
{
    const QString file = macroFileOf(node);
    if (file.isEmpty() || !m_host.editMacro)
        return false;
    // Reading node->data without a test is allowed here, because macroFileOf returns a non-empty
    // path only for a node that has data.
    m_host.editMacro(file, node->data->Type() == ntVBSMacro ? node->data->DataString() : QString());
    return true;
}

bool TProjectManagerCommands::WatchSignal(const TProjectTreeNode *node)
{
    if (!node || !node->data || node->data->Type() != ntSignal || !m_host.watchSignal)
        return false;
    // The full name is preferred, and the data string serves as a fallback when there is none.
    m_host.watchSignal(node->data->FullName().isEmpty() ? node->data->DataString() : node->data->FullName());
    return true;
}

bool TProjectManagerCommands::ApplyFile(const TProjectTreeNode *node)
{
    const TProjectItem *item = itemOf(node);
    if (!item || item->kind() != K::File || !m_host.applyFile)
        return false;
    m_host.applyFile(node->data->FullName());
    return true;
}

bool TProjectManagerCommands::ItemCommand(const QString &command, const TProjectTreeNode *node)
{
    // The two adding commands come from the collection nodes and need no existing object, so they
    // leave before the item is required. The other commands act on one object, which is passed to
    // the host by name.
    if (command == QLatin1String("AddConnection") || command == QLatin1String("AddMessageFilter"))
        return HostCommand(command);
    const TProjectItem *item = itemOf(node);
    if (!m_host.itemCommand || !item)
        return false;
    TUserAction userAction(m_model);   // a duplicated filter is selected
    m_host.itemCommand(command, item->name());
    return true;
}

void TProjectManagerCommands::ItemNew()
{
    // With a project open a new item is asked for; without one the same command offers a new
    // project instead, since an item would have nowhere to go.
    if (m_model.Project()) {
        TUserAction userAction(m_model);
        if (m_host.executeCommand)
            m_host.executeCommand(QStringLiteral("AddNewItem"));
    } else if (m_host.newProject) {
        m_host.newProject();
    }
}

bool TProjectManagerCommands::HostCommand(const QString &action)
{
    // Maps a menu action to the host's command name, which can differ: "ItemProperties" runs
    // "ShowProperties". The flags say whether a project must be open and whether the change counts
    // as the user's own. An action not in the table returns false.
    static const struct {
        const char *action, *command;
        bool needsProject, userAction;
    } kCommands[] = {{"AddConnection", "AddConnection", true, true},
                     {"AddMessageFilter", "AddMessageFilter", true, true},
                     {"ProjectSettings", "ProjectSettings", true, false},
                     {"ItemProperties", "ShowProperties", false, false}};
    for (const auto &c : kCommands)
        if (action == QLatin1String(c.action)) {
            if ((c.needsProject && !m_model.Project()) || !m_host.executeCommand)
                return false;
            // What the adding commands add is selected.
            const bool wasUserAction = m_model.m_fUserAction;
            // The flag is only ever added here, so a call made inside an outer user action does
            // not switch it off. The guard puts the old value back on leaving, even if the command
            // throws.
            m_model.m_fUserAction = wasUserAction || c.userAction;
            const auto restore = qScopeGuard([&] { m_model.m_fUserAction = wasUserAction; });
            m_host.executeCommand(QString::fromLatin1(c.command));
            return true;
        }
    return false;
}

bool TProjectManagerCommands::OpenProjectFolder()
{
    TProject *project = m_model.Project();
    // A project that was never saved has no path and therefore no folder to open.
    if (!project || project->path().isEmpty() || !m_host.openFolder)
        return false;
    m_host.openFolder(project->path());
    return true;
}

int TProjectManagerCommands::AddFile(const TProjectTreeNode *node)
{
    TProject *project = m_model.Project();
    TProjectItems *items = addTarget(project, node);
    if (!items || !m_host.chooseFile)
        return 0;
    // The project's own files lie beside it; a project never saved has no folder yet.
    const QString folder = project->path().isEmpty() ? QDir::currentPath() : project->path();
    const QString file = m_host.chooseFile(ZentGetResourceString(PrjMngr_AddExistingItem), folder);
    // A file once is enough.
    if (!QFileInfo(file).isFile() || project->containsFile(file))
        return 0;
    TUserAction userAction(m_model);
    // The result is the number of files added, so 0 covers a refusal by the collection too.
    return items->addFile(file) ? 1 : 0;
}

TProjectItem *TProjectManagerCommands::NewFolder(const TProjectTreeNode *node, const QString &name)
{
    TProjectItems *items = folderTarget(m_model.Project(), node);
    // The name is tested and stored without surrounding blanks: " Src " makes the folder "Src",
    // and a name of blanks alone makes none.
    if (!items || name.trimmed().isEmpty())
        return nullptr;
    try {
        // Declared inside the try block, so the user action has already ended when the handler
        // runs and does not outlast a refused name.
        TUserAction userAction(m_model);
        return items->addFolder(name.trimmed());
    } catch (const std::exception &) {
        return nullptr;   // the project refuses the name
    }
}
