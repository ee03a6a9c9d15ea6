#include "met_picture.h"

#include <functional>

#include "kvr/testing/met_builder.h"

namespace kvr::bench {

namespace {

using kvr::testing::GocaOrders;
using kvr::testing::MetBuilder;

// A graphics data field is limited to 65535 bytes: orders go out in fields
// of about this size, each ending after a whole group of orders so that no
// order or area is split between two fields.
constexpr size_t kFieldBytes = 30000;

// Coordinates stay within 2 bytes and within a 16-bit page. `done` is asked
// after every group with the orders and the bytes so far.
// With linesOnly, every order is the polyline of the mix.
Picture Generate(const std::function<bool(int64_t orders, uint64_t bytes)>& done, bool linesOnly = false) {
    MetBuilder met;
    met.BeginDocument().BeginGraphicsObject().BeginObjectEnvironmentGroup().EndObjectEnvironmentGroup();
    met.GraphicsDataDescriptor(2);
    Picture picture;
    GocaOrders field;
    field.SetArcParams(1, 1, 0, 0);
    picture.orders = 1;
    for (int64_t i = 0; !done(picture.orders, met.bytes().size() + field.bytes().size()); ++i) {
        const int32_t x = static_cast<int32_t>((i * 37) % 14000);
        const int32_t y = static_cast<int32_t>((i * 53) % 10000);
        switch (linesOnly ? 1 : i % 8) {
            case 0:
                field.SetIndexedColor(static_cast<uint32_t>(1 + (i / 8) % 15));
                picture.orders += 1;
                break;
            case 1:
                field.Line({{x, y}, {x + 200, y + 50}, {x + 100, y + 300}, {x + 380, y + 390}});
                picture.orders += 1;
                break;
            case 2:
                field.Box(0x20, {x, y}, {x + 350, y + 300});
                picture.orders += 1;
                break;
            case 3:
                field.Box(0x60, {x, y}, {x + 300, y + 250}, 40, 40);
                picture.orders += 1;
                break;
            case 4:
                field.FullArc({x + 200, y + 200}, 150);
                picture.orders += 1;
                break;
            case 5:
                field.Arc({x, y}, {x + 150, y + 150}, {x + 300, y});
                field.PartialArc({x, y + 300}, {x + 200, y + 300}, 120, 30, 240);
                picture.orders += 2;
                break;
            case 6:
                field.BeginArea(0x40).Line({{x, y}, {x + 400, y}, {x + 200, y + 350}, {x, y}}).EndArea();
                picture.orders += 3;
                break;
            default:
                if (i % 400 == 7) {
                    field.CharString({x, y}, "KVR import");
                    picture.orders += 1;
                } else {
                    field.Line({{x, y + 400}, {x + 300, y + 400}});
                    picture.orders += 1;
                }
                break;
        }
        if (field.bytes().size() >= kFieldBytes) {
            met.GraphicsData(field);
            field = GocaOrders();
        }
    }
    if (!field.bytes().empty()) met.GraphicsData(field);
    met.EndGraphicsObject().EndDocument();
    picture.bytes = met.bytes();
    return picture;
}

}  // namespace

Picture GenerateMetafile(int64_t orders) {
    return Generate([orders](int64_t made, uint64_t) { return made >= orders; });
}

Picture GenerateMetafileOfSize(uint64_t bytes, bool linesOnly) {
    return Generate([bytes](int64_t, uint64_t made) { return made >= bytes; }, linesOnly);
}

}  // namespace kvr::bench
