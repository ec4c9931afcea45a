// A main program that changes its project and then waits to be killed: the recovery
// test ends it with SIGKILL, as a crash or a lost session would, and checks that the
// next start gets the change back. It says "ready" once its copy is on disk.
#include <QTimer>
#include <cstdio>
#include <filesystem>

#include "app/AppServices.h"
#include "model/KDVDocu.h"
#include "model/TypComponent.h"
#include "ui/FaultGuard.h"
#include "ui/FrmMain.h"
#include "ui/KdvProgram.h"
#include "ui/QtAppServices.h"
#include "ui/RecoveryFile.h"

int main(int argc, char** argv)
{
    kdv::TKdvApplication app(argc, argv);
    kdv::InstallServices(std::make_unique<kdv::TQtAppServices>());
    kdv::TKdvProgram program;
    if (!program.Start())
        return 1;
    program.ShowMainWindow();
    kdv::TMainView* main = program.MainWindow();
    auto* supply = dynamic_cast<kdv::TKDVComponent*>(main->Docu()->FindComponent("idSupply"));
    if (!supply || !supply->SetNumber(supply->IndexOfField("Vpsmax"), 33))
        return 2;
    kdv::TRecoveryFile* recovery = main->Recovery();
    if (!recovery || !recovery->Active())
        return 3;
    recovery->SetInterval(50);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (std::filesystem::exists(recovery->Path())) {
            watch.stop();
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    watch.start(20);
    return program.Run();
}
