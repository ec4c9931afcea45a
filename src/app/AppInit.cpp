/*
 * Works out where the program, the user's settings, the data, the pictures, the help and the
 * database live, and which language is shown. The folders come from the environment and from the
 * settings file, which lives in UserDir. ReadConfiguration sets ProgramDir first when it is still
 * empty, then the user and share folders, and only then reads the settings file.
 */
#include "app/AppInit.h"

#include <algorithm>

#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

namespace kdv {

std::string ProgramDir;
std::string UserDir;
std::string DataDir;
std::string JpegDir;
std::string HelpDir;
std::string DatabaseDir;
std::string CurrentLanguage = kDefaultLanguage;
std::vector<std::string> LanguageList;
int LanguageIndex = -1;

namespace {

// Default for ReadString, so a missing key and an empty value both fall back to the computed
// folder.
constexpr const char* kNotSet = "-";

// One step of the folder chain: base + name + delimiter, created when missing.
// A folder that cannot be created gives the program's folder for that step.
std::string SubFolder(const std::string& base, const std::string& name)
{
    const std::string folder = IncludeTrailingDelimiter(base) + name + kPathDelimiter;
    // Example: base "/home/a" and name "vanto" give "/home/a/vanto/". When a folder cannot be
    // created this step gives ProgramDir, so the next nested call builds on that, giving
    // ProgramDir + "kdv/".
    return ForceDirectories(folder) ? folder : ProgramDir;
}

std::string UserBaseFolder()
{
    if (auto appData = GetEnvironment("APPDATA"))
        return *appData;
    auto homeDrive = GetEnvironment("HOMEDRIVE");
    auto homePath = GetEnvironment("HOMEPATH");
    if (homeDrive && homePath)
        return *homeDrive + *homePath;
    // The POSIX home folder stands where Windows has HOMEDRIVE+HOMEPATH.
    if (auto home = GetEnvironment("HOME"))
        return *home;
    if (auto temp = GetEnvironment("TEMP"))
        return *temp;
    if (auto tmp = GetEnvironment("TMP"))
        return *tmp;
    return ProgramDir;
}

}  // namespace

void SetProgramPath(const std::string& programFile)
{
    // The running program's own path wins over the argument, which is used only when that path
    // cannot be found.
    std::string path = RunningProgramFile();
    if (path.empty())
        path = programFile;
    // A folder path is kept and given a trailing delimiter; a file path is cut to its folder. When
    // nothing is left, "./" is used.
    ProgramDir = DirectoryExists(path) ? IncludeTrailingDelimiter(path) : ExtractFilePath(path);
    if (ProgramDir.empty())
        ProgramDir = std::string(".") + kPathDelimiter;
}

std::string SettingsFile()
{
    return UserDir + kSettingsFileName;
}

void ReadConfiguration()
{
    if (ProgramDir.empty())
        SetProgramPath(std::string());

    const std::string userBase = UserBaseFolder();
    const std::string shareBase = GetEnvironment("HOMESHARE").value_or(userBase);

    // UserDir must be set before the settings file is opened below, because SettingsFile builds
    // its path from it.
    UserDir = SubFolder(SubFolder(userBase, "vanto"), "kdv");
    DataDir = SubFolder(SubFolder(shareBase, "vanto"), "kdvdata");
    JpegDir = DataDir;

    const TIniFile ini(SettingsFile());
    std::string language = ini.ReadString("Database", "Language", kDefaultLanguage);
    CurrentLanguage = language.empty() ? kDefaultLanguage : language;

    const std::string help = ini.ReadString("Dir", "HelpDir", kNotSet);
    HelpDir = IncludeTrailingDelimiter(help == kNotSet || help.empty() ? ProgramDir + "help" : help);

    const std::string data = ini.ReadString("Dir", "kdvdata", kNotSet);
    if (data != kNotSet && !data.empty())
        DataDir = data;

    const std::string jpeg = ini.ReadString("Dir", "jpeg", kNotSet);
    // This runs after the "kdvdata" override, so a missing "jpeg" key follows the DataDir from the
    // settings, not the computed one.
    JpegDir = (jpeg != kNotSet && !jpeg.empty()) ? jpeg : DataDir;

    const std::string db = ini.ReadString("Dir", "StartDB", kNotSet);
    DatabaseDir = IncludeTrailingDelimiter(db == kNotSet || db.empty() ? ProgramDir + "db" : db);

    // Checked against LanguageList as it is now; while the list is empty the index stays -1 until
    // BuildLanguageList looks it up again.
    LanguageIndex = -1;
    for (size_t i = 0; i < LanguageList.size(); ++i)
        if (LanguageList[i] == CurrentLanguage)
            LanguageIndex = static_cast<int>(i);
}

void BuildLanguageList()
{
    LanguageList = {"DT", "ENG", "FRA", "ESP", "ITA"};
    // Looks up the index again for a language that ReadConfiguration set before the list was
    // filled.
    SetCurrentLanguage(CurrentLanguage);
}

void SetCurrentLanguage(const std::string& code)
{
    CurrentLanguage = code;
    const auto it = std::find(LanguageList.begin(), LanguageList.end(), code);
    // Example: "FRA" gives 2, while "xx" keeps the code and gives -1.
    LanguageIndex = it == LanguageList.end() ? -1 : static_cast<int>(it - LanguageList.begin());
}

void WriteConfiguration()
{
    TIniFile ini(SettingsFile());
    ini.WriteString("Database", "Language", CurrentLanguage);
    ini.WriteString("Dir", "kdvdata", DataDir);
    ini.WriteString("Dir", "jpeg", JpegDir);
    ini.Save();  // a settings file that cannot be written is not worth stopping for
}

}  // namespace kdv
