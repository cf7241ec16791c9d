// The Keyboard page: the shortcuts of every command, edited on a copy of the
// keyboard map.
#include "veltrix/ui/services/DlgOptions.h"

#include "veltrix/ui/services/OptionsWidgets.h"
#include "veltrix/ui/services/Commands.h"
#include "veltrix/ui/services/KeyboardMap.h"
#include "veltrix/ui/services/ServicesTexts.h"
#include "veltrix/ui/services/VirtualKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

using namespace OptionsWidgets;

// Lets the user look up a command and change its shortcut on m_pKeyboardMapCopy. fillCommands
// makes the copy and the command list on its first run and fills the rows; selecting a row leads
// to selectCommand. PressKey and ReleaseKey keep the typed combination in m_InputShortCut, and
// keyFieldChanged derives the Assign button and the present holder from it. Assign and Remove then
// change the copy.
void TOptionsDialog::buildKeyboard()
{
    QWidget *body = page(pgKeyboard, DlgOptions_PageKeyboard);
    requireOwner(pgKeyboard, bool(m_owners.keyboard));
    auto *grid = new QGridLayout(body);
    m_category = new QComboBox(body);
    m_category->setObjectName(QStringLiteral("CategoryComboBox"));
    m_commandList = new QListWidget(body);
    m_commandList->setObjectName(QStringLiteral("CommandListView"));
    m_description = new QLabel(body);
    m_description->setWordWrap(true);
    m_currentShortcut = new QLineEdit(body);
    m_currentShortcut->setObjectName(QStringLiteral("CurrentShortcutEdit"));
    m_currentShortcut->setReadOnly(true);
    m_keyField = new QLineEdit(body);
    m_keyField->setObjectName(QStringLiteral("ShortcutEdit"));
    // The dialog's event filter sees the field's events before the field does.
    m_keyField->installEventFilter(this);
    m_assignedLabel = new QLabel(text(DlgOptions_CurrentlyAssignedTo), body);
    m_assignedTo = new QLabel(body);
    m_assign = new QPushButton(text(DlgOptions_Assign), body);
    m_assign->setObjectName(QStringLiteral("AssignButton"));
    m_remove = new QPushButton(text(DlgOptions_Remove), body);
    m_remove->setObjectName(QStringLiteral("RemoveButton"));
    auto *resetAll = new QPushButton(text(DlgOptions_ResetAll), body);
    resetAll->setObjectName(QStringLiteral("ResetAllButton"));
    grid->addWidget(buddyLabel(DlgOptions_Category, m_category, body), 0, 0);
    grid->addWidget(m_category, 1, 0);
    grid->addWidget(buddyLabel(DlgOptions_Commands, m_commandList, body), 2, 0);
    grid->addWidget(m_commandList, 3, 0, 8, 1);
    grid->addWidget(new QLabel(text(DlgOptions_Description), body), 0, 1, 1, 2);
    grid->addWidget(m_description, 1, 1, 2, 2);
    grid->addWidget(buddyLabel(DlgOptions_CurrentShortcut, m_currentShortcut, body), 3, 1, 1, 2);
    grid->addWidget(m_currentShortcut, 4, 1);
    grid->addWidget(m_remove, 4, 2);
    grid->addWidget(buddyLabel(DlgOptions_PressNewShortcut, m_keyField, body), 5, 1, 1, 2);
    grid->addWidget(m_keyField, 6, 1);
    grid->addWidget(m_assign, 6, 2);
    grid->addWidget(m_assignedLabel, 7, 1, 1, 2);
    grid->addWidget(m_assignedTo, 8, 1, 1, 2);
    grid->addWidget(resetAll, 10, 2);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    m_assign->setEnabled(false);
    m_remove->setEnabled(false);
    m_assignedLabel->hide();
    // fillCommands fills this box itself, and m_showing keeps that from calling it again.
    connect(m_category, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_showing)
            fillCommands();
    });
    connect(m_commandList, &QListWidget::currentRowChanged, this, [this] { selectCommand(); });
    connect(m_assign, &QPushButton::clicked, this, [this] {
        QListWidgetItem *row = m_commandList->currentItem();
        // Besides a row and the copy, this needs a complete shortcut; modifier keys held alone do
        // not pass.
        if (!row || !m_pKeyboardMapCopy || !VirtualKeys::IsShortcutKey(m_InputShortCut))
            return;
        ComPtr<IKeyboardMapItem> item = m_pKeyboardMapCopy->Item(Variant(row->text()));
        // The map may have no entry for the command yet, so one is added on the first assignment.
        if (!item)
            item = m_pKeyboardMapCopy->AddCommand(row->text());
        item->SetShortCut(m_InputShortCut);
        m_currentShortcut->setText(VirtualKeys::ToSequence(m_InputShortCut).toString(QKeySequence::NativeText));
        // The pending input has been used up. It must be zero before keyFieldChanged, which
        // decides from it.
        m_InputShortCut = 0;
        m_keyField->clear();
        keyFieldChanged();
        m_remove->setEnabled(true);
        m_assign->setEnabled(false);
        m_assignedLabel->hide();
        m_assignedTo->clear();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        QListWidgetItem *row = m_commandList->currentItem();
        if (!row || !m_pKeyboardMapCopy)
            return;
        // Shortcut 0 stands for none. A command without an entry in the map has nothing to clear.
        if (ComPtr<IKeyboardMapItem> item = m_pKeyboardMapCopy->Item(Variant(row->text())))
            item->SetShortCut(0);
        m_currentShortcut->clear();
        m_remove->setEnabled(false);
    });
    connect(resetAll, &QPushButton::clicked, this, [this] {
        // Without a confirmation callback the reset goes ahead unasked; with one, a refusal stops
        // it here.
        if (!m_pKeyboardMapCopy || (m_owners.confirmResetShortcuts && !m_owners.confirmResetShortcuts()))
            return;
        if (m_owners.resetShortcuts)
            m_owners.resetShortcuts();
        // The copy is reset after the owner's callback, so it can take over what that callback has
        // changed.
        m_pKeyboardMapCopy->ResetFromActions();
        selectCommand();
    });
}

// Null until fillCommands has made the copy. The cast relies on the clone being a TKeyboardMap.
TKeyboardMap *TOptionsDialog::KeyboardCopy() const { return static_cast<TKeyboardMap *>(m_pKeyboardMapCopy.get()); }

// Lists the commands of the chosen category. Without a keyboard owner it does nothing, and the
// copy stays null.
void TOptionsDialog::fillCommands()
{
    if (!m_owners.keyboard)
        return;
    // Runs once. Later calls keep the copy, and with it the changes made so far.
    if (!m_pKeyboardMapCopy) {
        m_pKeyboardMapCopy = m_owners.keyboard->Clone();
        m_pCommands = makeComObject<TCommands>();
        if (m_owners.commands)
            m_pCommands->AddActions(m_owners.commands());
        m_showing = true;
        m_category->addItems(m_pCommands->Categories());
        m_category->addItem(text(DlgOptions_AllCommands));
        // "All commands" is the last entry and the first one shown.
        m_category->setCurrentIndex(m_category->count() - 1);
        m_showing = false;
    }
    // Told by position and not by caption, so a category with the same text would not be mistaken
    // for it.
    const bool all = m_category->currentIndex() == m_category->count() - 1;
    const QString category = m_category->currentText();
    struct TRow { QString name; QIcon icon; };
    std::vector<TRow> rows;
    for (int i = 1; i <= m_pCommands->Count(); ++i) {
        ComPtr<ICommand> c = m_pCommands->Item(Variant(int32_t(i)));
        if (all || c->Category().compare(category, Qt::CaseInsensitive) == 0)
            rows.push_back({c->Name(), c->Icon()});
    }
    // Sorts by name without regard to case, so upper and lower case names do not form separate
    // blocks.
    std::sort(rows.begin(), rows.end(), [](const TRow &a, const TRow &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
    m_commandList->clear();
    for (const TRow &r : rows)
        new QListWidgetItem(r.icon, r.name, m_commandList);
    if (m_commandList->count() > 0) {
        // Moving to the first row fires currentRowChanged, and selectCommand fills the details. An
        // empty list fires nothing useful, so the other branch clears them by hand.
        m_commandList->setCurrentRow(0);
    } else {
        m_description->clear();
        m_currentShortcut->clear();
        m_remove->setEnabled(false);
        m_assign->setEnabled(false);
    }
}

// Shows the description and shortcut of the current row and drops any combination typed for the
// previous one.
void TOptionsDialog::selectCommand()
{
    QListWidgetItem *row = m_commandList->currentItem();
    if (!row || !m_pKeyboardMapCopy)
        return;
    // FindIndex counts from 0 and Item from 1: index 4 is fetched as Item 5. A negative index
    // means the name was not found.
    const int index = m_pCommands->FindIndex(row->text());
    ComPtr<ICommand> c = index >= 0 ? m_pCommands->Item(Variant(int32_t(index + 1))) : nullptr;
    m_description->setText(c ? c->Description() : QString());
    // A command with an ID is looked up by it, others by the row's name.
    ComPtr<IKeyboardMapItem> item = c && c->CommandID() != 0 ? m_pKeyboardMapCopy->FindByCommandID(c->CommandID())
                                                              : m_pKeyboardMapCopy->Item(Variant(row->text()));
    // The map's entry wins, even if its shortcut is 0. The command's own shortcut counts only when
    // the map has no entry.
    const TShortCut sc = item ? item->ShortCut() : (c ? c->ShortCut() : 0);
    m_currentShortcut->setText(VirtualKeys::ToSequence(sc).toString(QKeySequence::NativeText));
    m_remove->setEnabled(!m_currentShortcut->text().isEmpty());
    m_InputShortCut = 0;
    m_keyField->clear();
    keyFieldChanged();
}

// Takes one key press from the shortcut field. Backspace alone empties the field; together with a
// modifier it is treated like any other key.
void TOptionsDialog::PressKey(QKeyCombination key)
{
    if (key.key() == Qt::Key_Backspace && key.keyboardModifiers() == Qt::NoModifier) {
        m_InputShortCut = 0;
        m_keyField->clear();
    } else {
        // The result may still be incomplete, such as Ctrl without a further key. It is shown all
        // the same, and ReleaseKey removes it if nothing follows.
        m_InputShortCut = VirtualKeys::FromKey(key);
        m_keyField->setText(VirtualKeys::ToSequence(m_InputShortCut).toString(QKeySequence::NativeText));
        m_keyField->end(false);
    }
    keyFieldChanged();
}

// A complete shortcut stays in the field after the keys are let go, ready for Assign; an
// incomplete one is discarded.
void TOptionsDialog::ReleaseKey()
{
    if (!VirtualKeys::IsShortcutKey(m_InputShortCut)) {
        m_InputShortCut = 0;
        m_keyField->clear();
        keyFieldChanged();
    }
}

// Must be called after every change of m_InputShortCut, since the button and the labels are not
// updated elsewhere from it.
void TOptionsDialog::keyFieldChanged()
{
    if (!VirtualKeys::IsShortcutKey(m_InputShortCut)) {
        m_assign->setEnabled(false);
        m_assignedLabel->hide();
        m_assignedTo->clear();
        return;
    }
    m_assign->setEnabled(true);
    m_assignedLabel->show();
    // Asks the copy, so assignments made since the dialog opened count too. The holder found may
    // be the selected command itself.
    ComPtr<IKeyboardMapItem> holder = m_pKeyboardMapCopy ? m_pKeyboardMapCopy->FindByShortCut(m_InputShortCut) : nullptr;
    m_assignedTo->setText(holder ? holder->CommandName() : text(DlgOptions_Unassigned));
}
