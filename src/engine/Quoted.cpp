#include "engine/Quoted.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

void AppendHex(std::string& out, const char* prefix, uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += prefix;
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at text[at] and its length in bytes; length 0 when the
// bytes there are no valid sequence (cut short, overlong, a surrogate, beyond U+10FFFF).
struct Sequence {
    uint32_t codePoint = 0;
    size_t length = 0;
};
Sequence DecodeAt(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    uint32_t codePoint = 0, least = 0;
    if (lead < 0x80) return {lead, 1};
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) return {};
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) return {};
    return {codePoint, length};
}

bool IsControl(uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 || codePoint == 0x2029;
}

void AppendEscaped(std::string& out, std::string_view text, bool quoting) {
    for (size_t at = 0; at < text.size();) {
        const Sequence sequence = DecodeAt(text, at);
        if (sequence.length == 0) {
            AppendHex(out, "\\x", static_cast<unsigned char>(text[at]), 2);
            ++at;
            continue;
        }
        const uint32_t c = sequence.codePoint;
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (IsControl(c)) {
            if (c <= 0x7F)
                AppendHex(out, "\\x", c, 2);
            else
                AppendHex(out, "\\u", c, 4);
        } else {
            if (quoting && (c == '"' || c == '\\')) out += '\\';
            out.append(text.substr(at, sequence.length));
        }
        at += sequence.length;
    }
}

}  // namespace

std::string Quoted(std::string_view text, size_t limit) {
    // Cut after `limit` characters, never inside one; a stray byte counts as one character, so
    // a long run of them is cut too.
    size_t characters = 0, cut = text.size();
    for (size_t at = 0; at < text.size(); ++characters) {
        if (characters == limit) cut = at;
        at += std::max<size_t>(DecodeAt(text, at).length, 1);
    }
    std::string out = "\"";
    AppendEscaped(out, text.substr(0, cut), true);
    out += '"';
    if (characters > limit) out += "… (" + std::to_string(characters - limit) + " more characters)";
    return out;
}

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendEscaped(out, text, false);
    return out;
}

}  // namespace engine
