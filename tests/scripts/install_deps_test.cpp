// scripts/install-deps on a machine where another package install runs: it
// waits for the package manager's lock instead of failing, and says so. The
// package tools are stand-ins on PATH that only record how they were called.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_game.hpp"

namespace {

std::string readFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream b;
    b << f.rdbuf();
    return b.str();
}

void writeTool(const std::string& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    ::chmod(path.c_str(), 0755);
}

// Runs the script as root with nothing installed; returns what it printed.
std::string runScript(const test::TempDir& dir, const std::string& lock) {
    const std::string bin = dir.file("bin");
    ::mkdir(bin.c_str(), 0755);
    writeTool(bin + "/id", "echo 0");
    writeTool(bin + "/dpkg-query", "exit 1");
    writeTool(bin + "/apt-get", "echo \"$*\" >> '" + dir.file("apt-calls") + "'");
    const std::string command = "PATH='" + bin + ":/usr/bin:/bin' CF_APT_LOCKS='" + lock + "' bash '" CF_SOURCE_DIR
                                "/scripts/install-deps' 2>&1";
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        EXPECT_EQ(::pclose(p), 0) << out;
    }
    return out;
}

TEST(InstallDeps, WaitsForThePackageManagersLockAndSaysSo) {
    for (bool held : {false, true}) {
        SCOPED_TRACE(held ? "lock held by another install" : "lock free");
        test::TempDir dir;
        const std::string lock = dir.file("lock-frontend");
        const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0640);
        ASSERT_GE(fd, 0);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        if (held) {
            ASSERT_EQ(::fcntl(fd, F_SETLK, &fl), 0);  // as apt and dpkg take it
        }

        const std::string out = runScript(dir, lock);
        ::close(fd);
        std::istringstream calls(readFile(dir.file("apt-calls")));
        int n = 0;
        for (std::string call; std::getline(calls, call); ++n) {
            EXPECT_EQ(call.rfind("-o DPkg::Lock::Timeout=300 ", 0), 0u) << call;
        }
        EXPECT_EQ(n, 2) << "update, then install";
        EXPECT_EQ(out.find("Waiting for another package install") != std::string::npos, held) << out;
    }
}

}  // namespace
