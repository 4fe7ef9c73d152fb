#include "app/session_end.h"

#include "app/shutdown.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr std::array EndingSignals = {SIGTERM, SIGHUP, SIGINT};

// The pair the signal handler writes to and the event loop reads from.
int signalPipe[2] = {-1, -1};
Shutdown* currentShutdown = nullptr;

void setHandler(void (*handler)(int))
{
    struct sigaction action
    {
    };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : EndingSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

SessionEnd::SessionEnd(Shutdown& shutdown) : shutdown_(shutdown)
{
    currentShutdown = &shutdown;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) == 0) {
        ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
        ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
        notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
        notifier_->setEnabled(false);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { readSignals(); });
        setHandler(&SessionEnd::caught);
    }
    // Qt ends the process with exit() when the X connection breaks; once registered, the
    // handler stays for the process's life and acts only while a SessionEnd is there.
    static const bool registered = std::atexit(&SessionEnd::processEnding) == 0;
    (void)registered;
    // The session manager's question is answered by saving, not by closing the windows, so a
    // session checkpoint does not end the program.
    QGuiApplication::setFallbackSessionManagementEnabled(false);
    // Its order to end (or any other quit of the event loop) unloads as a close does.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { shutdown_.CommitSettings(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { shutdown_.Form_Unload(); });
    }
}

SessionEnd::~SessionEnd()
{
    setHandler(SIG_DFL);
    delete notifier_;
    for (int& fd : signalPipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    currentShutdown = nullptr;
    QGuiApplication::setFallbackSessionManagementEnabled(true);
}

void SessionEnd::start()
{
    if (!notifier_)
        return;
    notifier_->setEnabled(true);
    // A signal held until now is read at once.
    readSignals();
}

void SessionEnd::caught(int)
{
    // Only what is safe in a signal handler: one byte to the event loop.
    const int saved = errno;
    const char byte = 1;
    if (signalPipe[1] >= 0)
        (void)!::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void SessionEnd::readSignals()
{
    char bytes[16];
    bool any = false;
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        shutdown_.Form_Unload();
}

void SessionEnd::processEnding()
{
    if (currentShutdown)
        currentShutdown->SaveAtProcessEnd();
}

} // namespace kv
