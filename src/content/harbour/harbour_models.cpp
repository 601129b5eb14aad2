/*
 * Builds each harbour mesh from boxes, quads and simple solids, with the colours baked in part by
 * part. Every builder keeps its result in a function-local static, so the first call does the work
 * and later calls hand back the same pointer. The meshes are const because all copies share them,
 * so a colour of one's own has to come from the material. Things with a nose point it along +z.
 */
#include "content/harbour/harbour_models.hpp"

#include "content/art/mesh_builder.hpp"

namespace content::harbour {
namespace {

using art::MeshBuilder;
using engine::Color;
using engine::Mesh;
using engine::Vec3;

const Color kGlass = Color::hex(0x2A3644), kTyre = Color::hex(0x202024), kLamp = Color::hex(0xFFF2C0);
const Color kRed = Color::hex(0xC0282C);

MeshPtr keep(MeshBuilder& m) { return std::make_shared<const Mesh>(m.build()); }

}  // namespace

MeshPtr carBody() {
    static const MeshPtr mesh = [] {
        MeshBuilder m;
        m.box(Vec3(0, 0.65f, 0), Vec3(1.8f, 0.7f, 4.2f), Color::white(), art::kFaceAll & ~art::kFaceBottom);
        // The glass starts at 0.99 m, a centimetre below the body's top at 1.0 m, so no gap shows
        // between them.
        m.box(Vec3(0, 1.28f, -0.3f), Vec3(1.6f, 0.58f, 2.1f), kGlass, art::kFaceAll & ~art::kFaceBottom);
        m.box(Vec3(0, 1.6f, -0.3f), Vec3(1.5f, 0.06f, 1.9f), Color::white(), art::kFaceTop);
        for (float x : {-0.6f, 0.6f}) {
            // The lamp's front face lies at z 2.12 and the nose at 2.1. Level with each other, the
            // two would flicker.
            m.box(Vec3(x, 0.7f, 2.11f), Vec3(0.4f, 0.18f, 0.02f), kLamp, art::kFaceFront);
            m.box(Vec3(x, 0.75f, -2.11f), Vec3(0.4f, 0.16f, 0.02f), kRed, art::kFaceBack);
        }
        return keep(m);
    }();
    return mesh;
}

MeshPtr carAxle() {
    static const MeshPtr mesh = [] {
        MeshBuilder m;
        // The quarter turn about z lays the upright cylinder along x. The radius of 0.34 must
        // match kWheelRadius in the movers, which sets the axle's height and its spin.
        for (float x : {-0.85f, 0.85f})
            m.append(Mesh::cylinder(0.34f, 0.26f, 10), art::pose({x, 0, 0}, {0, 0, 90}), kTyre);
        // A light hub stripe so the turning shows.
        for (float x : {-0.99f, 0.99f}) m.box(Vec3(x, 0, 0), Vec3(0.02f, 0.5f, 0.12f), Color::hex(0xC8C8C8));
        return keep(m);
    }();
    return mesh;
}

MeshPtr tram() {
    static const MeshPtr mesh = [] {
        MeshBuilder m;
        const Color body = Color::hex(0xF2C230), band = Color::hex(0x2E5E9E);
        m.box(Vec3(0, 1.9f, 0), Vec3(2.6f, 2.8f, 16), body, art::kFaceAll & ~art::kFaceBottom);
        m.box(Vec3(0, 0.35f, 0), Vec3(2.2f, 0.7f, 15), Color::hex(0x303036), art::kFaceAll & ~art::kFaceBottom);
        // Window and band faces sit at 1.32, just outside the body's side at 1.3, and only the
        // outward face is made, picked by the sign of x.
        for (float x : {-1.31f, 1.31f}) {
            m.box(Vec3(x, 2.3f, 0), Vec3(0.02f, 1.0f, 14.6f), kGlass, x < 0 ? art::kFaceLeft : art::kFaceRight);
            m.box(Vec3(x, 1.0f, 0), Vec3(0.02f, 0.35f, 16), band, x < 0 ? art::kFaceLeft : art::kFaceRight);
        }
        for (float z : {-8.01f, 8.01f}) m.box(Vec3(0, 2.4f, z), Vec3(2.2f, 1.1f, 0.02f), kGlass, z < 0 ? art::kFaceBack : art::kFaceFront);
        // The pantograph on the roof.
        m.box(Vec3(0, 3.6f, 0), Vec3(0.12f, 0.9f, 0.12f), kTyre);
        m.box(Vec3(0, 4.05f, 0), Vec3(1.6f, 0.08f, 0.3f), kTyre);
        return keep(m);
    }();
    return mesh;
}

MeshPtr boat(BoatSize size) {
    // For the medium boat, width 3 and length 8, the deck lies at 0.95 m and the bow tip at z 5.2.
    // The hull is thus 9.2 m overall, longer than the length passed in.
    auto make = [](float width, float length, bool cabin, bool funnel, const Color& hull) {
        MeshBuilder m;
        const float hw = width / 2, hl = length / 2, top = 0.5f + width * 0.15f;
        // A hull of five faces tapering to the bow.
        const Vec3 sternL(-hw, top, -hl), sternR(hw, top, -hl), bowTop(0, top + 0.2f, hl + width * 0.4f);
        const Vec3 midL(-hw, top, hl * 0.4f), midR(hw, top, hl * 0.4f);
        const Vec3 keelS(0, -0.6f, -hl * 0.9f), keelB(0, -0.4f, hl);
        // Port and starboard panels list mirrored corners in the same order, so their windings are
        // opposite and the last argument tells which way is out.
        m.quad(sternL, midL, keelB, keelS, hull, {-1, 0, 0});
        m.quad(sternR, midR, keelB, keelS, hull, {1, 0, 0});
        m.triangle(midL, bowTop, keelB, hull, {-1, 0, 1});
        m.triangle(midR, bowTop, keelB, hull, {1, 0, 1});
        m.triangle(sternL, sternR, keelS, hull, {0, 0, -1});
        const Color deck = Color::hex(0xC8A878);
        m.quad(sternL, sternR, midR, midL, deck, {0, 1, 0});
        m.triangle(midL, midR, bowTop, deck, {0, 1, 0});
        if (cabin) {
            m.box(Vec3(0, top + 0.8f, -hl * 0.25f), Vec3(width * 0.7f, 1.6f, length * 0.3f), Color::white());
            m.box(Vec3(0, top + 1.2f, -hl * 0.25f + length * 0.15f + 0.01f), Vec3(width * 0.6f, 0.5f, 0.02f), kGlass,
                  art::kFaceFront);
        }
        // The funnel starts 1.4 m above the deck and the cabin roof is at 1.6 m, so its foot is
        // hidden inside the cabin. A funnel without a cabin would float.
        if (funnel) m.append(Mesh::cylinder(0.6f, 2.4f, 10), art::translation({0, top + 2.6f, -hl * 0.45f}), kRed);
        return keep(m);
    };
    // All three sizes are built on the first call, whichever one is asked for.
    static const MeshPtr small = make(1.8f, 4, false, false, Color::hex(0xE8E4DC));
    static const MeshPtr medium = make(3, 8, true, false, Color::hex(0x2E6EB0));
    static const MeshPtr large = make(5, 16, true, true, Color::hex(0x303036));
    switch (size) {
        case BoatSize::Small: return small;
        case BoatSize::Medium: return medium;
        default: return large;
    }
}

MeshPtr walker() {
    static const MeshPtr mesh = [] {
        MeshBuilder m;
        m.append(Mesh::capsule(0.24f, 1.0f, 8, 3), art::translation({0, 1.05f, 0}), Color::white());
        m.append(Mesh::sphere(0.16f, 8, 6), art::translation({0, 1.62f, 0}), Color::hex(0xE8B890));
        for (float x : {-0.1f, 0.1f}) m.box(Vec3(x, 0.3f, 0), Vec3(0.14f, 0.6f, 0.16f), Color::hex(0x2A2E3A));
        m.box(Vec3(0, 1.62f, 0.15f), Vec3(0.08f, 0.04f, 0.04f), Color::hex(0x303036), art::kFaceFront);  // which way it faces
        return keep(m);
    }();
    return mesh;
}

MeshPtr gull() {
    static const MeshPtr mesh = [] {
        MeshBuilder m;
        m.box(Vec3(0, 0, 0), Vec3(0.25f, 0.2f, 0.7f), Color::white());
        // Each wing is a single quad with no underside, so the material must be double-sided for
        // the gull to be seen from below.
        m.quad({0, 0.05f, 0.15f}, {-1.1f, 0.3f, 0}, {-1.1f, 0.3f, -0.2f}, {0, 0.05f, -0.15f}, Color::gray(0.9f), {0, 1, 0});
        m.quad({0, 0.05f, 0.15f}, {1.1f, 0.3f, 0}, {1.1f, 0.3f, -0.2f}, {0, 0.05f, -0.15f}, Color::gray(0.9f), {0, 1, 0});
        m.box(Vec3(0, 0.02f, 0.42f), Vec3(0.08f, 0.06f, 0.14f), Color::hex(0xF0A020));
        return keep(m);
    }();
    return mesh;
}

}  // namespace content::harbour
