#include "boot/BootTestKit.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "app/AppInit.h"
#include "boot/Sha256.h"
#include "platform/FileSystem.h"
#include "platform/IniFile.h"

namespace kdv::test {

namespace fs = std::filesystem;

TDate Day(int y, unsigned m, unsigned d)
{
    return TDate{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

bool RecordingUpdateUi::Ask(const std::string& key)
{
    shown.push_back("ask " + key);
    // Every question is recorded before it is answered; once the queued answers run out, each
    // further question gets yes.
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void RecordingUpdateUi::DownloadStart(const std::string& key, int maximum)
{
    shown.push_back("download " + key + " " + std::to_string(maximum));
    // Remembers the title key so DownloadStep can tell whether the running download is the one
    // named in cancelIn.
    downloading = key;
}

bool RecordingUpdateUi::DownloadStep()
{
    ++steps;
    // True asks for cancellation, on every step of the matching download; with cancelIn empty no
    // download is ever cancelled.
    return !cancelIn.empty() && downloading == cancelIn;
}

std::string StubProgram(const std::string& tag, int status)
{
    // The script appends the tag as one line to the file named by KDV_STUB_MARK, so a test can
    // count runs by lines; StubProgram("main", 3) writes main and exits with status 3.
    return "#!/bin/sh\necho " + tag + " >> \"$KDV_STUB_MARK\"\nexit " + std::to_string(status) + "\n";
}

std::string InstallationListing(const std::string& folder, const std::vector<std::string>& skip)
{
    std::vector<std::string> lines;
    const fs::path base(folder);
    // By default the iterator does not descend through links to folders, so a link is listed once,
    // with its target.
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
        // Entries in skip are matched against this relative form, such as "db/AppValues.xml";
        // skipping a folder's name does not skip the entries below it.
        const std::string relative = fs::relative(entry.path(), base).string();
        if (std::find(skip.begin(), skip.end(), relative) != skip.end())
            continue;
        struct stat st {};
        ::lstat(entry.path().c_str(), &st);
        char mode[8];
        // Keeps only the permission, setuid, setgid and sticky bits in octal, e.g. 0755 for
        // kdv.bin; the file type shows in the line's form instead.
        std::snprintf(mode, sizeof mode, "%04o", st.st_mode & 07777);
        // Tested before is_directory, which follows links, so a link to a folder is listed as a
        // link.
        if (entry.is_symlink())
            lines.push_back(relative + " link " + fs::read_symlink(entry.path()).string());
        else if (entry.is_directory())
            lines.push_back(relative + "/ " + mode);
        else
            lines.push_back(relative + " " + mode + " " + ReadFileBytes(entry.path().string()));
    }
    // Sorting removes the dependence on directory iteration order, so listings of equal trees
    // compare equal as strings.
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

namespace {

// A small language table in the XML data-packet form: one row per ID_ATTR key with a caption per
// language column; some rows carry only the German and English captions.
const char* kAppValues =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
    "<FIELD attrname=\"ID_ATTR\" fieldtype=\"string\" WIDTH=\"40\"/>\n"
    "<FIELD attrname=\"CAPTION_DT\" fieldtype=\"string\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"CAPTION_ENG\" fieldtype=\"string\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"CAPTION_FRA\" fieldtype=\"string\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"CAPTION_ESP\" fieldtype=\"string\" WIDTH=\"200\"/>\n"
    "<FIELD attrname=\"CAPTION_ITA\" fieldtype=\"string\" WIDTH=\"200\"/>\n"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>\n"
    "<ROW ID_ATTR=\"cmdYes\" CAPTION_DT=\"Ja\" CAPTION_ENG=\"Yes\" CAPTION_FRA=\"Oui\" CAPTION_ESP=\"S&#237;\" CAPTION_ITA=\"S&#236;\"/>\n"
    "<ROW ID_ATTR=\"cmdNo\" CAPTION_DT=\"Nein\" CAPTION_ENG=\"No\" CAPTION_FRA=\"Non\" CAPTION_ESP=\"No\" CAPTION_ITA=\"No\"/>\n"
    "<ROW ID_ATTR=\"idMessage\" CAPTION_DT=\"Meldung\" CAPTION_ENG=\"Message\"/>\n"
    "<ROW ID_ATTR=\"updateMsg1\" CAPTION_DT=\"Nach Aktualisierungen suchen?\" CAPTION_ENG=\"Look for updates?\"/>\n"
    "<ROW ID_ATTR=\"updateMsg2\" CAPTION_DT=\"Alles aktuell ($).\" CAPTION_ENG=\"Up to date ($).\"/>\n"
    "</ROWDATA></DATAPACKET>\n";

}  // namespace

BootInstallation::BootInstallation()
{
    program = root.Dir() + "program/";
    fs::create_directories(program + "db");
    // Noon local time on 10 January 2025 (midnight plus 12 × 3600 s); every installed file gets
    // this time, so a test can see which files an update replaced.
    const std::int64_t installed = LocalMidnight(Day(2025, 1, 10)) + 12 * 3600;
    for (const auto& [name, content] : std::map<std::string, std::string>{
             {"kdv.bin", "old program"}, {"db/AppValues.xml", kAppValues}, {"db/MotGearCombi.xml", "old catalog"}}) {
        root.Write("program/" + name, content);
        SetFileModificationTime(program + name, installed);
    }
    ::chmod((program + "kdv.bin").c_str(), 0755);
    // Installs the public half of signer, so manifests that ServeManifest signs match the
    // installed key.
    root.Write("program/update-keys/release.pub", signer.PublicPem());
    ::setenv("APPDATA", (root.Dir() + "user").c_str(), 1);
    // ProgramDir and CurrentLanguage are process-wide; the destructor clears ProgramDir and sets
    // the language back to ENG so the next test starts alike.
    ProgramDir = program;
    CurrentLanguage = "ENG";
    userDir = root.Dir() + "user/vanto/kdv/";
    WriteSettings({});
}

BootInstallation::~BootInstallation()
{
    // Joins the server thread before the members it uses are destroyed.
    server.Stop();
    ::unsetenv("APPDATA");
    ProgramDir.clear();
    CurrentLanguage = "ENG";
}

void BootInstallation::WriteSettings(const std::string& lastCheck, const std::string& host)
{
    fs::create_directories(userDir);
    std::string text = "[Database]\nLanguage=" + CurrentLanguage + "\n[System]\nUpdateHost="
        + (host.empty() ? server.BaseUrl() : host) + "\n";
    if (!lastCheck.empty())
        text += "Update=" + lastCheck + "\n";
    WriteFileAtomic(userDir + "KDV.INI", text);
}

std::string BootInstallation::StoredLastCheck() const
{
    return TIniFile(userDir + "KDV.INI").ReadString("System", "Update", "<none>");
}

std::string BootInstallation::ServerPath(const std::string& fileName)
{
    return std::string(kUpdateServerPath) + fileName;
}

void BootInstallation::ServePackage(const std::string& fileName, const std::vector<ZipItem>& items)
{
    server.Serve(ServerPath(fileName), BuildZip(items));
}

std::string BootInstallation::ManifestText(const std::string& app, const std::string& lan, const std::string& dbs,
                                           std::uint64_t sequence) const
{
    // Lines end in CR LF. The digests are taken from what the server serves at this moment, so the
    // packages must be served first; an unserved package is hashed as an empty body.
    std::string text = "[Update]\r\nSequence=" + std::to_string(sequence) + "\r\nApp=" + app + "\r\nLan=" + lan
        + "\r\nDbs=" + dbs + "\r\n[SHA256]\r\n";
    for (const auto& [key, file] : std::vector<std::pair<std::string, std::string>>{
             {"App", "app.zip"}, {"Lan", "lan.zip"}, {"Dbs", "dbs.zip"}})
        text += key + "=" + Sha256Hex(server.Body(ServerPath(file))) + "\r\n";
    return text;
}

void BootInstallation::ServeManifest(const std::string& app, const std::string& lan, const std::string& dbs,
                                     std::uint64_t sequence)
{
    ServeManifestText(ManifestText(app, lan, dbs, sequence), &signer);
}

void BootInstallation::ServeManifestText(const std::string& text, const UpdateSigner* by)
{
    server.Serve(ServerPath("kdv.txt"), text);
    // A null signer also removes any signature served before, so the manifest is then served
    // unsigned.
    if (by)
        server.Serve(ServerPath("kdv.txt.sig"), by->Sign(text));
    else
        server.Remove(ServerPath("kdv.txt.sig"));
}

std::string BootInstallation::Text(TDate date) const
{
    // Uses the same kPattern that Go hands the boot sequence, so dates written here are in the
    // form the sequence reads.
    return TShortDateFormat(kPattern).Format(date);
}

std::vector<std::string> BootInstallation::Fetched() const
{
    std::vector<std::string> names;
    for (const std::string& path : server.Requests())
        names.push_back(path.substr(path.find_last_of('/') + 1));
    return names;
}

Outcome RunProgram(const std::vector<std::string>& command, const std::string& outputFile,
                   std::chrono::seconds limit, const std::function<bool()>& enough)
{
    std::vector<char*> argv;
    for (const std::string& part : command)
        argv.push_back(const_cast<char*>(part.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Between fork and exec only calls that are safe in a copy of a threaded process.
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // If the output file cannot be opened, the child keeps the parent's standard output and
        // error.
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Outcome outcome;
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // Non-blocking wait every 10 ms so the time limit and enough can be checked between polls;
        // enough is called only while the child still runs and never when empty.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (std::chrono::steady_clock::now() > until || (enough && enough())) {
            outcome.stopped = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // killed covers only a SIGKILL from elsewhere; a run stopped here has stopped set and killed
    // false. status stays -1 whenever the program did not exit by itself.
    outcome.killed = !outcome.stopped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.output = ReadFileBytes(outputFile);
    return outcome;
}

TBootSequence& LauncherRun::Go(const std::vector<std::string>& arguments)
{
    // sequence is the last member, so it is destroyed before the starters, installer and windows
    // it was given.
    TProcessStarter& chosen = realStart ? static_cast<TProcessStarter&>(posixStarter) : starter;
    // Each Go replaces and destroys the previous sequence.
    sequence = std::make_unique<TBootSequence>(ui, captions, installer, chosen,
                                               TShortDateFormat(BootInstallation::kPattern), install.today);
    sequence->SetTimings(timings);
    sequence->Create(arguments);
    sequence->Show();
    return *sequence;
}

std::vector<std::string> Checked(const std::vector<std::string>& after)
{
    std::vector<std::string> shown = {"ask updateMsg1", "download updateMsg10 20"};
    shown.insert(shown.end(), after.begin(), after.end());
    return shown;
}

}  // namespace kdv::test
