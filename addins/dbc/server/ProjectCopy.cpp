/*
 * Copies a file into a folder under its own name, by way of a temporary file, and reports the
 * outcome as one value.
 */
#include "addins/dbc/server/ProjectCopy.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace dbcaddin {
namespace {

std::filesystem::path pathOf(const QString &name) { return std::filesystem::path(name.toStdString()); }

} // namespace

TCopyResult CopyIntoFolder(const QString &source, const QString &folder, const std::function<bool(const QString &)> &overwrite,
                           QString &target, QString &error)
{
    // Set before the first return, so the caller has the path whatever the result.
    target = QDir(folder).filePath(QFileInfo(source).fileName());
    std::error_code ec;
    // Compares the files themselves, not the spelling of their paths; a target that does not exist
    // yet gives false.
    if (std::filesystem::equivalent(pathOf(source), pathOf(target), ec))
        return TCopyResult::SameFile;
    // Without a callback an existing target is never replaced.
    if (QFileInfo::exists(target) && !(overwrite && overwrite(target)))
        return TCopyResult::Declined;
    std::filesystem::path temp = pathOf(target);
    temp += ".dbccopy~";
    ec.clear();
    std::filesystem::copy_file(pathOf(source), temp, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec)
        std::filesystem::rename(temp, pathOf(target), ec);
    if (ec) {
        // A separate code, so the cleanup cannot overwrite the reason reported below.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        error = QString::fromStdString(ec.message());
        return TCopyResult::Failed;
    }
    return TCopyResult::Copied;
}

} // namespace dbcaddin
