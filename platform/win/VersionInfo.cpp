/*
 * Answers which version a module or file has from values fixed at build time; the file itself is
 * not opened. fileVersion() checks that something exists at the path and passes it to
 * moduleVersion(), which reduces it to a base name and looks first in the build's own entries,
 * then in the list of product modules. Failure at any step gives a ModuleVersion that is not
 * valid, whose text() is empty and whose atLeast() is false.
 */
#include "platform/win/VersionInfo.h"

#include "platform/win/BuildVersion.h"

#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {

// The suite's modules that share the product version. A name outside this
// list and the build's own entries has no version, as a foreign file on
// Windows has no version resource.
constexpr const char *kProductModules[] = {
    "Veltrix", "SymEdit", "PlotBrowser", "Mivo4", "MivoApi", "MivoSym", "ProjectSystem", "ScriptModule",
    "ArxmlImport", "GaugePanel", "Plot", "DbcAddIn", "J1939AddIn", "BusDialogs", "StdDialogs", "ExtDialogs",
    "ToolWindows", "PropertiesWindow", "VTCore", "ZentVisual", "BusApi2", "BusApi4", "SetupActions",
    "AddInRegistrar", "UpdateCleanup", "MivoStat", "VT6UpSrv",
};

// Drops the folder and at most one known extension, in any case: "bin/Plot.DLL" gives "Plot",
// while "Plot.dll.so" gives "Plot.dll".
QString baseName(const QString &name)
{
    QString base = QFileInfo(name).fileName();
    static const QStringList extensions = {".exe", ".dll", ".so", ".sys", ".ocx", ".bpl"};
    for (const QString &ext : extensions) {
        if (base.endsWith(ext, Qt::CaseInsensitive)) {
            base.chop(ext.size());
            break;
        }
    }
    return base;
}

// All or nothing: "7.1.0" has three parts and "7.1.0.70000" exceeds 0xFFFF, so both return an
// invalid version, without the fields read so far.
ModuleVersion parse(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    ModuleVersion v;
    if (parts.size() != 4)
        return v;
    int *fields[] = {&v.major, &v.minor, &v.release, &v.build};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        *fields[i] = parts[i].toInt(&ok);
        if (!ok || *fields[i] < 0 || *fields[i] > 0xFFFF)
            return ModuleVersion();
    }
    v.valid = true;
    return v;
}

} // namespace

QString ModuleVersion::text(int parts) const
{
    if (!valid)
        return QString();
    const int fields[] = {major, minor, release, build};
    QStringList out;
    // A count outside 1 to 4 is clamped, so a valid version shows at least its major number.
    for (int i = 0; i < qBound(1, parts, 4); ++i)
        out << QString::number(fields[i]);
    return out.join(QLatin1Char('.'));
}

bool ModuleVersion::atLeast(int wantMajor, int wantMinor, int wantRelease, int wantBuild) const
{
    if (!valid)
        return false;
    const int have[] = {major, minor, release, build};
    const int want[] = {wantMajor, wantMinor, wantRelease, wantBuild};
    for (int i = 0; i < 4; ++i) {
        if (have[i] != want[i])
            return have[i] > want[i];
    }
    return true;
}

ModuleVersion VersionInfo::productVersion()
{
    return {true, VELTRIX_VERSION_MAJOR, VELTRIX_VERSION_MINOR, VELTRIX_VERSION_RELEASE, VELTRIX_BUILD_NUMBER};
}

int VersionInfo::buildNumber()
{
    return VELTRIX_BUILD_NUMBER;
}

QString VersionInfo::copyright()
{
    return QStringLiteral(VELTRIX_COPYRIGHT);
}

QString VersionInfo::companyName()
{
    return QStringLiteral(VELTRIX_COMPANY);
}

QString VersionInfo::productName()
{
    return QStringLiteral(VELTRIX_PRODUCT);
}

ModuleVersion VersionInfo::moduleVersion(const QString &moduleName)
{
    const QString base = baseName(moduleName);
    if (base.isEmpty())
        return ModuleVersion();
    const QStringList entries = QStringLiteral(VELTRIX_MODULE_VERSIONS).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const int eq = entry.indexOf(QLatin1Char('='));
        // A build entry wins over the product list even when its version cannot be parsed; the
        // result is then invalid, not the product version.
        if (eq > 0 && entry.left(eq).compare(base, Qt::CaseInsensitive) == 0)
            return parse(entry.mid(eq + 1));
    }
    for (const char *module : kProductModules) {
        if (base.compare(QLatin1String(module), Qt::CaseInsensitive) == 0)
            return productVersion();
    }
    return ModuleVersion();
}

ModuleVersion VersionInfo::fileVersion(const QString &filePath)
{
    const QFileInfo info(filePath);
    // A Windows-style name may stand for a file named otherwise here: "/opt/app/Plot.dll" is also
    // accepted when "/opt/app/Plot" or "/opt/app/Plot.so" exists.
    const QString stripped = info.absolutePath() + QLatin1Char('/') + baseName(filePath);
    if (!info.exists() && !QFileInfo::exists(stripped) && !QFileInfo::exists(stripped + QStringLiteral(".so")))
        return ModuleVersion();
    return moduleVersion(filePath);
}

QString VersionInfo::fileVersionText(const QString &filePath, int parts)
{
    return fileVersion(filePath).text(parts);
}

} // namespace platform
