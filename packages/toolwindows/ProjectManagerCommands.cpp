#include "packages/toolwindows/ProjectManagerCommands.h"

#include "packages/toolwindows/ToolWindowsTexts.h"
#include "platform/win/ChildProcess.h"
#include "projectsystem/ProjectItem.h"
#include "projectsystem/ProjectItems.h"
#include "projectsystem/Project_Impl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using K = TProjectItemKind;

namespace {

QString ext(const QString &name)
{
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
    return node && node->data && node->data->Type() == ntProjectItem ? node->data->Item() : nullptr;
}

} // namespace

QStringList TProjectManagerCommands::MenuActions(const TProjectTreeNode *node) const
{
    if (!node || !node->data)
        return {};
    const QString sep = QStringLiteral("-");
    switch (node->data->Type()) {
    case ntProject:
        return {QStringLiteral("ItemAdd"), QStringLiteral("ItemNew"), QStringLiteral("FolderNew"),
                QStringLiteral("FileRename"), sep, QStringLiteral("OpenInExplorer"), sep,
                QStringLiteral("ProjectSettings")};
    case ntVBSMacroFile:
    case ntVBSMacro:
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
        return {QStringLiteral("ChangeConnection"), QStringLiteral("EnableConnection"),
                QStringLiteral("DisableConnection"), sep, QStringLiteral("AddConnection"), QStringLiteral("ItemRemove"),
                QStringLiteral("EditConnectionMessageFilter"), sep, QStringLiteral("ItemProperties")};
    case K::MessageFilters:
        return {QStringLiteral("AddMessageFilter")};
    case K::MessageFilter:
        return {QStringLiteral("EditMessageFilter"), QStringLiteral("EnableMessageFilter"),
                QStringLiteral("DisableMessageFilter"), sep, QStringLiteral("AddMessageFilter"),
                QStringLiteral("DuplicateMessageFilter"), QStringLiteral("ItemRemove"), sep,
                QStringLiteral("ItemProperties")};
    case K::PhysicalFolder:
    case K::VirtualFolder:
        return {QStringLiteral("ItemNew"), QStringLiteral("ItemAdd"), QStringLiteral("FolderNew"),
                QStringLiteral("ItemRemove"), QStringLiteral("FileRename"), sep, QStringLiteral("ItemProperties")};
    default:
        break;
    }
    // Files and the other items: the symbol entries only where they apply.
    const QString name = item->name();
    QStringList actions{QStringLiteral("FileOpen")};
    const bool editable = (isSymbolsFile(name) && ext(name) != QLatin1String("csym")) || isCANdbFile(name);
    if (editable)
        actions << QStringLiteral("OpenInSymbolEditor");
    actions << QStringLiteral("ItemRemove") << QStringLiteral("FileRename") << sep;
    if (editable || isSymbolsFile(name) || ext(name) == QLatin1String("vtm"))
        actions << QStringLiteral("FileApply");
    if (IsDeactivatable(name))
        actions << QStringLiteral("SymbolsDeactivate");
    actions << sep << QStringLiteral("ItemProperties");
    return actions;
}

bool TProjectManagerCommands::CanRename(const TProjectTreeNode *node) const
{
    if (!node || !node->data || node->data->State() == nsInvalid)
        return false;
    if (node->data->Type() == ntProject)
        return m_model.Project() != nullptr;
    const TProjectItem *item = itemOf(node);
    if (!item || !item->object())
        return false;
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

QString TProjectManagerCommands::RenameText(const TProjectTreeNode *node) const
{
    if (node && node->data && node->data->Type() == ntProject && m_model.Project())
        return m_model.Project()->name();
    return node ? node->caption : QString();
}

bool TProjectManagerCommands::CommitRename(TProjectTreeModel *tree, TProjectTreeNode *node, const QString &text)
{
    if (!CanRename(node) || text.isEmpty())
        return false;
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
    if (auto *file = item->objectAs<TVTFile>())
        node->data->SetFullName(file->fullName());
    tree->SetCaption(node, item->name());
    return renamed;
}

bool TProjectManagerCommands::RemoveSelected(const TProjectTreeNode *node)
{
    if (!node || !node->data || !m_model.Project())
        return false;
    TProjectItem *item = const_cast<TProjectItem *>(itemOf(node));
    if (!item && (node->data->Type() == ntVBSMacroFile || node->data->Type() == ntStandardMacro))
        item = m_model.Project()->findFileItem(node->data->FullName());
    if (!item && node->data->Type() == ntSymbols)
        return DeactivateSymbols(node);
    if (!item || !item->collection())
        return false;
    const auto confirm = [this](const TResStringRec &text, const QString &content) {
        return !m_host.confirm || m_host.confirm(ZentGetResourceString(text), content);
    };
    if (item->kind() == K::File) {
        const TVTFile *file = item->objectAs<TVTFile>();
        const QString full = file ? file->fullName() : QString();
        if (!confirm(PrjMngr_RemoveSelectedFile, full))
            return false;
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

QString TProjectManagerCommands::SymEditProgram() const
{
    const QString folder = m_host.programFolder ? m_host.programFolder() : QCoreApplication::applicationDirPath();
    return QDir(folder).filePath(QStringLiteral("SymEdit"));
}

QStringList TProjectManagerCommands::SymEditArguments(const QString &file, const QString &element)
{
    QStringList args{QStringLiteral("/f:") + file};
    if (!element.isEmpty())
        args << QStringLiteral("/s:") + element;
    return args;
}

QString TProjectManagerCommands::ElementOfQualifiedName(const QString &qualifiedName)
{
    const int dot = int(qualifiedName.indexOf(QLatin1Char('.')));
    return dot < 0 ? QString() : qualifiedName.mid(dot + 1);
}

QString TProjectManagerCommands::StartSymEdit(const QString &file, const QString &element) const
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return {};
    const QString program = SymEditProgram();
    QString error;
    if (platform::ChildProcess::startDetached(program, SymEditArguments(file, element), QFileInfo(file).absolutePath(),
                                              &error))
        return {};
    const QString message = ZentFormat(PrjMngr_SymbolEditorNotStartedFmt, {program, error});
    if (m_host.showError)
        m_host.showError(message);
    return message;
}

bool TProjectManagerCommands::IsDeactivatable(const QString &fileName)
{
    return isSymbolsFile(fileName) || isCANdbFile(fileName);
}

bool TProjectManagerCommands::DeactivateSymbols(const TProjectTreeNode *node)
{
    if (!node || !node->data || !IsDeactivatable(node->data->FullName()))
        return false;
    const QString full = node->data->FullName();
    const QStringList users = m_host.symbolsUsers ? m_host.symbolsUsers(full) : QStringList();
    QString content;
    if (!users.isEmpty())
        content = ZentFormat(PrjMngr_SymbolsFileUsedByConnectionsFmt, {QFileInfo(full).fileName()})
                  + QStringLiteral("\r\n\r\n") + users.join(QStringLiteral("\r\n"));
    if (m_host.confirm && !m_host.confirm(ZentGetResourceString(PrjMngr_DeactivateSymbols), content))
        return false;
    if (m_host.releaseSymbols)
        m_host.releaseSymbols(full);
    return true;
}
