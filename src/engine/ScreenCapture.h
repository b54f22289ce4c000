#pragma once
#include <functional>
#include <string>

namespace engine {

// Writes what the screen shows as a PNG file. A backend with pixels installs its writer at
// start-up; a headless run has none.
class ScreenCapture {
public:
    using Writer = std::function<bool(const std::string& file)>;
    static void Install(Writer writer) { writer_ = std::move(writer); }
    static bool Available() { return static_cast<bool>(writer_); }
    static bool WriteScreen(const std::string& file) { return writer_ && writer_(file); }

private:
    static inline Writer writer_;
};

}  // namespace engine
