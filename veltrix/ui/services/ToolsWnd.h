// TToolsWindow: the dockable window that lists the user tools with their
// program icons and starts one on double-click or Enter. It follows the tool
// list as it changes. Its view style and column widths are kept below
// "Software\Zent\Veltrix\6.0\ToolsWnd".
#pragma once

#include "common/vtcore/ToolClient.h"

#include <QStringList>

class QAction;
class QActionGroup;
class QListWidget;
class QStackedWidget;
class QToolBar;
class QTreeWidget;
class TUserTools;

class TToolsWindow : public TToolClient
{
    Q_OBJECT
public:
    enum TViewStyle : int { vsLargeIcons, vsSmallIcons, vsList, vsDetails };

    // externalTools: the main window's command that edits the list (may be null).
    TToolsWindow(TUserTools *tools, QAction *externalTools, QWidget *parent = nullptr);
    ~TToolsWindow() override;

    QString GetIdent() const override { return QStringLiteral("Tools"); }
    QString GetObjectKind() const override { return QStringLiteral("{A6217C20-6D73-495D-B1CE-F1BC1F8CF7B2}"); }
    bool AreMultipleInstancesAllowed() const override { return false; }

    static QString RegistryKey();
    TViewStyle ViewStyle() const { return m_style; }
    void SetViewStyle(int style);
    void Refill();
    void ApplyTexts();
    // The rows' program files, in list order.
    QStringList Programs() const { return m_tools; }
    QListWidget *List() const { return m_list; }
    QTreeWidget *Details() const { return m_details; }
    QAction *ViewAction(int style) const;
    // Starts the tool of row `row`; false when no tool has that program.
    bool StartRow(int row);
    void ReadSettings();
    void WriteSettings() const;

protected:
    void OnCreateWindow() override { ReadSettings(); }
    void OnDestroyWindow() override { WriteSettings(); }
    bool OnTranslateAccelerator(QKeyCombination key) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fitSmallIconGrid();
    int currentRow() const;

    TUserTools *m_userTools;
    QStringList m_tools;
    bool m_bLargeIcons = true;
    int m_ReportColumnWidths[3] = {180, 80, 140};
    TViewStyle m_style = vsLargeIcons;
    QToolBar *m_toolBar;
    QActionGroup *m_viewGroup;
    QAction *m_viewActions[4] = {};
    QStackedWidget *m_stack;
    QListWidget *m_list;
    QTreeWidget *m_details;
};
