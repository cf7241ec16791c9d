#pragma once
// The script control: one script engine for one caller, with named items,
// type libraries, code, a table of the parameterless procedures, Run by
// exact name, Break from any thread, and the last error's details (line and
// column zero-based, as callers of this control count them). The class may
// be aggregated: created for an outer unknown, it answers its interfaces
// through the outer's identity and count.

#include "common/automation/ComObjEx.h"
#include "platform/com/ComAggregatable.h"
#include "platform/com/OleException.h"
#include "platform/script/ScriptEngine.h"
#include "scriptmodule/ScriptHostSite.h"
#include "typelibs/ScriptModule/ScriptControl.h"

#include <QStringList>

#include <atomic>

class CScriptControl final : public ComAggregatable<TAutoObjectEx<IVTScriptControl, IVTScriptHostSite>>
{
    Q_OBJECT
    Q_CLASSINFO("Interface", "IVTScriptControl")
    Q_CLASSINFO("DispId:AddObject", "1")
    Q_CLASSINFO("DispId:AddCode", "2")
    Q_CLASSINFO("DispId:Run", "3")
    Q_CLASSINFO("DispId:Break", "4")
    Q_CLASSINFO("DispId:Error", "5")
    Q_CLASSINFO("DispId:ErrorNumber", "6")
    Q_CLASSINFO("DispId:ErrorSource", "7")
    Q_CLASSINFO("DispId:ErrorDescription", "8")
    Q_CLASSINFO("DispId:ErrorText", "9")
    Q_CLASSINFO("DispId:ErrorLine", "10")
    Q_CLASSINFO("DispId:ErrorColumn", "11")
    Q_CLASSINFO("DispId:Reset", "12")
    Q_CLASSINFO("DispId:AddTypeLib", "13")
    Q_CLASSINFO("DispId:AttachHostWindow", "14")
    Q_PROPERTY(int ErrorNumber READ ErrorNumber)
    Q_PROPERTY(QString ErrorSource READ ErrorSource)
    Q_PROPERTY(QString ErrorDescription READ ErrorDescription)
    Q_PROPERTY(QString ErrorText READ ErrorText)
    Q_PROPERTY(int ErrorLine READ ErrorLine)
    Q_PROPERTY(int ErrorColumn READ ErrorColumn)

public:
    CScriptControl();
    ~CScriptControl() override;

    void AddObject(const QString &name, IUnknown *item, bool addMembers) override;
    // Late-bound callers pass the object in a variant.
    Q_INVOKABLE void AddObject(const QString &name, const Variant &item, bool addMembers);
    Q_INVOKABLE void AddCode(const QString &code) override;
    Q_INVOKABLE void Run(const QString &procedureName) override;
    Q_INVOKABLE void Break() override;
    Q_INVOKABLE ComPtr<IVTScriptError> Error() override { return nullptr; }
    int32_t ErrorNumber() override { return m_errorNumber; }
    QString ErrorSource() override { return m_errorSource; }
    QString ErrorDescription() override { return m_errorDescription; }
    QString ErrorText() override { return m_errorText; }
    int32_t ErrorLine() override { return m_errorLine; }
    int32_t ErrorColumn() override { return m_errorColumn; }
    Q_INVOKABLE void Reset() override;
    void AddTypeLib(const GUID &libid) override;
    // Late-bound callers pass the library id as its text.
    Q_INVOKABLE void AddTypeLib(const QString &libid);
    Q_INVOKABLE void AttachHostWindow(int32_t hWnd) override { m_hostWindow = hWnd; }

    void SetScriptHost(vbs::ScriptHost *host) override;
    void AddConstants(const TypeLib &lib) override;
    QList<vbs::ProcedureInfo> Procedures() override { return m_engine ? m_engine->procedures() : QList<vbs::ProcedureInfo>(); }

    // The parameterless procedures after the last successful AddCode.
    const QStringList &procedures() const { return m_procedures; }

private:
    void store(const vbs::ScriptError &e);
    void requireEngine() const;
    void rebuildProcedureTable();

    std::unique_ptr<vbs::ScriptEngine> m_engine;
    std::atomic<vbs::ScriptEngine *> m_running{nullptr}; // what Break reaches from another thread
    QStringList m_procedures;
    int32_t m_hostWindow = 0;
    int32_t m_errorNumber = 0;
    QString m_errorSource;
    QString m_errorDescription;
    QString m_errorText;
    int32_t m_errorLine = 0;
    int32_t m_errorColumn = 0;
};
