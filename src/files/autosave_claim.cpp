#include "files/autosave_claim.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

namespace kv {

namespace {

QString lockPathOf(const QString& autosave)
{
    const QByteArray key = QFile::encodeName(QFileInfo(autosave).absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex();
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("Kestrovue-autosave-") + QString::fromLatin1(hash) +
                  QStringLiteral(".lock"));
}

} // namespace

AutosaveClaim::AutosaveClaim() = default;
AutosaveClaim::~AutosaveClaim() = default;

bool AutosaveClaim::claim(const QString& autosave)
{
    lock_ = std::make_unique<QLockFile>(lockPathOf(autosave));
    // A lock is stale only when the copy that made it is no longer running, however old it is.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0) || lock_->error() != QLockFile::LockFailedError) {
        shared_.clear();
        return true;
    }
    lock_.reset();
    shared_ = autosave;
    return false;
}

} // namespace kv
