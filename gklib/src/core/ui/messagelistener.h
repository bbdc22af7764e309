// TMessageListener: a receiver of untargeted messages, offered each one
// before the focus window and the top modal window. The window manager owns
// the listeners it adopts.
#ifndef GK_CORE_UI_MESSAGELISTENER_H
#define GK_CORE_UI_MESSAGELISTENER_H

class TMessage;

class TMessageListener {
public:
    virtual ~TMessageListener();
    // True when consumed (the manager then deletes the posted message). For
    // a message posted from Lua this is the Lua-owned message inside.
    virtual bool OnMessage(TMessage* message) = 0;
};

#endif  // GK_CORE_UI_MESSAGELISTENER_H
