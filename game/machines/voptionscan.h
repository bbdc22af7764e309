// VOptionScan: how an option machine (mixer, ingredient machine, press,
// infuser, topping machine) ties its selections to the upgrades when it is
// initialised. For i = 1 .. the number of selections: the option is active
// when the upgrade named by the upgrade format with i is; the machine's own
// visuals of option i follow; the button "button%i" is shown exactly when
// active and marked upgraded by the quality format (none: never); an active
// option runs its button's Init and unlocks the machine. Then the machine's
// base Init runs when it is unlocked or the level is endless, and the
// machine is visible exactly when it is unlocked. VMachine::ScanOptions
// runs a scan.
#ifndef GK_GAME_MACHINES_VOPTIONSCAN_H
#define GK_GAME_MACHINES_VOPTIONSCAN_H

struct VOptionScan {
    enum eVisuals {
        kNoVisuals,
        // "tank%i", when there is one, visible exactly when active.
        kTanks,
        // When active: "static_top1", "static_top2", "anim_top1",
        // "anim_top2" switch their asset "anim" to "upgrade%i" (fallback
        // "default"); the highest active option's look remains.
        kIngredientTops
    };
    enum eButtons {
        // The button of an active option must exist.
        kActiveButtons,
        // As kActiveButtons, and Init runs on every button there is.
        kInitEveryButton,
        // Every option's button must exist, active or not.
        kEveryButton
    };

    const char* upgradeFormat;
    // Null: SetUpgraded(false) on every button.
    const char* qualityFormat;
    eVisuals visuals;
    eButtons buttons;

    static const VOptionScan kMixer;
    static const VOptionScan kIngredient;
    static const VOptionScan kPress;
    static const VOptionScan kInfuser;
    static const VOptionScan kTopping;
};

#endif  // GK_GAME_MACHINES_VOPTIONSCAN_H
