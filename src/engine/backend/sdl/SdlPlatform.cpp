#include "engine/backend/sdl/SdlPlatform.h"

#include <SDL_image.h>

#include <optional>
#include <vector>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/System.h"
#include "engine/backend/desktop/DesktopSystem.h"
#include "engine/backend/sdl/CanvasView.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlHandles.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SurfacePng.h"

namespace engine::sdl {
namespace {
std::optional<Key> GameKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_p:
            return Key::P;
        case SDLK_1:
        case SDLK_KP_1:
            return Key::Digit1;
        case SDLK_2:
        case SDLK_KP_2:
            return Key::Digit2;
        case SDLK_3:
        case SDLK_KP_3:
            return Key::Digit3;
        case SDLK_4:
        case SDLK_KP_4:
            return Key::Digit4;
        case SDLK_5:
        case SDLK_KP_5:
            return Key::Digit5;
        case SDLK_6:
        case SDLK_KP_6:
            return Key::Digit6;
        default:
            return std::nullopt;
    }
}

// A held arrow or Tab walks on; a held Enter, Escape or prop key acts once.
bool Repeats(Key key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right || key == Key::Tab ||
           key == Key::BackTab;
}
}  // namespace

struct SdlPlatform::Impl {
    WindowOptions options;
    Uint32 subsystems = 0;
    bool ttf = false;
    WindowPtr window;
    SurfacePtr surface;  // offscreen target
    RendererPtr renderer;
    std::unique_ptr<SdlRenderer> drawer;
    std::string backdrop;
    SdlAudio* audio = nullptr;  // owned by AudioDevice once installed

    std::optional<SDL_Event> pending;  // the event WaitForEvent woke up for
    bool closed = false;
    bool fingerDown = false;
    SDL_FingerID finger = 0;

    // A copy of the last frame drawn to a window, kept only once somebody reads pixels back:
    // a window's back buffer is gone after it is shown.
    bool keepFrames = false;
    bool frameValid = false;
    int frameWidth = 0, frameHeight = 0;
    std::vector<uint32_t> frame;  // SDL_PIXELFORMAT_RGBA8888: 0xRRGGBBAA

    bool CreateTarget();
    void SetWindowIcon();
    void OutputSize(int& width, int& height) const;
    Vec2 EventPixel(float x, float y) const;
    Vec2 ToCanvas(const Scene& scene, Vec2 pixel) const;
    void Handle(Scene& scene, const SDL_Event& event);
    void CaptureFrame();
    bool EnsureFrameCopy();
};

bool SdlPlatform::Impl::CreateTarget() {
    if (options.offscreen) {
        // Only what drawing into memory needs: no video driver, so it runs without a display.
        // Nobody closes an offscreen run by its window, so SIGINT and SIGTERM keep their usual
        // meaning (SDL would turn them into a quit event nobody may be waiting for, and a
        // stuck script or test would outlive its timeout).
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
        subsystems |= SDL_INIT_EVENTS;
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (surface) renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
        return renderer != nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    subsystems |= SDL_INIT_VIDEO;
    window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return false;
    int pixelWidth = options.width, pixelHeight = options.height;
    SDL_GetWindowSizeInPixels(window.get(), &pixelWidth, &pixelHeight);
    const bool software = UsesSoftwareRenderer(options.renderer, pixelWidth, pixelHeight);
    Log::Info(std::string("renderer ") + RendererChoiceName(options.renderer) + ": drawing " +
              (software ? "in software" : "accelerated") + " at " + std::to_string(pixelWidth) + "x" +
              std::to_string(pixelHeight));
    SetWindowIcon();
    if (!software) {
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) Log::Warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
    }
    if (!renderer) {
        // The software renderer draws into the window's own framebuffer; without this hint SDL
        // backs that framebuffer with an OpenGL texture and loads a whole GL driver to show it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    return renderer != nullptr;
}

void SdlPlatform::Impl::SetWindowIcon() {
    if (options.icon.empty()) return;
    SurfacePtr icon;
    if (options.icon.ends_with(".svg")) {
        // Window managers scale the icon down for their task bars; 128 pixels look sharp there.
        if (SDL_RWops* source = SDL_RWFromFile(options.icon.c_str(), "rb")) {
            icon.reset(IMG_LoadSizedSVG_RW(source, 128, 128));
            SDL_RWclose(source);
        }
    } else {
        icon.reset(IMG_Load(options.icon.c_str()));
    }
    if (icon)
        SDL_SetWindowIcon(window.get(), icon.get());
    else
        Log::Warning("cannot read the window icon " + options.icon + ": " + IMG_GetError());
}

void SdlPlatform::Impl::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer.get(), &width, &height);
}

Vec2 SdlPlatform::Impl::EventPixel(float x, float y) const {
    // Mouse events come in window points; on high-density screens the drawable has more pixels.
    if (!window) return {x, y};
    int windowWidth = 0, windowHeight = 0, width = 0, height = 0;
    SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    OutputSize(width, height);
    if (windowWidth <= 0 || windowHeight <= 0) return {x, y};
    return {x * static_cast<float>(width) / static_cast<float>(windowWidth),
            y * static_cast<float>(height) / static_cast<float>(windowHeight)};
}

Vec2 SdlPlatform::Impl::ToCanvas(const Scene& scene, Vec2 pixel) const {
    int width = 0, height = 0;
    OutputSize(width, height);
    return CanvasView::Fit(scene.canvasSize(), width, height).ToCanvas(pixel);
}

void SdlPlatform::Impl::Handle(Scene& scene, const SDL_Event& event) {
    int width = 0, height = 0;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse copies would tap twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            const Vec2 point =
                ToCanvas(scene, EventPixel(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                scene.PointerDown(point);
            else
                scene.PointerUp(point);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP: {
            // One finger at a time, as the game's controls expect; a second finger is ignored.
            const bool down = event.type == SDL_FINGERDOWN;
            if (down ? fingerDown : (!fingerDown || event.tfinger.fingerId != finger)) break;
            fingerDown = down;
            finger = event.tfinger.fingerId;
            OutputSize(width, height);
            const Vec2 point = ToCanvas(
                scene, {event.tfinger.x * static_cast<float>(width), event.tfinger.y * static_cast<float>(height)});
            if (down)
                scene.PointerDown(point);
            else
                scene.PointerUp(point);
            break;
        }
        case SDL_TEXTINPUT:
            scene.TypeText(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_AC_BACK) {
                if (!event.key.repeat) scene.PressBack();
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                scene.EraseText();
            } else if (event.key.keysym.sym == SDLK_v && (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) &&
                       !event.key.repeat) {
                // A paste types what the clipboard holds.
                if (char* pasted = SDL_HasClipboardText() ? SDL_GetClipboardText() : nullptr) {
                    scene.TypeText(pasted);
                    SDL_free(pasted);
                }
            } else if (auto key = GameKey(event.key.keysym); key && (!event.key.repeat || Repeats(*key))) {
                scene.PressKey(*key);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: {
                    OutputSize(width, height);
                    Screen::width = width;
                    Screen::height = height;
                    const Vec2 canvas = CanvasView::CanvasFor(width, height);
                    if (!(scene.canvasSize() == canvas)) scene.SetCanvasSize(canvas);
                    Scene::MarkDirty();
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                    Scene::MarkDirty();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture went with the device; start the caches afresh.
            drawer = std::make_unique<SdlRenderer>(renderer.get(), backdrop);
            Scene::MarkDirty();
            break;
        case SDL_RENDER_TARGETS_RESET:
            Scene::MarkDirty();
            break;
        case SDL_QUIT:
            closed = true;
            break;
        default:
            break;
    }
}

void SdlPlatform::Impl::CaptureFrame() {
    OutputSize(frameWidth, frameHeight);
    frame.resize(static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight));
    frameValid =
        frameWidth > 0 && frameHeight > 0 &&
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA8888, frame.data(), frameWidth * 4) == 0;
}

bool SdlPlatform::Impl::EnsureFrameCopy() {
    if (!keepFrames) {
        keepFrames = true;
        // Nothing was kept of the frame on screen: draw the scene once more to read it.
        if (Scene* scene = Scene::Current(); scene && drawer) {
            scene->Render(*drawer);
            CaptureFrame();
            SDL_RenderPresent(renderer.get());
        }
    }
    return frameValid;
}

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() { Close(); }

bool SdlPlatform::Open(const WindowOptions& options) {
    Close();
    impl_->options = options;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (options.width <= 0 || options.height <= 0 || !impl_->CreateTarget()) {
        Log::Error(std::string("cannot open the game's ") + (options.offscreen ? "offscreen surface" : "window") +
                   ": " + SDL_GetError());
        Close();
        return false;
    }
    if (TTF_Init() == 0)
        impl_->ttf = true;
    else
        Log::Error(std::string("SDL_ttf does not start, texts are not drawn: ") + TTF_GetError());
    impl_->backdrop = options.backdrop;
    impl_->drawer = std::make_unique<SdlRenderer>(impl_->renderer.get(), impl_->backdrop);

    if (options.audio) {
        auto audio = std::make_unique<SdlAudio>();
        impl_->audio = audio.get();
        AudioDevice::Install(std::move(audio));
    }
    System::Install(std::make_unique<desktop::DesktopSystem>());
    Scene::MarkDirty();
    return true;
}

void SdlPlatform::Close() {
    Impl& impl = *impl_;
    // The audio device lives in AudioDevice; it goes with the platform that made it.
    if (impl.audio && &AudioDevice::Current() == impl.audio)
        AudioDevice::Install(std::make_unique<RecordingAudioDevice>());
    impl.audio = nullptr;
    impl.drawer.reset();  // textures and fonts before their renderer and SDL_ttf
    impl.renderer.reset();
    impl.surface.reset();
    impl.window.reset();
    if (impl.ttf) TTF_Quit();
    impl.ttf = false;
    if (impl.subsystems) SDL_QuitSubSystem(impl.subsystems);
    impl.subsystems = 0;
    impl.pending.reset();
    impl.closed = impl.fingerDown = false;
    impl.keepFrames = impl.frameValid = false;
    impl.frame = {};
}

float SdlPlatform::PixelAspect() const {
    int width = 0, height = 0;
    impl_->OutputSize(width, height);
    return height > 0 ? static_cast<float>(width) / static_cast<float>(height)
                      : CanvasView::kMinWidth / CanvasView::kDesignHeight;
}

Vec2 SdlPlatform::CanvasSize() const {
    int width = 0, height = 0;
    impl_->OutputSize(width, height);
    return CanvasView::CanvasFor(width, height);
}

int SdlPlatform::PixelWidth() const {
    int width = 0, height = 0;
    impl_->OutputSize(width, height);
    return width;
}

int SdlPlatform::PixelHeight() const {
    int width = 0, height = 0;
    impl_->OutputSize(width, height);
    return height;
}

bool SdlPlatform::PumpEvents(Scene& scene) {
    if (!impl_->renderer) return false;
    if (impl_->pending) {
        const SDL_Event event = *impl_->pending;
        impl_->pending.reset();
        impl_->Handle(scene, event);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) impl_->Handle(scene, event);
    return !impl_->closed;
}

bool SdlPlatform::WaitForEvent(int timeoutMs) {
    if (impl_->pending) return true;
    if (!impl_->renderer) return false;
    SDL_Event event;
    const int got = timeoutMs < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeoutMs);
    if (got != 1) return false;
    impl_->pending = event;  // handed to the scene by the next PumpEvents, in order
    return true;
}

void SdlPlatform::Present(Scene& scene) {
    if (!impl_->drawer) return;
    scene.Render(*impl_->drawer);
    if (impl_->window && impl_->keepFrames) impl_->CaptureFrame();
    SDL_RenderPresent(impl_->renderer.get());
}

bool SdlPlatform::Screenshot(const std::string& file) {
    Impl& impl = *impl_;
    if (!impl.renderer) return false;
    if (impl.surface) {
        // Offscreen, nothing draws the surface between the frames that are shown on purpose:
        // draw the scene as it stands, so the picture is what the screen would show now.
        if (Scene* scene = Scene::Current(); scene && impl.drawer) scene->Render(*impl.drawer);
        SDL_RenderFlush(impl.renderer.get());
        return SaveSurfacePng(impl.surface.get(), file);
    }
    if (impl.EnsureFrameCopy()) {
        SurfacePtr copy(SDL_CreateRGBSurfaceWithFormatFrom(impl.frame.data(), impl.frameWidth, impl.frameHeight, 32,
                                                           impl.frameWidth * 4, SDL_PIXELFORMAT_RGBA8888));
        if (copy) return SaveSurfacePng(copy.get(), file);
    }
    Log::Warning("cannot save the screenshot " + file + ": " + SDL_GetError());
    return false;
}

uint32_t SdlPlatform::ReadPixel(int x, int y) {
    Impl& impl = *impl_;
    if (!impl.renderer) return 0;
    if (impl.surface) {
        SDL_Surface* surface = impl.surface.get();
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
        SDL_RenderFlush(impl.renderer.get());
        const auto* row = static_cast<const Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface->format, &r, &g, &b, &a);
        return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | uint32_t{a};
    }
    if (!impl.EnsureFrameCopy() || x < 0 || y < 0 || x >= impl.frameWidth || y >= impl.frameHeight) return 0;
    return impl.frame[static_cast<size_t>(y) * static_cast<size_t>(impl.frameWidth) + static_cast<size_t>(x)];
}

bool SdlPlatform::ShowMessage(const std::string& title, const std::string& text) {
    // SDL shows it without being started, and gives up at once where there is no display.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace engine::sdl
