#include "content/harbour/harbour_layout.hpp"

#include <cmath>

namespace content::harbour {
namespace {

constexpr float kPi = 3.14159265f;

}  // namespace

std::vector<engine::Vec3> ringRoad() {
    // Corners cut at 45 degrees so the cars turn in two steps.
    const float c = 6;
    return {{kRoadWest + c, 0, kRoadSouth}, {kRoadEast - c, 0, kRoadSouth}, {kRoadEast, 0, kRoadSouth + c},
            {kRoadEast, 0, kRoadNorth - c}, {kRoadEast - c, 0, kRoadNorth}, {kRoadWest + c, 0, kRoadNorth},
            {kRoadWest, 0, kRoadNorth - c}, {kRoadWest, 0, kRoadSouth + c}};
}

std::vector<engine::Vec3> waterPath(int n) {
    // Ellipses of different sizes and centres out to sea, some long along
    // the shore, some far out; ten points each.
    const float cx = kQuayX - 40 - float(n % 5) * 22;
    const float cz = -90 + float(n / 5) * 45;
    const float rx = 12 + float((n * 7) % 5) * 3;
    const float rz = 30 + float((n * 3) % 4) * 8;
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 2 * kPi * float(i) / 10 * (n % 2 ? -1.0f : 1.0f);
        points.push_back({cx + rx * std::sin(a), kWaterY, cz + rz * std::cos(a)});
    }
    return points;
}

std::vector<engine::Vec3> gullChain(int n) {
    const float cz = -60 + float(n) * 40;
    std::vector<engine::Vec3> points;
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * float(i) / 5;
        points.push_back({kQuayX - 50 + 25 * std::sin(a), 9 + float(n), cz + 25 * std::cos(a)});
    }
    return points;
}

std::vector<engine::Vec3> walkerChain(int n) {
    switch (n) {
        case 0:  // along the quay
            return {{kQuayX + 2.5f, 0, -40}, {kQuayX + 2.5f, 0, -10}, {kQuayX + 2.5f, 0, 20}, {kQuayX + 2.5f, 0, 42}};
        case 1:  // the north pavement
            return {{-22, 0, kRoadNorth + 5}, {-4, 0, kRoadNorth + 5}, {14, 0, kRoadNorth + 5}, {24, 0, kRoadNorth + 5}};
        case 2:  // the south pavement, by the tram stop
            return {{-24, 0, kRoadSouth - 4.5f}, {-6, 0, kRoadSouth - 4.5f}, {10, 0, kRoadSouth - 4.5f}};
        default:  // a stroll round the lighthouse pier
            return {{kQuayX - 2, 0, 52}, {kQuayX - 14, 0, 52}, {kQuayX - 14, 0, 60}, {kQuayX - 2, 0, 60}};
    }
}

}  // namespace content::harbour
