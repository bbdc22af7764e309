/*
 * Gives each test a preference store on a real file, starting without one, and lends that store to
 * the state blocks. Open and Close change the store and the blocks' pointer together.
 */
#include "kit/support/prefsfixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/platform/platform.h"
#include "kit/state/rblock.h"

void PrefsFixture::SetUp() {
    TPlatform::SetConfig(str(TPlatform::kEncryptionKey), str("S2l0VGVzdHMx"));
    TPlatform::SetConfig(str(TPlatform::kInstallKey), str(""));
    TFile::mUserDir = gkGetUserFolder(str("ChocShop"));
    ASSERT_GT(TFile::mUserDir.length(), 0u) << "no player folder below the test's home";
    mPath = std::string(TFile::mUserDir.c_str()) + "/prefs.dat";
    std::remove(mPath.c_str());
    Open();
}

void PrefsFixture::TearDown() {
    // The store saves as it closes, so the file is removed only afterwards; the other way round it
    // could be written again.
    Close();
    std::remove(mPath.c_str());
    TFile::mUserDir = str();
}

void PrefsFixture::Open() {
    mPrefs.reset(new TPrefs(true));
    RBlock::SetPrefs(mPrefs.get());
}

void PrefsFixture::Close() {
    // The blocks let go of the pointer before the store behind it is deleted.
    RBlock::SetPrefs(nullptr);
    mPrefs.reset();
}

void PrefsFixture::Reopen() {
    Close();
    Open();
}

void PrefsFixture::SetCurrentUser(int user) { mPrefs->SetInt(str("curuser"), user, -1, true); }

std::string PrefsFixture::FileBytes() const {
    std::ifstream in(mPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
