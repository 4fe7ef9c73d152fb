#pragma once

#include "app/layer.h"

#include <QObject>

class QSocketNotifier;

namespace kv {

class Shutdown;

// The ends of the program that do not come through its window: SIGTERM (a logout, a shutdown,
// kill), SIGHUP and SIGINT end it through Shutdown's unload, as a close of the window does (the
// autosave file written, no question), also while a modal box is open; the X connection lost
// ends the process at once, and the autosave file is written on the way out; the desktop's
// session manager, asking for unsaved work, gets the autosave file written and nothing to save.
// One at a time.
class SessionEnd : public QObject
{
    Q_OBJECT

  public:
    // Catches the signals from now on; they are held until start().
    explicit SessionEnd(Shutdown& shutdown);
    ~SessionEnd() override;

    // Acts on the signals caught, those held so far first (start-up has returned).
    void start();

  private:
    static void caught(int signal);
    static void processEnding();
    void readSignals();

    Shutdown& shutdown_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace kv
