#include "tools/UpdateCleanup/DescriptorTree.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DescriptorTree {

namespace {

// One open folder of the walk: its stream and its name in its parent.
struct TFrame
{
    DIR *Dir = nullptr;
    QByteArray Name;
};

class TWalk
{
public:
    explicit TWalk(TRemoveFailure *failure) : m_failure(failure) {}
    ~TWalk()
    {
        for (TFrame &frame : m_stack)
            ::closedir(frame.Dir);
    }

    bool run(int parentFd, const QByteArray &name);
    bool refuse(const char *reason);

private:
    // Opens a sub-folder without following a link; -1 with errno otherwise.
    static int openFolder(int parentFd, const char *name)
    {
        return ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    static bool isFolder(int fd, const dirent *entry)
    {
        if (entry->d_type != DT_UNKNOWN)
            return entry->d_type == DT_DIR;
        struct stat st;
        return ::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    bool push(int parentFd, const char *name);
    void fail(const char *entry, int error);
    QByteArray pathOf(const QByteArray &entry) const;

    std::vector<TFrame> m_stack;
    TRemoveFailure *m_failure;
    bool m_ok = true;
};

QByteArray TWalk::pathOf(const QByteArray &entry) const
{
    QByteArray path;
    for (size_t i = 1; i < m_stack.size(); ++i)
        path += m_stack[i].Name + '/';
    path += entry;
    return path.isEmpty() ? QByteArray(".") : path;
}

void TWalk::fail(const char *entry, int error)
{
    if (m_ok && m_failure) {
        m_failure->Entry = pathOf(QByteArray(entry));
        m_failure->Reason = QString::fromLocal8Bit(std::strerror(error));
    }
    m_ok = false;
}

bool TWalk::push(int parentFd, const char *name)
{
    const int fd = openFolder(parentFd, name);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    m_stack.push_back({dir, QByteArray(name)});
    return true;
}

bool TWalk::refuse(const char *reason)
{
    if (m_failure) {
        m_failure->Entry = ".";
        m_failure->Reason = QString::fromLatin1(reason);
    }
    return m_ok = false;
}

bool TWalk::run(int parentFd, const QByteArray &name)
{
    // "..", a path or an empty name would reach past the folder the caller
    // opened (O_NOFOLLOW covers only a path's last step).
    if (!IsEntryName(name))
        return refuse("not the name of an entry of the folder");
    if (!push(parentFd, name.constData())) {
        // A link or file in the folder's place is left as it is.
        if (errno != ELOOP && errno != ENOTDIR)
            fail("", errno);
        return m_ok;
    }
    while (!m_stack.empty()) {
        TFrame &top = m_stack.back();
        const int fd = ::dirfd(top.Dir);
        errno = 0;
        const dirent *entry = ::readdir(top.Dir);
        if (entry) {
            const char *child = entry->d_name;
            if (child[0] == '.' && (child[1] == 0 || (child[1] == '.' && child[2] == 0)))
                continue;
            if (isFolder(fd, entry)) {
                if (push(fd, child))
                    continue;
                // Swapped for a link or file after the listing: unlinked below.
                if (errno != ELOOP && errno != ENOTDIR) {
                    fail(child, errno);
                    continue;
                }
            }
            if (::unlinkat(fd, child, 0) != 0 && errno != ENOENT) {
                if (errno == EISDIR && push(fd, child))
                    continue;
                fail(child, errno);
            }
            continue;
        }
        if (errno != 0)
            fail("", errno);
        // The folder is done: close it and remove it from its parent.
        const QByteArray done = top.Name;
        ::closedir(top.Dir);
        m_stack.pop_back();
        const int parent = m_stack.empty() ? parentFd : ::dirfd(m_stack.back().Dir);
        if (::unlinkat(parent, done.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            // A folder that kept entries already reported why; the first reason is the one to tell.
            if (m_ok)
                fail(m_stack.empty() ? "" : done.constData(), errno);
        }
    }
    return m_ok;
}

} // namespace

bool IsEntryName(const QByteArray &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

bool RemoveFolder(int parentFd, const QByteArray &name, TRemoveFailure *failure)
{
    return TWalk(failure).run(parentFd, name);
}

} // namespace DescriptorTree
