/*
 * Owns the single movie window in a function-local static pointer. GetInstance fills it on demand
 * and SetFactory empties it, so pointers handed out before a SetFactory call are dead afterwards.
 */
#include "core/ui/webview.h"

#include <memory>

#include "core/ui/nullwebview.h"

namespace {

TWebView::Factory gFactory = nullptr;

std::unique_ptr<TWebView>& Instance() {
    static std::unique_ptr<TWebView> instance;
    return instance;
}

}  // namespace

TWebView::~TWebView() = default;

TWebView* TWebView::GetInstance() {
    std::unique_ptr<TWebView>& instance = Instance();
    if (!instance) {
        TWebView* made = gFactory ? gFactory() : nullptr;
        instance.reset(made ? made : new TNullWebView);
    }
    return instance.get();
}

void TWebView::SetFactory(Factory factory) {
    gFactory = factory;
    Instance().reset();
}
