#pragma once
// Exceptions that carry a result code across the automation boundary.
//
// Interface methods have natural C++ signatures and throw these; the dispatch
// boundary turns them into a result code plus error information, and a
// late-bound caller turns that back into an EOleException, so callers on both
// sides see an exception.

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <QByteArray>
#include <QString>

#include <exception>

// Base of the suite's exceptions that have a text (the message a user sees).
class Exception : public std::exception
{
public:
    explicit Exception(QString message, int helpContext = 0)
        : m_message(std::move(message)), m_helpContext(helpContext),
          m_what(m_message.toUtf8())
    {
    }
    const QString &message() const { return m_message; }
    int helpContext() const { return m_helpContext; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    int m_helpContext;
    QByteArray m_what;
};

// A failure with a result code; a negative code is passed to the caller.
class EOleSysError : public Exception
{
public:
    EOleSysError(HRESULT code, QString message = QString(), int helpContext = 0)
        : Exception(message.isEmpty() ? hresultText(code) : std::move(message), helpContext),
          m_code(code)
    {
    }
    HRESULT errorCode() const { return m_code; }

private:
    HRESULT m_code;
};

// What a late-bound or cross-module caller sees: the code plus the error
// information the server set (source, help file).
class EOleException : public EOleSysError
{
public:
    EOleException(HRESULT code, QString message, QString source = QString(),
                  QString helpFile = QString(), int helpContext = 0)
        : EOleSysError(code, std::move(message), helpContext), m_source(std::move(source)),
          m_helpFile(std::move(helpFile))
    {
    }
    const QString &source() const { return m_source; }
    const QString &helpFile() const { return m_helpFile; }

private:
    QString m_source;
    QString m_helpFile;
};

// The silent abort: the user cancelled; crosses module boundaries as
// E_SILENT_ABORT and is shown nowhere.
class EAbort : public Exception
{
public:
    explicit EAbort(QString message = QStringLiteral("Operation aborted"))
        : Exception(std::move(message))
    {
    }
};

// Throws for a failed result, taking the text from the calling thread's
// error information when the callee set one (safe-call convention of callers).
void OleCheck(HRESULT hr);

// Raises the exception a caller sees for a failed result: EAbort for
// E_SILENT_ABORT, else EOleException from the thread's error information.
[[noreturn]] void raiseFromErrorInfo(HRESULT hr);

// The callee side of the convention: the current exception (call inside a
// catch block) becomes a result code, and error information naming errorIID
// is set on this thread. Source and help file may be empty.
HRESULT handleSafeCallException(const IID &errorIID, const QString &source = QString(),
                                const QString &helpFile = QString());

// The result code an exception gives at the boundary: the exception's own
// negative code, E_SILENT_ABORT for an abort, else E_UNEXPECTED.
HRESULT resultOfException(std::exception_ptr e, QString *description, int *helpContext);
