// ScoreServerProcess: the test score server (tests/support/scoreserver.cpp)
// running as a child process on 127.0.0.1 for as long as the object lives.
// Every wait on it is bounded; the destructor ends it (and, should it not
// end within a few seconds, kills that one process).
#ifndef GK_TESTS_GKLIB_SUPPORT_SCORESERVERPROCESS_H
#define GK_TESTS_GKLIB_SUPPORT_SCORESERVERPROCESS_H

#include <sys/types.h>
#include <string>

class ScoreServerProcess {
public:
    // Starts the server with the key text it deciphers submissions with.
    explicit ScoreServerProcess(const std::string& keyText);
    ~ScoreServerProcess();
    ScoreServerProcess(const ScoreServerProcess&) = delete;
    ScoreServerProcess& operator=(const ScoreServerProcess&) = delete;

    bool running() const { return mPort > 0; }
    int port() const { return mPort; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path = "/go/hiscore") const;
    // Sends one command line and returns the server's one-line answer
    // ("<no answer>" when none comes within 5 s).
    std::string command(const std::string& line);

private:
    std::string readLine(int timeoutMs);

    pid_t mPid = -1;
    int mToServer = -1;
    int mFromServer = -1;
    int mPort = 0;
    std::string mPending;
};

// Milliseconds of the monotonic clock.
long long MonotonicMs();

#endif  // GK_TESTS_GKLIB_SUPPORT_SCORESERVERPROCESS_H
