#pragma once

#include <QString>

namespace platform {

// A four-part version (major, minor, release, build), the fixed file version
// of a Windows version resource.
struct ModuleVersion {
    bool valid = false;
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;

    // The first `parts` numbers (1 to 4) joined by "."; empty when not valid.
    QString text(int parts = 4) const;
    // Valid and not below the given version, compared field by field.
    bool atLeast(int major, int minor, int release = 0, int build = 0) const;
};

// The build-time version record. ELF files carry no version resource, so the
// versions of the suite's files are compiled in: every program and library of
// the suite has the product version unless the build names another one for it
// (the nets configuration program and the drivers have their own numbering).
class VersionInfo
{
public:
    static ModuleVersion productVersion();
    static int buildNumber();
    static QString copyright();
    static QString companyName();
    static QString productName();

    // Version of a module of the suite by name ("Veltrix", "SymEdit.exe",
    // "Mivo4.dll", "Mivo_virtual.sys"); case and a Windows or ".so" extension
    // do not matter. Not valid for a name that is not one of the suite's.
    static ModuleVersion moduleVersion(const QString &moduleName);

    // Version of a file of the suite by path: not valid when the file does not
    // exist (as itself, without its Windows extension, or with ".so").
    static ModuleVersion fileVersion(const QString &filePath);

    // The file-version text of the version helpers: `parts` numbers joined by
    // ".", empty when the file has no version.
    static QString fileVersionText(const QString &filePath, int parts);
};

} // namespace platform
