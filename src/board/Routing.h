#pragma once
#include <cstdint>
#include <vector>

// The step by which the search reached a node: `up` means the node lies one row above
// (y - 1) the node it came from, `down` one row below, `left` one column to the left,
// `right` one column to the right.
enum class Direction : int32_t { up = 0, down = 1, left = 2, right = 3 };

// A node of the path search; the board cell derives from it, so the search writes its
// bookkeeping straight into the board's own cells.
class RoutingObject {
public:
    virtual ~RoutingObject() = default;

    int x = 0;  // column, from the left
    int y = 0;  // row, from the top
    int targetDistance = 0;
    int moveDistance = 0;
    int moveSum = 0;  // targetDistance + moveDistance: the search's ordering key
    bool isCanMove = true;
    Direction direction = Direction::up;
};

// A board of nodes, node (x, y) at [x][y].
using RoutingMap = std::vector<std::vector<RoutingObject*>>;

// Best-first search over free cells joined by their sides, guided by the Manhattan distance
// to the target. The neighbour order is fixed (up, down, left, right) and ties go to the
// earliest discovered node, so the same board always yields the same path.
class Routing {
public:
    static Routing& Instance();

    RoutingMap map;
    std::vector<RoutingObject*> open;    // discovered, not yet expanded, in discovery order
    std::vector<RoutingObject*> closed;  // expanded, and blocked nodes met at the edge
    std::vector<RoutingObject*> route;   // the result, next-to-start .. end

    // True when a path leads from start (the selected ball's cell) to end (a free cell).
    bool IsRouting(RoutingObject* start, RoutingObject* end, const RoutingMap& mapArray);
    // The result of the last search; the next search overwrites it, so callers copy it.
    std::vector<RoutingObject*>& GetRoute() { return route; }

private:
    RoutingObject* At(int x, int y) const;
    void Visit(RoutingObject* center, int x, int y, Direction direction, RoutingObject* end);
    void BuildRoute(RoutingObject* start, RoutingObject* end);
};
