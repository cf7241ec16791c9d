#pragma once

// The toolbar customize dialog: show and hide toolbars, drag commands and
// separators between the command list and the toolbars, reset the layout.

#include "packages/dialogs/DialogFrame.h"

class QListWidget;
class QStackedWidget;
class QTabBar;
class QWidget;
class TToolbarCustomizer;
class TzentLabel;

class TCustomizeDialog : public TDialogFrame
{
    Q_OBJECT

public:
    // embedded: shown inside another window (no Close and Reset buttons).
    TCustomizeDialog(TToolbarCustomizer *customizer, QWidget *parent = nullptr, bool embedded = false);
    ~TCustomizeDialog() override;

    static constexpr int HelpContextId = 10300;
    enum TPage { pgToolbars, pgCommands, pgOptions };

    // Fills both lists from the customizer.
    void DoFillCommands();
    int ActivePage() const;
    void SetActivePage(int page);

    // The item a drag from row `row` of the command list carries (a free
    // separator for the separator rows, made when none is free), or null.
    QAction *DragStart(int row);
    // After a drag from the list: over another control the row's item left it.
    void DragEnd(int row, bool overOtherControl);
    // A drop of an item on the command list (from a toolbar).
    void DropOnCommands(QAction *item, bool fromList);

    QTabBar *PageTabs = nullptr;
    QStackedWidget *PageControl = nullptr;
    QListWidget *lbToolbars = nullptr;
    QListWidget *lbCommands = nullptr;
    TzentLabel *CommandsHintLabel = nullptr;
    QWidget *ClosePanel = nullptr;
    TzentButton *ResetButton = nullptr;
    TzentButton *CloseButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int SeparatorRows() const;

    TToolbarCustomizer *m_customizer;
    bool m_bFilling = false;
};
