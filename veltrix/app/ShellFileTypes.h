// The program's file types for the desktop: a shared-mime-info package and a
// desktop entry in the user's data folder ("mime/packages/veltrix.xml",
// "applications/veltrix.desktop"), made from the document types that have a
// shell file-type id. Each file is rewritten only when its content changed,
// so a start does not touch the desktop's caches without need.
#pragma once

#include <QString>

#include <memory>
#include <vector>

class TDocTemplate;

namespace ShellFileTypes {

// The two files' texts.
QString MimeXml(const std::vector<std::unique_ptr<TDocTemplate>> &types);
QString DesktopEntry(const std::vector<std::unique_ptr<TDocTemplate>> &types, const QString &program);
// Writes them when changed; the number of files written.
int Register(const std::vector<std::unique_ptr<TDocTemplate>> &types, const QString &program);

} // namespace ShellFileTypes
