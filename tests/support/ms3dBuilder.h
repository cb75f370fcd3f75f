// ms3dBuilder: MilkShape 3D files for the model loader tests: header,
// vertices, faces, groups and materials laid out as the loader reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ms3dModel {
    // Written as given, padded or cut to 10 bytes.
    std::string identifier = "MS3D000000";
    int32_t version = 4;
    std::vector<std::array<float, 3>> vertices;
    // Vertex indices of each face.
    std::vector<std::array<uint16_t, 3>> faces;
    // Triangle indices of each group.
    std::vector<std::vector<uint16_t>> groups;
    // Zero-filled materials of 361 bytes each.
    uint16_t materials = 0;
};

std::vector<uint8_t> Ms3dFileBuild(const ms3dModel& model);

// Offsets at which the file's parts begin, for cutting it short.
struct ms3dLayout {
    size_t vertexCount, vertices, faceCount, faces, groupCount, groups, materialCount, materials,
        end;
};

ms3dLayout Ms3dFileLayout(const ms3dModel& model);
