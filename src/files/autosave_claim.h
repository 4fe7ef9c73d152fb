#pragma once

#include "files/layer.h"

#include <QString>
#include <memory>

class QLockFile;

namespace kv {

// Which running copy of the program owns an autosave file. The first copy to start claims it
// with a lock file in the temporary folder (named after the autosave file's path, so the
// program folder gets no file of it), freed when that copy ends, also by a crash; a copy that
// starts while another holds it shares the file and leaves it to its owner.
class AutosaveClaim
{
  public:
    AutosaveClaim();
    ~AutosaveClaim();

    // Claims `autosave` for this copy; false when another running copy holds it. A lock that
    // cannot be made at all (no temporary folder) counts as claimed: nothing shows a sharer.
    bool claim(const QString& autosave);
    // The autosave file another running copy holds, or empty.
    const QString& sharedWith() const { return shared_; }

  private:
    std::unique_ptr<QLockFile> lock_;
    QString shared_;
};

} // namespace kv
