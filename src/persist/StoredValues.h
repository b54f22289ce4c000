#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The text forms of stored values. Decoding never fails loudly: text the game did not
// write is reported by returning nothing, and the caller reads the key's default.
namespace StoredValues {

// Decimal integers joined by ","; the empty list is the empty text.
std::string EncodeIntList(const std::vector<int>& list);
std::optional<std::vector<int>> DecodeIntList(const std::string& text);

// A JSON array of integers, "[1,2,3]".
std::string EncodeJsonIntArray(const std::vector<int>& list);
std::optional<std::vector<int>> DecodeJsonIntArray(const std::string& text);

// Reads an integer list key, logging a warning and answering the empty list for a bad value.
std::vector<int> ReadIntList(const std::string& key);
std::vector<int> ReadJsonIntArray(const std::string& key, const std::vector<int>& defaultValue);

// Reads an integer key in full and answers it within least..most; a value outside is
// logged once and kept as read. An absent key or one that is no integer reads the default.
int32_t ReadIntWithin(const std::string& key, int32_t defaultValue, int32_t least, int32_t most);

}  // namespace StoredValues
