// The framework's run from start-up to teardown, over the headless host and
// the null display back end, with a resources folder and player folders of
// the test's own.
#include "core/platform/platformentry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "core/files/file.h"
#include "core/files/stringtable.h"
#include "core/platform/config.h"
#include "core/platform/gamestate.h"
#include "core/platform/machineid.h"
#include "core/platform/platform.h"
#include "core/render/displayhandler.h"
#include "core/render/nulldisplayhandler.h"
#include "core/script/luatable.h"
#include "core/ui/screen.h"
#include "core/ui/windowmanager.h"
#include "core/ui/windowscript.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/luapoison.h"

// Needed by the last test here: memory of a closed Lua state is poisoned, so a read that comes too
// late crashes instead of quietly returning old data.
GK_POISON_LUA_MEMORY();

namespace {

// Builds an argv with the closing null that main would get. The pointers go into the given
// strings, so those must outlive the result and must not be resized; the vector is one longer than
// argc.
std::vector<char*> Args(std::vector<std::string>& texts) {
    std::vector<char*> argv;
    for (std::string& t : texts) argv.push_back(&t[0]);
    argv.push_back(nullptr);
    return argv;
}

TEST(PlatformEntry, CommandLineJoinsTheArgumentsAfterTheProgram) {
    std::vector<std::string> none = {"chocshop"};
    EXPECT_EQ(gkJoinCommandLine(1, Args(none).data()), str(""));
    std::vector<std::string> two = {"chocshop", "-a", "b c"};
    // Each argument is followed by a space, the last one too, and none is quoted: "-a" and "b c"
    // give "-a b c ", where the inner space looks like any other.
    EXPECT_EQ(gkJoinCommandLine(3, Args(two).data()), str("-a b c "));
}

TEST(PlatformEntry, CheatArguments) {
    // In "x--cheatZdef" the marker takes positions 1 to 7, the character at 8 is skipped whatever
    // it is, and the code starts at 9 with "def".
    const struct {
        std::vector<std::string> args;
        const char* code;  // null: not set
    } cases[] = {
        {{"p", "--cheat=abc"}, "abc"},
        {{"p", "x--cheatZdef"}, "def"},  // found anywhere, one character skipped
        {{"p", "--cheat="}, ""},
        // At the very end of the argument: empty, nothing read past it.
        {{"p", "--cheat"}, ""},
        {{"p", "--cheat=1", "--cheat=2"}, "2"},  // the last one wins
        {{"p", "--other"}, nullptr},
    };
    for (const auto& c : cases) {
        // The configuration is shared by the whole process. Without this the code "2" from the row
        // before would still be set when the "--other" row expects none.
        TConfig::Clear();
        std::vector<std::string> args = c.args;
        std::vector<char*> argv = Args(args);
        gkApplyCheatArguments(static_cast<int>(args.size()), argv.data());
        if (c.code) {
            EXPECT_TRUE(TConfig::Has(kCheatCode)) << args.back();
            // The default "unset" tells a code that is present but empty from one that is missing.
            EXPECT_EQ(TPlatform::GetConfig(kCheatCode, "unset"), str(c.code)) << args.back();
        } else {
            EXPECT_FALSE(TConfig::Has(kCheatCode)) << args.back();
        }
    }
    TConfig::Clear();
}

// The path needs a folder part, because everything before its last slash is created first. A
// failed assertion leaves this helper only, not the test that called it.
void WriteFile(const std::string& path, const std::string& text) {
    std::string folder = path.substr(0, path.rfind('/'));
    std::string command = "mkdir -p '" + folder + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the framework looks for it.
    std::ofstream(path) << text;
}

// One table row with the key in the first cell and its text in the second. Both are inserted as
// they are, so they must not contain markup characters.
std::string Row(const std::string& key, const std::string& value) {
    return "<Row><Cell><Data>" + key + "</Data></Cell><Cell><Data>" + value + "</Data></Cell></Row>";
}

// What the game's main function saw, for the checks after the run.
struct TSeen {
    int calls = 0;
    bool platformWasTheInstance = false;
    std::string commandLine;
    std::vector<std::string> config;
    std::vector<std::string> strings;
    bool windowScript = false;
    bool stringTableInUse = false;
    bool ownManagers = false;
    bool soundManager = false;
    // Starts as a type the test does not expect, so finding kIdle afterwards proves that the poll
    // filled the record in.
    TEvent::EEventCode first = TEvent::kMouseHover;
    std::string userFolder;
};
// A global because the framework takes a plain function, which cannot carry a reference to the
// test. The fixture resets it before each run.
TSeen gSeen;

// Looks at everything while the framework is up, since the platform and its managers are gone once
// gkRunFramework returns. Texts are copied into std::string for the same reason.
void Main(TPlatform* platform, const char* commandLine) {
    ++gSeen.calls;
    gSeen.platformWasTheInstance = platform != nullptr && platform == TPlatform::GetInstance();
    gSeen.commandLine = commandLine;
    // The tests address these entries by position, for instance 3 for computerid and 6 for
    // cheatcode, so the order must stay. "<absent>" keeps a missing key apart from an empty one.
    for (const char* key :
         {"publisher", "flag", "empty", "computerid", "gamename", "version", "cheatcode", "memorymax"}) {
        gSeen.config.push_back(std::string(key) + "=" +
                               (TConfig::Has(key) ? TPlatform::GetConfig(key, "").c_str() : "<absent>"));
    }
    TStringTable* table = platform->GetStringTable();
    for (const char* key : {"base", "mine", "shared", "deep", "other"}) {
        gSeen.strings.push_back(table->GetString(key).c_str());
    }
    TWindowManager* windows = TWindowManager::GetInstance();
    // Each step guards the next, so a missing window manager or script records false instead of
    // crashing the run.
    gSeen.windowScript = windows && windows == platform->GetWindowManager() && windows->GetScript();
    gSeen.stringTableInUse = windows && windows->GetScript() && windows->GetScript()->IsStringTableEnabled();
    gSeen.ownManagers =
        TAssetManager::GetInstance() == platform->GetAssetManager() && platform->GetAssetManager() != nullptr;
    gSeen.soundManager = platform->GetSoundManager() != nullptr;
    TEvent e;
    platform->GetEvent(&e);
    gSeen.first = e.type;
    gSeen.userFolder = TFile::mUserDir.c_str();
    // Uses the state store during the run; the first test then checks that it is gone after
    // teardown.
    TGameState::GetInstance()->SetState("started", "1");
}

// Points the environment at folders below the working directory, so a run reads and writes its own
// data and not the real player's. The destructor removes both trees.
class PlatformRun : public ::testing::Test {
protected:
    PlatformRun() {
        char cwd[4096];
        mPrevious = getcwd(cwd, sizeof cwd) ? cwd : ".";
        mData = mPrevious + "/entrydata";
        // The player's and shared folders below the test's own home.
        mDataHome = mPrevious + "/entryhome";
        setenv("XDG_DATA_HOME", mDataHome.c_str(), 1);
        setenv("HOME", mDataHome.c_str(), 1);
        // Cleared so that a value inherited from the surrounding environment has no influence on
        // the run.
        unsetenv("XDG_CONFIG_HOME");
        setenv("CHOCSHOP_DATA", mData.c_str(), 1);
        TDisplayHandler::SetFactory(&TNullDisplayHandler::Create);
        gSeen = TSeen();
    }
    ~PlatformRun() override {
        // Done before the removal, so the process is not left standing in a folder that is about
        // to be deleted, and the next test starts from the same place.
        if (chdir(mPrevious.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << mPrevious;
        std::string command = "rm -rf '" + mData + "' '" + mDataHome + "'";
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    }

    // The arguments are taken by value, so the strings behind argv live until the framework has
    // returned. The count passed on leaves out the closing null.
    int Run(std::vector<std::string> args) {
        std::vector<char*> argv = Args(args);
        return gkRunFramework(static_cast<int>(args.size()), argv.data(), &Main, nullptr);
    }

    std::string mPrevious;
    std::string mData;
    std::string mDataHome;
};

TEST_F(PlatformRun, StartUpFillsTheConfigurationAndStringsCallsMainOnceAndTearsDown) {
    // The publisher and computer id from this file are kept, but its gamename and version must
    // lose: the run reports chocshop and 1.0.
    WriteFile(mData + "/assets/settings.xml",
              "<settings><publisher>Us</publisher><flag>1</flag><empty/><computerid>mine</computerid>"
              "<gamename>not this</gamename><version>9</version></settings>");
    // The key "mine" is here and in the player's file below; the player's text must win.
    WriteFile(mData + "/assets/strings.xml", Row("base", "from strings.xml") + Row("mine", "overwritten"));
    WriteFile(mDataHome + "/ChocShop/strings_more.xml", Row("mine", "from the player's folder"));
    // Not picked up because the name does not begin with "strings". The file after it has a
    // fitting name but lies in a sub-folder, so both keys come out as "#####".
    WriteFile(mDataHome + "/ChocShop/other.xml", Row("other", "not a strings file"));
    WriteFile(mDataHome + "/ChocShop/deeper/strings_deep.xml", Row("deep", "in a sub-folder"));
    // No underscore after "strings" here, unlike strings_more.xml: the beginning of the name is
    // enough.
    WriteFile(mDataHome + "/Greenkeep/ChocShop/stringsshared.xml", Row("shared", "from the shared folder"));
    TConfig::Clear();
    // Both values are set before the run and must be replaced, the publisher by settings.xml and
    // the cheat code by the command line.
    TPlatform::SetConfig("publisher", "set by the game");
    TPlatform::SetConfig("cheatcode", "replaced");

    DbgCapture log;
    EXPECT_EQ(Run({"chocshop", "--cheat=xyz", "two"}), 0);

    EXPECT_EQ(gSeen.calls, 1);
    EXPECT_TRUE(gSeen.platformWasTheInstance);
    EXPECT_EQ(gSeen.commandLine, "--cheat=xyz two ");
    const std::vector<std::string> config = {
        "publisher=Us",      "flag=1",      "empty=",        "computerid=mine",
        "gamename=chocshop", "version=1.0", "cheatcode=xyz", "memorymax=100000000"};
    EXPECT_EQ(gSeen.config, config);
    // In the order Main asks for them: base, mine, shared, deep, other. The last two were not
    // loaded and give the placeholder.
    const std::vector<std::string> strings = {"from strings.xml", "from the player's folder",
                                              "from the shared folder", "#####", "#####"};
    EXPECT_EQ(gSeen.strings, strings);
    EXPECT_TRUE(gSeen.windowScript);
    EXPECT_TRUE(gSeen.stringTableInUse);
    EXPECT_TRUE(gSeen.ownManagers);
    EXPECT_TRUE(gSeen.soundManager);
    EXPECT_EQ(gSeen.first, TEvent::kIdle);
    EXPECT_EQ(gSeen.userFolder, mDataHome + "/ChocShop");
    EXPECT_TRUE(log.contains("chocshop, version 1.0."));
    int lines = 0;
    // Counts whole lines that match, because contains would also be satisfied if the banner were
    // written twice.
    for (const std::string& line : log.lines()) lines += line == "chocshop, version 1.0." ? 1 : 0;
    EXPECT_EQ(lines, 1);

    // Torn down: no platform, no store, an empty configuration and map.
    EXPECT_EQ(TPlatform::GetInstance(), nullptr);
    EXPECT_EQ(TGameState::GetInstance(), nullptr);
    EXPECT_TRUE(TConfig::Map().empty());
    EXPECT_FALSE(TFile::Exists("strings.xml"));
}

TEST_F(PlatformRun, MissingDataFilesLeaveDefaults) {
    // Written just so that the assets folder exists; neither settings.xml nor strings.xml is in
    // it.
    WriteFile(mData + "/assets/readme.txt", "no settings, no strings");
    TConfig::Clear();
    EXPECT_EQ(Run({"chocshop"}), 0);
    EXPECT_EQ(gSeen.calls, 1);
    EXPECT_EQ(gSeen.commandLine, "");
    EXPECT_EQ(gSeen.config[0], "publisher=<absent>");
    // With no computerid in a settings file, the value falls back to the one computed for the
    // machine.
    EXPECT_EQ(gSeen.config[3], "computerid=" + std::string(gkGetComputerId().c_str()));
    EXPECT_EQ(gSeen.config[6], "cheatcode=<absent>");
    EXPECT_FALSE(gSeen.stringTableInUse);
    EXPECT_EQ(gSeen.strings[0], "#####");
}

TEST_F(PlatformRun, TheSharedFolderIsNeverWorldWritable) {
    WriteFile(mData + "/assets/readme.txt", "");
    // Left world-writable by some earlier program.
    WriteFile(mDataHome + "/Greenkeep/ChocShop/keep.txt", "");
    // Set with chmod because the mode given to a newly made folder is cut down by the umask.
    ASSERT_EQ(chmod((mDataHome + "/Greenkeep").c_str(), 0777), 0);
    ASSERT_EQ(chmod((mDataHome + "/Greenkeep/ChocShop").c_str(), 0777), 0);
    EXPECT_EQ(Run({"chocshop"}), 0);
    for (const std::string& folder : {mDataHome + "/Greenkeep", mDataHome + "/Greenkeep/ChocShop"}) {
        struct stat info;
        ASSERT_EQ(stat(folder.c_str(), &info), 0);
        // The mask drops the file type bits that st_mode also carries. What is left must be 0755,
        // so write access for group and others has been taken away from both levels.
        EXPECT_EQ(info.st_mode & 0777, 0755u) << folder;
    }
}

// A window holding a table of the window script's state, which it reads
// while it is destroyed: a state already closed is poisoned and crashes.
class TAnchorWindow : public TWindow {
public:
    // The comma expression pushes a new table before mTable is built from the state, so the table
    // is on top of the stack at that moment. The pop in the body takes it off again.
    explicit TAnchorWindow(lua_State* L) : mTable((lua_newtable(L), L)) {
        lua_pop(L, 1);
        // Neither the default nor a table value, so a window that is not destroyed during the run
        // is told apart from one that read its table.
        gReadAtTeardown = -1;
    }
    // The table is empty, so key 1 is missing and a working read gives the default 7.
    ~TAnchorWindow() override { gReadAtTeardown = mTable.GetNumber(1.0, 7.0); }
    static double gReadAtTeardown;

private:
    TLuaTable mTable;
};
double TAnchorWindow::gReadAtTeardown = 0;

void AnchorMain(TPlatform* platform, const char*) {
    platform->SetDisplay(800, 600, false);
    lua_State* L = platform->GetWindowManager()->GetScript()->GetState();
    // The window hangs under the root screen and is not deleted here, so its destructor runs as
    // part of the framework's teardown, which is the moment under test.
    platform->GetWindowManager()->GetScreen()->AdoptChild(new TAnchorWindow(L), false);
}

TEST_F(PlatformRun, TheWindowScriptOutlivesTheWindowsThatHoldItsValues) {
    WriteFile(mData + "/assets/readme.txt", "");
    std::vector<std::string> args = {"chocshop"};
    std::vector<char*> argv = Args(args);
    // Called directly because Run passes Main, while this test needs AnchorMain to plant the
    // window.
    EXPECT_EQ(gkRunFramework(1, argv.data(), &AnchorMain, nullptr), 0);
    // Read while the state was still open: the default of a missing entry.
    EXPECT_EQ(TAnchorWindow::gReadAtTeardown, 7.0);
}

}  // namespace
