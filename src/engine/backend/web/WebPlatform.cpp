#include "engine/backend/web/WebPlatform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "engine/Audio.h"
#include "engine/Keys.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/backend/sdl/CanvasView.h"
#include "engine/backend/web/SafeArea.h"
#include "engine/backend/web/WebAudio.h"
#include "engine/backend/web/WebShare.h"
#include "engine/backend/web/WebSystem.h"

namespace engine::web {
namespace {
constexpr const char* kCanvas = "#canvas";

// clang-format off
// Takes the canvas's 2-D context; keeps a step of history so that the browser's back gesture
// stays on the page; tells the game when the page goes away. 0 without a canvas.
EM_JS(int, js_open_canvas, (const char* selector, void* impl), {
    const canvas = document.querySelector(UTF8ToString(selector));
    if (!canvas) return 0;
    Module.lineupCanvas.ctx = canvas.getContext("2d", {alpha: false});
    if (!(history.state && history.state.lineup)) history.pushState({lineup: true}, "");  // not again on a reload
    window.addEventListener("popstate", () => {
        if (Module.lineupLeaving) return;
        history.pushState({lineup: true}, "");
        Module._lineup_back_pressed(impl);
    });
    window.addEventListener("pagehide", () => Module._lineup_page_hidden(impl));
    // A paste types what the clipboard holds (the game has no field of the page's own).
    Module.lineupPasted = [];
    document.addEventListener("paste", (event) => {
        const text = event.clipboardData ? event.clipboardData.getData("text") : "";
        if (!text) return;
        event.preventDefault();
        Module.lineupPasted.push(text);
        Module._lineup_pasted(impl);
    });
    Module.lineupWake = () => Module._lineup_redraw(impl);
    return Module.lineupCanvas.ctx ? 1 : 0;
});
EM_JS(void, js_start_audio, (), { Module.lineupAudio.start(); });
// The next text pasted and not yet taken (allocated), or null.
EM_JS(char*, js_take_pasted, (), {
    const text = Module.lineupPasted.shift();
    return text === undefined ? 0 : allocateUTF8(text);
});
// The canvas as a PNG file in the game's file system, and, unless the browser's share sheet
// takes it (download 0), offered to the player as a download (a page's nearest thing to a
// picture saved on the device). 0, with nothing offered, when the canvas cannot be read or gives
// no PNG (a canvas the browser cannot encode gives "data:,").
EM_JS(int, js_screenshot, (const char* file, int download), {
    try {
        const path = UTF8ToString(file);
        const url = Module.lineupCanvas.ctx.canvas.toDataURL("image/png");
        if (!url.startsWith("data:image/png")) throw new Error("the canvas gives no PNG");
        const bytes = Uint8Array.from(atob(url.slice(url.indexOf(",") + 1)), (c) => c.charCodeAt(0));
        const folder = path.slice(0, path.lastIndexOf("/"));
        if (folder) FS.mkdirTree(folder);
        FS.writeFile(path, bytes);
        if (!download) return 1;
        const link = document.createElement("a");
        link.href = url;
        link.download = path.slice(path.lastIndexOf("/") + 1);
        link.click();
        return 1;
    } catch (e) {
        console.warn("lineup: the screen cannot be saved: " + e);
        return 0;
    }
});
// Back past the page's own step of history; where there is nothing before it, the page loads
// again (a page opened from the home screen has no history).
EM_JS(void, js_leave, (), {
    Module.lineupLeaving = true;
    history.go(-2);
    setTimeout(() => location.reload(), 600);
});
// What each frame cost the page's main thread, for the page's measures (the last 600 kept).
EM_JS(void, js_frame_done, (double milliseconds), {
    const stats = Module.lineupFrames;
    stats.count += 1;
    stats.times.push(milliseconds);
    if (stats.times.length > 600) stats.times.shift();
});
// clang-format on

struct Input {
    enum Kind { Down, Up, Cancel, Back, KeyPress, Type, Erase } kind;
    Vec2 css;  // CSS pixels from the canvas's top-left corner
    Key key = Key::Escape;
    std::string text;  // what Type types
};

// Whether a browser key name is one character (a letter, a digit, a sign), which the key types.
bool TypesACharacter(const std::string& name) {
    if (name.empty()) return false;
    const auto lead = static_cast<unsigned char>(name[0]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return name.size() == length;
}

// The game's key for a browser key name (KeyboardEvent.key), or none for the browser to keep.
std::optional<Key> GameKey(const std::string& name, bool shift) {
    static const std::pair<const char*, Key> kKeys[] = {
        {"ArrowUp", Key::Up},  {"ArrowDown", Key::Down}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
        {"Enter", Key::Enter}, {" ", Key::Space},        {"Escape", Key::Escape},  {"p", Key::P},
        {"P", Key::P},         {"1", Key::Digit1},       {"2", Key::Digit2},       {"3", Key::Digit3},
        {"4", Key::Digit4},    {"5", Key::Digit5},       {"6", Key::Digit6}};
    if (name == "Tab") return shift ? Key::BackTab : Key::Tab;
    for (const auto& [browserName, key] : kKeys)
        if (name == browserName) return key;
    return std::nullopt;
}

// Held down, only the moving keys repeat.
bool Repeats(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right || key == Key::Tab ||
           key == Key::BackTab;
}
}  // namespace

struct WebPlatform::Impl {
    WebRenderer renderer;
    std::deque<Input> input;
    Frame frame;
    std::function<void()> save;
    double cssWidth = 0, cssHeight = 0;
    double lastFrame = 0;
    bool framePending = false;  // an animation frame is asked for
    long timer = 0;             // a timer is set (its id), 0 for none
    bool inputCame = false;
    bool resized = true;    // the page changed size since the last frame (or was never measured)
    bool touching = false;  // a touch is under way: the mouse events the browser makes from it are dropped

    void Measure() {
        emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
        const double density = emscripten_get_device_pixel_ratio();
        const int width = static_cast<int>(std::lround(cssWidth * density));
        const int height = static_cast<int>(std::lround(cssHeight * density));
        // Sizing a canvas blanks it even at the size it has, and the renderer draws again
        // only what changed (a size that changes makes it draw the whole frame).
        int hasWidth = 0, hasHeight = 0;
        emscripten_get_canvas_element_size(kCanvas, &hasWidth, &hasHeight);
        if (width != hasWidth || height != hasHeight) emscripten_set_canvas_element_size(kCanvas, width, height);
    }
    // A page that runs no frames (another tab has the game) leaves the keys and the mouse to the
    // page's own controls.
    bool Plays() const { return static_cast<bool>(frame); }
    void Wake(bool byInput) {
        inputCame = inputCame || byInput;
        if (timer) {
            emscripten_clear_timeout(timer);
            timer = 0;
        }
        if (framePending || !frame) return;
        framePending = true;
        emscripten_request_animation_frame(&Impl::OnAnimationFrame, this);
    }
    static EM_BOOL OnAnimationFrame(double now, void* data) {
        const double began = emscripten_get_now();
        auto& impl = *static_cast<Impl*>(data);
        impl.framePending = false;
        if (!impl.Plays()) return EM_FALSE;  // closed since the frame was asked for
        const double elapsed = impl.lastFrame > 0 ? (now - impl.lastFrame) / 1000.0 : 1.0 / 60;
        impl.lastFrame = now;
        const bool inputCame = impl.inputCame;
        impl.inputCame = false;
        const int next = impl.frame(elapsed, inputCame);
        js_frame_done(emscripten_get_now() - began);
        // A wait shorter than a frame is the next animation frame.
        if (next >= 0 && next <= 17)
            impl.Wake(false);
        else if (next > 0)
            impl.timer = emscripten_set_timeout(&Impl::OnTimer, next, data);
        return EM_FALSE;
    }
    static void OnTimer(void* data) {
        auto& impl = *static_cast<Impl*>(data);
        impl.timer = 0;
        impl.Wake(false);
    }
    void Push(Input::Kind kind, Vec2 css, Key key = Key::Escape, std::string text = {}) {
        input.push_back({kind, css, key, std::move(text)});
        js_start_audio();  // sound may start with the player's first touch
        Wake(true);
    }
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto& impl = *static_cast<Impl*>(data);
        if (event->button != 0 || impl.touching || !impl.Plays()) return EM_FALSE;
        impl.Push(type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Input::Down : Input::Up,
                  {static_cast<float>(event->targetX), static_cast<float>(event->targetY)});
        return EM_TRUE;
    }
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& impl = *static_cast<Impl*>(data);
        // The browser took the touch away (a system gesture, a call coming in): no tap.
        if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            if (impl.touching) impl.Push(Input::Cancel, {});
            impl.touching = false;
            return EM_FALSE;  // a cancel cannot be prevented, and the browser says so when asked
        }
        // One finger, as the game's controls expect: the first that went down.
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged) continue;
            const Vec2 css{static_cast<float>(touch.targetX), static_cast<float>(touch.targetY)};
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && !impl.touching) {
                impl.touching = true;
                impl.Push(Input::Down, css);
            } else if (type != EMSCRIPTEN_EVENT_TOUCHSTART && impl.touching) {
                impl.touching = false;
                impl.Push(Input::Up, css);
            }
            break;
        }
        return EM_TRUE;  // no mouse copies, no scrolling, no zoom
    }
    static EM_BOOL OnKey(int /*type*/, const EmscriptenKeyboardEvent* event, void* data) {
        if (event->ctrlKey || event->altKey || event->metaKey) return EM_FALSE;  // the browser's own shortcuts
        auto& impl = *static_cast<Impl*>(data);
        if (!impl.Plays()) return EM_FALSE;
        const std::string name = event->key;
        if (name == "Backspace") {
            impl.Push(Input::Erase, {});
            return EM_TRUE;
        }
        // A character key types its character too, as a desktop's text input does.
        const bool types = TypesACharacter(name);
        if (types) impl.Push(Input::Type, {}, Key::Escape, name);
        const std::optional<Key> key = GameKey(name, event->shiftKey);
        if (!key) return types ? EM_TRUE : EM_FALSE;
        if (!event->repeat || Repeats(*key)) impl.Push(Input::KeyPress, {}, *key);
        return EM_TRUE;  // Tab stays on the game, Space does not scroll
    }
    // A turned phone or a resized window: the next frame measures again (PumpEvents).
    static EM_BOOL OnResize(int /*type*/, const EmscriptenUiEvent* /*event*/, void* data) {
        auto& impl = *static_cast<Impl*>(data);
        impl.resized = true;
        impl.Wake(false);
        return EM_FALSE;
    }
    static EM_BOOL OnVisibility(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* data) {
        auto& impl = *static_cast<Impl*>(data);
        if (event->hidden && impl.save) impl.save();
        return EM_FALSE;
    }
};

// The browser's back gesture leaves the page unless the page keeps a step of history of its
// own: each back is taken as the back key and the step put back.
extern "C" EMSCRIPTEN_KEEPALIVE void lineup_back_pressed(WebPlatform::Impl* impl) { impl->Push(Input::Back, {}); }
// A sprite finished decoding: the frame is drawn again with it.
extern "C" EMSCRIPTEN_KEEPALIVE void lineup_redraw(WebPlatform::Impl* impl) {
    Scene::MarkDirty();
    impl->Wake(false);
}
extern "C" EMSCRIPTEN_KEEPALIVE void lineup_pasted(WebPlatform::Impl* impl) {
    if (!impl->Plays()) return;
    while (char* text = js_take_pasted()) {
        impl->Push(Input::Type, {}, Key::Escape, text);
        std::free(text);
    }
}
extern "C" EMSCRIPTEN_KEEPALIVE void lineup_page_hidden(WebPlatform::Impl* impl) {
    if (impl->save) impl->save();
}

WebPlatform::WebPlatform() : impl_(std::make_unique<Impl>()) {}
WebPlatform::~WebPlatform() { Close(); }

bool WebPlatform::Open() {
    Impl* impl = impl_.get();
    const int found = js_open_canvas(kCanvas, impl);
    if (!found) return false;
    impl->Measure();
    emscripten_set_mousedown_callback(kCanvas, impl, EM_TRUE, &Impl::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, impl, EM_TRUE, &Impl::OnMouse);
    emscripten_set_touchstart_callback(kCanvas, impl, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchend_callback(kCanvas, impl, EM_TRUE, &Impl::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, impl, EM_TRUE, &Impl::OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, impl, EM_TRUE, &Impl::OnKey);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, impl, EM_FALSE, &Impl::OnResize);
    emscripten_set_visibilitychange_callback(impl, EM_FALSE, &Impl::OnVisibility);
    AudioDevice::Install(std::make_unique<WebAudio>());
    System::Install(std::make_unique<WebSystem>());
    return true;
}

void WebPlatform::Close() {
    if (impl_ && impl_->timer) emscripten_clear_timeout(impl_->timer);
    if (impl_) impl_->frame = nullptr;
}

Vec2 WebPlatform::CanvasSize() const { return sdl::CanvasView::CanvasFor(PixelWidth(), PixelHeight()); }
int WebPlatform::PixelWidth() const { return static_cast<int>(std::lround(impl_->cssWidth)); }
int WebPlatform::PixelHeight() const { return static_cast<int>(std::lround(impl_->cssHeight)); }

bool WebPlatform::PumpEvents(Scene& scene) {
    if (impl_->resized) {
        impl_->resized = false;
        impl_->Measure();
        Screen::width = PixelWidth();
        Screen::height = PixelHeight();
        const Vec2 canvas = CanvasSize();
        if (!(scene.canvasSize() == canvas)) scene.SetCanvasSize(canvas);
        // A notch, rounded corners and a home indicator keep the controls in from the edges
        // (the backdrops still reach them); the insets come in CSS pixels.
        const web::SafeInsets insets = web::SafeAreaInsets();
        const float units = PixelWidth() > 0 ? canvas.x / static_cast<float>(PixelWidth()) : 1.0f;
        const Edges safe{insets.left * units, insets.bottom * units, insets.right * units, insets.top * units};
        if (!(scene.safeArea() == safe)) scene.SetSafeArea(safe);
        Scene::MarkDirty();
    }
    const sdl::CanvasView view = sdl::CanvasView::Fit(scene.canvasSize(), PixelWidth(), PixelHeight());
    while (!impl_->input.empty()) {
        const Input input = impl_->input.front();
        impl_->input.pop_front();
        if (input.kind == Input::Back)
            scene.PressBack();
        else if (input.kind == Input::KeyPress)
            scene.PressKey(input.key);
        else if (input.kind == Input::Type)
            scene.TypeText(input.text);
        else if (input.kind == Input::Erase)
            scene.EraseText();
        else if (input.kind == Input::Cancel)
            scene.PointerCancel();
        else if (input.kind == Input::Down)
            scene.PointerDown(view.ToCanvas(input.css));
        else
            scene.PointerUp(view.ToCanvas(input.css));
    }
    return true;
}

void WebPlatform::Present(Scene& scene) { scene.Render(impl_->renderer); }

bool WebPlatform::Screenshot(const std::string& file) {
    const bool sheetTakesIt = PageCanShare({{}, {}, file, {}});
    return js_screenshot(file.c_str(), sheetTakesIt ? 0 : 1) != 0;
}

void WebPlatform::SetBackdrop(std::string sprite) { impl_->renderer.SetBackdrop(std::move(sprite)); }

void WebPlatform::Run(Frame frame) {
    impl_->frame = std::move(frame);
    impl_->Wake(false);
}

void WebPlatform::Redraw() { impl_->Wake(false); }

void WebPlatform::Leave() {
    Close();
    js_leave();
}

void WebPlatform::OnHidden(std::function<void()> save) { impl_->save = std::move(save); }

}  // namespace engine::web
