#pragma once

#include <windows.h>

#include <string>

namespace vorlen::runner {

// A top-level window scaled to its monitor's DPI. It routes messages to HandleMessage, keeps a
// hosted child view over its client area with the focus, holds a minimum size, follows DPI and
// light/dark changes and can end the message loop when destroyed.
class Win32Window {
public:
    struct Point {
        int x;
        int y;
    };
    struct Size {
        int width;
        int height;
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden, at `origin` and `size` in logical pixels. False when the
    // window cannot be created or OnWindowCreated refuses.
    bool OpenWindow(const std::wstring& title, const Point& origin, const Size& size);
    // Answers ShowWindow's result: whether the window was visible *before*, so showing the
    // hidden window answers false. Nothing relies on the answer.
    bool ShowMainWindow();
    void SetExitOnClose(bool exitOnClose);
    RECT ClientArea() const;
    HWND WindowHandle() const { return _window; }
    // The child content: parented to this window, covering its client area, with the focus.
    void AttachChildView(HWND child);

    static constexpr int kMinTrackWidth = 720;
    static constexpr int kMinTrackHeight = 620;
    static constexpr wchar_t kClassName[] = L"ENGINE_RUNNER_WIN32_WINDOW";

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool OnWindowCreated();
    virtual void OnWindowDestroyed();
    // Destroys the window; the last window object also unregisters the class.
    void TearDown();

private:
    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) noexcept;

    bool _exitOnClose = false;
    HWND _window = nullptr;
    HWND _child = nullptr;
};

}  // namespace vorlen::runner
