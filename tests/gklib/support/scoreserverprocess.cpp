/*
 * Runs the score server as a child process with two pipes, one into its standard input and one out
 * of its standard output. The constructor spawns it and waits for a first line naming the port;
 * from then on each command writes one line and reads one line back. Bytes that arrive beyond a
 * line stay in mPending for the next call, so answers are matched to commands by order alone. The
 * destructor asks the child to quit, closes its input and waits for its end before the output pipe
 * is closed.
 */
#include "gklib/support/scoreserverprocess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

long long MonotonicMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

ScoreServerProcess::ScoreServerProcess(const std::string& keyText) {
    // A server that is gone must fail a test, not end the test program.
    signal(SIGPIPE, SIG_IGN);
    // In each pair [0] is the read end and [1] the write end.
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Without these two closes the child would hold its own copy of in[1], and closing the
    // parent's end would never give it end of file on its input.
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        // 16 is the length of "SCORESERVER_KEY=". An inherited entry is dropped so that the child
        // finds just the one appended below.
        if (std::strncmp(*e, "SCORESERVER_KEY=", 16) != 0) environment.push_back(*e);
    }
    environment.push_back("SCORESERVER_KEY=" + keyText);
    std::vector<char*> envp;
    // The pointers are taken once the vector is complete, since a later push_back could move the
    // strings.
    for (std::string& e : environment) envp.push_back(&e[0]);
    envp.push_back(nullptr);
    std::string program = std::string(GK_BINARY_DIR) + "/tests/scoreserver";
    char* argv[] = {&program[0], nullptr};
    const int spawned = posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // With out[1] still open here, a server that died would never show as end of file in readLine.
    close(in[0]);
    close(out[1]);
    mToServer = in[1];
    mFromServer = out[0];
    if (spawned != 0) {
        mPid = -1;
        return;
    }
    const std::string first = readLine(5000);
    // "port 4711" gives 4711; another first line, "<no answer>" included, leaves mPort at 0 and
    // running() false.
    if (first.compare(0, 5, "port ") == 0) mPort = std::atoi(first.c_str() + 5);
}

ScoreServerProcess::~ScoreServerProcess() {
    if (mToServer >= 0) {
        const char quit[] = "quit\n";
        if (write(mToServer, quit, sizeof quit - 1) < 0) {
        }
        close(mToServer);
    }
    if (mPid > 0) {
        const long long until = MonotonicMs() + 3000;
        int status = 0;
        while (waitpid(mPid, &status, WNOHANG) == 0) {
            if (MonotonicMs() > until) {
                kill(mPid, SIGKILL);
                waitpid(mPid, &status, 0);
                break;
            }
            usleep(5000);
        }
    }
    if (mFromServer >= 0) close(mFromServer);
}

std::string ScoreServerProcess::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
}

std::string ScoreServerProcess::readLine(int timeoutMs) {
    // The deadline is fixed once, so an answer arriving in pieces does not get a fresh timeout
    // with each piece.
    const long long until = MonotonicMs() + timeoutMs;
    for (;;) {
        const std::size_t newline = mPending.find('\n');
        if (newline != std::string::npos) {
            const std::string line = mPending.substr(0, newline);
            mPending.erase(0, newline + 1);
            return line;
        }
        const long long left = until - MonotonicMs();
        if (left <= 0 || mFromServer < 0) return "<no answer>";
        pollfd fd = {mFromServer, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, where the time left decides.
        if (poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(mFromServer, buffer, sizeof buffer);
        if (got <= 0) return "<no answer>";
        mPending.append(buffer, static_cast<std::size_t>(got));
    }
}

std::string ScoreServerProcess::command(const std::string& line) {
    if (mToServer < 0) return "<no answer>";
    const std::string text = line + "\n";
    if (write(mToServer, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return "<no answer>";
    return readLine(5000);
}
