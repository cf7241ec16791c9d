#pragma once

// The new-project template dialog: the project templates below the
// application data folder; it answers only whether OK was pressed.

#include "packages/dialogs/DialogFrame.h"

#include <QStringList>

class QListWidget;
class QToolButton;
class TzentEdit;
class TzentLabel;
class TzentPanel;
struct IVTApplication;

// The first "*.vtproj" of every sub-folder of "<data>/Templates" whose name
// does not begin with ".", in folder order.
QStringList FindProjectTemplates(const QString &applicationDataDirectory);

class TNewProjectDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TNewProjectDialog(QWidget *parent = nullptr);
    ~TNewProjectDialog() override;

    static constexpr int HelpContextId = 12200;

    void SetApplication(IVTApplication *app) { m_pApp = app; }
    void SetSmallIcons(bool small);
    bool SmallIcons() const { return m_fSmallIcons; }

    QListWidget *FilesListView = nullptr;
    QToolButton *LargeIconsButton = nullptr;
    QToolButton *SmallIconsButton = nullptr;
    TzentEdit *NameEdit = nullptr;
    TzentEdit *LocationEdit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillList();

    IVTApplication *m_pApp = nullptr;
    bool m_fSmallIcons = false;
    bool m_bShown = false;
};

bool NewProjectDialog(IVTApplication *app);
