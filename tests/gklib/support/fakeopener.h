// A fake xdg-open first on PATH while it lives, in a data tree of the test:
// it writes down the arguments it was started with (the count, then each
// argument between brackets on a line of its own), in one rename so a
// reader never sees half of it. PATH is put back when it goes.
#ifndef GK_TESTS_GKLIB_SUPPORT_FAKEOPENER_H
#define GK_TESTS_GKLIB_SUPPORT_FAKEOPENER_H

#include <string>

#include "gklib/support/datatree.h"

class TFakeOpener {
public:
    explicit TFakeOpener(const TestDataTree& tree);
    ~TFakeOpener();
    TFakeOpener(const TFakeOpener&) = delete;
    TFakeOpener& operator=(const TFakeOpener&) = delete;

    // What the opener wrote the next time it ran, taken away ("" when it
    // did not run within about ten seconds).
    std::string Recorded();

private:
    std::string mRecord;
    std::string mSavedPath;
};

#endif  // GK_TESTS_GKLIB_SUPPORT_FAKEOPENER_H
