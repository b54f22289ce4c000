#include "engine/LineBreaking.h"

#include <algorithm>

namespace engine {
namespace {

struct Glyph {
    std::string_view bytes;
    char32_t code;
};

std::vector<Glyph> Decode(std::string_view text) {
    std::vector<Glyph> glyphs;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        length = std::min(length, text.size() - i);
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        glyphs.push_back({text.substr(i, length), code});
        i += length;
    }
    return glyphs;
}

// Marks that close a phrase (full-width comma, full stop, closing quotes and brackets...):
// never the first thing on a line.
bool IsClosing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"\uFF0C\u3002\u3001\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\u300B\u3009\uFF09\u300D\u300F\u3011\u3015\u3017"
        U"\u201D\u2019\u2026\u2014\uFF5E\u00B7\u30FB\uFF3D\uFF5D%,.!?:;)]}>";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Japanese small kana, the long-vowel mark and the iteration marks belong to the character
// before them, as a closing mark does: never the first thing on a line.
bool IsJapaneseTail(char32_t c) {
    static constexpr std::u32string_view kTails =
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u3095\u3096"
        U"\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6"
        U"\u30FC\u3005\u309D\u309E\u30FD\u30FE";
    return kTails.find(c) != std::u32string_view::npos;
}

// Marks that open one (opening quotes and brackets): never the last thing on a line.
bool IsOpening(char32_t c) {
    static constexpr std::u32string_view kOpening =
        U"\u300A\u3008\uFF08\u300C\u300E\u3010\u3014\u3016\u201C\u2018\uFF3B\uFF5B([{<";
    return kOpening.find(c) != std::u32string_view::npos;
}

// Chinese, Japanese and full-width characters: a line may end after any of them.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF) || c == 0x2014 || c == 0x2026 ||
           c == 0x201C || c == 0x201D || c == 0x2018 || c == 0x2019;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Whether a line may end between glyph `before` and glyph `after`.
bool MayBreakBetween(char32_t before, char32_t after) {
    if (IsClosing(after) || IsJapaneseTail(after) || IsOpening(before)) return false;
    if (IsSpace(before)) return true;
    if (IsSpace(after)) return false;  // the space goes with the word before it
    return IsWide(before) || IsWide(after);
}

std::string_view Trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.size() >= 3 && line.substr(line.size() - 3) == "\u3000") line.remove_suffix(3);
    return line;
}

std::string Joined(const std::vector<std::string_view>& pieces, size_t from, size_t to) {
    std::string joined;
    for (size_t p = from; p < to; ++p) joined += pieces[p];
    return joined;
}

// How many characters a run holds, its closing marks aside, and whether the last of them is
// a Chinese (wide) one.
struct Count {
    size_t characters = 0;
    bool lastWide = false;
};
Count CountCharacters(std::string_view run) {
    Count count;
    for (const Glyph& glyph : Decode(run))
        if (!IsClosing(glyph.code) && !IsSpace(glyph.code)) {
            ++count.characters;
            count.lastWide = IsWide(glyph.code);
        }
    return count;
}

// A paragraph's last line does not hold one Chinese character alone (with its closing marks):
// the line before gives it its last piece, as long as that line keeps two characters and the
// last line still fits. `firstPieces` holds each of the paragraph's lines' first piece; the
// paragraph's lines are the last ones of `lines`.
template <class Fits>
void KeepCompanyOnTheLastLine(const std::vector<std::string_view>& pieces, const std::vector<size_t>& firstPieces,
                              const Fits& fits, std::vector<std::string>& lines) {
    if (firstPieces.size() < 2 || lines.size() < 2) return;
    const size_t lastFirst = firstPieces.back(), previousFirst = firstPieces[firstPieces.size() - 2];
    const Count alone = CountCharacters(Joined(pieces, lastFirst, pieces.size()));
    if (alone.characters != 1 || !alone.lastWide || lastFirst - previousFirst < 2) return;
    const std::string kept = Joined(pieces, previousFirst, lastFirst - 1);
    const std::string moved = Joined(pieces, lastFirst - 1, pieces.size());
    if (CountCharacters(kept).characters < 2 || !fits(moved)) return;
    lines[lines.size() - 2] = std::string(Trimmed(kept));
    lines.back() = std::string(Trimmed(moved));
}

void BreakParagraph(std::string_view paragraph, float width, const MeasureText& measure,
                    std::vector<std::string>& lines) {
    const std::vector<Glyph> glyphs = Decode(paragraph);
    // Pieces: runs of glyphs that stay together; a line may end after each piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const bool last = i + 1 == glyphs.size();
        if (last || MayBreakBetween(glyphs[i].code, glyphs[i + 1].code)) {
            const size_t from = static_cast<size_t>(glyphs[start].bytes.data() - paragraph.data());
            const size_t to = static_cast<size_t>(glyphs[i].bytes.data() - paragraph.data()) + glyphs[i].bytes.size();
            pieces.push_back(paragraph.substr(from, to - from));
            start = i + 1;
        }
    }

    std::string line;
    auto fits = [&](std::string_view candidate) { return measure(Trimmed(candidate)) <= width; };
    // The first piece of each line, while every line is made of whole pieces (a word cut
    // where the line is full is not).
    std::vector<size_t> firstPieces;
    bool wholePieces = true;
    auto flush = [&] {
        lines.emplace_back(Trimmed(line));
        line.clear();
    };
    for (size_t p = 0; p < pieces.size(); ++p) {
        const std::string_view piece = pieces[p];
        if (line.empty()) firstPieces.push_back(p);
        if (fits(line + std::string(piece))) {
            line += piece;
            continue;
        }
        if (!line.empty()) {
            flush();
            firstPieces.push_back(p);
        }
        if (fits(piece)) {
            line = piece;
            continue;
        }
        // A piece wider than a whole line (a long word): cut it where the line is full.
        wholePieces = false;
        for (const Glyph& glyph : Decode(piece)) {
            if (!line.empty() && !IsClosing(glyph.code) && !fits(line + std::string(glyph.bytes))) flush();
            if (line.empty() && IsSpace(glyph.code)) continue;
            line += glyph.bytes;
        }
    }
    if (!line.empty() || paragraph.empty()) lines.emplace_back(Trimmed(line));
    if (wholePieces) KeepCompanyOnTheLastLine(pieces, firstPieces, fits, lines);
}
}  // namespace

std::vector<std::string> BreakLines(std::string_view text, float width, const MeasureText& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        BreakParagraph(paragraph, width, measure, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

std::vector<std::string> SplitAtNewlines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1)
        lines.emplace_back(text.substr(start, end - start));
    lines.emplace_back(text.substr(start));
    return lines;
}

}  // namespace engine
