// kdv-cli: the command-line front end on the same engine as the window program.
// Each command is one entry of the table below; errors go to standard error with
// exit status 2.
#include <cstdio>
#include <string>
#include <vector>

#include "app/AppInit.h"
#include "catalog/AppDBDataSource.h"
#include "cli/CliCommon.h"
#include "cli/CliDiagram.h"
#include "cli/CliProject.h"
#include "cli/CliRun.h"
#include "cli/CliSheet.h"
#include "platform/DataPacketTable.h"

namespace {

using namespace kdv::cli;

// Runs ReadConfiguration and BuildLanguageList before it prints the folder and language values,
// then opens the catalog to count rows. If the catalog does not open, the folders are already
// printed and only the error text follows.
int Status(const std::vector<std::string>& args)
{
    if (!args.empty())
        return Error("status takes no arguments");
    kdv::ReadConfiguration();
    kdv::BuildLanguageList();
    std::printf("program folder:  %s\n", kdv::ProgramDir.c_str());
    std::printf("user folder:     %s\n", kdv::UserDir.c_str());
    std::printf("project folder:  %s\n", kdv::DataDir.c_str());
    std::printf("picture folder:  %s\n", kdv::JpegDir.c_str());
    std::printf("help folder:     %s\n", kdv::HelpDir.c_str());
    std::printf("catalog folder:  %s\n", kdv::DatabaseDir.c_str());
    std::printf("language:        %s\n", kdv::CurrentLanguage.c_str());
    std::string error;
    if (!OpenCatalog(error))
        return Error(error);
    // Row counts print only when the data source is a TAppDBDataSource. With any other source no
    // table lines appear, the catalog is still closed, and the status is 0.
    auto* source = dynamic_cast<kdv::TAppDBDataSource*>(kdv::DataSource());
    if (source) {
        const std::pair<const char*, kdv::TDataPacketTable*> tables[] = {
            {"attributes", source->AttributeTable()},
            {"units", source->UnitTable()},
            {"motors", source->MotorTable()},
            {"gearheads", source->GearTable()},
            {"sensors", source->SensorTable()},
            {"controllers", source->ControlTable()},
            {"motor-gearhead combinations", source->MotorGearTable()},
            {"motor-sensor-brake combinations", source->MotorSensorBrakeTable()},
            {"motor-controller combinations", source->MotorControlTable()},
        };
        // A null table counts as 0 rows. The name and its colon are padded to 33 columns, so
        // "units:" is followed by 27 spaces before the count.
        for (const auto& [name, table] : tables)
            std::printf("%-33s%d rows\n", (std::string(name) + ":").c_str(), table ? table->RecordCount() : 0);
    }
    CloseCatalog();
    return 0;
}

// One table entry holds the name matched against the first argument, the line Usage prints, and
// the handler that receives the remaining arguments.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(const std::vector<std::string>& args);
};

// Usage lines print in this order, and lookup returns the first entry whose name matches.
const Command kCommands[] = {
    {"status", "status", Status},
    {"new", "new --mode N -o FILE.vanto", CliNew},
    {"export", "export FILE.vanto", CliExport},
    {"import", "import FILE.json -o FILE.vanto", CliImport},
    {"run", "run PROJECT.vanto|FILE.json [--db DIR] [--format text|csv|json] [--controllers]", CliRun},
    {"sheet", "sheet PROJECT.vanto|FILE.json --row N [--controller ITEMNR] [--format text|json] [--db DIR]", CliSheet},
    {"diagram", "diagram PROJECT.vanto|FILE.json --row N [--controller ITEMNR] [--png FILE] [--jpeg FILE] [--size WxH] [--db DIR]",
     CliDiagram},
};

// Usage lists every usage line and returns kExitFailure, so a missing command and an unknown
// command both end with failure.
int Usage()
{
    std::fprintf(stderr, "usage:\n");
    for (const Command& command : kCommands)
        std::fprintf(stderr, "  kdv-cli %s\n", command.usage);
    return kExitFailure;
}

}  // namespace

int main(int argc, char** argv)
{
    // The program path is set from argv[0] before anything else runs.
    kdv::SetProgramPath(argv[0]);
    InstallConsoleServices();
    if (argc < 2)
        return Usage();
    const std::string name = argv[1];
    // The handler sees neither the program name nor the command. For example, "kdv-cli run a.vanto
    // --format csv" passes {"a.vanto", "--format", "csv"}.
    const std::vector<std::string> args(argv + 2, argv + argc);
    for (const Command& command : kCommands)
        if (name == command.name)
            return command.run(args);
    // An unknown command names itself first, then prints the usage list.
    Error("unknown command \"" + name + "\"");
    return Usage();
}
