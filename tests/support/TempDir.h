#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it
// when the guard ends. Paths it gives end with "/".
#include <filesystem>
#include <string>

namespace kdv::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// The folder (or a file or folder inside it) as text ending in "/" for folders.
    std::string Dir() const { return path_.string() + "/"; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    /// Writes a text file inside the folder and returns its path.
    std::string Write(const std::string& name, const std::string& content) const;

private:
    std::filesystem::path path_;
};

/// Reads a whole file as bytes (empty when missing).
std::string ReadFileBytes(const std::string& path);
/// Folder of the test fixtures, ending in "/".
std::string FixtureDir();

/// A copy of the small fixture catalog (tests/fixtures/catalog) in "db/" of a fresh
/// folder, with an empty "user/" beside it, so a test may change or break its files.
class FixtureCatalogCopy {
public:
    FixtureCatalogCopy();
    std::string CatalogDir() const { return dir_.Dir() + "db/"; }
    std::string UserDir() const { return dir_.Dir() + "user/"; }
    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace kdv::test
