// RAdaptImage: an "image" element: a picture window at (x, y) of the
// screen, the picture's size times its scale, at its alpha.
// Fields: x, y (int), source (a picture name), alpha (1), scale (1).
#ifndef GK_KIT_ADAPT_RADAPTIMAGE_H
#define GK_KIT_ADAPT_RADAPTIMAGE_H

#include "kit/adapt/radaptobject.h"

class TImage;

class RAdaptImage : public RAdaptObject {
public:
    RAdaptImage();
    // Takes the window out of the screen and deletes it (unless it has been
    // taken out, or deleted, already).
    ~RAdaptImage() override;

    // A new cacheable picture window in front of the screen's children.
    void AddToOwner() override;
    void SetField(const str& name, const str& value) override;

    // The picture window while it is on the screen; null once it was taken
    // out of it or deleted.
    TImage* GetImage() const;
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    str GetSource() const { return mSource; }
    float GetAlpha() const { return mAlpha; }
    float GetScale() const { return mScale; }

private:
    TWindowRef mImage;
    int mX = 0;
    int mY = 0;
    str mSource;
    float mAlpha = 1.0f;
    float mScale = 1.0f;
};

#endif  // GK_KIT_ADAPT_RADAPTIMAGE_H
