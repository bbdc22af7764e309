#ifndef GK_TESTS_GKLIB_SUPPORT_DBGCAPTURE_H
#define GK_TESTS_GKLIB_SUPPORT_DBGCAPTURE_H

#include <string>
#include <vector>

// Collects the WriteDbg lines written while it exists (they do not reach
// standard error meanwhile). One at a time.
class DbgCapture {
public:
    DbgCapture();
    ~DbgCapture();
    DbgCapture(const DbgCapture&) = delete;
    DbgCapture& operator=(const DbgCapture&) = delete;

    const std::vector<std::string>& lines() const { return mLines; }
    // True when some line contains `part`.
    bool contains(const std::string& part) const;
    void clear() { mLines.clear(); }

private:
    static void collect(void* context, const char* line);
    std::vector<std::string> mLines;
};

#endif  // GK_TESTS_GKLIB_SUPPORT_DBGCAPTURE_H
