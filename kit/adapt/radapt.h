// RAdapt: a window whose content is described by an XML file (the adapt
// file) instead of Lua children: pictures, animations that start after a
// delay and may loop, sounds that start after a delay, and localised texts.
// Its Lua definition names the file ("xmlfile") and holds a sprite layer
// child named "adapt_spritelayer" (an RSpriteLayer) that carries the
// animations, drawn above the pictures and texts.
//
// The adapt file (XML or ZXML): the first top-level element "adapt"; its
// child elements "image", "anim", "sound" and "text" in document order
// (others are skipped), each with its fields as child elements holding
// their values as text (see the element classes). Later elements are drawn
// above earlier ones. An empty name, a file that cannot be read or one
// without "adapt" gives an empty screen.
//
// The delayed items run as tasks on the platform task list (the platform
// timer), whether or not the window is on top; they are taken back when the
// screen goes, and a looping sound stops then.
#ifndef GK_KIT_ADAPT_RADAPT_H
#define GK_KIT_ADAPT_RADAPT_H

#include <list>

#include "core/ui/image.h"
#include "core/ui/windowref.h"

class RAdaptObject;
class RSpriteLayer;
class TXmlNode;

// The factory: a new RAdapt.
TWindow* RAdaptDynamicCreate();

class RAdapt : public TImage {
public:
    // Cacheable; no file, no objects, no sprite layer.
    RAdapt();
    // ClearScreen.
    ~RAdapt() override;

    static TWindowClassId ClassId();
    // "RAdapt".
    const char* GetTypeName() override;
    // True for RAdapt, then TImage's answer.
    bool IsKindOf(TWindowClassId id) override;

    // TWindow::PostChildrenInit; "xmlfile" (the current name); the sprite
    // layer (the descendant "adapt_spritelayer" when it is an RSpriteLayer);
    // InitializeScreen.
    void PostChildrenInit(TWindowStyle& style) override;
    // Nothing: the window shows only its children.
    void Draw() override;

    // ClearScreen, ParseFile, every object put on the screen in order, then
    // the sprite layer to the front of its siblings.
    void InitializeScreen();
    // Deletes every object (their windows, tasks and sprites go with them).
    void ClearScreen();
    // Reads the file into objects (nothing for an empty name).
    void ParseFile();
    void ParseImageNode(TXmlNode* node);
    void ParseAnimNode(TXmlNode* node);
    void ParseSoundNode(TXmlNode* node);
    void ParseTextNode(TXmlNode* node);

    str GetFileName() const { return mFileName; }
    void SetFileName(str name) { mFileName = name; }
    const std::list<RAdaptObject*>& GetObjects() const { return mObjects; }
    // The sprite layer while it is still this window's descendant of that
    // name; null otherwise.
    RSpriteLayer* GetSpriteLayer();
    void SetSpriteLayer(RSpriteLayer* layer);

private:
    // Owner set, appended, filled from the node's fields.
    void AddObject(RAdaptObject* object, TXmlNode* node);

    str mFileName;
    std::list<RAdaptObject*> mObjects;
    TWindowRef mSpriteLayer;
};

#endif  // GK_KIT_ADAPT_RADAPT_H
