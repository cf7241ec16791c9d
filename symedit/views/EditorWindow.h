#pragma once
// What the views ask of the editor's main window: show a navigator node with its pages,
// refresh Elements rows, show property pages, check objects again, and the warning question
// with Yes and No. The window implements it; tests fake it.

#include <QString>

class QTreeWidgetItem;

namespace symedit {

class TMessageSignal;
class TMultiplexor;
class TSignal;
class TSymbol;
class TVariable;

class IEditorWindow
{
public:
    virtual ~IEditorWindow() = default;
    virtual void SelectTreeNode(QTreeWidgetItem *node) = 0;
    virtual void RefreshMultiplexerRow(TMultiplexor *mux) = 0;
    virtual void RefreshVariableRow(TVariable *var) = 0;
    virtual void RefreshSignalRow(TSignal *signal) = 0;
    virtual void ShowSymbolPage(QTreeWidgetItem *node) = 0;
    virtual void ShowMultiplexerPage(QTreeWidgetItem *node) = 0;
    virtual void ShowVariablePage(QTreeWidgetItem *node) = 0;
    virtual void ShowMessageSignalPage(QTreeWidgetItem *node) = 0;
    virtual void RevalidateSymbol(TSymbol *symbol) = 0;
    virtual void RevalidateMultiplexer(TMultiplexor *mux) = 0;
    virtual void RevalidateVariable(TVariable *var) = 0;
    virtual void RevalidateMessageSignal(TMessageSignal *signal) = 0;
    // A warning with Yes and No; true for Yes.
    virtual bool AskYesNo(const QString &text) = 0;
};

} // namespace symedit
