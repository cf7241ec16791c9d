#pragma once
// TOverwriteDialog: the question before a file-type tracer records over its file. Command
// links answer yes (overwrite), no (keep the file and record into memory, in the buffer type
// of the defaults) or retry (start a new trace instead); Cancel keeps the file and records
// nothing.

#include "veltrix/trace/TracerPorts.h"

#include <QDialog>

#include <functional>

class QCommandLinkButton;

class TOverwriteDialog : public QDialog
{
    Q_OBJECT

public:
    // fileText: the document's project name, else its full name; defaultBufferType: the
    // trace manager's default (names the "no" link).
    TOverwriteDialog(const QString &fileText, int defaultBufferType, QWidget *parent = nullptr);
    TOverwriteAnswer Answer() const { return m_answer; }

    // Asks modally; without anybody to answer, Cancel. Tests install a presenter.
    static TOverwriteAnswer Ask(const QString &fileText, int defaultBufferType);
    using TPresenter = std::function<TOverwriteAnswer(TOverwriteDialog &dialog)>;
    static void SetPresenter(TPresenter presenter);

    QCommandLinkButton *Link(TOverwriteAnswer answer) const;

private:
    QCommandLinkButton *addLink(const QString &text, TOverwriteAnswer answer);
    TOverwriteAnswer m_answer = TOverwriteAnswer::Cancel;
    QCommandLinkButton *m_yes = nullptr, *m_no = nullptr, *m_retry = nullptr;
};
