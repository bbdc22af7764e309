// The process entry: the framework's configuration, then the framework
// with the game's Main.
#include "core/platform/greenkeepexec.h"
#include "game/app/gamemain.h"
#include "game/app/stagecraftinit.h"

int main(int argc, char** argv) {
    StagecraftInit();
    GreenkeepExec(argc, argv, Main, false);
    return 0;
}
