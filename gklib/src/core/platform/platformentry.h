// The framework's run from start-up to teardown over a given platform host:
// what GreenkeepExec does once the platform layer has installed its back
// ends. Tests run it over a TNullPlatformHost.
#ifndef GK_CORE_PLATFORM_PLATFORMENTRY_H
#define GK_CORE_PLATFORM_PLATFORMENTRY_H

#include "core/base/str.h"
#include "core/platform/platformdata.h"

class TPlatformHost;

// Each argument after the program's path followed by one space.
str gkJoinCommandLine(int argc, char** argv);

// For each argument after the program's path, in order: where it contains
// "--cheat", the text from one character after it (normally after "=") is
// stored as "cheatcode"; an argument that ends with "--cheat" (or one
// character after it) stores an empty value. The last one wins.
void gkApplyCheatArguments(int argc, char** argv);

// In order: the platform data (start-up form) with `host` installed (owned;
// null: a TNullPlatformHost), the platform, the renderer; the command line
// and cheat arguments; the text-input mode from "HarlwynUnicode" and
// "utf8mode"; the system pointer hidden over the drawing area; then
// CreateApplicationWindow and InitSound, `main` called once, and the
// platform destroyed. An exception that escapes is reported as "Unhandled
// exception" on standard error and nothing is torn down; the result is then
// 1, else 0.
int gkRunFramework(int argc, char** argv, TPlatformData::MainFunction main, TPlatformHost* host);

#endif  // GK_CORE_PLATFORM_PLATFORMENTRY_H
