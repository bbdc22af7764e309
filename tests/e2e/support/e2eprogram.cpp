/*
 * Runs a program as a child process and watches it from outside: waitpid tells whether it lives,
 * its output is read back from a log file, its window and the screen are read through an Xlib
 * connection, and pointer and key input comes from xdotool runs. Start sets the process id and log
 * path; WaitForWindow then stores the window that Geometry, Key and CloseBox work on. The waits
 * add up the pauses they ask for instead of reading a clock, so time spent on the checks comes on
 * top of the timeout.
 */
#include "e2e/support/e2eprogram.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace {

Display* Connection(void* display) { return static_cast<Display*>(display); }

// Xlib's default handler ends the process on any error. The requests that
// fail here (a window destroyed between the tree walk and a look at it)
// report it through their own results as well.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The window's title: _NET_WM_NAME (UTF-8) when set, else WM_NAME.
std::string TitleOf(Display* display, Window window) {
    std::string title;
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom netName = XInternAtom(display, "_NET_WM_NAME", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A property that
    // is missing or of another type gives a count of 0, which leaves the title empty and leads on
    // to WM_NAME.
    if (XGetWindowProperty(display, window, netName, 0, 1024, False, utf8, &type, &format, &count, &left,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// A viewable window with the title, searched depth first.
Window Find(Display* display, Window from, const std::string& title) {
    XWindowAttributes attributes;
    // IsViewable needs the ancestors mapped too, so a mapped window inside a hidden one does not
    // match. A window that fails here still has its children searched.
    if (XGetWindowAttributes(display, from, &attributes) && attributes.map_state == IsViewable &&
        TitleOf(display, from) == title) {
        return from;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, from, &root, &parent, &children, &count)) {
        // A match ends the loop but not the function, because the child list belongs to the caller
        // of XQueryTree and has to be freed either way.
        for (unsigned i = 0; i < count && !found; ++i) found = Find(display, children[i], title);
        if (children) XFree(children);
    }
    return found;
}

}  // namespace

TE2EProgram::TE2EProgram() {
    // The handler holds for the whole process, so it also covers other Xlib connections the test
    // opens.
    XSetErrorHandler(&IgnoreXError);
    mDisplay = XOpenDisplay(nullptr);
}

TE2EProgram::~TE2EProgram() {
    // Nothing asks the program to end here: it gets two seconds to finish by itself, then
    // WaitForExit kills and collects it.
    if (mPid > 0) WaitForExit(2000);
    if (mDisplay) XCloseDisplay(Connection(mDisplay));
}

void TE2EProgram::Pause(int ms) {
    // The nanosecond part must stay below one second, hence the split: 1500 ms becomes 1 s and
    // 500000000 ns.
    struct timespec delay = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&delay, nullptr);
}

bool TE2EProgram::Start(const std::string& program, const std::vector<std::string>& args,
                        const std::string& logPath, const std::vector<std::string>& environment) {
    // One object runs one program at a time; after Reap or WaitForExit has collected it, Start may
    // be called again.
    if (!mDisplay || mPid > 0) return false;
    mLogPath = logPath;
    std::vector<std::string> texts;
    texts.push_back(program);
    texts.insert(texts.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of texts, so texts must be complete before this loop
    // and outlive the spawn call.
    for (std::string& t : texts) argv.push_back(&t[0]);
    argv.push_back(nullptr);
    // The given entries replace the test's own of the same name (getenv
    // would find the first of two).
    std::vector<std::string> envTexts;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name keeps its '=', so a given "PATH=/x" replaces "PATH=/bin" but leaves "PATHEXT=1"
        // alone.
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& given : environment)
            replaced = replaced || given.compare(0, name.size(), name) == 0;
        if (!replaced) envTexts.push_back(entry);
    }
    envTexts.insert(envTexts.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& t : envTexts) envp.push_back(&t[0]);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in this order in the child: descriptor 1 opens the log, then 2 becomes a
    // copy of it. Sharing one open file means one write position, so output and errors do not
    // overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int error = posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // After a failed spawn the process id is unspecified, and a stray positive value would look
    // like a running child.
    if (error != 0) mPid = -1;
    return error == 0;
}

bool TE2EProgram::Reap() {
    if (mPid <= 0) return true;
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs.
    if (waitpid(mPid, &status, WNOHANG) != mPid) return false;
    // Once collected, the id may be reused by the system, so it is forgotten before anything could
    // signal it again.
    mPid = -1;
    mExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return true;
}

bool TE2EProgram::IsRunning() { return !Reap(); }

int TE2EProgram::WaitForExit(int timeoutMs) {
    for (int waited = 0;; waited += 20) {
        if (Reap()) return mExitStatus;
        // The deadline is tested after the look, so a timeout of 0 still looks once, and 100 ms
        // gives six looks with five pauses.
        if (waited >= timeoutMs) break;
        Pause(20);
    }
    kill(mPid, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this blocking wait ends, and it leaves no zombie
    // behind.
    waitpid(mPid, nullptr, 0);
    mPid = -1;
    mExitStatus = -1;
    return -1;
}

bool TE2EProgram::WaitForWindow(const std::string& title, int timeoutMs) {
    Display* display = Connection(mDisplay);
    for (int waited = 0;; waited += 50) {
        // The search covers the whole screen and compares titles alone, so the title must belong
        // to no other visible window.
        mWindow = Find(display, DefaultRootWindow(display), title);
        if (mWindow) return true;
        if (!IsRunning() || waited >= timeoutMs) return false;
        Pause(50);
    }
}

bool TE2EProgram::Geometry(int* x, int* y, int* width, int* height) const {
    Display* display = Connection(mDisplay);
    XWindowAttributes attributes;
    if (!mWindow || !XGetWindowAttributes(display, mWindow, &attributes)) return false;
    ::Window child = 0;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's own corner is translated to root coordinates.
    if (!XTranslateCoordinates(display, mWindow, DefaultRootWindow(display), 0, 0, x, y, &child))
        return false;
    *width = attributes.width;
    *height = attributes.height;
    return true;
}

bool TE2EProgram::WaitForGeometry(int x, int y, int width, int height, int timeoutMs) const {
    for (int waited = 0;; waited += 50) {
        int nowX = 0, nowY = 0, nowWidth = 0, nowHeight = 0;
        if (Geometry(&nowX, &nowY, &nowWidth, &nowHeight) && nowX == x && nowY == y && nowWidth == width &&
            nowHeight == height) {
            return true;
        }
        if (waited >= timeoutMs) return false;
        Pause(50);
    }
}

TScreenShot TE2EProgram::GrabUntil(const std::vector<TShareCheck>& checks, int timeoutMs) const {
    // The lambda selects the template overload, which does the polling; a vector argument prefers
    // this one.
    return GrabUntil([&](const TScreenShot& shot) { return AllHold(shot, checks); }, timeoutMs);
}

std::string TE2EProgram::Log() const {
    std::ifstream in(mLogPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int TE2EProgram::CountInLog(const std::string& text) const {
    const std::string log = Log();
    int count = 0;
    // The search goes on behind each match, so "aa" occurs twice in "aaaa". The text must not be
    // empty, or the position would never advance.
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + text.size())) ++count;
    return count;
}

bool TE2EProgram::WaitForLog(const std::string& text, int after, int timeoutMs) {
    for (int waited = 0;; waited += 50) {
        if (CountInLog(text) > after) return true;
        // The process is not watched here: if it ends without writing the text, the full timeout
        // passes.
        if (waited >= timeoutMs) return false;
        Pause(50);
    }
}

bool TE2EProgram::Run(const std::vector<std::string>& command) {
    std::vector<std::string> texts = command;
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(&t[0]);
    argv.push_back(nullptr);
    pid_t child = 0;
    // Unlike Start, this looks the command up in PATH. The child inherits the test's environment,
    // and with it the DISPLAY that xdotool needs.
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool TE2EProgram::Key(const std::string& keys) {
    // The keys go to the window with the input focus.
    if (mWindow) Run({"xdotool", "windowfocus", "--sync", std::to_string(mWindow)});
    return Run({"xdotool", "key", "--clearmodifiers", keys});
}

// No --sync: it waits for the pointer to move, which never happens when it
// is there already. The server takes the motion before the click anyway.
bool TE2EProgram::MoveTo(int screenX, int screenY) {
    return Run({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY)});
}

bool TE2EProgram::ClickAt(int screenX, int screenY, int button) {
    return Run({"xdotool", "mousemove", std::to_string(screenX), std::to_string(screenY), "sleep", "0.1",
                "click", std::to_string(button)});
}

bool TE2EProgram::CloseBox() {
    Display* display = Connection(mDisplay);
    if (!mWindow) return false;
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = mWindow;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // An empty event mask sends the event to the client that created the window. The result tells
    // that it was sent, not that the program acted on it.
    const bool sent = XSendEvent(display, mWindow, False, NoEventMask, &event) != 0;
    // Xlib buffers requests, and no call that waits for a reply follows to push this one out.
    XFlush(display);
    return sent;
}

TScreenShot TE2EProgram::Grab() const {
    TScreenShot shot;
    Display* display = Connection(mDisplay);
    if (!display) return shot;
    ::Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    // Reading the root window takes in whatever is visible on the screen, including windows that
    // cover the program's.
    XImage* image = XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = attributes.width;
    shot.height = attributes.height;
    shot.pixels.resize(static_cast<size_t>(shot.width) * shot.height);
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // A 24-bit TrueColor screen: red, green, blue in the masks.
            const uint32_t r = (p & image->red_mask) >> 16;
            const uint32_t g = (p & image->green_mask) >> 8;
            const uint32_t b = p & image->blue_mask;
            shot.pixels[static_cast<size_t>(y) * shot.width + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    XDestroyImage(image);
    return shot;
}
