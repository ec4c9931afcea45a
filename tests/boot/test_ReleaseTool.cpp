// The release side (tools/release/kdv-release): a key made, a manifest written and
// signed with it, checked by the tool, and installed by the launcher that ships
// the key's public half. And what the tool refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "boot/BootTestKit.h"
#include "platform/FileSystem.h"

namespace kdv {
namespace {

namespace fs = std::filesystem;
using test::BootInstallation;
using test::Outcome;

// The release tool is a bash script taken from the source tree, located through KDV_SOURCE_DIR.
const std::string kTool = std::string(KDV_SOURCE_DIR) + "/tools/release/kdv-release";

// The release manager's desk: a passphrase file, and the tool run in it.
struct Desk {
    test::TempDir dir;
    std::string pass;
    // pass holds the path returned by Write, which is what the tool's --pass-file options receive.
    Desk() { pass = dir.Write("pass.txt", "correct horse battery staple\n"); }
    Outcome Tool(std::vector<std::string> arguments) const
    {
        // Runs the script through /bin/bash, so it does not need its run bit; the output is
        // collected in tool.txt inside the desk folder.
        arguments.insert(arguments.begin(), {"/bin/bash", kTool});
        return test::RunProgram(arguments, dir.Dir() + "tool.txt");
    }
    std::string Path(const std::string& name) const { return dir.Dir() + name; }
};

TEST(ReleaseTool, AManifestSignedWithTheToolInstallsWhereItsKeyShipped)
{
    Desk desk;
    // keygen with the base name kdv-2025 creates kdv-2025.key and kdv-2025.pub beside each other.
    const Outcome keygen = desk.Tool({"keygen", desk.Path("kdv-2025"), "--pass-file", desk.pass});
    ASSERT_EQ(keygen.status, 0) << keygen.output;
    struct stat st {};
    ASSERT_EQ(::stat(desk.Path("kdv-2025.key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the private key is for the release manager only";
    // The PEM label shows the private key is stored encrypted under the passphrase, not in the
    // clear.
    EXPECT_NE(test::ReadFileBytes(desk.Path("kdv-2025.key")).find("ENCRYPTED PRIVATE KEY"), std::string::npos);

    // The program ships the public key instead of the test signer's.
    BootInstallation install;
    // With the test signer's key removed, only the new key can make the launcher accept the
    // update.
    fs::remove(install.program + "update-keys/release.pub");
    fs::copy_file(desk.Path("kdv-2025.pub"), install.program + "update-keys/kdv-2025.pub");

    fs::create_directories(desk.Path("upload"));
    install.ServePackage("app.zip", {{"kdv.bin", "program of release 4", 0100755}});
    // lan.zip carries the installation's current AppValues.xml unchanged, so only the program and
    // the catalog change.
    install.ServePackage("lan.zip", {{"db/AppValues.xml", test::ReadFileBytes(install.program + "db/AppValues.xml")}});
    install.ServePackage("dbs.zip", {{"db/MotGearCombi.xml", "catalog of release 4"}});
    // The zips the launcher will download are copied byte for byte into the upload folder, so the
    // tool hashes and signs exactly what gets served.
    for (const char* name : {"app.zip", "lan.zip", "dbs.zip"})
        desk.dir.Write("upload/" + std::string(name), install.server.Body(BootInstallation::ServerPath(name)));

    // Release number 4 is what the launcher's message and InstalledReleaseSequence are checked
    // against below.
    const Outcome manifest = desk.Tool({"manifest", desk.Path("upload"), "--sequence", "4", "--date", "2025-05-20"});
    ASSERT_EQ(manifest.status, 0) << manifest.output;
    const Outcome sign = desk.Tool({"sign", desk.Path("upload"), desk.Path("kdv-2025.key"), "--pass-file", desk.pass});
    ASSERT_EQ(sign.status, 0) << sign.output;
    const Outcome verify = desk.Tool({"verify", desk.Path("upload"), install.program + "update-keys"});
    ASSERT_EQ(verify.status, 0) << verify.output;
    EXPECT_NE(verify.output.find("release 4"), std::string::npos) << verify.output;

    // Only the manifest and its signature come from the desk; the packages are already on the
    // server under the same names.
    for (const char* name : {"kdv.txt", "kdv.txt.sig"})
        install.server.Serve(BootInstallation::ServerPath(name), test::ReadFileBytes(desk.Path("upload/") + name));
    install.WriteSettings("01.01.2025");
    test::LauncherRun run(install);
    run.Go();
    // The message name ends in the release number taken from the signed manifest.
    EXPECT_EQ(run.ui.shown.back(), "inform updateMsg4");
    EXPECT_EQ(test::ReadFileBytes(install.program + "kdv.bin"), "program of release 4");
    EXPECT_EQ(test::ReadFileBytes(install.program + "db/MotGearCombi.xml"), "catalog of release 4");
    EXPECT_EQ(InstalledReleaseSequence(install.program), 4u);
}

TEST(ReleaseTool, RefusesWhatTheLauncherWouldRefuse)
{
    Desk desk;
    ASSERT_EQ(desk.Tool({"keygen", desk.Path("current"), "--pass-file", desk.pass}).status, 0);
    ASSERT_EQ(desk.Tool({"keygen", desk.Path("stranger"), "--pass-file", desk.pass}).status, 0);
    // Each package's content is just its own name: the manifest and sign steps do not need real
    // archives.
    for (const char* name : {"app.zip", "lan.zip", "dbs.zip"})
        desk.dir.Write(std::string("upload/") + name, name);
    // Release 7 becomes the last one written, which is why the later manifest row with 7 again
    // must be refused.
    ASSERT_EQ(desk.Tool({"manifest", desk.Path("upload"), "--sequence", "7"}).status, 0);
    ASSERT_EQ(desk.Tool({"sign", desk.Path("upload"), desk.Path("current.key"), "--pass-file", desk.pass}).status, 0);
    ASSERT_EQ(desk.Tool({"verify", desk.Path("upload"), desk.Path("current.pub")}).status, 0);

    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const std::string wrongPass = desk.dir.Write("wrong.txt", "guess\n");
    // Each row alone must give a nonzero exit status.
    const Case refused[] = {
        {"a key name that exists", {"keygen", desk.Path("current"), "--pass-file", desk.pass}},
        {"a release number not above the last", {"manifest", desk.Path("upload"), "--sequence", "7"}},
        {"a release number that is none", {"manifest", desk.Path("upload"), "--sequence", "8a"}},
        {"a date that is none", {"manifest", desk.Path("upload"), "--sequence", "8", "--date", "20.05.2025"}},
        {"the wrong passphrase", {"sign", desk.Path("upload"), desk.Path("current.key"), "--pass-file", wrongPass}},
        {"a key the program does not ship", {"verify", desk.Path("upload"), desk.Path("stranger.pub")}},
    };
    for (const auto& c : refused)
        EXPECT_NE(desk.Tool(c.arguments).status, 0) << c.what;

    // Any change to a package's bytes after signing must break verify.
    desk.dir.Write("upload/dbs.zip", "another catalog");
    EXPECT_NE(desk.Tool({"verify", desk.Path("upload"), desk.Path("current.pub")}).status, 0)
        << "a package changed after signing";
    // The exact original bytes are put back, so the next check can fail only because of the
    // manifest.
    desk.dir.Write("upload/dbs.zip", "dbs.zip");
    // Even one appended line ending counts as a change to the signed manifest.
    desk.dir.Write("upload/kdv.txt", test::ReadFileBytes(desk.Path("upload/kdv.txt")) + "\r\n");
    EXPECT_NE(desk.Tool({"verify", desk.Path("upload"), desk.Path("current.pub")}).status, 0)
        << "the manifest changed after signing";
}

}  // namespace
}  // namespace kdv
