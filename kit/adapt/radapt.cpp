/*
 * Builds a window's content from an XML file. PostChildrenInit takes the file name and the sprite
 * layer, then InitializeScreen clears the old objects, parses the file into mObjects and puts each
 * object on the screen. The window owns these objects, and they reach back to it through their
 * owner pointer when they are added and when they are deleted.
 */
#include "kit/adapt/radapt.h"

#include "core/files/xmlnode.h"
#include "core/ui/windowstyle.h"
#include "kit/adapt/radaptanim.h"
#include "kit/adapt/radaptimage.h"
#include "kit/adapt/radaptsound.h"
#include "kit/adapt/radapttext.h"
#include "kit/window/rspritelayer.h"

TWindow* RAdaptDynamicCreate() { return new RAdapt; }

namespace {
const char* const kSpriteLayerName = "adapt_spritelayer";
}

RAdapt::RAdapt() : TImage(true), mFileName("") {}

// The objects must go here, while this window is still whole: their destructors ask it for its
// sprite layer and take their windows out of it.
RAdapt::~RAdapt() { ClearScreen(); }

TWindowClassId RAdapt::ClassId() { return FactoryId(&RAdaptDynamicCreate); }

const char* RAdapt::GetTypeName() { return "RAdapt"; }

bool RAdapt::IsKindOf(TWindowClassId id) { return id == ClassId() || TImage::IsKindOf(id); }

void RAdapt::PostChildrenInit(TWindowStyle& style) {
    TWindow::PostChildrenInit(style);
    // The current name is the default, so one given earlier through SetFileName stays when the
    // style has no "xmlfile".
    mFileName = style.GetString("xmlfile", mFileName);
    TWindow* layer = GetChildWindow(str(kSpriteLayerName), -1);
    SetSpriteLayer(layer ? layer->GetCast<RSpriteLayer>() : nullptr);
    InitializeScreen();
}

void RAdapt::Draw() {}

void RAdapt::SetSpriteLayer(RSpriteLayer* layer) { mSpriteLayer = TWindowRef(layer); }

RSpriteLayer* RAdapt::GetSpriteLayer() {
    RSpriteLayer* layer = mSpriteLayer.GetAs<RSpriteLayer>();
    if (!layer) {
        return nullptr;
    }
    // A layer taken away since is never reached again.
    TWindow* found = GetChildWindow(str(kSpriteLayerName), -1);
    return found == layer ? layer : nullptr;
}

void RAdapt::InitializeScreen() {
    ClearScreen();
    ParseFile();
    for (RAdaptObject* object : mObjects) {
        object->AddToOwner();
    }
    if (RSpriteLayer* layer = GetSpriteLayer()) {
        // This has to follow the loop: pictures are adopted in front of the existing children and
        // would otherwise cover the animations.
        layer->SetWindowDepth(kDepthFront);
    }
}

void RAdapt::ClearScreen() {
    std::list<RAdaptObject*> objects;
    // Swapping first leaves mObjects empty while the destructors run, so nobody can find a deleted
    // object in it.
    objects.swap(mObjects);
    for (RAdaptObject* object : objects) {
        delete object;
    }
}

void RAdapt::AddObject(RAdaptObject* object, TXmlNode* node) {
    object->SetOwner(this);
    // From here on the list owns the object, and ClearScreen will free it.
    mObjects.push_back(object);
    object->ReadFields(node);
}

void RAdapt::ParseImageNode(TXmlNode* node) { AddObject(new RAdaptImage, node); }

void RAdapt::ParseAnimNode(TXmlNode* node) { AddObject(new RAdaptAnim, node); }

void RAdapt::ParseSoundNode(TXmlNode* node) { AddObject(new RAdaptSound, node); }

void RAdapt::ParseTextNode(TXmlNode* node) { AddObject(new RAdaptText, node); }

void RAdapt::ParseFile() {
    if (mFileName.length() == 0) {
        return;
    }
    TXmlNode document;
    document.ParseFile(mFileName.c_str());
    TXmlNode* adapt = nullptr;
    str name;
    TXmlNode* child = nullptr;
    document.ResetChildren();
    while (document.GetNextChild(&name, &child)) {
        if (child && name == str("adapt")) {
            adapt = child;
            break;
        }
    }
    if (!adapt) {
        return;
    }
    adapt->ResetChildren();
    while (adapt->GetNextChild(&name, &child)) {
        if (!child) {
            continue;
        }
        if (name == str("image")) {
            ParseImageNode(child);
        } else if (name == str("anim")) {
            ParseAnimNode(child);
        } else if (name == str("sound")) {
            ParseSoundNode(child);
        } else if (name == str("text")) {
            ParseTextNode(child);
        }
    }
}
