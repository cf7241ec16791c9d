// libFuzzer entry for $(Var) path variables: a stored path expanded with
// values that themselves hold variable forms (also their own), collapsed
// again, and a tool's argument text. Every text ends in a bounded number of
// passes without a crash.
#include "veltrix/app/PathVariables.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // The first lines are the variables' values, the rest the text.
    const QStringList parts = text.split(u'\n');
    TPathVariables variables([&](TPathVariables::Variable v, const QString &) {
        return parts.value(int(v) % qMax<qsizetype>(1, parts.size() - 1));
    });
    const QString subject = parts.last();
    variables.ExpandPath(subject);
    variables.ExpandArgumentVariables(subject);
    variables.ExpandToolText(subject, parts.first());
    variables.CollapseToArgumentVariable(subject);
    variables.ExpandPath(subject, TPathVariables::ProgramInformation());
    return 0;
}
