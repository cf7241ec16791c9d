// TInitAddInsDialog: the small waiting window shown while new add-in modules
// are registered and the splash screen is not up. It has no caption and no
// frame, stays on top in the middle of the screen and cannot be moved; its
// message line names the module being registered.
#pragma once

#include <QDialog>

class QLabel;

class TInitAddInsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TInitAddInsDialog(QWidget *parent = nullptr);

    // Replaces the message line and repaints at once (the caller blocks the
    // event loop while it registers).
    void ShowMessage(const QString &text);
    QString Message() const;
    QLabel *RegisteringLabel() const { return m_registering; }

private:
    QLabel *m_message = nullptr;
    QLabel *m_registering = nullptr;
};
