/*
 * Creates and removes the temporary folders tests work in, writes and reads files there, and
 * copies the fixture catalog into a fresh db folder beside an empty user folder.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace kdv::test {

TempDir::TempDir()
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("kdvtest-" + std::to_string(gen()));
        // create_directory returns false when the name already exists, so a colliding random name
        // gets a new try; after 100 failures the constructor throws.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const
{
    const auto path = path_ / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
    return path.string();
}

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string FixtureDir()
{
#ifdef KDV_TEST_FIXTURES
    return std::string(KDV_TEST_FIXTURES) + "/";
#else
    return "tests/fixtures/";
#endif
}

FixtureCatalogCopy::FixtureCatalogCopy()
{
    const auto db = dir_.Path() / "db";
    std::filesystem::create_directories(db);
    std::filesystem::create_directories(dir_.Path() / "user");
    for (const auto& entry : std::filesystem::directory_iterator(FixtureDir() + "catalog"))
        std::filesystem::copy_file(entry.path(), db / entry.path().filename());
}

}  // namespace kdv::test
