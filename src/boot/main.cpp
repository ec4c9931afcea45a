// kdvBoot: looks for updates now and then, installs them, and starts the main program.
#include <QApplication>
#include <QLocale>

#include "app/AppInit.h"
#include "boot/DlgBootProg.h"
#include "boot/ProcessStart.h"
#include "boot/UpdateInstaller.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // argv[0], or an empty string when argc is 0, is handed to SetProgramPath before anything else
    // in main runs.
    kdv::SetProgramPath(argc > 0 ? argv[0] : "");

    // Every argument after the program name is kept, in order, for the launcher dialog.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);

    // The dialog gets only pointers to installer and starter, so these must outlive launcher,
    // which they do by being declared first in the same scope.
    kdv::TUpdateInstaller installer;
    kdv::TPosixProcessStarter starter;
    kdv::TDlgMainBoot::Parts parts;
    parts.installer = &installer;
    parts.starter = &starter;
    // The system locale's short date format and today's date are captured once, at start.
    parts.format = kdv::TShortDateFormat(QLocale::system().dateFormat(QLocale::ShortFormat).toStdString());
    parts.today = kdv::LocalToday();

    kdv::TDlgMainBoot launcher(arguments, std::move(parts));
    launcher.show();
    // Returns the exit code of the Qt event loop once it ends.
    return app.exec();
}
