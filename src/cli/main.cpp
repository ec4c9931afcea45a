// kdv-cli: the command-line front end on the same engine as the window program.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/AppInit.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kdv-cli status\n");
    return 2;
}

int Status()
{
    kdv::ReadConfiguration();
    kdv::BuildLanguageList();
    std::printf("program folder:  %s\n", kdv::ProgramDir.c_str());
    std::printf("user folder:     %s\n", kdv::UserDir.c_str());
    std::printf("project folder:  %s\n", kdv::DataDir.c_str());
    std::printf("picture folder:  %s\n", kdv::JpegDir.c_str());
    std::printf("help folder:     %s\n", kdv::HelpDir.c_str());
    std::printf("catalog folder:  %s\n", kdv::DatabaseDir.c_str());
    std::printf("language:        %s\n", kdv::CurrentLanguage.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    kdv::SetProgramPath(argv[0]);
    if (argc < 2)
        return Usage();
    if (std::strcmp(argv[1], "status") == 0)
        return Status();
    return Usage();
}
