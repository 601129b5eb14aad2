/*
 * Stores each pose relative to its parent and works out world values by walking up the parent
 * chain on every call. World setters convert their argument into the parent's space and end in the
 * local setters, which take a new change stamp. Parent and child pointers mirror each other, so
 * setParent and the destructor must update both sides.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <atomic>

#include "engine/core/game_object.hpp"

namespace engine {
namespace {
// One counter serves all transforms, so a new stamp is greater than every earlier one, and also
// than the initial 1. The maximum taken in changeStamp() depends on this.
std::uint64_t nextStamp() {
    static std::uint64_t s = 1;
    return ++s;
}
}  // namespace

Transform& Component::transform() const { return owner_->transform(); }

Transform::Transform(const Transform& o)
    : Component(o), localPosition_(o.localPosition_), localRotation_(o.localRotation_), localScale_(o.localScale_) {}

Transform::~Transform() {
    // Unlinks both directions so that neither the parent nor the children keep a pointer to this
    // object; the children become roots and are not deleted.
    if (parent_) std::erase(parent_->children_, this);
    for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::touch() { stamp_ = nextStamp(); }

std::uint64_t Transform::changeStamp() const {
    std::uint64_t s = stamp_;
    for (Transform* p = parent_; p; p = p->parent_) s = std::max(s, p->stamp_);
    return s;
}

void Transform::setLocalPosition(const Vec3& p) { localPosition_ = p; touch(); }
// Normalized on each set, so rounding errors from repeated multiplication do not build up into a
// rotation that also scales.
void Transform::setLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); touch(); }
void Transform::setLocalScale(const Vec3& s) { localScale_ = s; touch(); }

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    return parent_->transformPoint(localPosition_);
}

Quat Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() * localRotation_;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // A per-axis product that ignores rotation: a parent scale of 2 and a local 3 give 6.
    return parent_->lossyScale() * localScale_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
    // World rotation is parent * local, so the local part is inverse(parent) * q.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::transformPoint(const Vec3& local) const {
    // Scale, then rotate, then move, the same order as in localToWorldMatrix().
    Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    // Undoes transformPoint() from the root downwards: ancestors first, then this transform's
    // move, rotation and scale in reverse order.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = glm::inverse(localRotation_) * (p - localPosition_);
    // An axis scaled to 0 has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(p.x, localScale_.x), safeDiv(p.y, localScale_.y), safeDiv(p.z, localScale_.z)};
}

void Transform::translate(const Vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const Vec3& euler, Space space) {
    const Quat q = fromEuler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    const Quat q = angleAxis(degrees, axis);
    if (space == Space::Self) setLocalRotation(localRotation_ * q);
    else setRotation(q * rotation());
}

void Transform::lookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::length(dir) < 1e-9f) return;
    setRotation(lookRotation(dir, worldUp));
}

void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = angleAxis(degrees, axis);
    // Turns the offset from the pivot and adds the pivot back, so the distance to it stays the
    // same.
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change, as it is derived from the old parent
    // chain.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // A parent axis of scale 0 cannot be divided out, so the world value is kept; otherwise a
        // world scale of 6 under a parent scale of 2 becomes a local 3.
        auto safeDiv = [](float a, float b) { return b == 0 ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    // Needed even when the local values are unchanged, because the new parent moves the world
    // pose. It also covers localScale_, written above without its setter.
    touch();
    gameObject().onParentChanged();
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        // Siblings may share a name: if the first "a" has no "b", the search for "a/b" goes on to
        // the next "a".
        if (Transform* t = c->find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& other) const {
    // Starts at this transform itself, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

}  // namespace engine
