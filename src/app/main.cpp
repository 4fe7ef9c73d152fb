#include "app/main_window.h"
#include "app/qt_cpu_features.h"
#include "app/session_end.h"
#include "app/shutdown.h"
#include "files/settings_file.h"
#include "platform/desktop_shell.h"
#include "platform/linux_registry_view.h"
#include "platform/linux_system_info.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_serial_control.h"
#include "platform/rules/com_port_map.h"
#include "platform/services.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    // Before anything else: Qt has chosen its drawing routines already (see the header).
    kv::RestartWithQtAvx512Off(argv);
    QApplication app(argc, argv);
    // The program ends only through Shutdown, which writes the autosave file first. Qt would
    // otherwise quit when a message box closes while only the splash window is up (the splash
    // does not count as a window to Qt, and the main window is still hidden).
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setApplicationName(QStringLiteral("Kestrovue"));
    const QString folder = kv::executableFolder();
    // The COM port links (dosdevices/): the program folder's, else the configuration folder's.
    const QString linkFolder = kv::comLinkFolder(folder);

    kv::QtSerialControl serial(linkFolder);
    kv::QtDialogs dialogs;
    kv::DesktopShell shell;
    kv::LinuxRegistryView registry(linkFolder);
    kv::LinuxSystemInfo systemInfo;
    kv::SystemPrinterFactory printers;

    kv::Main main({serial, dialogs, shell, registry, systemInfo, printers, folder});
    dialogs.setParent(&main);
    // A logout, kill or a lost X connection ends the program through the same save as a close;
    // a signal that comes during start-up waits until it has returned.
    kv::SessionEnd sessionEnd(*main.shutdown);
    main.Form_Load();
    sessionEnd.start();
    // What start-up kept aside, and an autosave file another copy owns, are told once it has
    // returned, from the event loop.
    QTimer::singleShot(0, &main, [&main] {
        main.settingsFile->TellKeptAutosave();
        main.settingsFile->TellSharedAutosave();
    });
    return app.exec();
}
