#pragma once

// The texts of the update cleanup program, one resource string each, with
// their built-in English texts; the German ones follow the suite's language
// setting (ApplyLanguage).

#include "common/ZentResourceStrings.h"

namespace UpdateCleanup {

ZENT_RESOURCESTRING(UpdateCleanup_UsageFmt,
                    "Usage: UpdateCleanup [--help]\n\n"
                    "Removes old downloaded updates of Veltrix. In the update folder\n"
                    "  %s\n"
                    "it keeps the three newest folders named \"Update\" and a version (\"Update 6.0.5\")\n"
                    "and deletes every other folder there with everything in it. Files stay.\n"
                    "Without an argument it does so at once, without a question.\n\n"
                    "Options:\n"
                    "  --help, -h, /?   shows this text and deletes nothing\n");
ZENT_RESOURCESTRING(UpdateCleanup_UnknownArgumentFmt,
                    "UpdateCleanup: unknown argument \"%s\"; nothing is deleted. "
                    "\"UpdateCleanup --help\" tells what the program does.\n");

// Switches the texts to German when the suite's language is German.
void ApplyLanguage();

} // namespace UpdateCleanup
