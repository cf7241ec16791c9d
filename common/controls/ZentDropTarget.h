#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

// Lets a window accept a file dropped from the desktop when its extension is
// one of AcceptedFileExts. Only the first acceptable file of a drag is taken;
// a drag of no acceptable file shows the "no drop" cursor and delivers nothing.
class TzentDropTarget : public QObject
{
    Q_OBJECT
public:
    explicit TzentDropTarget(QObject *owner = nullptr);
    ~TzentDropTarget() override;

    QWidget *Associate() const { return m_associate; }
    void SetAssociate(QWidget *widget);

    // The accepted extensions with their dots, run together or separated by
    // blanks, commas or semicolons (".sym.dbc", "*.sym; *.dbc").
    QString AcceptedFileExts() const { return m_acceptedExts; }
    void SetAcceptedFileExts(const QString &exts) { m_acceptedExts = exts; }

    // The file a drop would deliver now (empty while no drag is accepted).
    QString PendingFile() const { return m_pending; }

    // The extensions listed in an AcceptedFileExts text (".sym", ".dbc").
    static QStringList ParseExtensions(const QString &acceptedExts);
    // True when the file's extension equals one of the listed extensions,
    // compared whole and without regard to case.
    static bool IsAcceptedFile(const QString &fileName, const QString &acceptedExts);

signals:
    void OnDrop(TzentDropTarget *sender, const QString &fileName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_associate;
    QString m_acceptedExts;
    QString m_pending;
};
