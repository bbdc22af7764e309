// TFlashHost: one movie played in the movie window (see TFlashHostData for
// how). The window script host's StartMovie, IsMoviePlaying and StopMovie
// create, poll and delete one; the window library's DisplaySplash drives
// them. Where the platform has no movie player (the null TWebView) a host is
// never valid: Start answers false and the caller goes on without a movie.
//
// Lifecycle: constructed (valid: the movie window shows over the hidden game
// window and gbFlashPlaying is set), started (temporary files written, the
// window manager's drawing suspended, the page loading), playing, over (the
// page went to its end page: IsPlaying false), stopped (drawing resumes) and
// destroyed (movie window hidden, game window shown and painted black,
// files removed). The host only reports the end; its owner decides when to
// stop. A host may outlive the window manager (a quit while a movie plays):
// it reaches the manager only through the platform, and not once it is
// gone. Main thread only.
#ifndef GK_CORE_UI_FLASHHOST_H
#define GK_CORE_UI_FLASHHOST_H

#include <string>

class TFlashHostData;

// True from the construction of a valid host to its destruction (the event
// poll refuses the full-screen key meanwhile).
extern bool gbFlashPlaying;

class TFlashHost {
public:
    // The movie, a virtual file name relative to the assets folder.
    explicit TFlashHost(const char* movieName);
    ~TFlashHost();

    // Loop, translate (hand the movie its localised texts), allow input (no
    // effect). False when the host is not valid or its files cannot be made.
    bool Start(bool loop, bool translate, bool allowInput);
    bool IsPlaying();
    // A valid host lets the window manager draw again.
    void Stop();

    const std::string& GetMovieName() const { return mMovieName; }
    TFlashHostData* GetData() const { return mData; }

private:
    TFlashHost(const TFlashHost&) = delete;
    TFlashHost& operator=(const TFlashHost&) = delete;

    std::string mMovieName;
    TFlashHostData* mData;  // owned
};

#endif  // GK_CORE_UI_FLASHHOST_H
