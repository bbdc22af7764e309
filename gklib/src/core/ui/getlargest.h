// GetLargest: the largest right and bottom edges among the visited windows,
// starting from a given width and height.
#ifndef GK_CORE_UI_GETLARGEST_H
#define GK_CORE_UI_GETLARGEST_H

#include "core/ui/windowspider.h"

class GetLargest : public TWindowSpider {
public:
    GetLargest(int width, int height) : mWidth(width), mHeight(height) {}
    bool Process(TWindow* window) override;
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }

private:
    int mWidth;
    int mHeight;
};

#endif  // GK_CORE_UI_GETLARGEST_H
