// TNullWebView: the movie window of a platform without a movie player, the
// default of TWebView::GetInstance and the template of a back end. It never
// opens, so no movie starts; everything else does nothing.
#ifndef GK_CORE_UI_NULLWEBVIEW_H
#define GK_CORE_UI_NULLWEBVIEW_H

#include "core/ui/webview.h"

class TNullWebView : public TWebView {
public:
    TNullWebView() = default;

    bool Open() override;
    void Show() override;
    void ShowGameWindow() override;
    void Hide() override;
    void LoadHTML(const std::string& page) override;
    std::string EvalScript(const std::string& script) override;
    void ShowCursor(bool show) override;
};

#endif  // GK_CORE_UI_NULLWEBVIEW_H
