// TWebView: the movie window as the movie code sees it: a window of its own
// holding a web page, shown over the game window while a movie plays.
//
// The movie logic (TFlashHost, TFlashHostData: the temporary files, the page
// and its parameters, the polling of the page's address) reaches the window
// only through this interface. There is one movie window per process, made
// by the installed factory on first use (SetFactory; the platform layer
// installs one when it has a movie player). With no factory it is the null
// one (TNullWebView), which cannot open, so every movie fails to start
// cleanly and callers take their no-movie path; it is also the template of a
// back end. Main thread only.
#ifndef GK_CORE_UI_WEBVIEW_H
#define GK_CORE_UI_WEBVIEW_H

#include <string>

class TWebView {
public:
    typedef TWebView* (*Factory)();

    // The process's movie window: made on first use by the factory (the null
    // one when there is none, or it gives none). Never null.
    static TWebView* GetInstance();
    // Replaces the factory (null: the null window) and deletes the window
    // made so far, so the next GetInstance makes a new one. Only while no
    // movie host exists (a host keeps the window it was made with).
    static void SetFactory(Factory factory);

    virtual ~TWebView();

    // Makes the movie window, the first time only; false when there is none
    // to be had (no player, the window cannot be made): no movie can play
    // then.
    virtual bool Open() = 0;
    // Shows the movie window where the game window is (taking its title),
    // in front, and hides the game window.
    virtual void Show() = 0;
    // Shows the game window again.
    virtual void ShowGameWindow() = 0;
    // Hides the movie window, loads the blank page into it and, in a
    // window, moves the game window to where the movie window was.
    virtual void Hide() = 0;
    // Shows a page (its text; no base address).
    virtual void LoadHTML(const std::string& page) = 0;
    // Evaluates a script in the page; its result as text.
    virtual std::string EvalScript(const std::string& script) = 0;
    // Shows or hides the system cursor.
    virtual void ShowCursor(bool show) = 0;

protected:
    TWebView() = default;

private:
    TWebView(const TWebView&) = delete;
    TWebView& operator=(const TWebView&) = delete;
};

#endif  // GK_CORE_UI_WEBVIEW_H
