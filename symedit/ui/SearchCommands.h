#pragma once
// TSearchCommands: the ribbon's Search..., Search Forward, Search Backward and Search Again
// over the window's search element, and the jumps to an element's node (the warning list's
// double click, a message signal to its signal). The steps themselves are TSearchSteps; this
// part is the window they run against: the preview state, the navigator node by preorder
// index and the search dialog.

#include "symedit/ui/dialogs/InsightRows.h"
#include "symedit/ui/dialogs/SearchSteps.h"
#include "symedit/views/TreeSearch.h"

#include <QObject>

#include <functional>

namespace symedit {

class TDocument;
class TMainForm;
struct TInsightChoice;

// What the insight dialog lists from the window: the model, the enabled commands with their
// ribbon images and the recent files.
TInsightSources WindowInsightSources(TMainForm &form);
// The format the insight dialog offers categories for: 0 without a new or open file.
int InsightFormat(TMainForm &form);

class TSearchCommands : public QObject, public ISearchStepsHost
{
    Q_OBJECT
public:
    // Connects the four commands; a child of the document.
    TSearchCommands(TMainForm &form, TDocument &doc);

    TSearchSteps &Steps() { return m_steps; }

    // Selects the navigator node of a model object (its whole object's address: a TSymbol,
    // TVariable, ...) with its page and layout; false when no node shows it.
    bool GotoObject(const void *object);
    // The warning list's line: its object's node.
    void GotoWarning(int row);
    // From a message signal's page to the signal it places.
    void GotoAssignedSignal();
    // The enum buttons of the variable and signal pages: the element's enum.
    void GotoAssignedEnum();
    // Forgets the search history, the text, the options and the direction (the registry key too).
    void ClearSearching();
    // Symbols Insight: an element's node, a command run or a recent file opened.
    void SymbolsInsight();
    // What an insight choice leads to (the item kind codes of the rows).
    void RunInsightChoice(const TInsightChoice &choice);

    bool PreviewShown() const override;
    int SelectedIndex() const override;
    void ShowFoundNode(int index) override;
    bool RunSearchDialog(TSearchElement &search, QString &text) override;
    void SearchCommandsEnabled() override;

private:
    TMainForm &m_form;
    TDocument &m_doc;
    // Its own view of the tree: the element's port keeps its node list to itself.
    TTreeSearch m_nodes;
    TSearchSteps m_steps;
};

} // namespace symedit
