#pragma once

#include <QString>

// The installation date (yyyymmdd) of an installed product, by its installer
// product code in braces; 0 when the product has no install record or the
// record holds no valid date. There is no system installer here: a package
// that installs the suite leaves the record the programs read, the value
// "InstallDate" (text or number, yyyymmdd) of the machine key
// "Software\Microsoft\Windows\CurrentVersion\Uninstall\<product code>".
int GetInstallDate(const QString &productCode);
