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
    unsigned messageBox(const QString &mainInstruction, const QString &text, TMsgDlgType type,
                        unsigned buttons) override;
    bool runPackageWizard(TPackager &packager) override;
    void openFolder(const QString &folder) override;

    // Top-left corner that centres a form over a host window (halves toward zero).
    static QPoint CenterOnHostWindow(const QRect &window, const QSize &form);
    // The one-text form of a message with a main instruction: the
    // instruction, a full stop when it has none, a blank line, the text.
    static QString classicText(const QString &mainInstruction, const QString &text);

private:
    QWidget *m_owner;
};

// AfxMessageBoxEx of the server: answers the button pressed.
unsigned AfxMessageBoxEx(const QString &mainInstruction, const QString &text, TMsgDlgType type, unsigned buttons,
                         QWidget *owner = nullptr);
