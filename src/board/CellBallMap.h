#pragma once
#include <algorithm>
#include <utility>
#include <vector>

class Grid;
class Ball;

// Which ball stands on each cell, in the order the cells were first registered. A board has
// at most 81 cells, so a flat list beats a hash map and keeps the order for free.
class CellBallMap {
public:
    using Entry = std::pair<Grid*, Ball*>;

    // The ball on a cell; null for a free cell or a cell never registered.
    Ball* Get(const Grid* cell) const {
        auto it = Find(cell);
        return it == entries_.end() ? nullptr : it->second;
    }
    bool Contains(const Grid* cell) const { return Find(cell) != entries_.end(); }
    // The entry of a cell, added at the end when the cell is new.
    Ball*& operator[](Grid* cell) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [cell](const Entry& e) { return e.first == cell; });
        if (it != entries_.end()) return it->second;
        entries_.emplace_back(cell, nullptr);
        return entries_.back().second;
    }
    size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry>::const_iterator Find(const Grid* cell) const {
        return std::find_if(entries_.begin(), entries_.end(), [cell](const Entry& e) { return e.first == cell; });
    }
    std::vector<Entry> entries_;
};
