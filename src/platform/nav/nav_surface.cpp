// NavSurface: the Recast build of a single-tile Detour mesh and the queries on it.
#include "platform/nav/nav_surface.h"

#include <Recast.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/nav/detour_bridge.h"

namespace sb {

using detail::F3;

namespace {
/// Corners a path keeps, and polygons a path search may return.
constexpr int kMaxCorners = 256;
// A longer polygon path is cut here. Its last polygon is then not the end polygon, so corners()
// reports it as Partial.
constexpr int kMaxPathPolys = 2048;
/// Recast's "no area"; our area i is stored as i + 1.
constexpr unsigned char kNullArea = RC_NULL_AREA;

// Detour keeps 16 flag bits per polygon, one for each area, so only the low 16 bits of a mask
// matter. A mask of -1 becomes 0xffff, which is all areas.
unsigned short flagsOf(int areaMask) { return static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu); }
}  // namespace

// ---- areas and geometry -------------------------------------------------------------------------

NavAreas::NavAreas() : names_{"Walkable", "Not Walkable", "Jump"} {}

int NavAreas::getAreaFromName(std::string_view name) const {
  for (std::size_t i = 0; i < names_.size(); ++i)
    if (names_[i] == name) return static_cast<int>(i);
  return -1;
}

// An area's number is its position in names_, so names are only ever appended. Defining a known
// name again returns its old number and uses no room.
int NavAreas::define(std::string_view name, Log& log) {
  if (int a = getAreaFromName(name); a >= 0) return a;
  if (static_cast<int>(names_.size()) >= kNavMaxAreas) {
    log.error("NavAreas: no room for area \"" + std::string(name) + "\" (16 at most)");
    return -1;
  }
  names_.emplace_back(name);
  return static_cast<int>(names_.size()) - 1;
}

const std::string& NavAreas::name(int area) const {
  // Gives unknown numbers something lasting to refer to. A reference to a real name holds only
  // until define() adds another, which may move the strings.
  static const std::string none;
  return area >= 0 && area < static_cast<int>(names_.size()) ? names_[static_cast<std::size_t>(area)] : none;
}

void NavGeometry::addTriangle(Vector3 a, Vector3 b, Vector3 c, int area) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
  areas.push_back(area);
}

// The corners go round the edge in order, and the quad is split along a to c. With base 4 the
// triangles are 4 5 6 and 4 6 7, each with its own area entry.
void NavGeometry::addQuad(Vector3 a, Vector3 b, Vector3 c, Vector3 d, int area) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c, d});
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  areas.insert(areas.end(), {area, area});
}

void NavGeometry::addBox(Vector3 lo, Vector3 hi, int area) {
  // Seen from above, counter-clockwise means x to z turning left: (lo.x,lo.z) (lo.x,hi.z) (hi.x,hi.z) (hi.x,lo.z)
  // keeps the up-facing normal in this left-handed +Y-up, +Z-forward frame.
  const float y0 = lo.y, y1 = hi.y;
  addQuad({lo.x, y1, lo.z}, {lo.x, y1, hi.z}, {hi.x, y1, hi.z}, {hi.x, y1, lo.z}, area);
  // Blocked sides still go into the build as solid geometry, so they act as obstacles instead of
  // being ignored. The box has no bottom face.
  const int block = NavAreas::kNotWalkable;
  addQuad({lo.x, y0, lo.z}, {hi.x, y0, lo.z}, {hi.x, y1, lo.z}, {lo.x, y1, lo.z}, block);
  addQuad({hi.x, y0, hi.z}, {lo.x, y0, hi.z}, {lo.x, y1, hi.z}, {hi.x, y1, hi.z}, block);
  addQuad({lo.x, y0, hi.z}, {lo.x, y0, lo.z}, {lo.x, y1, lo.z}, {lo.x, y1, hi.z}, block);
  addQuad({hi.x, y0, lo.z}, {hi.x, y0, hi.z}, {hi.x, y1, hi.z}, {hi.x, y1, lo.z}, block);
}

void NavGeometry::append(const NavGeometry& other) {
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // The other geometry's indices count from its own first vertex. With 10 vertices already here,
  // its index 2 becomes 12.
  for (int i : other.indices) indices.push_back(base + i);
  areas.insert(areas.end(), other.areas.begin(), other.areas.end());
}

float NavPath::length() const {
  float sum = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) sum += distance(corners[i - 1], corners[i]);
  return sum;
}

// ---- Detour side --------------------------------------------------------------------------------

NavSurface::Impl::~Impl() {
  // The query points into the mesh, so it goes first. Both calls accept null, which lets adopt()
  // drop a half-made Impl.
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

const dtQueryFilter& NavSurface::Impl::filter(int areaMask) const {
  for (const auto& [mask, f] : filters_)
    if (mask == areaMask) return f;
  // This adds to a mutable list inside a const method, so even read-only queries may change the
  // Impl the first time they use a mask.
  dtQueryFilter& f = filters_.emplace_back(areaMask, dtQueryFilter{}).second;
  f.setIncludeFlags(flagsOf(areaMask));
  f.setExcludeFlags(0);
  return f;
}

namespace {
/// Metres across either way of the first, narrow search for a nearest polygon.
constexpr float kNarrowSearch = 0.75f;
}  // namespace

dtPolyRef NavSurface::Impl::nearest(const Vector3& p, const float* ext, int areaMask, Vector3& onSurface) const {
  const dtQueryFilter& f = filter(areaMask);
  const F3 c(p);
  F3 out;
  dtPolyRef ref = 0;
  // Detour keeps the first polygon of least score, a score no less than the squared distance to a polygon
  // the point is not over. A narrower box (same height) meets a subset of the polygons, in the same order,
  // and every polygon it misses lies at least its half width away. So a narrow answer well within that
  // half width is the answer of the full box, bit for bit; any other falls back to the full search.
  if (ext[0] > kNarrowSearch && ext[2] > kNarrowSearch) {
    const float narrow[3] = {kNarrowSearch, ext[1], kNarrowSearch};
    // The limit is half the narrow half width, 0.375 m, compared as 0.140625 squared. A point 0.3
    // m from the surface (0.09) is answered here; one 0.5 m away (0.25) goes on to the full
    // search. Height counts in this distance too.
    if (dtStatusSucceed(query->findNearestPoly(c.v, narrow, &f, &ref, out.v)) && ref &&
        (out.vec() - p).sqrMagnitude() <= 0.25f * kNarrowSearch * kNarrowSearch) {
      onSurface = out.vec();
      return ref;
    }
    ref = 0;
  }
  // Detour also reports success when the box holds no polygon, so ref needs its own check.
  // onSurface is left untouched in that case.
  if (dtStatusFailed(query->findNearestPoly(c.v, ext, &f, &ref, out.v)) || !ref) return 0;
  onSurface = out.vec();
  return ref;
}

NavPathStatus NavSurface::Impl::corners(dtPolyRef startRef, const Vector3& start, const Vector3& end, int areaMask,
                                        std::vector<Vector3>& out) const {
  // Cleared before anything can fail, so an Invalid result comes with no corners. startRef must
  // belong to this mesh and may be 0, which gives Invalid.
  out.clear();
  Vector3 endOnSurface;
  const dtPolyRef endRef = nearest(end, kEndSearch.data(), areaMask, endOnSurface);
  if (!startRef || !endRef) return NavPathStatus::Invalid;
  const dtQueryFilter& f = filter(areaMask);
  const F3 s(start), e(endOnSurface);
  dtPolyRef polys[kMaxPathPolys];
  int n = 0;
  if (dtStatusFailed(query->findPath(startRef, endRef, s.v, e.v, &f, polys, &n, kMaxPathPolys)) || n == 0)
    return NavPathStatus::Invalid;
  // When the end can't be reached, findPath() still succeeds and leads to the polygon it found
  // closest to it. Only the last polygon tells the two cases apart.
  const bool complete = polys[n - 1] == endRef;
  F3 goal = e;
  // The end lies outside a partial path's polygons, so the line is aimed at the nearest point of
  // the last one instead.
  if (!complete) query->closestPointOnPoly(polys[n - 1], e.v, goal.v, nullptr);
  float pts[kMaxCorners * 3];
  int count = 0;
  if (dtStatusFailed(query->findStraightPath(s.v, goal.v, polys, n, pts, nullptr, nullptr, &count, kMaxCorners)))
    return NavPathStatus::Invalid;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out.push_back({pts[3 * i], pts[3 * i + 1], pts[3 * i + 2]});
  return complete ? NavPathStatus::Complete : NavPathStatus::Partial;
}

// ---- build --------------------------------------------------------------------------------------

NavSurface::NavSurface() = default;
// Defined in this file because destroying impl_ needs the complete Impl from detour_bridge.h.
NavSurface::~NavSurface() = default;

bool NavSurface::valid() const { return impl_ != nullptr; }

void NavSurface::clear() {
  impl_.reset();
  // Agents compare this number with the one they were placed under and find their polygon again
  // when it differs. Builds and loads that fail raise it too.
  ++version_;
}

// The old surface goes first, so a failed build leaves none at all. The checks come before any
// Recast work; then triangles become a height field, regions, contours and polygons, and adopt()
// installs the resulting Detour tile.
bool NavSurface::build(const NavGeometry& g, const NavBuildSettings& s, Log& log) {
  clear();
  settings_ = s;
  const int nv = static_cast<int>(g.vertices.size());
  const int nt = static_cast<int>(g.indices.size() / 3);
  if (nt == 0 || g.indices.size() % 3 != 0 || static_cast<int>(g.areas.size()) != nt) {
    log.error("NavSurface: the geometry needs three indices and one area per triangle; no surface built");
    return false;
  }
  for (int i : g.indices)
    if (i < 0 || i >= nv) {
      log.error("NavSurface: a triangle index is out of range; no surface built");
      return false;
    }
  // Written as "not above 0" so that a NaN cell size or agent height is refused as well.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0) || !(s.agentHeight > 0) || s.agentRadius < 0) {
    log.error("NavSurface: cell sizes and agent height must be above 0; no surface built");
    return false;
  }
  std::vector<float> verts(static_cast<std::size_t>(nv) * 3);
  for (int i = 0; i < nv; ++i) {
    const Vector3& v = g.vertices[static_cast<std::size_t>(i)];
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
      log.error("NavSurface: a vertex is not finite; no surface built");
      return false;
    }
    verts[3 * static_cast<std::size_t>(i)] = v.x;
    verts[3 * static_cast<std::size_t>(i) + 1] = v.y;
    verts[3 * static_cast<std::size_t>(i) + 2] = v.z;
  }

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so whole cells never grant the agent more
  // than its settings do. With cells 0.3 m high, a 2 m agent needs 7 of them, and a 0.4 m climb
  // allows only 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  // Square metres become a number of cells: 2 m² at a cell size of 0.25 gives 2 / 0.0625 = 32, and
  // regions below 96 may be merged into neighbours.
  cfg.minRegionArea = static_cast<int>(s.regionMinSize / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = cfg.minRegionArea * 3;
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance * cfg.cs;
  cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // The height field takes memory for every column of the grid. At a cell size of 0.25, a 1500 m
  // square is 36 million columns and passes, while a 2000 m square is 64 million and is refused.
  if (static_cast<long>(cfg.width) * cfg.height > 40'000'000L) {
    log.error("NavSurface: the geometry is too large for its cell size; no surface built");
    return false;
  }

  // Slope first, then the caller's areas: "Not Walkable" and steep triangles stay out.
  const float cosSlope = std::cos(s.agentMaxSlope * kDeg2Rad);
  // Every triangle starts as unwalkable and has to earn its area below. Those left out are still
  // rasterized, so walls and steep slopes block the way.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), kNullArea);
  for (int t = 0; t < nt; ++t) {
    const int area = g.areas[static_cast<std::size_t>(t)];
    if (area < 0 || area >= kNavMaxAreas || area == NavAreas::kNotWalkable) continue;
    const Vector3 a = g.vertices[static_cast<std::size_t>(g.indices[3 * static_cast<std::size_t>(t)])];
    const Vector3 b = g.vertices[static_cast<std::size_t>(g.indices[3 * static_cast<std::size_t>(t) + 1])];
    const Vector3 c = g.vertices[static_cast<std::size_t>(g.indices[3 * static_cast<std::size_t>(t) + 2])];
    // The y of a unit normal is the cosine of the slope: 1 for a floor, about 0.707 at 45 degrees,
    // 0 for a wall. A triangle with next to no area gets a zero normal and so fails any limit
    // below 90 degrees.
    const Vector3 n = cross(b - a, c - a).normalized();
    // Either winding counts: scene geometry is not always wound one way.
    if (std::abs(n.y) >= cosSlope) areas[static_cast<std::size_t>(t)] = static_cast<unsigned char>(area + 1);
  }

  // False turns off Recast's own logging and timers; failures are reported through `fail` instead.
  rcContext ctx(false);
  // Holds each intermediate result of the build, so that any early return below frees them all.
  struct Scratch {
    rcHeightfield* hf = rcAllocHeightfield();
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcContourSet* cset = rcAllocContourSet();
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    ~Scratch() {
      rcFreeHeightField(hf);
      rcFreeCompactHeightfield(chf);
      rcFreeContourSet(cset);
      rcFreePolyMesh(pmesh);
      rcFreePolyMeshDetail(dmesh);
    }
  } w;
  auto fail = [&](const char* step) {
    log.error(std::string("NavSurface: ") + step + " failed; no surface built");
    return false;
  };
  if (!rcCreateHeightfield(&ctx, *w.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("the height field");
  std::vector<int> tris(g.indices.begin(), g.indices.end());
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *w.hf, cfg.walkableClimb))
    return fail("rasterizing");
  // The three filters run on the height field before it is compacted, in this order. The first
  // makes low obstacles such as kerbs walkable when they can be climbed from walkable ground; the
  // next two take away ledges and places without headroom, including any the first let in.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.hf);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.hf);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.hf, *w.chf))
    return fail("the compact height field");
  // The walkable area shrinks by the agent's radius, so the finished mesh shows where its centre
  // may be. That is why paths can run right along the mesh's edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return fail("eroding");
  // rcBuildRegions() grows its regions from this distance field, so it has to come first.
  if (!rcBuildDistanceField(&ctx, *w.chf)) return fail("the distance field");
  if (!rcBuildRegions(&ctx, *w.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("the regions");
  if (!rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.cset)) return fail("the contours");
  if (!rcBuildPolyMesh(&ctx, *w.cset, cfg.maxVertsPerPoly, *w.pmesh)) return fail("the polygons");
  if (!rcBuildPolyMeshDetail(&ctx, *w.pmesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.dmesh))
    return fail("the detail mesh");
  if (w.pmesh->npolys == 0) {
    log.error("NavSurface: no walkable polygon in the geometry; no surface built");
    return false;
  }
  // Detour stores vertex numbers in 16 bits, and the whole surface is one tile.
  if (w.pmesh->nverts >= 0xffff) return fail("the single tile (too many vertices; use a larger cell size)");
  // The flag bit is the caller's area number, without the added 1. Area 2 is stored as 3 and gets
  // flag 1 << 2 = 4, the same bit it has in an area mask, which is what filter() matches against.
  for (int i = 0; i < w.pmesh->npolys; ++i)
    w.pmesh->flags[i] = w.pmesh->areas[i] == kNullArea ? 0 : static_cast<unsigned short>(1u << (w.pmesh->areas[i] - 1));

  dtNavMeshCreateParams p{};
  p.verts = w.pmesh->verts;
  p.vertCount = w.pmesh->nverts;
  p.polys = w.pmesh->polys;
  p.polyAreas = w.pmesh->areas;
  p.polyFlags = w.pmesh->flags;
  p.polyCount = w.pmesh->npolys;
  p.nvp = w.pmesh->nvp;
  p.detailMeshes = w.dmesh->meshes;
  p.detailVerts = w.dmesh->verts;
  p.detailVertsCount = w.dmesh->nverts;
  p.detailTris = w.dmesh->tris;
  p.detailTriCount = w.dmesh->ntris;
  // These three are in metres, unlike the cell counts given to Recast above.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  rcVcopy(p.bmin, w.pmesh->bmin);
  rcVcopy(p.bmax, w.pmesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  // Detour allocates `data`, and adopt() takes it over whether or not it succeeds.
  if (!dtCreateNavMeshData(&p, &data, &size)) return fail("the Detour data");
  if (!adopt(data, size, log)) return false;
  return true;
}

// The shared last step of build() and loadTileData(). `data` must come from Detour's allocator,
// since it is released with dtFree(), and settings_ must already be set. impl_ is assigned only at
// the end, so a failure leaves the surface empty.
bool NavSurface::adopt(unsigned char* data, int size, Log& log) {
  auto fail = [&](const char* step) {
    log.error(std::string("NavSurface: ") + step + " failed; no surface built");
    return false;
  };
  auto impl = std::make_unique<Impl>();
  impl->mesh = dtAllocNavMesh();
  // With DT_TILE_FREE_DATA the mesh owns the buffer once init() succeeds and frees it along with
  // itself.
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);  // a tile that failed to join was not taken over
    return fail("the Detour mesh");
  }
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, std::max(64, settings_.maxSearchNodes))))
    return fail("the Detour query");

  // The detail triangles, for the triangulation and for random points.
  const dtNavMesh& mesh = *impl->mesh;
  // A mesh initialised from a single tile keeps it in slot 0.
  const dtMeshTile* tile = mesh.getTile(0);
  float total = 0;
  for (int i = 0; tile && tile->header && i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    // Only ground polygons have an area to walk on; off-mesh connections are just links.
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    const dtPolyDetail& pd = tile->detailMeshes[i];
    for (int j = 0; j < pd.triCount; ++j) {
      // Each detail triangle takes four bytes: three corner numbers and one of edge flags.
      const unsigned char* t = &tile->detailTris[(pd.triBase + static_cast<unsigned>(j)) * 4];
      Vector3 v[3];
      for (int k = 0; k < 3; ++k) {
        // Corner numbers below vertCount mean the polygon's own vertices, and higher ones its
        // extra detail vertices. In a polygon of 4, number 5 is the detail vertex at vertBase + 1.
        const float* src = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                                 : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
        v[k] = {src[0], src[1], src[2]};
      }
      impl->triangles.push_back({v[0], v[1], v[2], poly.getArea() - 1});
      total += 0.5f * cross(v[1] - v[0], v[2] - v[0]).magnitude();
      // Running totals let randomPoint() choose by size: triangles of 2, 1 and 3 m² give 2, 3 and
      // 6.
      impl->cumulativeArea.push_back(total);
    }
  }
  if (impl->triangles.empty()) return fail("the surface's triangles");
  impl_ = std::move(impl);
  return true;
}

std::string NavSurface::tileData() const {
  if (!impl_) return {};
  // The cast selects the public const getTile(); the non-const overload is private to Detour's
  // mesh.
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh)->getTile(0);
  if (!tile || !tile->data || tile->dataSize <= 0) return {};
  return std::string(reinterpret_cast<const char*>(tile->data), static_cast<std::size_t>(tile->dataSize));
}

// The counterpart of tileData(). The settings come from the caller because adopt() needs the
// search node limit, which the tile doesn't hold.
bool NavSurface::loadTileData(std::string_view bytes, const NavBuildSettings& s, Log& log) {
  clear();
  settings_ = s;
  // Detour reads its header in place: too short a buffer would be read past its end.
  if (bytes.size() < sizeof(dtMeshHeader) || bytes.size() > (1u << 30)) {
    log.error("NavSurface: the stored surface is too short or too long; not loaded");
    return false;
  }
  const int size = static_cast<int>(bytes.size());
  // The mesh will free this buffer with dtFree(), so it has to come from dtAlloc(). Being a copy,
  // it also lets the caller drop `bytes` afterwards.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM));
  if (!data) return false;
  std::memcpy(data, bytes.data(), bytes.size());
  return adopt(data, size, log);
}

// ---- queries ------------------------------------------------------------------------------------

std::optional<NavHit> NavSurface::samplePosition(Vector3 point, float maxDistance, int areaMask) const {
  // The negated test refuses a NaN distance as well as a negative one.
  if (!impl_ || !(maxDistance >= 0) || !std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
    return std::nullopt;
  const float ext[3] = {maxDistance, maxDistance, maxDistance};
  Vector3 on;
  const dtPolyRef ref = impl_->nearest(point, ext, areaMask, on);
  if (!ref) return std::nullopt;
  const float d = distance(point, on);
  // The search covers a box, whose corners lie further off than maxDistance. With a limit of 1, a
  // surface point 0.9 m away along both x and z is in the box but 1.27 m away, so it is dropped.
  if (d > maxDistance) return std::nullopt;
  unsigned char area = 0;
  impl_->mesh->getPolyArea(ref, &area);
  // Takes off the 1 that was added when the area was stored, so the hit carries the caller's
  // number and its mask bit.
  const int a = area > 0 ? area - 1 : 0;
  return NavHit{on, d, a, 1 << a};
}

NavPath NavSurface::calculatePath(Vector3 from, Vector3 to, int areaMask) const {
  NavPath path;
  if (!impl_) return path;
  Vector3 start;
  // When nothing walkable lies near `from`, startRef is 0 and corners() returns Invalid.
  const dtPolyRef startRef = impl_->nearest(from, kEndSearch.data(), areaMask, start);
  path.status = impl_->corners(startRef, start, to, areaMask, path.corners);
  return path;
}

// Triangles don't share vertices here: each adds three of its own, so the vertex count is always
// three times the triangle count.
NavTriangulation NavSurface::triangulation() const {
  NavTriangulation out;
  if (!impl_) return out;
  for (const auto& t : impl_->triangles) {
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.insert(out.vertices.end(), {t.a, t.b, t.c});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
    out.areas.push_back(t.area);
  }
  return out;
}

// Measured over the walkable triangles only, so obstacles and blocked geometry given to the build
// don't widen it.
std::optional<std::pair<Vector3, Vector3>> NavSurface::bounds() const {
  if (!impl_ || impl_->triangles.empty()) return std::nullopt;
  Vector3 lo = impl_->triangles.front().a, hi = lo;
  for (const auto& t : impl_->triangles)
    for (const Vector3& v : {t.a, t.b, t.c}) {
      lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
      hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
  return std::pair{lo, hi};
}

std::optional<Vector3> NavSurface::randomPoint(Random& random, int areaMask) const {
  if (!impl_ || impl_->triangles.empty()) return std::nullopt;
  const unsigned mask = static_cast<unsigned>(areaMask);
  // A few draws over the whole surface, then over the masked triangles only.
  const auto& tris = impl_->triangles;
  const auto& cum = impl_->cumulativeArea;
  auto pointIn = [&](const Impl::Triangle& t) {
    float u = random.value(), v = random.value();
    // u and v cover a parallelogram, and the half beyond the triangle is folded back to keep the
    // spread even: 0.8 and 0.6 become 0.2 and 0.4.
    if (u + v > 1) u = 1 - u, v = 1 - v;
    return t.a + (t.b - t.a) * u + (t.c - t.a) * v;
  };
  for (int attempt = 0; attempt < 8; ++attempt) {
    // Larger triangles are hit more often, in proportion to their area. With totals 2, 3 and 6, a
    // pick of 2.5 lands in the second triangle. The min() below keeps the index within the list
    // should the pick lie past the last total.
    const float pick = random.value() * cum.back();
    const auto it = std::lower_bound(cum.begin(), cum.end(), pick);
    const auto& t = tris[std::min<std::size_t>(static_cast<std::size_t>(it - cum.begin()), tris.size() - 1)];
    if (mask & (1u << t.area)) return pointIn(t);
  }
  // Reached when eight draws all miss the mask, as happens when its areas are a small part of the
  // surface. This choice goes by triangle and not by size, and finding no match at all gives
  // nullopt.
  std::vector<std::size_t> eligible;
  for (std::size_t i = 0; i < tris.size(); ++i)
    if (mask & (1u << tris[i].area)) eligible.push_back(i);
  if (eligible.empty()) return std::nullopt;
  return pointIn(tris[eligible[static_cast<std::size_t>(random.range(0, static_cast<int>(eligible.size())))]]);
}

}  // namespace sb
