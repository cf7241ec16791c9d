#include "symedit/ui/SearchCommands.h"

#include "symedit/model/AppSymbols.h"
#include "symedit/model/Signal.h"
#include "symedit/model/SymHelper.h"
#include "symedit/model/Variable.h"
#include "symedit/ui/Document.h"
#include "symedit/ui/FrmMain.h"
#include "symedit/ui/PropertyArea.h"
#include "symedit/ui/PropertyPages.h"
#include "symedit/ui/RibbonHelper.h"
#include "symedit/ui/dialogs/DlgInsight.h"
#include "symedit/ui/dialogs/DlgSearch.h"
#include "symedit/views/GlobalMisc.h"
#include "symedit/views/LinkedListView.h"
#include "symedit/views/NavigatorNode.h"
#include "symedit/views/SymbolHelper.h"
#include "symedit/views/core/SearchElement.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTreeWidget>

namespace symedit {

TInsightSources WindowInsightSources(TMainForm &form)
{
    TInsightSources sources;
    sources.model = &form.Model();
    for (const QString &name : InsightCommandNames())
        if (QAction *a = form.Action(name); a && a->isEnabled())
            sources.commands.push_back(a);
    sources.recentFiles = form.Misc().RecentFiles().Files();
    sources.commandImage = [](void *action) { return static_cast<QAction *>(action)->icon(); };
    return sources;
}

int InsightFormat(TMainForm &form)
{
    const TFileState state = form.Misc().FileState();
    return state == fsNew || state == fsOpen ? form.Model().FormatVersionAsInt() : 0;
}

TSearchCommands::TSearchCommands(TMainForm &form, TDocument &doc)
    : QObject(&doc), m_form(form), m_doc(doc), m_nodes(form.MainTree(), &form.Misc()),
      m_steps(*form.SearchObj(), *this)
{
    auto on = [this](const char *name, void (TSearchSteps::*run)()) {
        if (QAction *a = m_form.Action(QLatin1String(name)))
            connect(a, &QAction::triggered, this, [this, run] { std::invoke(run, m_steps); });
    };
    on("Edit_Search", &TSearchSteps::EditSearch);
    on("Edit_SearchForward", &TSearchSteps::EditSearchForward);
    on("Edit_SearchBackward", &TSearchSteps::EditSearchBackward);
    on("Edit_SearchAgain", &TSearchSteps::EditSearchAgain);
    // The insight list's command rows: the caption behind its menu path; the shortcut in the
    // editor's language before the hint's description.
    TListItemData::SetActionText([form = QPointer<TMainForm>(&m_form)](void *object, bool description) {
        const auto *action = static_cast<const QAction *>(object);
        if (!description)
            return GetActionListCaption(action->objectName(), action->text());
        // The hint's description field; a hint without fields is the description itself.
        const QString hint = action->property("hint").toString();
        const QString text = hint.contains(QLatin1Char('|')) ? action->statusTip() : hint;
        QString keys;
        if (!ShortCutToLocalizedText(action->shortcut(), form ? form->Misc().GetCurrentLanguage() : 9, keys))
            return text;
        return keys + QStringLiteral(" | ") + text;
    });
    if (QAction *a = m_form.Action(QStringLiteral("Edit_SymbolsInsight")))
        connect(a, &QAction::triggered, this, &TSearchCommands::SymbolsInsight);
    connect(doc.WarningList(), &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { GotoWarning(m_doc.WarningList()->row(item)); });
    const TPropertyPages &pages = doc.PropertyArea().Pages();
    if (auto *link = pages.Control<QLabel>("lbMsgSigProperties"))
        connect(link, &QLabel::linkActivated, this, &TSearchCommands::GotoAssignedSignal);
    for (const char *name : {"btnVarEditEnum", "btnSigEditEnum"})
        if (auto *button = pages.Control<QAbstractButton>(name))
            connect(button, &QAbstractButton::clicked, this, &TSearchCommands::GotoAssignedEnum);
    // A click on an entry of the linked-elements view goes to the entry's element.
    connect(doc.PropertyArea().Linked(), &TLinkedListView::OnLinkItemClick, this,
            [this](TLinkedListView *, void *object) { GotoObject(object); });
}

void TSearchCommands::GotoAssignedEnum()
{
    if (m_form.Automatic())
        return;
    const TTreeNodeData *d = NodeDataOf(m_form.Misc().ActNode());
    if (!d || !d->_Object())
        return;
    if (d->Kind() == nkVariable || d->Kind() == nkVirtualVar)
        GotoObject(d->_ObjectAsVariable()->Enum());
    else if (d->Kind() == nkSignal)
        GotoObject(d->_ObjectAsSignal()->Enum());
}

bool TSearchCommands::GotoObject(const void *object)
{
    QTreeWidgetItem *node = object ? TSymbolHelper::GetNodeFromObject(object, m_form.MainTree()) : nullptr;
    if (!node)
        return false;
    m_doc.SelectNavigatorNode(node, 2 | 4 | 8);
    m_form.MainTree()->scrollToItem(node);
    return true;
}

void TSearchCommands::GotoWarning(int row)
{
    QListWidget *list = m_doc.WarningList();
    if (row < 0 || row >= list->count())
        return;
    GotoObject(reinterpret_cast<const void *>(list->item(row)->data(TDocument::kWarningObjectRole).value<quintptr>()));
}

void TSearchCommands::GotoAssignedSignal()
{
    const TTreeNodeData *d = NodeDataOf(m_form.Misc().ActNode());
    if (d && d->Kind() == nkMsgSignal && d->_Object())
        GotoObject(d->_ObjectAsMessageSignal()->Signal());
}

void TSearchCommands::ClearSearching()
{
    if (TSearchElement *search = m_form.SearchObj())
        search->ClearList();
}

bool TSearchCommands::PreviewShown() const { return m_form.PreviewShown(); }

int TSearchCommands::SelectedIndex() const
{
    m_nodes.NodeCount();
    return m_nodes.CurrentIndex();
}

void TSearchCommands::ShowFoundNode(int index)
{
    m_nodes.NodeCount();
    QTreeWidgetItem *node = m_nodes.Node(index);
    if (!node)
        return;
    m_doc.SelectNavigatorNode(node, 2 | 4 | 8);
    m_form.MainTree()->scrollToItem(node);
}

bool TSearchCommands::RunSearchDialog(TSearchElement &search, QString &text)
{
    return ExecuteSearchDialog(&m_form, search, m_form.Model().FormatVersionAsInt(), text);
}

void TSearchCommands::SearchCommandsEnabled()
{
    for (const char *name : {"Edit_SearchAgain", "Edit_SearchForward", "Edit_SearchBackward"})
        if (QAction *a = m_form.Action(QLatin1String(name)))
            a->setEnabled(true);
}

void TSearchCommands::SymbolsInsight()
{
    if (m_form.PreviewShown())
        return;
    TInsightChoice choice;
    if (ShowSymbolsInsight(&m_form, WindowInsightSources(m_form), InsightFormat(m_form), choice))
        RunInsightChoice(choice);
}

void TSearchCommands::RunInsightChoice(const TInsightChoice &choice)
{
    void *object = choice.object;
    if (!object)
        return;
    switch (choice.kind) {
    case nkEnum: case nkSymbol: case nkMux: case nkVariable: case nkVirtualVar: case nkMsgKey: case nkMacroKey:
    case nkSignal: case nkMsgSignal: GotoObject(object); break;
    case 31: static_cast<QAction *>(object)->trigger(); break;
    case 33:
        if (m_form.OpenFileByName && m_form.QuerySaveChanges())
            m_form.OpenFileByName(choice.fileName, omRecent);
        break;
    default: break;
    }
}

} // namespace symedit
