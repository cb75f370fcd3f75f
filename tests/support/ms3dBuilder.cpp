// ms3dBuilder: MilkShape 3D fixture files, little-endian, on byteWriter.
#include "tests/support/ms3dBuilder.h"

#include <bit>

#include "tools/writers/byteWriter.h"

// Writes a model as one byte string and separately computes where each of its parts begins. Both
// functions walk the same order of header, vertices, faces, groups and materials, so a change to a
// record's size here must be repeated in the layout arithmetic.
std::vector<uint8_t> Ms3dFileBuild(const ms3dModel& model) {
    byteWriter out;
    std::string identifier = model.identifier;
    identifier.resize(10, '\0');
    out.text(identifier).u32(static_cast<uint32_t>(model.version));
    out.u16(static_cast<uint32_t>(model.vertices.size()));
    for (const auto& vertex : model.vertices) {
        out.u8(0);
        for (float value : vertex) {
            out.u32(std::bit_cast<uint32_t>(value));
        }
        out.u8(0xFF).u8(0);
    }
    out.u16(static_cast<uint32_t>(model.faces.size()));
    for (const auto& face : model.faces) {
        out.u16(0);
        for (uint16_t index : face) {
            out.u16(index);
        }
        // Normals, s and t coordinates, smoothing group and group index.
        out.zeros(36 + 24 + 2);
    }
    out.u16(static_cast<uint32_t>(model.groups.size()));
    for (const auto& group : model.groups) {
        out.u8(0).zeros(32).u16(static_cast<uint32_t>(group.size()));
        for (uint16_t triangle : group) {
            out.u16(triangle);
        }
        out.u8(0xFF);
    }
    out.u16(model.materials).zeros(size_t{model.materials} * 361);
    return out.bytes();
}

// Each offset builds on the one before, so the order of the lines matters. With one vertex and one
// face, vertices start at 16, the face count at 31, faces at 33 and the group count at 103.
ms3dLayout Ms3dFileLayout(const ms3dModel& model) {
    ms3dLayout layout{};
    // 10 bytes of identifier and 4 of version.
    layout.vertexCount = 14;
    layout.vertices = layout.vertexCount + 2;
    layout.faceCount = layout.vertices + 15 * model.vertices.size();
    layout.faces = layout.faceCount + 2;
    layout.groupCount = layout.faces + 70 * model.faces.size();
    layout.groups = layout.groupCount + 2;
    size_t groups = 0;
    for (const auto& group : model.groups) {
        // 35 bytes stand before the triangle indices and one after them: two triangles make 40.
        groups += 35 + 2 * group.size() + 1;
    }
    layout.materialCount = layout.groups + groups;
    layout.materials = layout.materialCount + 2;
    layout.end = layout.materials + 361 * size_t{model.materials};
    return layout;
}
