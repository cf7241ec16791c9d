#pragma once
// The WScript object of the script runner, with the members scripts of the
// common script hosts use: Echo, Quit, Arguments, StdOut and StdErr.

#include "platform/script/ScriptObjects.h"

#include <QStringList>

#include <cstdio>

class WScriptObject final : public vbs::NativeObject
{
public:
    WScriptObject(QString scriptPath, QStringList arguments, std::FILE *out, std::FILE *err);

    QStringList memberNames() const override;
    QString typeName() const override { return QStringLiteral("Object"); }
    vbs::Value call(const QString &lname, std::vector<vbs::Value> &args, const vbs::Value *put) override;
    bool takesArguments(const QString &lname) const override;

    int exitCode() const { return m_exitCode; }

private:
    QString m_path;
    QStringList m_arguments;
    std::FILE *m_out;
    std::FILE *m_err;
    int m_exitCode = 0;
};
