#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace vs::test {

struct ProcessResult {
    int code;
    std::string output;
};

// Runs a command line, its output and errors captured together; code -1 when it did not exit normally.
inline ProcessResult RunCommand(const std::string& cmd) {
    ProcessResult run{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    char buf[4096];
    while (p && fgets(buf, sizeof buf, p)) run.output += buf;
    int status = p ? pclose(p) : -1;
    run.code = status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace vs::test
