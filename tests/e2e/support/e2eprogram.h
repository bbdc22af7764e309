// TE2EProgram: one run of a real program under the test's X server, for
// end-to-end tests. The program is started as a separate process (its
// standard output and error go to a log file), its window is found by title,
// input is sent the way a player's would arrive (xdotool through the XTEST
// extension; the close box as the message a window manager sends for a click
// on it), the whole X screen is grabbed for checks, and the run is stopped
// with its exit status.
//
// Every wait has a deadline and polls a condition; nothing here measures
// speed or sleeps for a guessed time. A program's log line says what it has
// decided, not what the X server shows yet: a window it resized may still
// hold the last frame of its old size until the next one is presented, so
// checks wait for the whole picture they expect (GrabUntil with every check)
// and for the window's place (WaitForGeometry). The X server is the one
// named by DISPLAY (tests/run-with-display.sh starts a private one;
// GK_XVFB_SCREEN sets its size). X errors do not end the test: a window
// that goes away while it is being looked at (the program's toolkit makes
// and destroys helper windows at start-up) is simply not found.
#ifndef GK_TESTS_E2E_SUPPORT_E2EPROGRAM_H
#define GK_TESTS_E2E_SUPPORT_E2EPROGRAM_H

#include <sys/types.h>

#include <string>
#include <vector>

#include "e2e/support/screenshot.h"

class TE2EProgram {
public:
    // Milliseconds the waits give by default.
    static const int kPatience = 30000;

    TE2EProgram();
    // Stops a program still running (killed after a short grace).
    ~TE2EProgram();
    TE2EProgram(const TE2EProgram&) = delete;
    TE2EProgram& operator=(const TE2EProgram&) = delete;

    // Starts `program` with `args` (the environment is the test's, with the
    // `environment` entries "NAME=value" added or in place of the test's
    // own); its output goes to `logPath`.
    bool Start(const std::string& program, const std::vector<std::string>& args, const std::string& logPath,
               const std::vector<std::string>& environment = {});
    bool IsRunning();

    // Waits until a mapped window with this title exists; false at the
    // deadline or when the program ended first.
    bool WaitForWindow(const std::string& title, int timeoutMs = kPatience);
    unsigned long Window() const { return mWindow; }
    // The window's place on the screen and its size.
    bool Geometry(int* x, int* y, int* width, int* height) const;
    // Waits until the window has this place and size; false at the deadline.
    bool WaitForGeometry(int x, int y, int width, int height, int timeoutMs = kPatience) const;

    // The program's output so far, and a wait for a text in it (counting
    // from `after` occurrences: 1 waits for the second one).
    std::string Log() const;
    bool WaitForLog(const std::string& text, int after = 0, int timeoutMs = kPatience);
    int CountInLog(const std::string& text) const;

    // Input. Keys in xdotool's names ("a", "Return", "alt+Return").
    bool Key(const std::string& keys);
    // Moves the pointer to a screen point, rests there a moment as a hand
    // does (scenes find what is under the pointer at their next frame, and
    // a press goes to what they found last), then clicks a button there.
    bool ClickAt(int screenX, int screenY, int button = 1);
    bool MoveTo(int screenX, int screenY);
    // A click on the window's close box: WM_DELETE_WINDOW, as a window
    // manager sends it.
    bool CloseBox();

    // The whole screen as it is now.
    TScreenShot Grab() const;
    // Grabs until `done` says the picture is as wanted; the last grab.
    template <class Test>
    TScreenShot GrabUntil(Test done, int timeoutMs = kPatience) const;
    // Grabs until every check holds; the last grab.
    TScreenShot GrabUntil(const std::vector<TShareCheck>& checks, int timeoutMs = kPatience) const;

    // Waits for the program to end: its exit status, or -1 when it was
    // still running at the deadline (it is then killed), was ended by a
    // signal or was never started.
    int WaitForExit(int timeoutMs = kPatience);

private:
    static bool Run(const std::vector<std::string>& command);
    static void Pause(int ms);
    // Collects the program's end when it has ended (true then, or when none
    // was started).
    bool Reap();

    pid_t mPid = -1;
    int mExitStatus = -1;
    std::string mLogPath;
    unsigned long mWindow = 0;
    void* mDisplay = nullptr;  // the Xlib connection
};

template <class Test>
TScreenShot TE2EProgram::GrabUntil(Test done, int timeoutMs) const {
    TScreenShot shot;
    for (int waited = 0;; waited += 50) {
        shot = Grab();
        if (done(shot) || waited >= timeoutMs) return shot;
        Pause(50);
    }
}

#endif  // GK_TESTS_E2E_SUPPORT_E2EPROGRAM_H
