// The Text Editor page: indenting, tabs and find at the cursor.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

using namespace OptionsWidgets;

// Puts the check boxes, the tab stops and the line number list in one form. The list is created
// empty here.
void TOptionsDialog::buildTextEditor()
{
    QWidget *body = page(pgTextEditor, DlgOptions_PageTextEditor);
    auto *form = new QFormLayout(body);
    m_autoIndent = check(body, "AutoIndentBox", DlgOptions_AutoIndent);
    m_backspaceUnindent = check(body, "BackspaceUnindentBox", DlgOptions_BackspaceUnindent);
    m_useTabs = check(body, "UseTabsCheckBox", DlgOptions_UseTabs);
    m_findAtCursor = check(body, "FindTextAtCursorCheckBox", DlgOptions_FindTextAtCursor);
    // The lower limit of 1 rules out a tab width of zero.
    m_tabStops = spin(body, "TabStopsEdit", 1, 100);
    for (QCheckBox *c : {m_autoIndent, m_backspaceUnindent, m_useTabs, m_findAtCursor})
        form->addRow(c);
    form->addRow(buddyLabel(DlgOptions_TabStops, m_tabStops, body), m_tabStops);
    m_lineNumbers = new QListWidget(body);
    m_lineNumbers->setObjectName(QStringLiteral("LineNumbersList"));
    // With sorting on, an item's row follows from its text and not from the order of insertion, so
    // code should not take a row number for the position at which an item was added.
    m_lineNumbers->setSortingEnabled(true);
    form->addRow(new QLabel(text(DlgOptions_LineNumbers), body));
    form->addRow(m_lineNumbers);
    requireOwner(pgTextEditor, bool(m_owners.textEditor));
}
