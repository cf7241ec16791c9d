#pragma once
// Copying a DBC document into the project folder before it joins the
// project. The document may already lie there: a copy onto itself would
// empty it, so the same file is left alone. Otherwise the bytes go to a
// temporary file beside the target that then replaces it, so a failed copy
// leaves the old target as it was.

#include <QString>

#include <functional>

namespace dbcaddin {

enum class TCopyResult { Copied, SameFile, Declined, Failed };

// overwrite: asked (with the target's path) when the target exists.
TCopyResult CopyIntoFolder(const QString &source, const QString &folder, const std::function<bool(const QString &)> &overwrite,
                           QString &target, QString &error);

} // namespace dbcaddin
