#pragma once
// Boards as small text pictures, one row a line, top row first, cells apart by spaces:
//   Y Y . B .
//   . R . . .
// A letter is a ball's colour, '.' an empty cell; other characters are left to the reader
// (a path map marks its start with 'S'). Every test and benchmark uses this one
// alphabet, so a picture means the same board wherever it appears.
//
// Special balls carry a mark right after their letter, as one cell: "R*" is a red wildcard,
// "B#" a blue bomb that clears its block (see kKindMarks). Such pictures are read with
// Cells(), which splits at spaces only; a picture without marks reads the same either way.
#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/GameModel.h"

namespace BoardPicture {

// The colour letters in colour-index order: yellow, blue, green, red, white, orange, purple.
inline constexpr std::string_view kColourLetters = "YBGRWOP";
inline constexpr char kEmpty = '.';

// The colour index of a letter; -1 for a character that is no colour.
inline int ColourOf(char letter) {
    const size_t at = kColourLetters.find(letter);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The letter of a colour index; '?' for an index without one.
inline char LetterOf(int colour) {
    return colour >= 0 && colour < static_cast<int>(kColourLetters.size()) ? kColourLetters[static_cast<size_t>(colour)]
                                                                           : '?';
}

// The picture's rows, one character per cell: spaces dropped, blank lines skipped.
inline std::vector<std::string> Rows(const std::vector<std::string>& lines) {
    std::vector<std::string> rows;
    for (const std::string& line : lines) {
        std::string row;
        for (char c : line)
            if (c != ' ' && c != '\t' && c != '\r') row += c;
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}
inline std::vector<std::string> Rows(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return Rows(lines);
}

// One cell of a picture that is not empty.
struct Mark {
    int x, y;
    char letter;
};
inline std::vector<Mark> Marks(const std::vector<std::string>& rows) {
    std::vector<Mark> marks;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
            if (const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; c != kEmpty)
                marks.push_back({x, y, c});
    return marks;
}

// A picture of `width` × `height` cells, each drawn by `letterAt(x, y)`.
inline std::string Draw(int width, int height, const std::function<char(int x, int y)>& letterAt) {
    std::string text;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            text += letterAt(x, y);
            if (x + 1 < width) text += ' ';
        }
        text += '\n';
    }
    return text;
}

// The mark of each special kind; a bomb's mark also says what it clears.
struct KindMark {
    char mark;
    SpecialBallType kind;
    int bombType = 0;
};
inline constexpr std::array<KindMark, 21> kKindMarks = {{
    {'+', SpecialBallType::AddScore}, {'$', SpecialBallType::AddGold},  {'!', SpecialBallType::Lightning},
    {'*', SpecialBallType::Colours},  {'-', SpecialBallType::Bomb, 0},  {'|', SpecialBallType::Bomb, 1},
    {'#', SpecialBallType::Bomb, 2},  {'f', SpecialBallType::Freeze},   {'x', SpecialBallType::Destroy},
    {'j', SpecialBallType::Jump},     {'i', SpecialBallType::Frost},    {'~', SpecialBallType::Discolor},
    {'s', SpecialBallType::Split},    {'o', SpecialBallType::Obstacle}, {'a', SpecialBallType::Armour},
    {'d', SpecialBallType::Devil},    {'w', SpecialBallType::Cobweb},   {'I', SpecialBallType::Frost_1},
    {'A', SpecialBallType::Armour_1}, {'D', SpecialBallType::Devil_1},  {'W', SpecialBallType::Cobweb_1},
}};

inline std::optional<KindMark> KindOfMark(char mark) {
    for (const KindMark& known : kKindMarks)
        if (known.mark == mark) return known;
    return std::nullopt;
}

// The mark of a kind ("" for a plain ball, "?" for a kind without one).
inline std::string MarkOf(SpecialBallType kind, int bombType = 0) {
    if (kind == SpecialBallType::Normal) return "";
    for (const KindMark& known : kKindMarks)
        if (known.kind == kind && (kind != SpecialBallType::Bomb || known.bombType == bombType)) return {known.mark};
    return "?";
}

// A picture whose cells may carry kind marks, one string per cell, split at spaces.
inline std::vector<std::vector<std::string>> Cells(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    auto endCell = [&] {
        if (!cell.empty()) row.push_back(cell);
        cell.clear();
    };
    for (char c : text) {
        if (c == '\n') {
            endCell();
            if (!row.empty()) rows.push_back(row);
            row.clear();
        } else if (c == ' ' || c == '\t' || c == '\r') {
            endCell();
        } else {
            cell += c;
        }
    }
    endCell();
    if (!row.empty()) rows.push_back(row);
    return rows;
}

}  // namespace BoardPicture
