#include "meta/StoredDate.h"

#include "engine/Log.h"

namespace StoredDate {

std::optional<engine::DateTime> Read(const std::string& text, const std::string& what) {
    if (text.empty() || text == "0") return std::nullopt;
    auto date = engine::DateTime::Parse(text);
    if (!date) engine::Log::Warning(what + " \"" + text + "\" does not read; taken as none");
    return date;
}

}  // namespace StoredDate
