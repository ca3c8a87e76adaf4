/*
 * Builds signed-distance shapes: each Shape pairs a function giving a point's distance to the edge
 * (negative inside) with an integer bounding Box. The primitives compute their distance directly,
 * and each bounds rectangle gets one extra pixel for the anti-aliased edge. Union, Intersect,
 * Subtract, Grow and Offset capture their operand shapes by value in new lambdas. They combine the
 * distances with min, max or a shift, and adjust the Box to match. Polar places points by angle
 * around a centre.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// Bounds of a float rectangle with a margin for the anti-aliased edge.
Box BoundsOf(float l, float t, float r, float b)
{
  // Rounds outwards and then adds one pixel, e.g. l=10.5, r=20.2 gives 9 and 22.
  return {int(std::floor(l)) - 1, int(std::floor(t)) - 1, int(std::ceil(r)) + 1, int(std::ceil(b)) + 1};
}

Box Merge(const Box& a, const Box& b)
{
  return {std::min(a.l, b.l), std::min(a.t, b.t), std::max(a.r, b.r), std::max(a.b, b.b)};
}

Box Overlap(const Box& a, const Box& b)
{
  // If the boxes don't meet, l ends greater than r (or t greater than b), giving an empty box.
  return {std::max(a.l, b.l), std::max(a.t, b.t), std::min(a.r, b.r), std::min(a.b, b.b)};
}

} // namespace

Shape Circle(float cx, float cy, float r)
{
  // A point 3 px from the centre of an r=5 circle gives -2, meaning 2 px inside.
  return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; },
          BoundsOf(cx - r, cy - r, cx + r, cy + r)};
}

Shape Ring(float cx, float cy, float r, float width)
{
  const float half = width * 0.5f;
  // Folds the distance to the centre circle with fabs, so the band of half-width on both sides is
  // inside: r=10, width=4, a point at 11 gives |1|-2=-1.
  return {[=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - half; },
          BoundsOf(cx - r - half, cy - r - half, cx + r + half, cy + r + half)};
}

Shape RoundRect(float l, float t, float r, float b, float radius)
{
  const float cx = (l + r) * 0.5f, cy = (t + b) * 0.5f;
  // hx, hy are the half-sizes of the inner rectangle whose corners the radius rounds off.
  const float hx = (r - l) * 0.5f - radius, hy = (b - t) * 0.5f - radius;
  return {[=](float x, float y) {
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            // Only the positive parts of qx and qy count, so along a straight side this is the
            // plain overshoot and past a corner it is the distance to that corner.
            const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
            // Inside, the min term adds the nearer side's (negative) distance; outside it is zero.
            return outside + std::min(std::max(qx, qy), 0.f) - radius;
          },
          BoundsOf(l, t, r, b)};
}

Shape Rect(float l, float t, float r, float b)
{
  // A zero radius gives sharp corners with the same distance function.
  return RoundRect(l, t, r, b, 0.f);
}

Shape Capsule(Point a, Point b, float w)
{
  const float half = w * 0.5f;
  const float dx = b.x - a.x, dy = b.y - a.y;
  // The floor on len2 keeps a zero-length segment (a equal to b) from dividing by zero; it then
  // acts as a circle of diameter w.
  const float len2 = std::max(dx * dx + dy * dy, 1e-6f);
  return {[=](float x, float y) {
            // t is the point's projection onto the segment, clamped to 0..1 so the ends measure to
            // a or b and come out round.
            const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / len2, 0.f, 1.f);
            return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)) - half;
          },
          BoundsOf(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half, std::max(a.x, b.x) + half,
                   std::max(a.y, b.y) + half)};
}

Shape Polygon(std::vector<Point> points)
{
  // Make the winding clockwise in screen space so that outward normals agree.
  float area = 0.f;
  // Shoelace sum of twice the signed area; with y pointing down, (0,0),(1,0),(1,1) sums to +1,
  // which is clockwise on screen.
  for (size_t i = 0; i < points.size(); ++i)
  {
    const Point& p = points[i];
    const Point& q = points[(i + 1) % points.size()];
    area += p.x * q.y - q.x * p.y;
  }
  if (area < 0.f)
    std::reverse(points.begin(), points.end());
  // Reads points[0], so at least one point is required.
  float l = points[0].x, r = l, t = points[0].y, b = t;
  for (const Point& p : points)
  {
    l = std::min(l, p.x);
    r = std::max(r, p.x);
    t = std::min(t, p.y);
    b = std::max(b, p.y);
  }
  return {[points](float x, float y) {
            // The result is the largest signed distance to any edge line. Inside, this is exact
            // for a convex polygon. Outside near a vertex, it is the distance to an edge line
            // rather than to the corner.
            float d = -1e9f;
            for (size_t i = 0; i < points.size(); ++i)
            {
              const Point& p = points[i];
              const Point& q = points[(i + 1) % points.size()];
              const float ex = q.x - p.x, ey = q.y - p.y;
              // Guards against repeated points making a zero-length edge.
              const float len = std::max(std::hypot(ex, ey), 1e-6f);
              // Outward normal of a clockwise (screen) edge is (ey, -ex).
              d = std::max(d, ((x - p.x) * ey - (y - p.y) * ex) / len);
            }
            return d;
          },
          BoundsOf(l, t, r, b)};
}

Shape Union(const Shape& a, const Shape& b)
{
  return {[a, b](float x, float y) { return std::min(a.distance(x, y), b.distance(x, y)); },
          Merge(a.bounds, b.bounds)};
}

Shape Intersect(const Shape& a, const Shape& b)
{
  return {[a, b](float x, float y) { return std::max(a.distance(x, y), b.distance(x, y)); },
          Overlap(a.bounds, b.bounds)};
}

Shape Subtract(const Shape& a, const Shape& b)
{
  // max(a, -b) keeps a only where b is outside; removing parts never enlarges a, so a's bounds
  // still hold.
  return {[a, b](float x, float y) { return std::max(a.distance(x, y), -b.distance(x, y)); }, a.bounds};
}

Shape Grow(const Shape& s, float d)
{
  // Only growth widens the box; shrinking leaves the old bounds, which still enclose the smaller
  // shape.
  const int m = int(std::ceil(std::max(d, 0.f)));
  return {[s, d](float x, float y) { return s.distance(x, y) - d; },
          {s.bounds.l - m, s.bounds.t - m, s.bounds.r + m, s.bounds.b + m}};
}

Shape Offset(const Shape& s, float dx, float dy)
{
  // Samples the source shape at the point moved back by the offset; the bounds shift by the offset
  // rounded outwards.
  return {[s, dx, dy](float x, float y) { return s.distance(x - dx, y - dy); },
          {s.bounds.l + int(std::floor(dx)), s.bounds.t + int(std::floor(dy)),
           s.bounds.r + int(std::ceil(dx)), s.bounds.b + int(std::ceil(dy))}};
}

Point Polar(float cx, float cy, float degrees, float r)
{
  const float a = degrees * kPi / 180.f;
  // 0 degrees gives (cx, cy-r), straight up; 90 gives (cx+r, cy). Since y grows downward, angles
  // run clockwise.
  return {cx + r * std::sin(a), cy - r * std::cos(a)};
}

} // namespace art
