/*
 * Replaces variable forms in text with values from the source function, and turns a path back into
 * a form. The three public expanders for settings share expand, which searches inserted values
 * again within limits on passes and length; ExpandToolText scans once and leaves inserted values
 * alone. Values pass through Value, which takes off trailing delimiters. The instance pointer is
 * merely stored here, not owned.
 */
#include "veltrix/app/PathVariables.h"

#include "veltrix/app/ArgumentVariables.h"

#include <iterator>

namespace {

TPathVariables *g_instance = nullptr;

// The names of the library folders in older settings, in the order of
// LibSymDir ... LibTraceDir.
const char *const kOlderLibraryNames[] = {"DefSymDir", "DefMacroDir", "DefVBSMacroDir", "DefXmtDir", "DefTraceDir"};

QString withoutTrailingDelimiter(QString value)
{
    // A single delimiter stays, so the root "/" does not become empty.
    while (value.size() > 1 && (value.endsWith(u'/') || value.endsWith(u'\\')))
        value.chop(1);
    return value;
}

} // namespace

TPathVariables *TPathVariables::Instance() { return g_instance; }

void TPathVariables::SetInstance(TPathVariables *variables) { g_instance = variables; }

QString TPathVariables::Form(Variable variable)
{
    return QStringLiteral("$(%1)").arg(ArgumentVariables::Name(variable));
}

TPathVariables::TSet TPathVariables::Of(std::initializer_list<Variable> variables)
{
    TSet set;
    for (Variable v : variables)
        set.set(size_t(v));
    return set;
}

TPathVariables::TSet TPathVariables::ProgramInformation()
{
    TSet set;
    for (int v = AppDir; v <= Copyright; ++v)
        set.set(size_t(v));
    return set;
}

QString TPathVariables::Value(Variable variable, const QString &file) const
{
    return m_source ? withoutTrailingDelimiter(m_source(variable, file)) : QString();
}

bool TPathVariables::replaceAll(QString &text, const QString &form, const QString &value)
{
    if (!text.contains(form, Qt::CaseInsensitive))
        return false;
    const QString before = text;
    text.replace(form, value, Qt::CaseInsensitive);
    // Putting in a value equal to the form itself is no change, whatever its case. That lets
    // expand go on to the other variables instead of spending its passes here.
    return before.compare(text, Qt::CaseInsensitive) != 0;
}

QString TPathVariables::expand(const QString &text, const TSet &used) const
{
    QString result = text;
    for (int pass = 0; pass < kMaxPasses && result.size() <= kMaxLength; ++pass) {
        bool changed = false;
        // A pass ends at the first variable that changed the text, and the next starts again from
        // the top of the table. If LibDir is "$(MyDocsDir)/Lib" and MyDocsDir is "/docs",
        // "$(LibDir)/a" becomes "$(MyDocsDir)/Lib/a", then "/docs/Lib/a", and a third pass finds
        // nothing to do. The limit on passes thus also limits how many replacements one text gets.
        for (int v = 0; v < VariableCount && !changed && result.size() <= kMaxLength; ++v) {
            if (used.test(size_t(v)))
                changed = replaceAll(result, Form(Variable(v)), Value(Variable(v)));
        }
        if (!changed)
            break;
    }
    return result;
}

QString TPathVariables::ExpandArgumentVariables(const QString &text, const TSet &excluded) const
{
    return expand(text, ~excluded);
}

QString TPathVariables::ExpandPath(const QString &text, const TSet &excluded) const
{
    QString path = expand(text, ~excluded);
    // Tests the text as given, since the forms may be gone from the expanded path. Text without a
    // form keeps its backslashes.
    if (text.contains(QLatin1String("$(")))
        path.replace(u'\\', u'/');
    return path;
}

QString TPathVariables::ExpandSelectedArgumentVariables(const QString &text, const TSet &used) const
{
    return expand(text, used);
}

QString TPathVariables::CollapseToArgumentVariable(const QString &path, const TSet &excluded) const
{
    for (int v = 0; v < VariableCount; ++v) {
        if (excluded.test(size_t(v)))
            continue;
        const QString value = Value(Variable(v));
        // An empty value is a prefix of every path and would match at once, so it is skipped.
        if (!value.isEmpty() && path.startsWith(value, Qt::CaseInsensitive))
            return Form(Variable(v)) + path.mid(value.size());
    }
    return path;
}

QString TPathVariables::ExpandToolText(const QString &text, const QString &file) const
{
    // One scan from left to right: a value is put in as it is and never
    // searched again, so a file name holding "$(" stays that file name.
    QString result;
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1String("$("), i);
        const int close = open < 0 ? -1 : text.indexOf(u')', open + 2);
        // Without a further form, or without its closing bracket, the rest is copied unchanged.
        if (close < 0) {
            result += text.mid(i);
            break;
        }
        result += text.mid(i, open - i);
        const int v = variableOfName(text.mid(open + 2, close - open - 2));
        result += v >= 0 ? Value(Variable(v), file) : text.mid(open, close - open + 1);
        i = close + 1;
    }
    return result;
}

int TPathVariables::variableOfName(const QString &name)
{
    for (int v = 0; v < VariableCount; ++v)
        if (name.compare(ArgumentVariables::Name(v), Qt::CaseInsensitive) == 0)
            return v;
    for (int k = 0; k < int(std::size(kOlderLibraryNames)); ++k)
        if (name.compare(QLatin1String(kOlderLibraryNames[k]), Qt::CaseInsensitive) == 0)
            return LibSymDir + k;
    return -1;
}
