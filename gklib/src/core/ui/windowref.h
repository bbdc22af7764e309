// TWindowRef: a handle to a window that does not keep it alive and that the
// window's deletion clears. Get() answers the window while it exists and
// null from the moment its destructor starts, so a holder never reaches a
// deleted window through it (see LIFETIME in window.h).
//
// Copies share the window's liveness token; a handle costs one shared
// count. Main thread only, like the windows themselves.
#ifndef GK_CORE_UI_WINDOWREF_H
#define GK_CORE_UI_WINDOWREF_H

#include <boost/shared_ptr.hpp>

class TWindow;

class TWindowRef {
public:
    // An empty handle (Get() answers null).
    TWindowRef() = default;
    // A handle to the window (null: an empty handle).
    TWindowRef(TWindow* window);  // NOLINT: converts like the pointer it replaces

    // The window while it lives; null once it is being deleted or for an
    // empty handle.
    TWindow* Get() const { return mLife ? *mLife : nullptr; }
    // The window as a T when it lives and is one (T::ClassId()); else null.
    template <class T>
    T* GetAs() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Whether the handle refers to this live window (never true for null).
    bool Is(const TWindow* window) const { return window && Get() == window; }
    void Reset() { mLife.reset(); }

private:
    boost::shared_ptr<TWindow*> mLife;
};

#endif  // GK_CORE_UI_WINDOWREF_H
