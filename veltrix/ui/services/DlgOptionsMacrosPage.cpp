// The Macros page: the macro options.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/ServicesTexts.h"

#include <QCheckBox>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace OptionsWidgets;

// Stacks the reload question with its three radio buttons above the check boxes. The buttons share
// m_reload, which keeps them exclusive and gives each an id.
void TOptionsDialog::buildMacros()
{
    QWidget *body = page(pgMacros, DlgOptions_PageMacros);
    auto *column = new QVBoxLayout(body);
    auto *question = new QLabel(text(DlgOptions_MacroReloadQuestion), body);
    question->setWordWrap(true);
    column->addWidget(question);
    m_reload = new QButtonGroup(body);
    // The order here sets the button ids: 0 reloads always, 1 never, 2 asks. Moving an entry
    // changes the meaning of an id for whatever reads or sets m_reload by id.
    const std::pair<const char *, const TResStringRec *> choices[] = {
        {"ReloadAlwaysRadio", &DlgOptions_ReloadAlways}, {"ReloadNeverRadio", &DlgOptions_ReloadNever},
        {"ReloadAskRadio", &DlgOptions_ReloadAsk}};
    int id = 0;
    for (const auto &[name, caption] : choices) {
        auto *r = new QRadioButton(text(*caption), body);
        r->setObjectName(QLatin1String(name));
        m_reload->addButton(r, id++);
        column->addWidget(r);
    }
    column->addSpacing(8);
    // The check boxes get body as parent but no place yet; the loop below adds them to the column,
    // and its order is the order on the page.
    m_autoShowStatus = check(body, "AutoShowMacroStatusCheckBox", DlgOptions_AutoShowMacroStatus);
    m_statusTimestamps = check(body, "MacroStatusShowTimestampsCheckBox", DlgOptions_MacroStatusShowTimestamps);
    m_checkMaxArguments = check(body, "MacroCheckMaxArgumentsCheckBox", DlgOptions_MacroCheckMaxArguments);
    for (QCheckBox *c : {m_autoShowStatus, m_statusTimestamps, m_checkMaxArguments})
        column->addWidget(c);
    column->addStretch();
    requireOwner(pgMacros, bool(m_owners.macros));
}
