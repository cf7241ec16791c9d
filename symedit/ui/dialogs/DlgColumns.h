#pragma once
// The columns dialog: which columns an element list shows and in which order, over a copy of
// the list kind's column set (TColumnsEditor).

#include "symedit/ui/dialogs/ColumnsEditor.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace symedit {

class TColumnsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit TColumnsDlg(QWidget *parent = nullptr);

    void Initialize(const TMyColumns &columns);
    TMyColumns Finalize() const { return m_editor.Finalize(); }

    QListWidget *cbColumns() const { return m_list; }
    QPushButton *btnMoveUp() const { return m_up; }
    QPushButton *btnMoveDown() const { return m_down; }
    QLabel *lbDescription() const { return m_description; }

private:
    void fillList();
    void select(int row);
    void move(bool up);

    TColumnsEditor m_editor;
    QListWidget *m_list = nullptr;
    QPushButton *m_up = nullptr, *m_down = nullptr;
    QLabel *m_description = nullptr;
    bool m_filling = false;
};

// Shows the dialog over the columns; on OK replaces them and returns true.
bool ConfigureColumns(QWidget *owner, TMyColumns &columns);

} // namespace symedit
