/*
 * Forks a child that gives up root if it has it, runs the check there and sends the answer back
 * through a pipe. The parent reads to end of file, then collects the child's exit status.
 */
#include "gklib/support/unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

std::string RunUnprivileged(const std::function<std::string()>& check) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "no pipe";
    }
    // Output still buffered at the fork would be copied into the child and printed twice.
    fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return "no child process";
    }
    if (child == 0) {
        close(fds[0]);
        std::string answer;
        // The groups go first: after setuid the process may no longer change them.
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0)) {
            answer = "cannot give up root's powers";
        } else if (geteuid() == 0) {
            answer = "still root";
        } else {
            answer = check();
        }
        size_t sent = 0;
        while (sent < answer.size()) {
            ssize_t n = write(fds[1], answer.data() + sent, answer.size() - sent);
            if (n <= 0) {
                break;
            }
            sent += static_cast<size_t>(n);
        }
        close(fds[1]);
        fflush(nullptr);
        _exit(0);  // no test-framework or sanitizer exit work in the child
    }
    // While the parent held this end open, its read loop would never see end of file.
    close(fds[1]);
    std::string answer;
    char block[256];
    ssize_t n;
    // Reading comes before waitpid, because a child with an answer larger than the pipe holds
    // blocks until someone reads.
    while ((n = read(fds[0], block, sizeof block)) > 0) {
        answer.append(block, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child) {
        return "lost the child process";
    }
    if (WIFSIGNALED(status)) {
        return answer + " (ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    }
    return answer;
}

void GiveToUnprivileged(const std::string& path) {
    if (geteuid() == 0 && chown(path.c_str(), kUnprivilegedId, kUnprivilegedId) != 0) {
        perror(path.c_str());
    }
}
