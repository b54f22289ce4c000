#include "board/Routing.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"

namespace {
int Manhattan(const RoutingObject* a, const RoutingObject* b) { return std::abs(a->x - b->x) + std::abs(a->y - b->y); }
bool Contains(const std::vector<RoutingObject*>& list, const RoutingObject* node) {
    return std::find(list.begin(), list.end(), node) != list.end();
}
}  // namespace

Routing& Routing::Instance() {
    static Routing routing;
    return routing;
}

RoutingObject* Routing::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(map.size())) return nullptr;
    const auto& column = map[static_cast<size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<size_t>(y)];
}

bool Routing::IsRouting(RoutingObject* start, RoutingObject* end, const RoutingMap& mapArray) {
    open.clear();
    closed.clear();
    route.clear();
    map = mapArray;
    // A target that cannot be entered has no path (its walk-back fields would be stale).
    if (!start || !end || !end->isCanMove) {
        engine::Log::Info("Routing: no path, the target cell cannot be entered");
        return false;
    }

    RoutingObject* center = start;
    for (;;) {
        closed.push_back(center);
        if (auto it = std::find(open.begin(), open.end(), center); it != open.end()) open.erase(it);
        if (Contains(closed, end)) {
            BuildRoute(start, end);
            break;
        }
        // Fixed order: up, down, left, right. The map bounds stand in for the board size.
        Visit(center, center->x, center->y - 1, Direction::up, end);
        Visit(center, center->x, center->y + 1, Direction::down, end);
        Visit(center, center->x - 1, center->y, Direction::left, end);
        Visit(center, center->x + 1, center->y, Direction::right, end);
        if (open.empty()) {
            engine::Log::Info("Routing: no path to the target cell");
            break;
        }
        // Smallest key; the earliest discovered wins a tie.
        center = *std::min_element(open.begin(), open.end(), [](const RoutingObject* a, const RoutingObject* b) {
            return a->moveSum < b->moveSum;
        });
    }
    return !route.empty();
}

void Routing::Visit(RoutingObject* center, int x, int y, Direction direction, RoutingObject* end) {
    RoutingObject* node = At(x, y);
    if (!node || Contains(closed, node) || Contains(open, node)) return;
    if (!node->isCanMove) {
        closed.push_back(node);
        return;
    }
    node->direction = direction;
    node->moveDistance = Manhattan(node, center);
    node->targetDistance = Manhattan(node, end);
    node->moveSum = node->targetDistance + node->moveDistance;
    open.push_back(node);
}

void Routing::BuildRoute(RoutingObject* start, RoutingObject* end) {
    RoutingObject* node = end;
    // Every step goes back to a node expanded earlier, so the walk reaches the start; the
    // bound only guards against a map whose nodes were changed mid-search.
    const size_t limit = closed.size() + 1;
    while (node) {
        route.push_back(node);
        if (node == start || route.size() > limit) break;
        switch (node->direction) {
            case Direction::up:
                node = At(node->x, node->y + 1);
                break;
            case Direction::down:
                node = At(node->x, node->y - 1);
                break;
            case Direction::left:
                node = At(node->x + 1, node->y);
                break;
            case Direction::right:
                node = At(node->x - 1, node->y);
                break;
        }
    }
    if (route.empty() || route.back() != start) {
        engine::Log::Error("Routing: the walk back from the target does not reach the start; no route");
        route.clear();
        return;
    }
    route.pop_back();  // the start is where the ball already stands
    std::reverse(route.begin(), route.end());
}
