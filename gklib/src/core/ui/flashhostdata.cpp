/*
 * Ties one movie to the shared movie window, from the check that it can play to the clean-up after
 * it. The constructor decides validity, and Start and IsPlaying do nothing useful without it.
 * Start writes three temporary files, then builds a page from their paths and loads it, so the
 * files must exist first. IsPlaying polls the window's address for the end page. The destructor
 * gives the screen back to the game and removes the files.
 */
#include "core/ui/flashhostdata.h"

#include <list>
#include <vector>

#include "core/base/debug.h"
#include "core/base/urect.h"
#include "core/files/file.h"
#include "core/files/filesystem.h"
#include "core/files/stringtable.h"
#include "core/files/tempfile.h"
#include "core/platform/platform.h"
#include "core/render/renderer.h"
#include "core/ui/flashhost.h"
#include "core/ui/webview.h"
#include "core/ui/windowmanager.h"

const char kBlankPage[] = "<html><body style=\"margin: 0px\" bgcolor='#000000'></body></html>";

namespace {

// Separates names and texts in the movie text file.
const char kTextSeparator[] = "@@~~@@~~";
// The byte of the loader's frame rate (8.8 fixed point; this is its integer
// part) and the slower rate of intro and outro movies.
const std::size_t kFrameRateByte = 18;
const unsigned char kSlowFrameRate = 12;

// The movie window that could not be made; its failure is logged once.
const TWebView* gFailedWebView = nullptr;

void SetDrawingDisabled(bool disabled) {
    // Through the platform: at shutdown the manager goes before the tasks
    // (and the window script with its movie), and it is not there to tell.
    if (TWindowManager* manager = TWindowManager::GetInstance()) {
        manager->SetDrawingDisabled(disabled);
    }
}

// Closes the file whatever happens, because fclose stands on the left of the && and so runs even
// after a short write. Its result counts too, since buffered bytes may reach the disk only at the
// close. Size 0 skips fwrite and succeeds, as for an empty text file.
bool WriteAll(FILE* file, const void* bytes, std::size_t size) {
    const bool written = size == 0 || std::fwrite(bytes, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

void ReplaceFirst(std::string* text, const std::string& from, const std::string& to) {
    const std::size_t at = text->find(from);
    if (at != std::string::npos) {
        text->replace(at, from.length(), to);
    }
}

void PaintBlack() {
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer->BeginDraw(true)) {
        renderer->FillRect(TURect(0, 0, 800, 600), TColor(0, 0, 0, 1));
        renderer->EndDraw(true);
    }
}

}  // namespace

std::string GetAssetsFolder() {
    const str resources = gkGetResourcesFolder();
    if (resources.length() == 0 || resources.length() > 1024) {
        return std::string();
    }
    return std::string(resources.c_str()) + "/assets/";
}

FILE* GetTempFile(const char* suffix, std::string* path) {
    FILE* file = gkCreateTempFile("/tmp", suffix, path);
    if (!file) {
        std::fprintf(stderr, "unable to open tmp file /tmp/gkXXXXXX%s\n", suffix);
    }
    return file;
}

std::string AsFileURL(const std::string& path) {
    std::string url = "file://";
    for (char c : path) {
        if (c == ' ') {
            url += "%20";
        } else if (c == '+') {
            url += "%2B";
        } else {
            url += c;
        }
    }
    return url;
}

// A null name becomes an empty one and so counts as invalid. The file is looked up before the
// window is touched, so a missing movie never opens it.
TFlashHostData::TFlashHostData(const char* movieName) : mMovieName(movieName ? movieName : "") {
    mValid = mMovieName.length() > 0 && TFile::Exists(mMovieName.c_str());
    if (!mValid) {
        return;
    }
    mWebView = TWebView::GetInstance();
    if (!mWebView->Open()) {
        // Compared by pointer, so repeated failures of the same window give one log line.
        if (gFailedWebView != mWebView) {
            WriteDbg("failed to load FlashWindow nib");
            gFailedWebView = mWebView;
        }
        mValid = false;
        return;
    }
    mWebView->ShowCursor(true);
    mWebView->Show();
    gbFlashPlaying = true;
    mMovieAddress = AsFileURL(GetAssetsFolder() + mMovieName);
}

TFlashHostData::~TFlashHostData() {
    if (mValid) {
        // The game window is shown and blackened before the movie window is hidden, so the movie
        // window does not uncover an old game picture.
        SetDrawingDisabled(false);
        mWebView->ShowCursor(false);
        mWebView->ShowGameWindow();
        PaintBlack();
        PaintBlack();
        mWebView->Hide();
        gbFlashPlaying = false;
    }
    // Outside the validity test because CreateTempFiles does not check validity itself; an empty
    // path means there is no file to remove.
    for (const std::string* path : {&mLoaderPath, &mTextPath, &mPagePath}) {
        if (!path->empty()) {
            gkRemoveFile(path->c_str());
        }
    }
}

std::string TFlashHostData::MovieTexts() {
    std::string text;
    TPlatform* platform = TPlatform::GetInstance();
    TStringTable* table = platform ? platform->GetStringTable() : nullptr;
    if (!table) {
        return text;
    }
    std::list<str> keys;
    table->GetFlashStrings(keys);
    for (const str& key : keys) {
        // The test is case-sensitive: "flashTitle" stays whole, while "FLASH_TITLE" loses its
        // first six characters and becomes "TITLE". The lookup below still uses the full key.
        std::string name = key.c_str();
        // A key too short for the prefix keeps its whole name.
        if (name.compare(0, 5, "flash") != 0 && name.length() >= 6) {
            name = name.substr(6);
        }
        text += name;
        text += kTextSeparator;
        text += table->GetString(key, "", "", "", "", "").c_str();
        text += kTextSeparator;
    }
    return text;
}

bool TFlashHostData::CreateTempFiles() {
    // A copy, since the loader data is const and the frame rate byte may be changed below.
    std::vector<unsigned char> loader(kSwfData, kSwfData + kSwfDataSize);
    if ((mMovieName.find("intro.swf") != std::string::npos ||
         mMovieName.find("outro.swf") != std::string::npos) &&
        loader.size() > kFrameRateByte) {
        loader[kFrameRateByte] = kSlowFrameRate;
    }
    // Without translation the text file is still written, only empty, because the page passes its
    // address in either case.
    const std::string texts = mTranslate ? MovieTexts() : std::string();
    const std::string page = std::string(kBlankPage) + "\n";

    struct Output {
        const char* suffix;
        std::string* path;
        const void* bytes;
        std::size_t size;
    };
    // The entries point into loader, texts and page, which must stay alive and unchanged until the
    // loop ends.
    const Output outputs[] = {{".swf", &mLoaderPath, loader.data(), loader.size()},
                              {".txt", &mTextPath, texts.data(), texts.size()},
                              {".html", &mPagePath, page.data(), page.size()}};
    for (const Output& output : outputs) {
        if (!output.path->empty()) {
            // Written by an earlier start: a new file replaces it.
            gkRemoveFile(output.path->c_str());
        }
        // The path is stored in the member before any byte is written, so the destructor also
        // removes a file whose writing failed.
        FILE* file = GetTempFile(output.suffix, output.path);
        if (!file) {
            return false;
        }
        if (!WriteAll(file, output.bytes, output.size)) {
            WriteDbg("unable to write tmp file %s", output.path->c_str());
            return false;
        }
    }
    return true;
}

std::string TFlashHostData::BuildPage(unsigned width, unsigned height) const {
    std::string page =
        "<html><body style=\"margin: 0px\" bgcolor='#000000'><object name=\"flash\" data=\"$filename\" "
        "border=\"0\" width=\"$width\" height=\"$height\" loop=\"$loop\" >";
    page += "<PARAM NAME=\"flashvars\" VALUE=\"strings=";
    page += AsFileURL(mTextPath);
    page += "&swf=";
    page += mMovieAddress;
    page += "&endurl=";
    page += AsFileURL(mPagePath);
    page += "\">";
    page += "</object></body></html>";
    // The first match is the right one: all four placeholders stand in the object tag, ahead of
    // the movie address, so a movie name containing "$width" is left alone.
    ReplaceFirst(&page, "$filename", AsFileURL(mLoaderPath));
    ReplaceFirst(&page, "$width", std::to_string(width));
    ReplaceFirst(&page, "$height", std::to_string(height));
    ReplaceFirst(&page, "$loop", mLoop ? "true" : "false");
    return page;
}

bool TFlashHostData::Start(bool loop, bool translate, bool allowInput) {
    if (!mValid) {
        return false;
    }
    mLoop = loop;
    mTranslate = translate;
    mAllowInput = allowInput;
    // Must come before BuildPage, which reads the paths stored here. Drawing is suspended only
    // after this succeeds, so a failed start leaves the game drawing.
    if (!CreateTempFiles()) {
        return false;
    }
    unsigned width = 0;
    unsigned height = 0;
    bool fullscreen = false;
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->GetDisplay(&width, &height, &fullscreen);
    }
    SetDrawingDisabled(true);
    mWebView->LoadHTML(BuildPage(width, height));
    return true;
}

bool TFlashHostData::IsPlaying() {
    if (!mValid) {
        return false;
    }
    const std::string address = mWebView->EvalScript("location.href");
    if (!mPagePath.empty() && address.find(mPagePath) != std::string::npos) {
        return false;
    }
    mWebView->ShowCursor(true);
    return true;
}
