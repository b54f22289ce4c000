#pragma once
// Boards as small text pictures, one row a line, top row first, cells apart by spaces:
//   Y Y . B .
//   . R . . .
// A letter is a ball's colour, '.' an empty cell; other characters are left to the reader
// (a path map marks its start with 'S'). Every test and benchmark uses this one
// alphabet, so a picture means the same board wherever it appears.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
            if (const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)]; c != kEmpty) marks.push_back({x, y, c});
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

}  // namespace BoardPicture
