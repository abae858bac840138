/*
 * Starts the peer program through the shell and returns its exit code and output, with helpers to
 * exchange files with it.
 */
#pragma once

// Runs the Mono save peer (tests/mono/SaveFixture.cs) on files in a scratch folder.

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mono_peer {

struct MonoRun {
    // Stays -1 when the shell cannot be started, and is -1 too when the command did not exit
    // normally.
    int exit = -1;
    std::string out;
};

inline std::filesystem::path Scratch()
{
    // Built on the first call and then reused; the process id keeps test programs running side by
    // side out of each other's folder.
    static const std::filesystem::path dir = [] {
        auto path = std::filesystem::temp_directory_path() / ("puffworks-nrbf-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return dir;
}

inline MonoRun Mono(const std::string& args)
{
    MonoRun run;
    // The arguments reach the shell as they are, so paths in them go through Quote first. Error
    // output is merged into the same pipe.
    const std::string command = std::string("'") + PUFFWORKS_MONO + "' '" + PUFFWORKS_SAVE_FIXTURE + "' " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string Quote(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

inline void WriteFile(const std::filesystem::path& path, const void* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace mono_peer
