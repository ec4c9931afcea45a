// The random-input exerciser of the window program (see Exerciser.h).
//
//   kdv_exerciser [--seed N] [--actions N] [--log FILE] [--print] [--strict]
//                 [--timeout SECONDS] [--no-model-tester]
//                 [--keep-files DIR] [--busy-replace]
//
//   --seed     the seed of the action sequence (the same seed gives the same actions)
//   --actions  how many actions (each click, key or entry, in dialogs too)
//   --log      writes every action line to FILE
//   --print    prints every action line as it happens
//   --strict   the faults known to the team and still open count as findings too
//   --timeout  one action running longer than this is a hang (default 120 s)
//   --busy-replace  lets the user also start a new project, open one or switch the
//              mode while an evaluation is running (today that ends the program)
//   --keep-files  copies the projects and outputs of the session into DIR at the end
//   --no-model-tester  leaves out QAbstractItemModelTester, which walks all of a
//              grid's cells on every reset and so takes most of a session's time
//
// Exit codes: 0 no finding, 1 findings (listed with the actions before them), 2 the
// session could not start, 4 an action hung; a crash ends with the signal after
// printing the last actions.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Exerciser.h"
#include "ui/FaultGuard.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    kdv::exer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        const bool hasValue = i + 1 < argc;
        if (name == "--seed" && hasValue)
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (name == "--actions" && hasValue)
            options.actions = std::strtol(argv[++i], nullptr, 10);
        else if (name == "--log" && hasValue)
            options.logFile = argv[++i];
        else if (name == "--timeout" && hasValue)
            options.timeoutSeconds = std::atoi(argv[++i]);
        else if (name == "--print")
            options.printActions = true;
        else if (name == "--strict")
            options.strict = true;
        else if (name == "--keep-files" && hasValue)
            options.keepFiles = argv[++i];
        else if (name == "--busy-replace")
            options.busyReplace = true;
        else if (name == "--no-model-tester")
            options.modelTester = false;
        else {
            std::fprintf(stderr, "kdv_exerciser: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    int code = 0;
    {
        int qtArgc = 1;
        kdv::TKdvApplication app(qtArgc, argv);
        code = kdv::exer::RunExerciser(options, argv[0]);
    }
    return code;
}
