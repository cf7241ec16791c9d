#pragma once

// The save-changes question before a project is closed or the program
// quits: the open project and the unsaved documents, those of the project
// first, the others under their own heading; Yes, No or Cancel.

#include "packages/dialogs/DialogFrame.h"

#include <QStringList>

#include <functional>

class QListWidget;
class TzentLabel;
struct IVTApplication;

// The lines of the list (see the dialog) from the host's objects.
QStringList SaveModifiedLines(IVTApplication *app);

class TSaveModifiedDialog : public TDialogFrame
{
    Q_OBJECT

public:
    explicit TSaveModifiedDialog(QWidget *parent = nullptr);
    void SetApplication(IVTApplication *app) { m_pApp = app; }

    TzentLabel *HeaderLabel = nullptr;
    QListWidget *FilesListBox = nullptr;
    TzentButton *YesButton = nullptr;
    TzentButton *NoButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    IVTApplication *m_pApp = nullptr;
    bool m_bShown = false;
};

// 6 Yes, 7 No, 2 Cancel (also for the title bar's close button); 7 without
// an application object.
int SaveModifiedDialog(IVTApplication *app);

// Answers the dialog in place of the form (tests, hosts without a user): it
// gets the lines the form would list and returns 6, 7 or 2. Returns the
// previous one; empty brings the form back. Main thread only.
using TSaveModifiedPresenter = std::function<int(const QStringList &lines)>;
TSaveModifiedPresenter SetSaveModifiedPresenter(TSaveModifiedPresenter presenter);
// Whether somebody can answer: a presenter or a desktop.
bool SaveModifiedDialogCanBeAnswered();
