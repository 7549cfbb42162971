#include "Render.h"

namespace eng {

Affine Camera::WorldToScreen() const {
    Vec3 c = node()->position();
    float unitsToPx = Screen::height / (2.f * orthographicSize);
    Affine m;
    m.a = unitsToPx;
    m.d = unitsToPx;
    m.tx = Screen::width * 0.5f - c.x * unitsToPx;
    m.ty = Screen::height * 0.5f - c.y * unitsToPx;
    m.tz = -c.z;
    return m;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 w = WorldToScreen().Inverse().Apply({screen.x, screen.y, 0});
    // Depth of a screen point is its distance in front of the camera.
    return {w.x, w.y, node()->position().z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 s = WorldToScreen().Apply(world);
    return {s.x, s.y, world.z - node()->position().z};
}

}  // namespace eng
