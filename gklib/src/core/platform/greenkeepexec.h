// The framework entry. The game's start function stores its configuration
// and then calls GreenkeepExec once; it returns when the game has ended.
#ifndef GK_CORE_PLATFORM_GREENKEEPEXEC_H
#define GK_CORE_PLATFORM_GREENKEEPEXEC_H

class TPlatform;

// Installs the platform layer's back ends (display, audio output, window and
// events), builds the platform, calls `main` exactly once with the platform
// and the joined command line, and tears everything down when it returns
// (see gkRunFramework in core/platform/platformentry.h). The fourth argument
// is not used. Defined by the platform layer (gklib/src/sdl); 0 when the run
// ended normally, 1 after an escaped exception.
int GreenkeepExec(int argc, char** argv, void (*main)(TPlatform* platform, const char* commandLine),
                  bool flag);

#endif  // GK_CORE_PLATFORM_GREENKEEPEXEC_H
