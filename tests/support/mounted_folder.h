#pragma once

// Header only.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace kv::test {

// A folder mounted over itself read-only (bind mount) or a small tmpfs: as root, chmod does not
// stop writes, a mount does. Skipped where mounting is not allowed.
class MountedFolder
{
  public:
    ~MountedFolder() { release(); }
    bool bindReadOnly(const QString& folder)
    {
        const QByteArray p = QFile::encodeName(folder);
        if (::mount(p.constData(), p.constData(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        path_ = p;
        return ::mount(nullptr, p.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                       nullptr) == 0;
    }
    bool tmpfs(const QString& folder, const char* size)
    {
        const QByteArray p = QFile::encodeName(folder);
        const QByteArray options = QByteArray("size=") + size;
        if (::mount("tmpfs", p.constData(), "tmpfs", 0, options.constData()) != 0)
            return false;
        path_ = p;
        return true;
    }
    void release()
    {
        if (!path_.isEmpty())
            ::umount2(path_.constData(), MNT_DETACH);
        path_.clear();
    }

  private:
    QByteArray path_;
};

} // namespace kv::test
