// The column dialog of a message list: every kind the column set allows is
// an entry in the set's order, checked when visible; the entries can be
// reordered. OK writes order and visible columns back into the set.
#pragma once

#include "veltrix/connections/MsgListColumns.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace SelectColumnsTexts {
void ApplyLanguage(int language);
}

class TSelectColumnsDialog final : public QDialog
{
    Q_OBJECT

public:
    // `j1939` offers the J1939 kinds (the J1939 functions are available).
    TSelectColumnsDialog(TMsgListColumns &columns, bool j1939, QWidget *parent = nullptr);

    void FillColumnsList();
    void MoveUp() { moveBy(-1); }
    void MoveDown() { moveBy(1); }
    void ResetColumns();
    // The order and visible codes of the entries (what OK writes).
    QString OrderText() const;
    QString VisibleText() const;
    QListWidget *list() const { return m_list; }
    QPushButton *moveUpButton() const { return m_up; }
    QPushButton *moveDownButton() const { return m_down; }
    QLabel *descriptionLabel() const { return m_description; }

    // The help topic of the dialog, and who opens help topics (the program
    // sets it; without it the Help button opens nothing).
    static constexpr int HelpContext = 12600;
    static void SetHelpHandler(std::function<void(int context)> handler);
    void ShowHelp();

    // Shows the dialog modally; true when the user confirmed.
    static bool SelectColumns(TMsgListColumns &columns, bool j1939, QWidget *parent = nullptr);

    void accept() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveBy(int delta);
    void selectionChanged();
    void restoreSize();
    void storeSize();

    TMsgListColumns &m_columns;
    bool m_j1939;
    QListWidget *m_list;
    QPushButton *m_up, *m_down, *m_reset;
    QLabel *m_description;
};
