#pragma once
// The conversion steps of the symbol file format converter, each on a working copy of the
// model. The worker thread runs them; they test the cancel predicate between objects and
// return at once when it answers true, leaving the copy partly converted.

#include "symedit/convert/ConvertSettings.h"

#include <QString>

#include <functional>

namespace symedit {

class TAppSymbols;

struct TConvertContext
{
    TAppSymbols &symbols;
    int targetVersion = 0;
    TConvertSettings settings = 0;
    std::function<bool()> canceled = [] { return false; };
    // A progress line from inside a step.
    std::function<void(const QString &)> report = [](const QString &) {};
};

namespace ConvertSteps {

void DeleteKeys(TConvertContext &c);
void DeleteVirtualVars(TConvertContext &c);
void ConvertSymTypes(TConvertContext &c);
void ModifyDataLen(TConvertContext &c);
void AlignVars(TConvertContext &c);
void ConvertVars(TConvertContext &c);
void ConvertVirtualVars(TConvertContext &c);
void ConvertSigs(TConvertContext &c);

// The steps a direction performs, in order (empty for an unknown source).
std::vector<TConvertSetting> StepsOf(int currentVersion, int targetVersion);
// Runs one step by its setting.
void Run(TConvertSetting step, TConvertContext &c);
// The progress text of a step.
QString ProgressText(TConvertSetting step);

} // namespace ConvertSteps
} // namespace symedit
