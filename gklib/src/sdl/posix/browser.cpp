// The browser opener: xdg-open started with posix_spawnp, the address as its
// only argument (no shell ever reads it). SIGCHLD is left alone, so each
// finished opener is collected with a non-blocking wait at the next call
// instead of by a signal handler.
#include "core/platform/browser.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cstring>
#include <vector>

#include "core/base/debug.h"

extern char** environ;

namespace {

std::vector<pid_t>& Openers() {
    static std::vector<pid_t> children;
    return children;
}

void ReapFinished() {
    std::vector<pid_t>& children = Openers();
    for (size_t i = 0; i < children.size();) {
        int status = 0;
        const pid_t done = waitpid(children[i], &status, WNOHANG);
        if (done == children[i] || done < 0) {
            children.erase(children.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace

bool gkOpenBrowser(const char* url) {
    ReapFinished();
    if (!gkIsBrowsableAddress(url)) return false;
    char program[] = "xdg-open";
    std::vector<char> address(url, url + std::strlen(url) + 1);
    char* argv[] = {program, address.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program, nullptr, nullptr, argv, environ);
    if (error != 0) {
        WriteDbg("OpenBrowser: cannot start xdg-open (error %d)", error);
        return false;
    }
    Openers().push_back(child);
    return true;
}
