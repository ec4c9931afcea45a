#pragma once
// Small helpers shared by the libFuzzer targets: a scratch folder that lives as long
// as the fuzzing process, writing an input to a file there, and a loud stop for a
// broken invariant (libFuzzer keeps the input that led to it).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kdv::fuzz {

/// A private folder under $TMPDIR (or /tmp), removed when the process ends normally.
inline const std::filesystem::path& ScratchDir()
{
    static const std::filesystem::path dir = [] {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kdv-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(ScratchDir(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

/// Replaces the file `name` in the scratch folder with `bytes`; gives its path.
inline std::string WriteScratch(const std::string& name, std::string_view bytes)
{
    const std::string path = (ScratchDir() / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        std::abort();
    }
    return path;
}

/// Stops the run with a message when `ok` is false.
inline void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

}  // namespace kdv::fuzz
