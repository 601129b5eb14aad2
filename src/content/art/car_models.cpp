#include "content/art/car_models.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "content/art/car_shapes.hpp"
#include "content/art/mesh_builder.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace art {

using engine::Color;
using engine::Mat4;
using engine::Vec3;

namespace {

constexpr float kGroundY = -kChassisHeight;
// Metres from the camera (at the reference view) where a wheel turns coarse.
constexpr float kFarWheelDistance = 20;
constexpr float kPi = 3.14159265358979f;

struct Palette {
    Color paint, accent, trim, glass, rim;
};

const Color kHeadLamp = Color::hex(0xFFF4D6);
const Color kTailLamp = Color::hex(0xFF2A22);
const Color kChrome = Color::hex(0xD0D6DE);

Palette defaultPalette(int vehicle) {
    switch (vehicle) {
    case 1: return {Color::hex(0xD62839), Color::hex(0xF4F4F0), Color::hex(0x1D1F24), Color::hex(0x1A2836), kChrome};
    case 2: return {Color::hex(0xF2A900), Color::hex(0x2A2D33), Color::hex(0x22252B), Color::hex(0x1C2A36), Color::hex(0x3A3E46)};
    case 3: return {Color::hex(0x1E6FE8), Color::hex(0xF2F4F8), Color::hex(0x15171B), Color::hex(0x141E2A), Color::hex(0xF2F4F8)};
    case 4: return {Color::hex(0x2E9E44), Color::hex(0xE8E2D0), Color::hex(0x25282E), Color::hex(0x1C2A34), kChrome};
    default: return {Color::hex(0x7B3FE4), Color::hex(0x28F0FF), Color::hex(0x1A1C22), Color::hex(0x101826), Color::hex(0x28F0FF)};
    }
}

// A team colour keeps the car's trims; a light accent stays readable on it.
Palette teamPalette(int vehicle, const Color& team) {
    // Glass, trim and rims stay those of the vehicle; only the paint, made opaque, and the accent
    // can change.
    Palette p = defaultPalette(vehicle);
    p.paint = team.withAlpha(1);
    const float lum = 0.3f * team.r + 0.59f * team.g + 0.11f * team.b;
    // Luminance decides the accent: yellow (1, 1, 0) gives 0.89 and a dark accent, blue (0, 0, 1)
    // gives 0.11 and a light one. Vehicle 5 is left out because its accent is also the colour of
    // its glowing strips.
    if (vehicle != 5) p.accent = lum > 0.6f ? Color::hex(0x22252B) : Color::hex(0xF4F4F0);
    return p;
}

// What one design puts together.
struct Parts {
    // Two builders, because the lamps are drawn unlit with a material of their own. A part added
    // to the body is shaded by the scene's light, so whatever should glow belongs in the lamps.
    MeshBuilder body, lamps;
    float wheelRadius = 0.36f, wheelWidth = 0.34f;
    float frontAxle = 1.3f, rearAxle = -1.3f, track = 0.85f;
    Vec3 nozzle{0, -0.25f, -2.15f};
};

// Outline points are z, y and half the width there, so {2.12, -0.36, 0.9} is a 1.8 m wide edge
// near the nose.
void solid(MeshBuilder& b, std::initializer_list<ProfilePoint> outline, const Color& color, const Mat4& t = Mat4(1.0f)) {
    b.append(profileSolid(std::vector<ProfilePoint>(outline)).setColor(color), t);
}

// Glass all round with the flat top (roof) in paint.
void cabin(MeshBuilder& b, std::initializer_list<ProfilePoint> outline, const Palette& p) {
    engine::Mesh m = profileSolid(std::vector<ProfilePoint>(outline));
    std::vector<engine::Vertex> v = m.vertices();
    // Walks the vertices in threes, one triangle at a time, and so relies on triangles not sharing
    // vertices; a shared one would take the colour of the last triangle to use it. A normal with y
    // above 0.95 is within about 18 degrees of straight up and counts as roof. The wedge's
    // windscreen climbs 0.38 m over 0.95 m, which gives 0.93, and stays glass.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const std::uint32_t c = (v[i].normal.y > 0.95f ? p.paint : p.glass).packed();
        v[i].color = v[i + 1].color = v[i + 2].color = c;
    }
    b.append(engine::Mesh(std::move(v), m.indices()));
}

// Dark wheel arches on both sides: the part of a disc round each hub that
// lies above the body's lower edge, a hair outside the body's side. Flat and
// one-sided: a solid's rim and inner face would be set up for no pixel.
void arches(Parts& parts, float sideX, float bodyBottomY, const Color& color) {
    const float hubY = kGroundY + parts.wheelRadius, r = parts.wheelRadius + 0.07f;
    for (float axle : {parts.frontAxle, parts.rearAxle}) {
        const float s = std::clamp((bodyBottomY - hubY) / r, -1.0f, 0.99f);
        const float a0 = std::asin(s);
        const int n = 10;
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (sideX + 0.004f);
            auto at = [&](int k) {
                const float a = a0 + (kPi - 2 * a0) * float(k) / float(n);
                return Vec3(x, hubY + std::sin(a) * r, axle + std::cos(a) * r);
            };
            // The outline is convex (an arc and its chord): a fan from one end.
            for (int k = 1; k < n; ++k) parts.body.triangle(at(0), at(k), at(k + 1), color, {side, 0, 0});
        }
    }
}

// Adds the box and its twin across x = 0. Parts on the centre line go straight to box, since here
// they would be added twice in the same place.
void mirrored(MeshBuilder& b, const Vec3& center, const Vec3& size, const Color& c) {
    b.box(center, size, c);
    b.box({-center.x, center.y, center.z}, size, c);
}

// A positive angle lowers the front end (+z) and raises the rear.
Mat4 tilt(const Vec3& at, float xDegrees) { return pose(at, {xDegrees, 0, 0}); }

// Like the other designs, sets the wheel measures first, as the track and the arches are worked
// out from them, and then adds the shell, the cabin and the details.
void coupe(Parts& q, const Palette& p) {
    q.wheelRadius = 0.37f;
    q.wheelWidth = 0.34f;
    q.frontAxle = 1.32f;
    q.rearAxle = -1.3f;
    // The track is the hub's distance from the centre line. Taking half the wheel's width from
    // 0.98 + 0.04 leaves the tyre's outer face at 1.02, 4 cm proud of the body's side; the other
    // designs use the same sum with their own numbers.
    q.track = 0.98f + 0.04f - q.wheelWidth * 0.5f;
    solid(q.body,
          {{2.12f, -0.36f, 0.9f}, {2.16f, -0.08f, 0.88f}, {1.8f, 0.1f, 0.95f}, {0.55f, 0.22f, 0.98f},
           {-1.55f, 0.26f, 0.98f}, {-2.05f, 0.2f, 0.96f}, {-2.12f, -0.1f, 0.96f}, {-2.05f, -0.38f, 0.94f},
           {1.95f, -0.4f, 0.9f}},
          p.paint);
    cabin(q.body, {{0.56f, 0.2f, 0.86f}, {-0.25f, 0.66f, 0.7f}, {-0.95f, 0.66f, 0.68f}, {-1.72f, 0.24f, 0.86f}}, p);
    // Twin stripes over bonnet, roof and deck.
    for (float x : {-0.2f, 0.2f}) {
        // The 5.5 degrees follow the bonnet, which falls 0.12 m over 1.25 m. A change to the
        // outline there needs the stripe moved with it.
        q.body.box(tilt({x, 0.168f, 1.18f}, 5.5f), {0.16f, 0.02f, 1.26f}, p.accent);
        // The roof lies at 0.66 and the stripe spans 0.657 to 0.677: its underside is sunk in so
        // that no gap shows, and its top stands clear so that the two surfaces don't flicker.
        q.body.box({x, 0.667f, -0.6f}, {0.16f, 0.02f, 0.7f}, p.accent);
        q.body.box(tilt({x, 0.24f, -1.8f}, 3.0f), {0.16f, 0.02f, 0.5f}, p.accent);
    }
    q.body.box({0, -0.38f, 2.05f}, {1.8f, 0.06f, 0.28f}, p.trim);   // splitter
    q.body.box({0, -0.16f, 2.14f}, {1.0f, 0.16f, 0.06f}, p.trim);   // grille
    mirrored(q.body, {0.95f, -0.35f, 0}, {0.08f, 0.1f, 2.3f}, p.trim);  // skirts
    q.body.box({0, -0.32f, -2.1f}, {1.5f, 0.12f, 0.1f}, p.trim);    // diffuser
    q.body.box(tilt({0, 0.31f, -1.98f}, -8), {1.76f, 0.05f, 0.3f}, p.paint);  // ducktail
    mirrored(q.body, {0.99f, 0.3f, 0.42f}, {0.14f, 0.1f, 0.16f}, p.paint);    // mirrors
    for (float x : {-0.45f, 0.45f})
        q.body.append(engine::Mesh::cylinder(0.07f, 0.2f, 8).setColor(kChrome), pose({x, -0.28f, -2.1f}, {90, 0, 0}));
    // The arch discs reach 4 mm either side of this x, so their outer face lies at 0.989, just
    // clear of the body's side at 0.98.
    arches(q, 0.985f, -0.38f, p.trim);
    mirrored(q.lamps, {0.66f, 0.0f, 2.1f}, {0.4f, 0.1f, 0.14f}, kHeadLamp);
    mirrored(q.lamps, {0.66f, 0.08f, -2.1f}, {0.46f, 0.09f, 0.06f}, kTailLamp);
    q.nozzle = {0, -0.28f, -2.2f};
}

void offRoader(Parts& q, const Palette& p) {
    q.wheelRadius = 0.47f;
    q.wheelWidth = 0.42f;
    q.frontAxle = 1.35f;
    q.rearAxle = -1.3f;
    q.track = 0.98f + 0.06f - q.wheelWidth * 0.5f;
    solid(q.body,
          {{2.08f, -0.12f, 0.94f}, {2.12f, 0.3f, 0.94f}, {1.95f, 0.42f, 0.96f}, {0.75f, 0.47f, 0.98f},
           {-2.0f, 0.47f, 0.98f}, {-2.08f, 0.38f, 0.98f}, {-2.08f, -0.12f, 0.98f}},
          p.paint);
    cabin(q.body, {{0.72f, 0.46f, 0.92f}, {0.35f, 0.98f, 0.88f}, {-1.92f, 0.98f, 0.88f}, {-2.0f, 0.46f, 0.92f}}, p);
    // Roof rack with a light bar.
    mirrored(q.body, {0.72f, 1.06f, -0.75f}, {0.06f, 0.06f, 2.1f}, p.accent);
    for (float z : {0.15f, -0.75f, -1.65f}) q.body.box({0, 1.06f, z}, {1.5f, 0.05f, 0.06f}, p.accent);
    mirrored(q.body, {0.72f, 1.0f, -0.75f}, {0.05f, 0.06f, 0.05f}, p.accent);
    // Bull bar and bumpers.
    mirrored(q.body, {0.42f, 0.1f, 2.22f}, {0.08f, 0.5f, 0.08f}, p.trim);
    q.body.box({0, 0.33f, 2.22f}, {0.92f, 0.08f, 0.08f}, p.trim);
    q.body.box({0, -0.05f, 2.16f}, {1.96f, 0.18f, 0.16f}, p.trim);
    q.body.box({0, -0.05f, -2.12f}, {1.96f, 0.18f, 0.14f}, p.trim);
    q.body.box({0, 0.16f, 2.125f}, {0.7f, 0.2f, 0.03f}, p.trim);  // grille
    // Flares over the wheels, side steps, snorkel.
    for (float z : {q.frontAxle, q.rearAxle}) {
        // Placed from the wheel's size: the top of the tyre is at -0.6 + 0.94 = 0.34 and the flare
        // sits 8 cm above it. It reaches out to x = 1.07, past the tyre's outer face at 1.04.
        mirrored(q.body, {1.0f, kGroundY + q.wheelRadius * 2 + 0.08f, z}, {0.14f, 0.08f, 1.15f}, p.trim);
        for (float dz : {-0.62f, 0.62f})
            mirrored(q.body, {1.0f, kGroundY + q.wheelRadius * 1.7f + 0.08f, z + dz}, {0.14f, 0.34f, 0.08f}, p.trim);
    }
    mirrored(q.body, {0.98f, -0.16f, 0}, {0.2f, 0.05f, 1.3f}, p.trim);
    q.body.box({0.97f, 0.72f, 0.62f}, {0.1f, 0.56f, 0.1f}, p.trim);
    // Spare wheel on the tailgate.
    q.body.append(wheelMesh(0.4f, 0.3f, Color::hex(0x1E2024), p.rim), pose({0, 0.5f, -2.24f}, {0, 90, 0}));
    arches(q, 0.985f, -0.12f, p.trim);
    mirrored(q.lamps, {0.64f, 0.22f, 2.1f}, {0.24f, 0.2f, 0.06f}, kHeadLamp);
    // Four lamps over the rack's front crossbar, at the same z of 0.15; move them together.
    for (float x : {-0.45f, -0.15f, 0.15f, 0.45f}) q.lamps.box({x, 1.13f, 0.15f}, {0.2f, 0.1f, 0.08f}, kHeadLamp);
    mirrored(q.lamps, {0.86f, 0.22f, -2.09f}, {0.14f, 0.3f, 0.05f}, kTailLamp);
    q.nozzle = {0.55f, -0.1f, -2.2f};
}

void racer(Parts& q, const Palette& p) {
    q.wheelRadius = 0.36f;
    q.wheelWidth = 0.38f;
    q.frontAxle = 1.42f;
    q.rearAxle = -1.32f;
    q.track = 1.0f + 0.05f - q.wheelWidth * 0.5f;
    solid(q.body,
          {{2.25f, -0.4f, 0.66f}, {2.28f, -0.3f, 0.62f}, {1.55f, -0.08f, 0.92f}, {0.55f, 0.06f, 1.0f},
           {-1.3f, 0.14f, 1.0f}, {-2.05f, 0.1f, 0.98f}, {-2.12f, -0.26f, 0.98f}, {-1.85f, -0.44f, 0.98f},
           {1.7f, -0.44f, 0.85f}},
          p.paint);
    cabin(q.body, {{0.6f, 0.04f, 0.62f}, {-0.15f, 0.44f, 0.48f}, {-0.85f, 0.46f, 0.46f}, {-1.5f, 0.12f, 0.62f}}, p);
    // Rear wing on two pylons, end plates.
    q.body.box(tilt({0, 0.74f, -1.86f}, -7), {2.0f, 0.05f, 0.52f}, p.accent);
    mirrored(q.body, {1.0f, 0.66f, -1.86f}, {0.04f, 0.3f, 0.64f}, p.trim);
    mirrored(q.body, {0.45f, 0.42f, -1.86f}, {0.06f, 0.58f, 0.16f}, p.trim);
    // Splitter, side intakes, a centre stripe and door roundels.
    q.body.box({0, -0.43f, 2.08f}, {2.0f, 0.04f, 0.36f}, p.trim);
    mirrored(q.body, {1.005f, -0.14f, -0.45f}, {0.02f, 0.16f, 0.7f}, p.trim);
    q.body.box(tilt({0, -0.045f, 1.88f}, 17), {0.34f, 0.02f, 0.8f}, p.accent);
    q.body.box(tilt({0, 0.08f, 1.0f}, 8), {0.34f, 0.02f, 1.0f}, p.accent);
    q.body.box(tilt({0, 0.125f, -1.7f}, -4), {0.34f, 0.02f, 0.72f}, p.accent);
    // Flat on the doors: a disc's rim and inner face would be set up for no pixel.
    for (float s : {-1.0f, 1.0f})
        for (int k = 0; k < 16; ++k) {
            const float a0 = 2 * kPi * float(k) / 16, a1 = 2 * kPi * float(k + 1) / 16;
            const Vec3 c(s * 1.01f, -0.15f, 0.3f);
            q.body.triangle(c, c + Vec3(0, std::cos(a0), std::sin(a0)) * 0.22f, c + Vec3(0, std::cos(a1), std::sin(a1)) * 0.22f,
                            p.accent, {s, 0, 0});
        }
    q.body.append(engine::Mesh::cylinder(0.09f, 0.2f, 8).setColor(kChrome), pose({0, -0.28f, -2.12f}, {90, 0, 0}));
    arches(q, 1.0f, -0.44f, p.trim);
    for (float s : {-1.0f, 1.0f})
        q.lamps.box(tilt({s * 0.6f, -0.14f, 1.9f}, 17), {0.36f, 0.05f, 0.2f}, kHeadLamp);
    q.lamps.box({0, -0.02f, -2.1f}, {1.5f, 0.06f, 0.06f}, kTailLamp);
    q.nozzle = {0, -0.28f, -2.25f};
}

void pickup(Parts& q, const Palette& p) {
    q.wheelRadius = 0.43f;
    q.wheelWidth = 0.38f;
    q.frontAxle = 1.42f;
    q.rearAxle = -1.35f;
    q.track = 0.98f + 0.04f - q.wheelWidth * 0.5f;
    // The outline drops from 0.38 to 0.02 at z = -0.6, behind the cab; that step is the bed, which
    // the boxes below wall in.
    solid(q.body,
          {{2.12f, -0.2f, 0.94f}, {2.16f, 0.22f, 0.94f}, {1.95f, 0.34f, 0.97f}, {0.95f, 0.38f, 0.98f},
           {-0.6f, 0.38f, 0.98f}, {-0.6f, 0.02f, 0.98f}, {-2.14f, 0.02f, 0.98f}, {-2.14f, -0.2f, 0.98f}},
          p.paint);
    cabin(q.body, {{0.92f, 0.37f, 0.9f}, {0.5f, 0.98f, 0.86f}, {-0.5f, 0.98f, 0.86f}, {-0.58f, 0.37f, 0.9f}}, p);
    // The open bed: walls, tailgate, a dark floor.
    mirrored(q.body, {0.92f, 0.22f, -1.38f}, {0.12f, 0.4f, 1.52f}, p.paint);
    q.body.box({0, 0.22f, -2.09f}, {1.96f, 0.4f, 0.1f}, p.paint);
    // Fits exactly between the side walls, whose inner faces are at x = 0.86, and rises 3 cm from
    // the shell's bed at 0.02 so that the paint beneath is covered.
    q.body.box({0, 0.035f, -1.36f}, {1.72f, 0.03f, 1.46f}, p.trim);
    // Roll bar, chrome grille and bumpers, a white side stripe.
    mirrored(q.body, {0.8f, 0.64f, -0.72f}, {0.08f, 0.52f, 0.08f}, p.trim);
    q.body.box({0, 0.9f, -0.72f}, {1.68f, 0.08f, 0.08f}, p.trim);
    q.body.box({0, 0.14f, 2.17f}, {1.3f, 0.26f, 0.04f}, kChrome);
    q.body.box({0, -0.12f, 2.17f}, {2.0f, 0.14f, 0.16f}, kChrome);
    q.body.box({0, -0.14f, -2.17f}, {2.0f, 0.12f, 0.14f}, kChrome);
    mirrored(q.body, {0.99f, 0.12f, 0.0f}, {0.02f, 0.07f, 4.0f}, p.accent);
    mirrored(q.body, {0.99f, 0.3f, 0.5f}, {0.14f, 0.12f, 0.14f}, p.trim);  // mirrors
    arches(q, 0.985f, -0.2f, p.trim);
    mirrored(q.lamps, {0.76f, 0.18f, 2.15f}, {0.3f, 0.14f, 0.05f}, kHeadLamp);
    mirrored(q.lamps, {0.9f, 0.22f, -2.15f}, {0.1f, 0.3f, 0.05f}, kTailLamp);
    // These go with the lamps, so they glow in amber on the cab's roof whatever the palette.
    for (float x : {-0.3f, 0.0f, 0.3f}) q.lamps.box({x, 1.0f, 0.3f}, {0.12f, 0.05f, 0.08f}, Color::hex(0xFFB020));
    q.nozzle = {0.6f, -0.2f, -2.25f};
}

void wedge(Parts& q, const Palette& p) {
    q.wheelRadius = 0.36f;
    q.wheelWidth = 0.36f;
    q.frontAxle = 1.35f;
    q.rearAxle = -1.32f;
    q.track = 1.0f + 0.05f - q.wheelWidth * 0.5f;
    solid(q.body,
          {{2.3f, -0.36f, 0.8f}, {2.32f, -0.28f, 0.78f}, {0.3f, 0.22f, 1.0f}, {-1.85f, 0.42f, 1.0f},
           {-2.1f, 0.4f, 0.98f}, {-2.12f, -0.28f, 0.98f}, {-1.85f, -0.44f, 0.98f}, {1.9f, -0.44f, 0.86f}},
          p.paint);
    cabin(q.body, {{0.85f, 0.12f, 0.62f}, {-0.1f, 0.5f, 0.5f}, {-1.05f, 0.56f, 0.52f}, {-1.4f, 0.36f, 0.72f}}, p);
    // Twin tail fins and a dark skirt.
    for (float s : {-1.0f, 1.0f})
        solid(q.body, {{-1.3f, 0.36f, 0.03f}, {-2.08f, 0.41f, 0.03f}, {-2.12f, 0.86f, 0.03f}, {-1.9f, 0.86f, 0.03f}}, p.trim,
              translation({s * 0.72f, 0, 0}));
    mirrored(q.body, {0.99f, -0.36f, 0.1f}, {0.06f, 0.14f, 3.6f}, p.trim);
    q.body.box({0, -0.4f, 2.15f}, {1.4f, 0.05f, 0.3f}, p.trim);
    arches(q, 1.0f, -0.44f, p.trim);
    // Glowing strips: a light bar across the nose, side lines, a rear bar.
    q.lamps.box(tilt({0, -0.27f, 2.22f}, 14), {1.3f, 0.04f, 0.12f}, kHeadLamp);
    // The accent is used in the lamps mesh, so these lines glow in it even on a team-coloured car.
    mirrored(q.lamps, {1.005f, -0.16f, 0.2f}, {0.02f, 0.04f, 3.2f}, p.accent);
    q.lamps.box({0, 0.3f, -2.13f}, {1.8f, 0.06f, 0.04f}, kTailLamp);
    // This disc surrounds the point the boost flame leaves from: the nozzle has the same height,
    // 0.02, and lies 7 cm further back.
    q.lamps.append(engine::Mesh::cylinder(0.16f, 0.04f, 12).setColor(p.accent), pose({0, 0.02f, -2.13f}, {90, 0, 0}));
    q.nozzle = {0, 0.02f, -2.2f};
}

// Takes 1 to 5 only, as it indexes the table without a check; both public functions clamp the
// number before it gets here.
const char* nameOf(int vehicle) {
    static const char* names[kVehicleCount] = {"Coupe", "Off-roader", "Racer", "Pickup", "Wedge"};
    return names[vehicle - 1];
}

CarModel assemble(int vehicle, const Palette& p) {
    Parts q;
    switch (vehicle) {
    case 1: coupe(q, p); break;
    case 2: offRoader(q, p); break;
    case 3: racer(q, p); break;
    case 4: pickup(q, p); break;
    default: wedge(q, p); break;
    }
    CarModel m;
    m.vehicle = vehicle;
    m.name = nameOf(vehicle);
    m.paint = p.paint;
    engine::Mesh body = q.body.build();
    body.flatShade();
    engine::Mesh lamps = q.lamps.build();
    engine::Mesh wheel = wheelMesh(q.wheelRadius, q.wheelWidth, Color::hex(0x1E2024), p.rim);
    engine::Mesh farWheel = farWheelMesh(q.wheelRadius, q.wheelWidth, Color::hex(0x1E2024), p.rim);
    // Once drawn, the GL context keeps the vertices; the car is built again
    // should anything need them on the CPU.
    body.leaveVerticesToGpu([vehicle, p] { return *assemble(vehicle, p).body; });
    lamps.leaveVerticesToGpu([vehicle, p] { return *assemble(vehicle, p).lamps; });
    wheel.leaveVerticesToGpu([vehicle, p] { return *assemble(vehicle, p).wheel; });
    farWheel.leaveVerticesToGpu([vehicle, p] { return *assemble(vehicle, p).farWheel; });
    m.body = std::make_shared<const engine::Mesh>(std::move(body));
    m.lamps = std::make_shared<const engine::Mesh>(std::move(lamps));
    m.wheel = std::make_shared<const engine::Mesh>(std::move(wheel));
    m.farWheel = std::make_shared<const engine::Mesh>(std::move(farWheel));
    m.bodyMaterial = engine::Material::lit(Color::white());
    m.lampMaterial = engine::Material::unlitColor(Color::white());
    m.wheelMaterial = engine::Material::lit(Color::white());
    const float hubY = kGroundY + q.wheelRadius;
    m.wheelPositions[kFrontLeft] = {-q.track, hubY, q.frontAxle};
    m.wheelPositions[kFrontRight] = {q.track, hubY, q.frontAxle};
    m.wheelPositions[kRearLeft] = {-q.track, hubY, q.rearAxle};
    m.wheelPositions[kRearRight] = {q.track, hubY, q.rearAxle};
    m.wheelRadius = q.wheelRadius;
    m.wheelWidth = q.wheelWidth;
    m.boostNozzle = q.nozzle;
    return m;
}

// A match holds dozens of computer cars in a handful of looks: cars that look
// the same share their meshes while any of them lives (no copy on the CPU or
// in the GL context per car), and the look is built once for them all.
// Held weakly, so the meshes go with the last scene that shows them.
struct SharedLook {
    CarModel model;  // its meshes only as long as `alive` says
    std::weak_ptr<const engine::Mesh> body, lamps, wheel, farWheel;
    bool alive() const { return !body.expired() && !lamps.expired() && !wheel.expired() && !farWheel.expired(); }
};

CarModel sharedModel(int vehicle, const Palette& p, std::uint64_t lookKey) {
    static std::map<std::uint64_t, SharedLook> looks;
    SharedLook& look = looks[lookKey];
    if (look.alive()) {
        CarModel m = look.model;
        m.body = look.body.lock();
        m.lamps = look.lamps.lock();
        m.wheel = look.wheel.lock();
        m.farWheel = look.farWheel.lock();
        // Fresh materials per model, so a car may change its own.
        m.bodyMaterial = engine::Material::lit(Color::white());
        m.lampMaterial = engine::Material::unlitColor(Color::white());
        m.wheelMaterial = engine::Material::lit(Color::white());
        return m;
    }
    CarModel m = assemble(vehicle, p);
    look.model = m;
    look.model.body = look.model.lamps = look.model.wheel = look.model.farWheel = nullptr;
    look.model.bodyMaterial = look.model.lampMaterial = look.model.wheelMaterial = nullptr;
    look.body = m.body;
    look.lamps = m.lamps;
    look.wheel = m.wheel;
    look.farWheel = m.farWheel;
    return m;
}

}  // namespace

CarModel carModel(int vehicle) {
    vehicle = std::clamp(vehicle, 1, kVehicleCount);
    // The vehicle sits above bit 32, which is left clear for a car in its own colours: vehicle 1
    // gives 0x200000000.
    return sharedModel(vehicle, defaultPalette(vehicle), std::uint64_t(vehicle) << 33);
}

CarModel carModel(int vehicle, const Color& teamColor) {
    vehicle = std::clamp(vehicle, 1, kVehicleCount);
    // Bit 32 marks a team colour and the packed colour fills the 32 bits below, so vehicle 1 gives
    // 0x300000000 plus the colour. Without the mark, a colour packed as 0 would share its key with
    // the car's own look.
    return sharedModel(vehicle, teamPalette(vehicle, teamColor),
                       std::uint64_t(vehicle) << 33 | std::uint64_t(1) << 32 | teamColor.packed());
}

CarObjects buildCarObjects(engine::Scene& scene, const CarModel& model, const engine::CreateOptions& options) {
    CarObjects out;
    out.root = &scene.create(model.name + " model", options);
    out.body = &scene.create("Body", {.parent = *out.root});
    out.body->add<engine::MeshRenderer>(model.body, model.bodyMaterial);
    if (!model.lamps->empty()) {
        auto& lamps = scene.create("Lamps", {.parent = *out.root}).add<engine::MeshRenderer>(model.lamps, model.lampMaterial);
        lamps.castShadows = false;
    }
    static const char* wheelNames[4] = {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"};
    for (int i = 0; i < 4; ++i) {
        out.wheels[std::size_t(i)] = &scene.create(wheelNames[i], {.parent = *out.root, .position = model.wheelPositions[std::size_t(i)]});
        // The body's shadow covers the wheels' own: casting them would cost four
        // draws a car in the shadow pass for a handful of texels.
        auto& wheel = out.wheels[std::size_t(i)]->add<engine::MeshRenderer>(model.wheel, model.wheelMaterial);
        wheel.castShadows = false;
        // Past this the spokes are a pixel or two wide.
        wheel.farMesh = model.farWheel;
        wheel.farDistance = kFarWheelDistance;
    }
    return out;
}

}  // namespace art
