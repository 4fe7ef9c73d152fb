#include "files/autosave_place.h"

#include "files/atomic_write.h"
#include "files/rules/autosave_rule.h"
#include "platform/services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace kv {

QString autosavePath(const QString& programFolder)
{
    return QDir(autosaveFolder(programFolder)).filePath(AutosaveFileName);
}

QString autosaveFallbackPath(const QString& autosave)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString fallback = QDir(config).filePath(AutosaveFileName);
    if (QFileInfo(fallback).absoluteFilePath() == QFileInfo(autosave).absoluteFilePath())
        return {};
    QDir().mkpath(config);
    return fallback;
}

QString autosaveReadPath(const QString& programFolder)
{
    const QString programFile = QDir(programFolder).filePath(AutosaveFileName);
    const QString writeFile = autosavePath(programFolder);
    const bool writable =
        QFileInfo(writeFile).absolutePath() == QFileInfo(programFile).absolutePath();
    return AutosaveRule(programFile, writeFile, writable, QFileInfo::exists(writeFile)).read;
}

namespace {

// "<path>.<tag>", or with ".2", ".3" .. after it, the first name that nothing holds yet.
QString freeNameBeside(const QString& path, const QString& tag)
{
    const QString base = path + QLatin1Char('.') + tag;
    QString name = base;
    for (int n = 2;; ++n) {
        const QFileInfo info(name);
        if (!info.exists() && !info.isSymLink())
            return name;
        name = base + QLatin1Char('.') + QString::number(n);
    }
}

} // namespace

AutosavePlace::AutosavePlace(const QString& programFolder) : programFolder_(programFolder) {}

std::optional<SettingsFileContent> AutosavePlace::startContent(const QString& path,
                                                               const SettingsReader& read)
{
    // A name that no save can ever reach is moved aside, so that the exit writes a file there.
    bool stuck = false;
    if (const auto fault = unreachableLink(path))
        stuck = !keepAside(path, FileRefusal{0, *fault, true});
    // The autosave file of a read-only program folder may still be the one installed there.
    const QString readPath =
        path == autosavePath(programFolder_) ? autosaveReadPath(programFolder_) : path;
    if (!stuck && QFileInfo::exists(readPath)) {
        FileRefusal refusal;
        if (auto content = read(readPath, refusal))
            return content;
        // Only a file the exit would write over needs moving.
        if (readPath == path)
            stuck = !keepAside(path, refusal);
    }
    // A file that stays where it is leaves its place to the file the saves go to instead.
    if (stuck && !keptRedirect_.isEmpty()) {
        FileRefusal ignored;
        if (auto content = read(keptRedirect_, ignored)) {
            notice_.clear();
            return content;
        }
    }
    return std::nullopt;
}

QString AutosavePlace::savePath(const QString& path) const
{
    // An autosave file that could not be read at start is kept as it is.
    if (!kept_.isEmpty() && path == kept_)
        return keptRedirect_;
    return path;
}

bool AutosavePlace::isAutosaveFile(const QString& path) const
{
    return path == autosavePath(programFolder_) || path == keptRedirect_;
}

QString AutosavePlace::takeNotice()
{
    return std::exchange(notice_, QString());
}

std::optional<QString> AutosavePlace::unreachableLink(const QString& path)
{
    if (!QFileInfo(path).isSymLink())
        return std::nullopt;
    const auto target = FollowLinks(path);
    if (!target)
        return QString::fromLocal8Bit(std::strerror(ELOOP));
    if (!QFileInfo(QFileInfo(*target).absolutePath()).isDir())
        return QStringLiteral("It is a link into a folder that does not exist.");
    return std::nullopt;
}

bool AutosavePlace::keepAside(const QString& path, const FileRefusal& refusal)
{
    const QString aside = freeNameBeside(path, refusal.unreadable ? QStringLiteral("unreadable")
                                                                  : QStringLiteral("refused"));
    const QString notice = QStringLiteral("This file was not loaded as an oscilloscope setup "
                                          "file: \r\n") +
                           path + QStringLiteral("\r\n") + refusal.reason + QStringLiteral("\r\n");
    const QString defaults = QStringLiteral(" The program started from its default settings.");
    // rename() moves a file, a folder or a link alike, without reading it.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) ==
        0) {
        notice_ =
            notice + QStringLiteral("It was kept as ") + aside + QStringLiteral(".") + defaults;
        return true;
    }
    // It stays: the saves go to the configuration folder's file, which the next start reads in
    // its place; where there is none other, they are refused and the exit says so.
    kept_ = path;
    keptRedirect_ = autosaveFallbackPath(path);
    notice_ = notice + QStringLiteral("It could not be moved aside and is kept as it is.") +
              (keptRedirect_.isEmpty() ? QString()
                                       : QStringLiteral(" The settings are saved in ") +
                                             keptRedirect_ + QStringLiteral(".")) +
              defaults;
    return false;
}

} // namespace kv
