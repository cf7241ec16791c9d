// SetupActions ACTION [DATA]: runs one of the installation package's custom
// actions for a package script. DATA is the action's "CustomActionData"; the
// exit code is the action's result.
#include "tools/SetupActions/ConsoleSetupSession.h"
#include "tools/SetupActions/SetupActions.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const SetupActions::TAction action =
        arguments.isEmpty() || arguments.size() > 2 ? nullptr : SetupActions::FindAction(arguments[0]);
    if (!action) {
        std::fprintf(stderr, "usage: SetupActions ACTION [DATA]\nACTION is one of: %s\n",
                     SetupActions::ActionNames().join(QStringLiteral(", ")).toUtf8().constData());
        return 1;
    }
    ConsoleSetupSession session(arguments.value(1), stdout);
    return action(session);
}
