// VMachineButton: one option of a machine shown on the machine (a mix on a
// mixer tank, an ingredient, a topping, a press shape). A click chooses the
// option for the machine's next piece of work and walks the player over as
// a click on the machine would. The button shows its stripe picture and
// cross-fades (300 ms) to its icon after the pointer has rested on it for
// half a second; an option improved by a quality upgrade is tinted.
// Definition: VButton's keys ("id" is the option passed to the machine);
// the attributes "icon" and "stripe" name the states of the assets "icon"
// and "stripe"; the asset "button" is the plain face. Main thread only.
#ifndef GK_GAME_MACHINES_VMACHINEBUTTON_H
#define GK_GAME_MACHINES_VMACHINEBUTTON_H

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "game/scene/vbutton.h"

class VAlphaEffect;
class VMachine;

class VMachineButton : public VButton {
public:
    static const char* const kClickSound;

    // With a hover glow of 0.05.
    static boost::shared_ptr<VMachineButton> Create(boost::shared_ptr<VMachine> machine);

    // Id 0, unnamed, type "machine button", layer 10.
    explicit VMachineButton(boost::shared_ptr<VMachine> machine);
    ~VMachineButton() override;

    // Adds the icon (and stripe) pictures; does not run the base Init.
    void Init() override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    void OnMouseHover(unsigned int ms) override;
    void OnClick() override;
    void Update(bool paused) override;

    // Removes the pictures, back to the plain face; true tints (0, 1, 1).
    void SetUpgraded(bool upgraded);
    // Cross-fades to the icon (true) or the stripe (false), from the alpha
    // the previous fades had reached.
    void SwapVisual(bool showIcon);

    boost::shared_ptr<VMachine> GetMachine() const { return mMachine.lock(); }
    boost::shared_ptr<VObject> GetIcon() const { return mIcon; }
    boost::shared_ptr<VObject> GetStripe() const { return mStripe; }
    boost::shared_ptr<VAlphaEffect> GetStripeFade() const { return mStripeFade; }
    boost::shared_ptr<VAlphaEffect> GetIconFade() const { return mIconFade; }
    bool IsUpgraded() const { return mUpgraded; }
    bool IsShowingIcon() const { return mShowIcon; }

private:
    boost::weak_ptr<VMachine> mMachine;
    boost::shared_ptr<VObject> mIcon;
    boost::shared_ptr<VObject> mStripe;
    boost::shared_ptr<VAlphaEffect> mStripeFade;
    boost::shared_ptr<VAlphaEffect> mIconFade;
    bool mUpgraded;
    bool mShowIcon;
};

#endif  // GK_GAME_MACHINES_VMACHINEBUTTON_H
