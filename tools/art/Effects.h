// Drawing helpers shared by the background and the controls: shadows, glows, key caps
// and recessed display fields.
#pragma once

#include "Canvas.h"

namespace art {

// A soft shadow of a shape, offset and blurred, drawn under what comes next.
void DropShadow(Canvas& c, const Shape& s, float dx, float dy, float blur, float alpha);
// The shape blurred in a colour.
void Glow(Canvas& c, const Shape& s, const Colour& colour, float blur, float alpha);

// A key cap: dark rim, body with a top-lit gradient, a fine highlight along its upper edge.
// A pressed key is darker at the top and loses most of its highlight.
void KeyCap(Canvas& c, float l, float t, float r, float b, float radius, Colour top, Colour bottom, bool pressed);
// Light from inside a lit key.
void InnerGlow(Canvas& c, float l, float t, float r, float b, float radius, const Colour& colour, float alpha);

// A display field sunk into the panel: the area (l, t, r, b) itself is filled with the
// field colour; its bevel lies outside it.
void Recess(Canvas& c, float l, float t, float r, float b, const Colour& field, float radius = 2.f);

} // namespace art
