// The sprite layer keeps the screen dirty while it is drawn, so its sprite
// animations play; a plain kit window lets a drawn screen rest.
#include "kit/window/rspritelayer.h"

#include <gtest/gtest.h>

#include "gklib/core/ui/widgetenv.h"

namespace {

TEST(RSpriteLayer, DrawingItMarksTheScreenDirtyAgain) {
    TCountingHost host;  // frames open
    TWidgetEnv env;
    TModalWindow* modal = env.PushDialog();
    modal->SetWindowSize(800, 600);
    RWindow* plain = new RWindow;
    modal->AdoptChild(plain, true);
    plain->SetWindowSize(100, 100);
    env.ui.Advance(20);
    env.ui.Send(TEvent::kIdle);
    ASSERT_GT(host.frames, 0);
    EXPECT_FALSE(env.Manager()->IsScreenDirty()) << "a drawn screen rests";

    RSpriteLayer* layer = new RSpriteLayer;  // with no sprites
    modal->AdoptChild(layer, true);
    layer->SetWindowSize(100, 100);
    const int frames = host.frames;
    env.ui.Advance(20);
    env.ui.Send(TEvent::kIdle);
    ASSERT_GT(host.frames, frames);
    EXPECT_TRUE(env.Manager()->IsScreenDirty());
}

}  // namespace
