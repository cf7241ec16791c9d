#pragma once
// A folder of macro files, a clean Macros key and a host whose questions a
// test answers and counts.

#include "platform/registry/Registry.h"
#include "veltrix/macros/VBSMacroFile.h"
#include "veltrix/macros/VBSMacroHost.h"
#include "veltrix/macros/VBSScriptModule.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Runs create their script control by class id, as the program's do after
// registering the module beside it at start.
inline void RegisterScriptModule()
{
    ASSERT_TRUE(TVBSScriptModule::EnsureRegistered(QStringLiteral(SCRIPT_MODULE_PATH)));
}

class MacroFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterScriptModule();
        TRegistry reg;
        reg.DeleteKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey));
        TVBSMacroHost host;
        host.ask = [this](const QString &text, TVBSMacroHost::TButtons buttons) {
            questions.append(text);
            lastButtons = buttons;
            return answer;
        };
        host.mainWindowReady = [this] { return windowReady; };
        host.editAt = [this](const QString &file, int line, int column) {
            edited = {file, QString::number(line), QString::number(column)};
            return true;
        };
        TVBSMacroHost::Set(host);
    }
    void TearDown() override { TVBSMacroHost::Set({}); }

    QString Write(const QString &name, const QByteArray &text)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        return path;
    }
    static QString RegValue(const QString &name)
    {
        TRegistry reg;
        return reg.OpenKey(QString::fromLatin1(TVBSMacroFile::kMacrosKey), false) && reg.ValueExists(name)
                   ? reg.ReadString(name)
                   : QStringLiteral("<none>");
    }

    QTemporaryDir tmp;
    QDir dir{tmp.path()};
    QStringList questions;
    QStringList edited;
    TVBSMacroHost::TButtons lastButtons = TVBSMacroHost::btOk;
    bool answer = false;
    bool windowReady = true;
};
