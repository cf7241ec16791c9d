#pragma once

// The DBC conflicts form: after an import the messages that were not taken
// over, before an export the items whose names the DBC format refuses, with
// Ignore, Correct and a double click that picks one to go to.

#include "symedit/model/SymTypes.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace symedit {

class TConflictForm : public QDialog
{
    Q_OBJECT
public:
    enum TStyle { csImport = 1, csExport = 2 };
    static constexpr int kCorrectResult = 10;

    explicit TConflictForm(QWidget *owner = nullptr);

    void SetImportConflicts(const std::vector<TConflict> &conflicts);
    void SetExportConflicts(const std::vector<TSyntaxConflict> &conflicts);
    int Style() const { return m_style; }
    // The double-clicked row; -1 when none was.
    int PickedRow() const { return m_picked; }
    QListWidget *List() const { return m_list; }

    static QString ImportLine(const TConflict &conflict);
    static QString ExportLine(const TSyntaxConflict &conflict);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_top;
    QLabel *m_support;
    QListWidget *m_list;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_correct;
    int m_style = csImport;
    int m_picked = -1;
};

// Shows the messages an import did not take over.
void ShowDBCImportConflicts(QWidget *owner, const std::vector<TConflict> &conflicts);
// True for Ignore or Correct; index is the double-clicked row, -1 when the
// form was left without picking one (Escape or Cancel); correct is true
// exactly when Correct closed it.
bool ShowDBCExportConflicts(QWidget *owner, const std::vector<TSyntaxConflict> &conflicts, int &index, bool &correct);

// The form's modal run; tests answer in its place. The presenter gets the
// filled form and returns its result as exec() would.
using TConflictFormPresenter = std::function<int(TConflictForm &form)>;
TConflictFormPresenter SetConflictFormPresenter(TConflictFormPresenter presenter);

} // namespace symedit
