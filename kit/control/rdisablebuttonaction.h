// RDisableButtonAction: the command of an RDisableButton. When the button
// is enabled and has a Lua command, and a window script exists, the command
// is handed to the screen flow (TWindowScript::InjectFunction). Otherwise
// nothing happens.
#ifndef GK_KIT_CONTROL_RDISABLEBUTTONACTION_H
#define GK_KIT_CONTROL_RDISABLEBUTTONACTION_H

#include "core/ui/button.h"

class RDisableButtonAction : public TButton::Action {
public:
    RDisableButtonAction();
    ~RDisableButtonAction() override;
    void DoAction(TButton* button) override;
};

#endif  // GK_KIT_CONTROL_RDISABLEBUTTONACTION_H
