// VButton: a button inside a sprite scene. Its look is one asset whose
// states "default", "over", "on", "on_over" and "disabled" follow hover,
// selection and disabling (every change a SwitchState with a fallback); it
// carries a caption text sprite laid over it (push button, type 0) or to
// its right (toggle buttons, types 1 and 2, whose clicks flip the
// selection). A click plays the optional sound through the game's sound
// layer and posts a button-press message (type 3) named after the button's
// node to the window hosting its scene, so window scripts handle sprite
// buttons as they handle the window system's buttons.
//
// A definition reads "id" "type" "scale" (depth 0) and "sound" (default
// depth); the caption reads the same definition as a text sprite and is
// centred both ways; then the object's keys ("type" becomes the object type
// as text too).
#ifndef GAME_SCENE_VBUTTON_H
#define GAME_SCENE_VBUTTON_H

#include <boost/shared_ptr.hpp>

#include "game/scene/vobject.h"

class VTextSprite;

class VButton : public VObject {
public:
    static boost::shared_ptr<VButton> Create(int id, str name);

    // Named "<name>_<id>", type "vbutton", layer 0, clickable.
    VButton(int id, str name);
    ~VButton() override;

    void Draw(const TDrawSpec& spec, int depth = -1) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnClick() override;
    void LoadFromTable(boost::shared_ptr<VLuaStyle> definition) override;
    // VObject's switch, then the caption is laid out against the button's
    // rectangle (the bounds of the button and its visible descendants).
    void SwitchAsset(str asset, str state, str fallback) override;

    // --- its own slots, in order ---
    virtual void SetText(str text);
    virtual void SetDisabled(bool disabled);
    virtual void SetSelected(bool selected);

    int GetButtonId() const { return mButtonId; }
    int GetButtonType() const { return mButtonType; }
    bool IsDisabled() const { return mDisabled; }
    bool IsSelected() const { return mSelected; }
    float GetButtonScale() const { return mButtonScale; }
    const str& GetSound() const { return mSound; }
    boost::shared_ptr<VTextSprite> GetCaption() const { return mCaption; }

protected:
    int mButtonId;
    boost::shared_ptr<VTextSprite> mCaption;
    int mButtonType = 0;
    bool mDisabled = false;
    bool mSelected = false;
    float mButtonScale = 1;
    str mSound;
};

#endif  // GAME_SCENE_VBUTTON_H
