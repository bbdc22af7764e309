// TWindowSpider: a visitor over a window tree. TWindow::ForEachChild calls
// Process on each direct child; a spider that wants to go deeper calls
// ForEachChild on the window it is given.
#ifndef GK_CORE_UI_WINDOWSPIDER_H
#define GK_CORE_UI_WINDOWSPIDER_H

class TWindow;

class TWindowSpider {
public:
    virtual ~TWindowSpider();
    // True: go on with the next sibling; false: stop this sibling loop.
    virtual bool Process(TWindow* window) = 0;
};

#endif  // GK_CORE_UI_WINDOWSPIDER_H
