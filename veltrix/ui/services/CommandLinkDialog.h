// TCommandLinkDialog: a question with its choices as command links, the
// task dialog of the program: the application's title as caption, the
// question mark, a bold title and a text, one command link per choice and
// a Cancel button. exec() answers the chosen link's result, 0 for Cancel
// or the close box.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

struct TCommandLink {
    QString text;
    int result;
    QString objectName; // for tests and screenshots
};

class TCommandLinkDialog : public QDialog
{
    Q_OBJECT

public:
    TCommandLinkDialog(const QString &title, const QString &text, const QList<TCommandLink> &links,
                       const QString &cancelText, QWidget *parent = nullptr);
};
