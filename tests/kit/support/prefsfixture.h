// PrefsFixture: a real preference store "user:prefs.dat" in the test's own
// home ($XDG_DATA_HOME/ChocShop, as the program has it), handed to the state
// blocks with RBlock::SetPrefs.
//
// SetUp sets an encryption key, points "user:" at the player's folder,
// removes any prefs file left there and opens a store that saves. Reopen
// closes the store (its destructor saves) and reads it back from the file,
// so what a test sees afterwards went through the file's bytes.
#ifndef GK_TESTS_KIT_SUPPORT_PREFSFIXTURE_H
#define GK_TESTS_KIT_SUPPORT_PREFSFIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/files/prefs.h"

class PrefsFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Open();
    void Close();
    void Reopen();

    // Makes player n (-1: nobody) the current one, as the settings do.
    void SetCurrentUser(int user);

    // The prefs file on disk ("" while there is none).
    std::string FileBytes() const;

    TPrefs& Prefs() { return *mPrefs; }

private:
    std::unique_ptr<TPrefs> mPrefs;
    std::string mPath;
};

#endif  // GK_TESTS_KIT_SUPPORT_PREFSFIXTURE_H
