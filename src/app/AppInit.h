#pragma once
// Start-up configuration: where the program, the user's settings, the projects,
// the pictures, the help pages and the catalog live, and which language is shown.
//
// The user base folder is APPDATA when set; else HOMEDRIVE+HOMEPATH when both are
// set; else HOME (the POSIX home folder, which plays the part of HOMEDRIVE+HOMEPATH
// there); else TEMP; else TMP; else the program's folder. The share base folder is
// HOMESHARE when set, else the user base folder. Settings live in "KDV.INI" in
// UserDir. Every computed folder ends with a path delimiter.
#include <string>
#include <vector>

namespace kdv {

extern std::string ProgramDir;
extern std::string UserDir;
extern std::string DataDir;
extern std::string JpegDir;
extern std::string HelpDir;
extern std::string DatabaseDir;
extern std::string CurrentLanguage;
/// The five language codes in their fixed order ("DT", "ENG", "FRA", "ESP", "ITA").
extern std::vector<std::string> LanguageList;
/// Position of CurrentLanguage in LanguageList, -1 when it is none of them.
extern int LanguageIndex;

inline constexpr const char* kSettingsFileName = "KDV.INI";
inline constexpr const char* kDefaultLanguage = "ENG";

/// Sets ProgramDir from the running program's path (a file path or a folder).
void SetProgramPath(const std::string& programFile);
/// Computes the folders from the environment and reads "KDV.INI".
void ReadConfiguration();
/// Fills LanguageList and sets LanguageIndex from CurrentLanguage.
void BuildLanguageList();
/// Writes "Language", "kdvdata" and "jpeg" back to "KDV.INI"; failures are ignored.
void WriteConfiguration();
/// Sets CurrentLanguage and LanguageIndex (codes outside the list give index -1).
void SetCurrentLanguage(const std::string& code);
/// The settings file's path.
std::string SettingsFile();

}  // namespace kdv
