/*
 * Answers every call of the web view interface with failure, an empty string or no action.
 */
#include "core/ui/nullwebview.h"

bool TNullWebView::Open() { return false; }

void TNullWebView::Show() {}

void TNullWebView::ShowGameWindow() {}

void TNullWebView::Hide() {}

void TNullWebView::LoadHTML(const std::string&) {}

std::string TNullWebView::EvalScript(const std::string&) { return std::string(); }

void TNullWebView::ShowCursor(bool) {}
