#pragma once

#include <QString>

namespace symedit {
class TMainForm;
}

// Opens, selects and closes a generated large file in the window and prints its figures.
void RunDocumentBench(symedit::TMainForm &form, const QString &folder);
