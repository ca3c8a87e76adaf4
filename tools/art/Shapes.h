// Signed-distance shapes for the art generator (distances in pixels, negative inside).
#pragma once

#include <vector>

#include "Canvas.h"

namespace art {

struct Point
{
  float x = 0.f, y = 0.f;
};

Shape Circle(float cx, float cy, float r);
Shape Ring(float cx, float cy, float r, float width);
Shape RoundRect(float l, float t, float r, float b, float radius);
Shape Rect(float l, float t, float r, float b);
// A line segment with round ends, width w.
Shape Capsule(Point a, Point b, float w);
// A convex polygon, points in either winding.
Shape Polygon(std::vector<Point> points);

Shape Union(const Shape& a, const Shape& b);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// The shape grown outwards by d pixels (negative d shrinks it).
Shape Grow(const Shape& s, float d);
Shape Offset(const Shape& s, float dx, float dy);

// Point at an angle in degrees measured clockwise from straight up, at radius r.
Point Polar(float cx, float cy, float degrees, float r);

} // namespace art
