#pragma once
// The engine's built-in shapes, each centred on its origin with its long axis along y and with
// normals and uvs (v = 0 at the bottom of a picture):
//   sphere   diameter 1
//   capsule  2 tall, radius 0.5 (two half-spheres joined by a tube 1 long)
//   cylinder 2 tall, radius 0.5, with flat caps
//   cube     1 on each side
//   plane    10 x 10 in xz, facing +y, 10 x 10 cells
//   quad     1 x 1 in xy, facing -z (toward a camera at the origin looking along +z)
// Triangles wind clockwise seen from outside, as Mesh::recalculateNormals expects.
#include <cstdint>
#include <memory>

#include "platform/geometry/Mesh.h"

namespace bc {

enum class PrimitiveType : std::uint8_t { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

namespace Primitives {

// One shared mesh per shape, built on first use. Treat it as read-only: copy it to change it.
std::shared_ptr<Mesh> get(PrimitiveType type);

// Fill a caller's mesh (its previous content is replaced; capacity is reused).
void build(PrimitiveType type, Mesh& out);
void buildSphere(Mesh& out, int segments = 20, int rings = 12);
void buildCapsule(Mesh& out, int segments = 20, int capRings = 5);
void buildCylinder(Mesh& out, int segments = 20);
void buildCube(Mesh& out);
void buildPlane(Mesh& out, int cells = 10);
void buildQuad(Mesh& out);

// Height of the shape along y: 2 for the capsule and the cylinder, 1 for the others (the plane
// and the quad count as 1, as the wire builder expects).
float height(PrimitiveType type);

}  // namespace Primitives
}  // namespace bc
