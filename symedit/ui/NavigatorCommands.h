#pragma once
// TNavigatorCommands: the Edit tab's add, clone, delete and delete-all commands on the item
// navigator. The model side stands in ElementAdds and ItemCommands; this part keeps the tree
// in step (new nodes sorted among their siblings, removed nodes gone before their objects),
// asks before deleting and shows the resulting node.

#include "symedit/model/SymTypes.h"

#include <QObject>

class QModelIndex;
class QTreeWidgetItem;

namespace symedit {

class TDocument;
class TNavigatorDrag;
class TMainForm;
class TMultiplexor;
class TSymbol;

class TNavigatorCommands : public QObject
{
    Q_OBJECT
public:
    // Connects the commands' actions and the tree's Delete key; a child of the document.
    TNavigatorCommands(TMainForm &form, TDocument &doc);

    void AddEnum();
    void AddSymbol();
    void AddMultiplexer();
    void AddVariable();
    void AddVirtualVariable();
    void AddSignal();
    // Places a signal picked in the insight list into the symbol's or multiplexer's.
    void AddAssignedSignal();
    void AddMessageKey();
    void AddMacroKey();
    void CloneSelectedItem();
    // F2 and Rename: the label editor on the selected node, for the kinds that have a name.
    void RenameSelectedItem();
    // A double click on an element-list row selects the row's node.
    void ShowListRowNode(const QModelIndex &index);
    // Asks "Delete item '%s' ?" for the deletable kinds; the page is shown again either way.
    void DeleteItem(QTreeWidgetItem *node);
    void DeleteAllSubItems(QTreeWidgetItem *node);
    // Deletes the node and its object without asking; false when the model kept it.
    bool DeleteNodeObject(QTreeWidgetItem *node);

    // The tree's signal drag (the views' wiring); a drop made here shows its node again.
    TNavigatorDrag *Drag() const { return m_drag; }

private:
    void bindActions();
    void bindLabelEditing();
    // rebuildSymbol: a deleted multiplexer's symbol shows its children anew at once.
    bool deleteNode(QTreeWidgetItem *node, bool rebuildSymbol);
    QTreeWidgetItem *selected() const;
    // A new node under parent, sorted in, selected and shown (flags of SelectNavigatorNode).
    QTreeWidgetItem *placeNode(QTreeWidgetItem *parent, TNodeKind kind, void *object, int flags);
    QTreeWidgetItem *symbolNodeOf(QTreeWidgetItem *node) const;
    // The node that shows the multiplexer's variables and placed signals.
    QTreeWidgetItem *containerNode(QTreeWidgetItem *parent, TMultiplexor *mux) const;
    void afterChange();
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMainForm &m_form;
    TDocument &m_doc;
    TNavigatorDrag *m_drag = nullptr;
};

} // namespace symedit
