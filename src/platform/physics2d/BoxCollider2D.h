#pragma once

#include "platform/physics2d/Collider2D.h"

namespace pw {

// A box-shaped 2D collider: `size` and `offset` in the object's local units (see Collider2D).
class BoxCollider2D final : public ComponentOf<BoxCollider2D, Collider2D> {
public:
    Vector2 size{1.0f, 1.0f};

    // The box as last synced while it stands unturned, with its edges (the shape's vertices) measured
    // from the body's position. Contains answers as the 2D world's own point test does, to the last
    // bit: unturned, the world's test compares the point's offset from the body with the edges, and
    // an offset it cannot place (a coordinate infinite or NaN) turns every comparison into NaN, which
    // counts as inside. Edges count as inside too. The edges are kept far from the float range's end
    // (Physics2D leaves larger boxes to the world), so no difference with them can overflow.
    struct Upright {
        Vector2 origin;
        float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;

        // Branch-free, so a loop over many points becomes vector code.
        bool Contains(Vector2 world) const {
            const float x = world.x - origin.x, y = world.y - origin.y;
            const bool placeable = (x - x == 0.0f) & (y - y == 0.0f);
            return (!placeable) | (!(x > right) & !(x < left) & !(y > top) & !(y < bottom));
        }
    };

    bool OverlapPoint(Vector2 world) const override;
    // The box as of the last sync while it is in the world unturned; nullptr when turned or not in it.
    const Upright* UprightBox() const { return body_ && upright_ ? &uprightBox_ : nullptr; }
    // Outward unit normal of the box face nearest to a world point, judged relative to the box's
    // extents, so a point that came from outside gets the face it crossed.
    Vector2 SurfaceNormal(Vector2 world) const;

private:
    friend class Physics2D;

    Shape ShapeFor(Vector3 scale) const override;

    bool upright_ = false;
    Upright uprightBox_;
};

} // namespace pw
