#pragma once
// Runs the merchant-app program from a test: its home, the stand-in server's addresses, SDL's dummy audio driver,
// no display (a script runs headless), and the rest of the test's own environment.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "server/StandInServer.h"

extern char** environ;

namespace testsupport {

// Starts `program` with "--script `script`" on `home` against `server`, its standard streams arranged by `actions`
// (none: the test's own). The child's id, or -1 when it could not start.
inline pid_t spawnAppProgram(const std::string& program, const std::string& script, const std::string& home,
                             const server::StandInServer& server, const posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> variables = {"MERCHANT_HOME=" + home, "MERCHANT_API_BASE=" + server.baseUrl(),
                                          "MERCHANT_IMAGE_BASE=" + server.imageBaseUrl(), "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        const std::string variable = *e;
        if (variable.rfind("MERCHANT_", 0) != 0 && variable.rfind("DISPLAY=", 0) != 0 &&
            variable.rfind("SDL_AUDIODRIVER=", 0) != 0)
            variables.push_back(variable);
    }
    std::vector<char*> envp;
    for (auto& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string path = program;
    std::string flag = "--script";
    std::string scriptArgument = script;
    std::vector<char*> argv = {path.data(), flag.data(), scriptArgument.data(), nullptr};
    pid_t child = -1;
    if (::posix_spawn(&child, path.c_str(), actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return child;
}

}  // namespace testsupport
