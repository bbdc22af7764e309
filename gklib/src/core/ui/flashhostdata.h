// TFlashHostData: the work behind TFlashHost: whether the movie can play,
// the three flags Start stores, the movie's address and the temporary files
// the movie window's page uses.
//
// A movie plays in the movie window (TWebView) as a page whose only content
// is the loader movie (kSwfData, written to a temporary ".swf" file). The
// page hands the loader three parameters: "strings" (the address of a ".txt"
// file of the localised movie texts), "swf" (the movie's address) and
// "endurl" (the address of a temporary ".html" end page). The loader plays
// the movie and, once it has stopped, navigates the page to the end page;
// IsPlaying sees that address. All three files live in "/tmp" under new
// unique names and are removed when the data goes. Main thread only.
#ifndef GK_CORE_UI_FLASHHOSTDATA_H
#define GK_CORE_UI_FLASHHOSTDATA_H

#include <cstddef>
#include <cstdio>
#include <string>

class TWebView;

// The loader movie and its length (1,498 bytes).
extern const unsigned char kSwfData[];
extern const std::size_t kSwfDataSize;

// The end page: this text followed by one line feed.
extern const char kBlankPage[];

// The file-system path of the data folder "assets" with a "/" appended;
// empty when the resources folder is unknown.
std::string GetAssetsFolder();
// Creates a new file in "/tmp" whose name is unique and ends with the
// suffix, open for writing; stores its path. When it cannot be made,
// writes "unable to open tmp file " and the path, with a line end, to the
// standard error stream and returns null.
FILE* GetTempFile(const char* suffix, std::string* path);
// "file://" followed by the path with every space written "%20" and every
// "+" written "%2B".
std::string AsFileURL(const std::string& path);

class TFlashHostData {
public:
    // For a movie name relative to the assets folder: valid when the movie
    // is a known file and the movie window opens (then the window is shown
    // over the game window and gbFlashPlaying is set); the movie address is
    // the assets folder's file address followed by the name.
    explicit TFlashHostData(const char* movieName);
    // For valid data: drawing resumes, the cursor is hidden, the game window
    // is shown and painted black twice (both buffers), the movie window is
    // hidden, gbFlashPlaying is cleared; the temporary files that were made
    // are removed.
    ~TFlashHostData();

    // Writes the loader (played at 12 frames per second when the name holds
    // "intro.swf" or "outro.swf"), the text file (filled only when translate
    // is set) and the end page. False, with what was made removed at the
    // end, when a file cannot be made or written.
    bool CreateTempFiles();
    // Not valid: false. Otherwise stores the flags, writes the files,
    // suspends the window manager's drawing and loads the page; true. A file
    // that cannot be made fails the start (drawing is not suspended).
    bool Start(bool loop, bool translate, bool allowInput);
    // Not valid, or the page's address holds the end page's path: false.
    // Otherwise the cursor is shown again and the answer is true.
    bool IsPlaying();

    // The page Start loads, for a display of that size.
    std::string BuildPage(unsigned width, unsigned height) const;
    // The text file's content: for every key the string table lists for
    // movies, name "@@~~@@~~" text "@@~~@@~~" (the name is the key when it
    // begins with "flash", else the key without its "FLASH_" prefix).
    static std::string MovieTexts();

    bool IsValid() const { return mValid; }
    const std::string& GetMovieAddress() const { return mMovieAddress; }
    const std::string& GetLoaderPath() const { return mLoaderPath; }
    const std::string& GetTextPath() const { return mTextPath; }
    const std::string& GetPagePath() const { return mPagePath; }

private:
    TFlashHostData(const TFlashHostData&) = delete;
    TFlashHostData& operator=(const TFlashHostData&) = delete;

    bool mValid = false;
    bool mLoop = false;
    bool mTranslate = false;
    bool mAllowInput = false;
    std::string mMovieName;
    std::string mMovieAddress;
    std::string mLoaderPath;
    std::string mTextPath;
    std::string mPagePath;
    TWebView* mWebView = nullptr;  // the process's; not owned
};

#endif  // GK_CORE_UI_FLASHHOSTDATA_H
