#pragma once
#include <optional>
#include <string>

#include "engine/Clock.h"

// Every date the game keeps is local time as engine::DateTime::ToText writes it
// ("2026/12/23 09:05:07"), which reads back to the second.
namespace StoredDate {

// The stored text read back. Empty text and "0" mean none; any other text that does not read
// is none too, with a warning that names `what` it was.
std::optional<engine::DateTime> Read(const std::string& text, const std::string& what);

}  // namespace StoredDate
