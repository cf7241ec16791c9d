// The project server's dialogs on Qt Widgets: save and folder choosers,
// message boxes with a main instruction, the package wizard.
#pragma once

#include "projectsystem/ProjectUi.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

class TProjectDialogs : public IProjectUi
{
public:
    explicit TProjectDialogs(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }

    QString askSaveFileName(const QString &startFolder, const QString &fileName, const QString &filter,
                            const QString &defaultExtension) override;
    QString askDirectory(const QString &startFolder) override;
    // The suite's message box (the instruction form where its buttons allow).
    int messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                   TMsgDlgButtons buttons) override;
    bool runPackageWizard(TPackager &packager) override;
    void openFolder(const QString &folder) override;

    // Top-left corner that centres a form over a host window (halves toward zero).
    static QPoint CenterOnHostWindow(const QRect &window, const QSize &form);

private:
    QWidget *m_owner;
};
