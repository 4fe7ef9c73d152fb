#pragma once

#include "files/layer.h"
#include "files/rules/settings_format.h"
#include "files/rules/text_lines.h"

#include <QString>
#include <functional>
#include <optional>

namespace kv {

// The autosave file's path for writing, and for reading at start-up.
QString autosavePath(const QString& programFolder);
QString autosaveReadPath(const QString& programFolder);
// Where the saves to the autosave file `autosave` go while it cannot be moved aside: the user's
// configuration folder's autosave file; empty when that is `autosave` itself.
QString autosaveFallbackPath(const QString& autosave);

// Reads and checks a settings file: its lines, or nullopt with why in `refusal`.
using SettingsReader =
    std::function<std::optional<SettingsFileContent>(const QString& path, FileRefusal& refusal)>;

// Where the autosave file of a program folder lives, and what becomes of one that start-up
// cannot load: it is moved aside (R7S.ast.unreadable, R7S.ast.refused) so that the exit's save
// does not replace it, and so is a link that no save can reach (a loop, a link into a missing
// folder). A file that cannot be moved stays, and the saves go to autosaveFallbackPath, which
// is read in its place. The user is told once, by the notice it keeps.
class AutosavePlace
{
  public:
    explicit AutosavePlace(const QString& programFolder);

    // Start-up's autosave file `path`: the content to load, from the file itself (or the one
    // installed in a read-only program folder) or, where it stays and could not be loaded, from
    // the file the saves go to instead; nullopt when there is none to load.
    std::optional<SettingsFileContent> startContent(const QString& path,
                                                    const SettingsReader& read);
    // Where a save to `path` goes; empty when it must not be written.
    QString savePath(const QString& path) const;
    // Whether `path` is an autosave file, whose folder a save makes when it is missing (the
    // configuration folder may not be made yet).
    bool isAutosaveFile(const QString& path) const;
    // What to tell of the file kept aside, once: empty when none was, or once it was taken.
    QString takeNotice();

  private:
    // Why `path` is a link that no save can reach, or nullopt.
    static std::optional<QString> unreachableLink(const QString& path);
    // Moves the autosave file at `path` aside (true), or redirects the saves to it; keeps the
    // notice.
    bool keepAside(const QString& path, const FileRefusal& refusal);

    const QString programFolder_;
    // An autosave file that could not be loaded at start and could not be moved aside, and the
    // file that the saves to it go to instead (empty: none, they are refused).
    QString kept_;
    QString keptRedirect_;
    QString notice_; // what to tell, until it is taken
};

} // namespace kv
