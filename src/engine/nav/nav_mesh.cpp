/*
 * Bakes triangles into a walkable polygon mesh with Recast and answers path and position queries
 * on it with Detour. The main bake settles the area, cuts planes to it, turns triangles upward and
 * splits the ground into tiles, which worker threads build through bakeTile from shared input they
 * only read. After the threads have joined, the calling thread adds the tiles to one Detour mesh
 * and sets up the query and its filter. A mesh is returned only with at least one tile and a
 * working query, so the query methods use both without checking. findPath and samplePosition first
 * go through nearest to put a point on a polygon.
 */
#include "engine/nav/nav_mesh.hpp"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/debug.hpp"

namespace engine {

namespace {

constexpr int kMaxPolys = 512;      // per path query
// Detour accepts at most six vertices per polygon, so this cannot be raised.
constexpr int kMaxVertsPerPoly = 6;
// Set by bakeTile on walkable polygons and required by the query filter; the two must agree.
constexpr unsigned short kWalkFlag = 1;
constexpr int kTileCells = 128;     // a tile's side in cells
// Limits the automatic choice only; a positive settings.threads may exceed it.
constexpr int kMaxBakeThreads = 4;

// Owners for Recast's intermediate results.
struct RecastParts {
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    // Runs on each return from bakeTile, early ones included. The Recast free functions accept
    // null, so stages that were not reached need no check.
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};


// One tile's Detour data, made by bakeTile; owned by the mesh once added.
struct TileData {
    // Null when the tile has no walkable ground or a stage failed; bake skips both alike. There is
    // no destructor, so whoever receives the data must free it or hand it to the mesh.
    unsigned char* data = nullptr;
    int size = 0;
    int polys = 0;
    Vec3 min{0}, max{0};
};

// Runs on several threads at once: geo, areas and base are shared and must stay unchanged
// meanwhile, while everything written here is local to the call.
TileData bakeTile(const NavGeometry& geo, const std::vector<unsigned char>& areas, const rcConfig& base,
                  const NavBakeSettings& s, int tx, int ty) {
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs, pad = float(cfg.borderSize) * cfg.cs;
    // Tile corner plus a border on each side. With cells of 0.5 a tile is 64 units wide; with a
    // border of 5 cells, tile 1 runs from 61.5 to 130.5 past the area's corner. Height is not
    // split, so y keeps the whole range.
    cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - pad;
    cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - pad;
    cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + pad;
    cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + pad;

    rcContext ctx(false);
    RecastParts rc;
    TileData out;
    rc.solid = rcAllocHeightfield();
    if (!rc.solid || !rcCreateHeightfield(&ctx, *rc.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return out;
    // Recast skips the triangles outside the tile itself.
    if (!rcRasterizeTriangles(&ctx, &geo.vertices[0].x, int(geo.vertices.size()), geo.indices.data(), areas.data(),
                              int(geo.triangleCount()), *rc.solid, cfg.walkableClimb))
        return out;
    // Must come before the ledge filter: it makes low steps walkable again and would otherwise
    // undo the ledges already removed.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *rc.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *rc.solid);

    rc.chf = rcAllocCompactHeightfield();
    if (!rc.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *rc.solid, *rc.chf))
        return out;
    // Pulls the walkable ground back from walls and drops by the agent's radius, so that a path
    // can treat the agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *rc.chf)) return out;
    // Monotone regions: the quickest partition, and open outdoor ground suits it.
    if (!rcBuildRegionsMonotone(&ctx, *rc.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return out;
    rc.cset = rcAllocContourSet();
    if (!rc.cset || !rcBuildContours(&ctx, *rc.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *rc.cset))
        return out;
    // Nothing walkable in this tile, which is normal over gaps; the empty result is simply
    // skipped.
    if (rc.cset->nconts == 0) return out;
    rc.pmesh = rcAllocPolyMesh();
    if (!rc.pmesh || !rcBuildPolyMesh(&ctx, *rc.cset, cfg.maxVertsPerPoly, *rc.pmesh)) return out;
    rc.dmesh = rcAllocPolyMeshDetail();
    if (!rc.dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *rc.pmesh, *rc.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *rc.dmesh))
        return out;
    // Polygons store vertex numbers in 16 bits, and 0xffff is reserved to mean no vertex.
    if (rc.pmesh->npolys == 0 || rc.pmesh->nverts >= 0xffff) return out;
    // Recast leaves the flags at zero, and the query filter would pass over such polygons.
    for (int i = 0; i < rc.pmesh->npolys; ++i)
        rc.pmesh->flags[i] = rc.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // The fields not set below stay zero, which among other things means no off-mesh connections.
    std::memset(&params, 0, sizeof(params));
    params.verts = rc.pmesh->verts;
    params.vertCount = rc.pmesh->nverts;
    params.polys = rc.pmesh->polys;
    params.polyAreas = rc.pmesh->areas;
    params.polyFlags = rc.pmesh->flags;
    params.polyCount = rc.pmesh->npolys;
    params.nvp = rc.pmesh->nvp;
    params.detailMeshes = rc.dmesh->meshes;
    params.detailVerts = rc.dmesh->verts;
    params.detailVertsCount = rc.dmesh->nverts;
    params.detailTris = rc.dmesh->tris;
    params.detailTriCount = rc.dmesh->ntris;
    // World units here, unlike the whole cells held in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    // addTile places the tile by these grid coordinates and links it to its neighbours through
    // them.
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    std::memcpy(params.bmin, rc.pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, rc.pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
        out.data = nullptr;
        return out;
    }
    out.polys = rc.pmesh->npolys;
    // Recast has already taken the border off, so this is the tile's own square rather than a
    // tight box round its polygons.
    std::memcpy(&out.min.x, rc.pmesh->bmin, sizeof(float) * 3);
    std::memcpy(&out.max.x, rc.pmesh->bmax, sizeof(float) * 3);
    return out;
}

}  // namespace

struct NavMesh::Detour {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    // The query points into the mesh, so it goes first. Either may be null when bake gives up
    // early. Freeing the mesh also frees the tile data it took over.
    ~Detour() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() : dt_(std::make_unique<Detour>()) {}
// Defaulted here, after Detour is defined, because deleting it needs the complete type.
NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::bake(const Scene& scene, const NavBakeSettings& settings) {
    return bake(collectNavGeometry(scene), settings);
}

std::unique_ptr<NavMesh> NavMesh::bake(const GameObject& root, const NavBakeSettings& settings) {
    return bake(collectNavGeometry(root), settings);
}

// Returns null when there is nothing to bake, the area needs too many tiles, no tile yields
// polygons or Detour cannot be set up, so callers must check.
std::unique_ptr<NavMesh> NavMesh::bake(const NavGeometry& input, const NavBakeSettings& s) {
    // The area baked: the given box, else the triangles' extent with some room.
    Vec3 bmin, bmax;
    if (s.bounds) {
        // The two corners may be given in any order.
        bmin = glm::min(s.bounds->first, s.bounds->second);
        bmax = glm::max(s.bounds->first, s.bounds->second);
    } else if (input.bounds(bmin, bmax)) {
        // Triangles from y 0 to 3 and an agent 2 high give a range of -1 to 6. Planes do not widen
        // the area once there are triangles.
        bmin -= Vec3(1, 1, 1);
        bmax += Vec3(1, s.agentHeight + 1, 1);
    } else if (!input.planes.empty()) {
        const Vec3 p = input.planes.front().point;  // a plane alone: a square round its point
        bmin = p - Vec3(50, 2, 50);
        bmax = p + Vec3(50, s.agentHeight + 2, 50);
    } else {
        return nullptr;
    }

    // A copy, since the plane quads and the winding changes below must not reach the caller's
    // geometry.
    NavGeometry geo = input;
    for (const NavGeometry::Plane& pl : input.planes) {
        // Cut the plane to the area: a quad spanning it, lying in the plane.
        const Vec3 n = pl.normal;
        // A cross product with an almost parallel vector is close to zero and cannot be
        // normalised, so a nearly level plane uses kRight instead of kUp.
        const Vec3 u = glm::normalize(std::abs(n.y) < 0.99f ? glm::cross(n, kUp) : glm::cross(n, kRight));
        const Vec3 v = glm::cross(n, u);
        // The box's full diagonal as half the quad's side: no point of the box is farther than
        // half of it from mid, so the quad spans the area at any tilt.
        const float r = glm::length(bmax - bmin);
        const Vec3 mid = (bmin + bmax) * 0.5f;
        // The box's middle dropped onto the plane: for a floor at y = 0, (10, 3, 10) becomes (10,
        // 0, 10).
        const Vec3 c = mid - n * glm::dot(mid - pl.point, n);
        const Vec3 a = c - u * r - v * r, b = c + u * r - v * r, cc = c + u * r + v * r, d = c - u * r + v * r;
        geo.addTriangle(a, b, cc);
        geo.addTriangle(a, cc, d);
    }
    // Reached when a box was given but there is no geometry to go in it.
    if (geo.indices.empty()) return nullptr;
    // Recast takes the upward side of a triangle from its winding; colliders
    // have no sides, so every triangle is turned to face up.
    for (std::size_t t = 0; t + 2 < geo.indices.size(); t += 3) {
        const Vec3& a = geo.vertices[std::size_t(geo.indices[t])];
        const Vec3& b = geo.vertices[std::size_t(geo.indices[t + 1])];
        const Vec3& c = geo.vertices[std::size_t(geo.indices[t + 2])];
        // Swapping two indices reverses the winding and leaves the shared vertices alone. (0,0,0),
        // (1,0,0), (0,0,1) has a normal of (0,-1,0) and is turned; upright triangles give 0 and
        // stay.
        if (glm::cross(b - a, c - a).y < 0) std::swap(geo.indices[t + 1], geo.indices[t + 2]);
    }

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    const float extent = std::max(bmax.x - bmin.x, bmax.z - bmin.z);
    // Cells grow on large areas to hold the grid to maxGridSide: an extent of 600 with a limit of
    // 1000 needs 0.6, even if 0.3 was asked for.
    cfg.cs = std::max(s.cellSize, extent / float(std::max(s.maxGridSide, 16)));
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the grid never flatters the agent: with
    // cells 0.3 high, a height of 2 becomes 7 cells and a climb of 0.4 becomes 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are counted in cells, hence the squared size: with cells of 0.5, the 20 square units
    // below become 80 cells.
    cfg.minRegionArea = int(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = int(20.0f / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    cfg.tileSize = kTileCells;
    // Erosion also eats walkableRadius cells in from the heightfield's rim; the wider border keeps
    // that loss outside the tile. A radius of 2 cells gives a border of 5 and a grid 138 wide.
    cfg.borderSize = cfg.walkableRadius + 3;  // a tile sees this far past its edges, so tiles join up
    cfg.width = cfg.height = cfg.tileSize + 2 * cfg.borderSize;
    std::memcpy(cfg.bmin, &bmin.x, sizeof(cfg.bmin));
    std::memcpy(cfg.bmax, &bmax.x, sizeof(cfg.bmax));

    int gw = 0, gh = 0;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
    // Rounded up so the last cells get a tile too: 300 cells need 3 tiles.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize, th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    // Bits needed to number the tiles: 3 by 2 tiles need 3.
    const int tileBits = std::max(1, int(std::ceil(std::log2(double(tw * th)))));
    // Tile and polygon numbers share 22 bits of a 32-bit reference, as Detour keeps at least 10
    // for its own check value. At 14 tile bits, 256 polygons per tile remain.
    if (tileBits > 14) {
        Debug::logWarning("NavMesh: the area is too large for its cell size; bake a smaller area or a coarser grid");
        return nullptr;
    }

    std::vector<unsigned char> areas(geo.triangleCount(), 0);
    {
        rcContext ctx(false);
        // Judges slope by the upward normal, so it has to follow the winding loop. Triangles that
        // are too steep keep area 0, which is not walkable.
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &geo.vertices[0].x, int(geo.vertices.size()),
                                geo.indices.data(), int(geo.triangleCount()), areas.data());
    }

    // The tiles are baked side by side on a few threads.
    std::vector<TileData> tiles(std::size_t(tw * th));
    // Hands out each tile number once, and a worker writes only to that tile's slot, so no lock is
    // needed. With 3 columns, tile 7 is column 1, row 2.
    std::atomic<int> nextTile{0};
    auto worker = [&] {
        for (int i = nextTile++; i < tw * th; i = nextTile++)
            tiles[std::size_t(i)] = bakeTile(geo, areas, cfg, s, i % tw, i / tw);
    };
    const int wanted = s.threads > 0 ? s.threads : std::min(int(std::thread::hardware_concurrency()), kMaxBakeThreads);
    // hardware_concurrency may return 0, so at least one thread is ensured; more threads than
    // tiles would be idle.
    const int threads = std::clamp(wanted, 1, tw * th);
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works as well.
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();

    std::unique_ptr<NavMesh> out(new NavMesh());
    Detour& d = *out->dt_;
    dtNavMeshParams params;
    std::memset(&params, 0, sizeof(params));
    std::memcpy(params.orig, cfg.bmin, sizeof(params.orig));
    // Must equal the tile width used in bakeTile, without the border, or positions and tile
    // coordinates would not match.
    params.tileWidth = params.tileHeight = float(cfg.tileSize) * cfg.cs;
    params.maxTiles = 1 << tileBits;
    // With 3 tile bits this allows 8 tiles of up to 524288 polygons each.
    params.maxPolys = 1 << (22 - tileBits);
    d.mesh = dtAllocNavMesh();
    bool any = false;
    const bool ready = d.mesh && dtStatusSucceed(d.mesh->init(&params));
    // Runs even when the mesh could not be set up, because the tile data still has to be freed.
    for (TileData& t : tiles) {
        if (!t.data) continue;
        // DT_TILE_FREE_DATA passes ownership to the mesh on success; after a failure the data is
        // still ours.
        if (ready && dtStatusSucceed(d.mesh->addTile(t.data, t.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            out->min_ = any ? glm::min(out->min_, t.min) : t.min;
            out->max_ = any ? glm::max(out->max_, t.max) : t.max;
            out->polys_ += t.polys;
            any = true;
        } else {
            dtFree(t.data);
        }
        t.data = nullptr;
    }
    if (!any) return nullptr;
    d.query = dtAllocNavMeshQuery();
    // A search that uses up its 2048 nodes returns the best partial path, which findPath treats
    // like a goal out of reach.
    if (!d.query || dtStatusFailed(d.query->init(d.mesh, 2048))) return nullptr;
    d.filter.setIncludeFlags(kWalkFlag);
    d.filter.setExcludeFlags(0);
    out->settings_ = s;
    // The size really used, which may be larger than settings_.cellSize.
    out->cellSize_ = cfg.cs;
    return out;
}

bool NavMesh::nearest(const Vec3& p, const Vec3& half, unsigned& ref, Vec3& at) const {
    dtPolyRef r = 0;
    float pt[3];
    // Detour reports success even when the box of half extents holds no polygon; a zero reference
    // is the sign of that. The outputs are then left as they were.
    if (dtStatusFailed(dt_->query->findNearestPoly(&p.x, &half.x, &dt_->filter, &r, pt)) || !r) return false;
    ref = r;
    at = {pt[0], pt[1], pt[2]};
    return true;
}

// True also when the path stops short of the goal, so compare the last corner with it if arrival
// matters. The first corner is the start moved onto the mesh. Although const, it uses the query's
// working nodes, so calls on one NavMesh must not overlap between threads.
bool NavMesh::findPath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
    corners.clear();
    // The start must be near the mesh; the goal may lie farther off it (a car on a kerb).
    const Vec3 startReach(settings_.agentRadius * 2 + 0.5f, settings_.agentHeight, settings_.agentRadius * 2 + 0.5f);
    const Vec3 goalReach(6, std::max(4.0f, settings_.agentHeight * 2), 6);
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!nearest(from, startReach, startRef, start) || !nearest(to, goalReach, endRef, end)) return false;

    dtPolyRef polys[kMaxPolys];
    int npolys = 0;
    if (dtStatusFailed(dt_->query->findPath(startRef, endRef, &start.x, &end.x, &dt_->filter, polys, &npolys, kMaxPolys)) ||
        npolys == 0)
        return false;
    // Also the case when the search ran out of nodes or the route has more than kMaxPolys
    // polygons.
    if (polys[npolys - 1] != endRef) {
        // Not reachable: go as near as the last polygon allows.
        float closest[3];
        if (dtStatusSucceed(dt_->query->closestPointOnPoly(polys[npolys - 1], &end.x, closest, nullptr)))
            end = {closest[0], closest[1], closest[2]};
    }
    float straight[kMaxPolys * 3];
    int n = 0;
    if (dtStatusFailed(dt_->query->findStraightPath(&start.x, &end.x, polys, npolys, straight, nullptr, nullptr, &n,
                                                    kMaxPolys)) ||
        n == 0)
        return false;
    corners.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return true;
}

std::optional<Vec3> NavMesh::samplePosition(const Vec3& p, float maxDistance) const {
    unsigned ref = 0;
    Vec3 at;
    // The search box reaches farther at its corners than maxDistance, so the real distance is
    // checked: with a limit of 2, a point off by (1.5, 1.5, 1.5) is about 2.6 away and refused.
    if (!nearest(p, Vec3(maxDistance), ref, at) || glm::length(at - p) > maxDistance) return std::nullopt;
    return at;
}

// Tests only the box round the tiles, so true does not promise ground at p; use samplePosition for
// that.
bool NavMesh::covers(const Vec3& p) const {
    const float slack = settings_.agentHeight;
    return p.x >= min_.x && p.x <= max_.x && p.z >= min_.z && p.z <= max_.z && p.y >= min_.y - slack &&
           p.y <= max_.y + slack;
}

int NavMesh::polygonCount() const { return polys_; }

}  // namespace engine
