// TVBSMacroThread: one run of a VBS macro on a worker thread, so that the
// windows stay usable and the user can stop it. On the worker it creates a
// fresh script control of the script module by its class id, gives it the
// host of the script's boxes (shown by the main thread), the application
// (every call on it runs on the main thread) and the constants of the type
// libraries, loads its own copy of the file's text (statements outside any
// Sub run first), runs one parameterless Sub, and reports a failure to the
// main thread through OnError.
//
// Every failure is reported by name, also those the script engine has no
// description for (a Sub that does not exist, one that takes arguments, a
// script module that cannot be created): a macro that silently does nothing
// is worse than a message. A run stopped on request reports nothing.
#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/TypeLib.h"
#include "typelibs/ScriptModule/ScriptControl.h"

#include <QMutex>
#include <QStringList>
#include <QThread>

#include <functional>
#include <stop_token>
#include <vector>

class TVBSMacroScriptHost;

class TVBSMacroThread : public QThread
{
public:
    // application may be null (then scripts see no "Application").
    TVBSMacroThread(const QStringList &code, const QString &procName, IDispatch *application = nullptr,
                    std::vector<const TypeLib *> typeLibs = {});
    ~TVBSMacroThread() override;

    QString ProcName() const { return m_strProcName; }
    QString Param() const { return m_strParam; }
    void SetParam(const QString &param) { m_strParam = param; }

    using TErrorHandler = std::function<void(TVBSMacroThread *sender)>;
    // Called on the main thread, the worker waiting for its return.
    void SetOnError(TErrorHandler handler) { m_OnError = std::move(handler); }

    QString ErrorDescription() const { return m_strErrorDescription; }
    QString ErrorSource() const { return m_strErrorSource; }
    int ErrorLine() const { return m_nErrorLine; }       // zero-based; -1: the failure has no line
    int ErrorColumn() const { return m_nErrorColumn; }   // 1-based; 0: none
    int ErrorNumber() const { return m_nErrorNumber; }

    // From the main thread while the run executes: ends it at the script's
    // next loop turn or call, without a report.
    void Break();
    bool IsBreaking() const;

protected:
    void run() override;

private:
    ComPtr<IVTScriptControl> createScript(TVBSMacroScriptHost &host);
    void execute(IVTScriptControl &script);
    void prepare(IVTScriptControl &script);
    bool findEntryPoint(IVTScriptControl &script, QString &name);
    void storeScriptError(IVTScriptControl &script, const QString &fallback);
    void report();
    static TypeLib DetachedConstants(const TypeLib &lib);

    QStringList m_code;
    QString m_strProcName;
    QString m_strParam;
    ComPtr<IDispatch> m_application;
    // Copies of the libraries' constants, made on the main thread: an
    // add-in's library lives in its module, which may be unloaded while
    // this run goes on.
    std::vector<TypeLib> m_typeLibs;
    TErrorHandler m_OnError;
    QString m_strErrorDescription;
    QString m_strErrorSource;
    int m_nErrorLine = -1;
    int m_nErrorColumn = 0;
    int m_nErrorNumber = 0;
    bool m_failed = false;

    mutable QMutex m_lock;   // guards m_iScript and m_fBreaking between Break and the run
    ComPtr<IVTScriptControl> m_iScript;   // only while the run executes
    bool m_fBreaking = false;
    std::stop_source m_stop;
};
