#pragma once

// The keyboard map: the commands of the main window, the external tools,
// the add-ins and the global macro files with alias, shortcut and
// description, filtered by category, sorted by any column (a second click
// on a header reverses the order) and copied to the clipboard. It changes
// nothing.

#include "common/controls/ZentStringGrid.h"
#include "packages/dialogs/DialogFrame.h"
#include "packages/dialogs/KeyboardMapRows.h"
#include "platform/com/ComPtr.h"
#include "typelibs/Veltrix6/CommandsPrivate.h"

class QAction;
class QComboBox;
class QToolBar;
struct ICommands;
struct IVTApplication;

class TKeyboardMapDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TKeyboardMapDialog(QWidget *parent = nullptr);
    ~TKeyboardMapDialog() override;
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    QToolBar *ToolBar = nullptr;
    QAction *CopyButton = nullptr;
    QAction *HelpAction = nullptr;
    QComboBox *CategoryComboBox = nullptr;
    TzentStringGrid *Grid = nullptr;

    TMySortType SortType() const { return m_SortType; }
    const QVector<TKeyboardMapRow> &Rows() const { return m_rows; }
    // The selected rows' text, as Copy puts it on the clipboard.
    QString SelectedText() const;
    void Copy();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillCategories();
    void fillGrid();
    void layoutRows();

    IVTApplication *m_pApp = nullptr;
    ComPtr<ICommands> m_pCommands;
    TMySortType m_SortType = stAlias;
    bool m_bDescending = false;
    QVector<TKeyboardMapRow> m_rows;
    bool m_bShown = false;
};

void KeyboardMapDialog(IVTApplication *app);
