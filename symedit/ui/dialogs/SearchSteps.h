#pragma once
// The window's search commands over the navigator's search element: the first search for a
// text, and the steps forward, backward, again and restart. The window is reached through a
// port, so the steps run without a window in tests.

#include <QString>

namespace symedit {

class TSearchElement;

class ISearchStepsHost
{
public:
    virtual ~ISearchStepsHost() = default;
    // The search commands do nothing while the print preview is shown.
    virtual bool PreviewShown() const = 0;
    // The selected navigator node by preorder index; -1 for none.
    virtual int SelectedIndex() const = 0;
    // Shows the node found with its layout and selects it in the tree.
    virtual void ShowFoundNode(int index) = 0;
    // Opens the search dialog; true with the text on OK.
    virtual bool RunSearchDialog(TSearchElement &search, QString &text) = 0;
    // After a search has run: Search Again, Forward and Backward become available.
    virtual void SearchCommandsEnabled() = 0;
};

class TSearchSteps
{
public:
    enum : int { kRestart = 255 };

    TSearchSteps(TSearchElement &search, ISearchStepsHost &host) : m_search(search), m_host(host) {}

    // First search for a text: an empty text does nothing; no hit says so.
    void SearchText(const QString &text);
    // kRestart, negative backward, 0 again, positive forward. A hit that is only the selected
    // node, or none, asks whether to restart from the beginning.
    void SearchStep(int direction);

    // The commands Search..., Search Forward, Search Backward and Search Again.
    void EditSearch();
    void EditSearchForward() { stepCommand(1); }
    void EditSearchBackward() { stepCommand(-1); }
    void EditSearchAgain() { stepCommand(0); }

private:
    void stepCommand(int direction);

    TSearchElement &m_search;
    ISearchStepsHost &m_host;
};

} // namespace symedit
