/*
 * Turns the search commands into calls on the search element and passes each hit to the host to be
 * shown. EditSearch gets the text from the host's dialog and starts a first search, while the
 * other commands go through stepCommand to SearchStep. The search element keeps the text between
 * calls, so a step takes just a direction.
 */
#include "symedit/ui/dialogs/SearchSteps.h"

#include "common/AfxMessageBox.h"
#include "common/BusyCursor.h"
#include "symedit/ui/dialogs/DialogTexts.h"
#include "symedit/views/core/SearchElement.h"

namespace symedit {

void TSearchSteps::SearchText(const QString &text)
{
    if (text.isEmpty())
        return;
    const int found = m_search.Find(text, true);
    if (found >= 0)
        m_host.ShowFoundNode(found);
    else
        AfxMessageBox(ZentGetResourceString(Localize_SSearchNotFound), mtInformation, MsgButtons({mbOK}));
}

void TSearchSteps::SearchStep(int direction)
{
    int found;
    // kRestart is 255, so it has to be tested before the sign or it would count as a forward step.
    if (direction == kRestart)
        found = m_search.FindRestart();
    else if (direction < 0)
        found = m_search.FindNextBackward();
    else if (direction == 0)
        found = m_search.FindAgain();
    else
        found = m_search.FindNextForward();
    // A restart shows its first hit even when that node is already selected.
    if (found >= 0 && (found != m_host.SelectedIndex() || direction == kRestart)) {
        m_host.ShowFoundNode(found);
        return;
    }
    // A restart without a hit only says so: asking once more would loop.
    if (direction == kRestart) {
        AfxMessageBox(ZentGetResourceString(Localize_SSearchNotFound), mtInformation, MsgButtons({mbOK}));
        return;
    }
    const int answer = AfxMessageBox(ZentGetResourceString(Localize_SSearchNotFound),
                                     ZentFormat(Localize_SSearchAgain, {m_search.SearchText()}), mtInformation,
                                     MsgButtons({mbYes, mbNo}));
    // This recursion goes one level deep at most, because a restart returns before it reaches the
    // question.
    if (answer == mrYes)
        SearchStep(kRestart);
}

void TSearchSteps::EditSearch()
{
    if (m_host.PreviewShown())
        return;
    QString text;
    if (!m_host.RunSearchDialog(m_search, text))
        return;
    {
        TBusyCursor busy;
        SearchText(text);
    }
    // Reached after OK even if the text was empty or had no hit; cancelling the dialog returns
    // earlier.
    m_host.SearchCommandsEnabled();
}

void TSearchSteps::stepCommand(int direction)
{
    if (m_host.PreviewShown())
        return;
    TBusyCursor busy;
    SearchStep(direction);
}

} // namespace symedit
