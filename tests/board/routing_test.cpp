// Path finding on pictures: 'S' the ball, 'E' the target, '#' a blocked cell, '.' free.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/BoardPicture.h"
#include "board/Routing.h"
#include "engine/Log.h"

namespace {

struct Board {
    std::vector<std::unique_ptr<RoutingObject>> nodes;
    RoutingMap map;
    RoutingObject* start = nullptr;
    RoutingObject* end = nullptr;
};

Board FromPicture(const std::vector<std::string>& picture) {
    Board board;
    const std::vector<std::string> rows = BoardPicture::Rows(picture);
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows[0].size());
    board.map.assign(static_cast<size_t>(width), std::vector<RoutingObject*>(static_cast<size_t>(height)));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto node = std::make_unique<RoutingObject>();
            node->x = x;
            node->y = y;
            const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            // The ball's own cell is occupied, as on the board.
            node->isCanMove = c != '#' && c != 'S';
            if (c == 'S') board.start = node.get();
            if (c == 'E') board.end = node.get();
            board.map[static_cast<size_t>(x)][static_cast<size_t>(y)] = node.get();
            board.nodes.push_back(std::move(node));
        }
    return board;
}

std::string Describe(const std::vector<RoutingObject*>& route) {
    std::string out;
    for (auto* node : route) out += "(" + std::to_string(node->x) + "," + std::to_string(node->y) + ")";
    return out;
}

const std::vector<std::string> kEmpty9 = {". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                                          ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                                          ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."};

std::vector<std::string> With(std::vector<std::string> rows, int sx, int sy, int ex, int ey) {
    rows[static_cast<size_t>(sy)][static_cast<size_t>(2 * sx)] = 'S';
    rows[static_cast<size_t>(ey)][static_cast<size_t>(2 * ex)] = 'E';
    return rows;
}

struct RouteCase {
    const char* name;
    std::vector<std::string> picture;
    std::string route;  // empty: no path
};

class RoutingCases : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RoutingCases, FindsTheRouteInWalkingOrder) {
    const RouteCase& c = GetParam();
    Board board = FromPicture(c.picture);
    ASSERT_TRUE(board.start && board.end);
    engine::Log::ClearRecent();
    Routing& routing = Routing::Instance();
    const bool found = routing.IsRouting(board.start, board.end, board.map);
    EXPECT_EQ(Describe(routing.GetRoute()), c.route);
    EXPECT_EQ(found, !c.route.empty());
    if (c.route.empty()) {
        EXPECT_NE(engine::Log::Recent().find("Routing: no path"), std::string::npos);
        return;
    }
    // Every route: leaves out the start, ends on the target, one side-step at a time over free cells.
    const auto& route = routing.GetRoute();
    EXPECT_EQ(route.back(), board.end);
    const RoutingObject* previous = board.start;
    for (auto* node : route) {
        EXPECT_NE(node, board.start);
        EXPECT_TRUE(node->isCanMove);
        EXPECT_EQ(std::abs(node->x - previous->x) + std::abs(node->y - previous->y), 1);
        previous = node;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Board, RoutingCases,
    ::testing::Values(RouteCase{"AlongTheTopRow", With(kEmpty9, 0, 0, 2, 0), "(1,0)(2,0)"},
                      RouteCase{"StraightUp", With(kEmpty9, 4, 4, 4, 0), "(4,3)(4,2)(4,1)(4,0)"},
                      RouteCase{"TieGoesToUpFirst", With(kEmpty9, 4, 4, 5, 3), "(4,3)(5,3)"},
                      RouteCase{"NextToTheStart", With(kEmpty9, 4, 4, 3, 4), "(3,4)"},
                      RouteCase{
                          "EnclosedTarget", {". . . . .", ". . # . .", ". # E # .", ". . # . .", "S . . . ."}, ""},
                      RouteCase{"EnclosedBall", {". # . . .", "# S # . .", ". # . . .", ". . . . .", ". . . . E"}, ""},
                      // The greedy search runs into the pocket first and still finds the way round it.
                      RouteCase{"AroundADeadEnd",
                                {". . . . . . .", ". # # # # # .", ". . . . . # .", "S . . . . # E", ". . . . . # .",
                                 ". # # # # # .", ". . . . . . ."},
                                "(0,2)(0,1)(0,0)(1,0)(2,0)(3,0)(4,0)(5,0)(6,0)(6,1)(6,2)(6,3)"}),
    [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(Routing, TheSameBoardAlwaysGivesTheSamePath) {
    Board board = FromPicture(With(kEmpty9, 1, 7, 7, 1));
    Routing& routing = Routing::Instance();
    ASSERT_TRUE(routing.IsRouting(board.start, board.end, board.map));
    const std::string first = Describe(routing.GetRoute());
    ASSERT_TRUE(routing.IsRouting(board.start, board.end, board.map));
    EXPECT_EQ(Describe(routing.GetRoute()), first);
}

}  // namespace
