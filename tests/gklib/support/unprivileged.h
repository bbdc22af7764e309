#ifndef GK_TESTS_GKLIB_SUPPORT_UNPRIVILEGED_H
#define GK_TESTS_GKLIB_SUPPORT_UNPRIVILEGED_H

#include <functional>
#include <string>

// Checks that need file permissions to bind. Root's powers pass over every
// permission bit, and the tests may well run as root (CI does): there the
// check runs in a child process that has given them up and become the user
// and group "nobody" (65534); otherwise in a child as the test's own user.
//
// The child keeps the working directory, so it reaches the files of a
// TestDataTree by relative paths whatever the folders above allow; what it
// must write to is handed over with GiveToUnprivileged first.

// The id the child runs as when the tests run as root.
constexpr unsigned kUnprivilegedId = 65534;

// Runs `check` in the child; its answer: "" when the check held, else what
// failed ("ended by signal N" when the child crashed).
std::string RunUnprivileged(const std::function<std::string()>& check);

// When the tests run as root, makes the path belong to the child's user.
void GiveToUnprivileged(const std::string& path);

#endif  // GK_TESTS_GKLIB_SUPPORT_UNPRIVILEGED_H
