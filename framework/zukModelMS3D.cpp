// zukModelMS3D: the MilkShape 3D reader: vertices and triangle corners become
// an untextured compiled model; groups and materials are read and skipped.
// Depends on zukDataFile (every byte comes through a handle) and zukLog.
#include <cstring>
#include <string>

#include "framework/zukDataFile.h"
#include "framework/zukLog.h"
#include "framework/zukModel.h"
#include "framework/zukUtilities.h"

namespace {

// Sizes of the file's records, little-endian throughout.
constexpr int32_t headerSize = 14;
// Only bytes 1 to 12 of a vertex are used, three floats for x, y and z.
constexpr int32_t vertexSize = 15;
constexpr int32_t faceSize = 70;
constexpr int32_t groupHeadSize = 35;
// The largest record, which is why it also sets the size of the reader's buffer; a longer record
// would need a larger buffer.
constexpr int32_t materialSize = 361;

// Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0. A pointer cast
// would break the aliasing rules.
float Float(const uint8_t* bytes) {
    uint32_t bits = UtilLoad32(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// One open file and the model being built from it. A failure closes the file,
// logs and frees the partly built model, so nothing unreachable stays behind.
class ms3dReader {
  public:
    // Takes over the open handle: Load closes it on success and Fail on an error, so the caller
    // must not close it and Load can run only once.
    ms3dReader(int32_t displayId, int32_t file) : displayId(displayId), file(file) {}

    int32_t Load();

  private:
    int32_t displayId;
    int32_t file;
    // Stays 0 until Vertices creates the model, so a header or vertex count failure passes 0 to
    // ModelFree.
    int32_t modelId = 0;
    uint8_t buffer[materialSize] = {};

    // Each call overwrites the buffer from its start, so values have to be taken out before the
    // next read.
    bool Read(int32_t count) { return DataFileReadExact(file, buffer, count); }
    // Counts are 16 bits wide, 0 to 65535; a count of 0 simply skips the section's loop. On
    // failure count is left untouched.
    bool ReadCount(uint16_t& count) {
        if (!Read(2)) {
            return false;
        }
        count = UtilLoad16(buffer);
        return true;
    }
    // Returns -1 so that Load can pass the result straight on as its own.
    int32_t Fail(const std::string& message) {
        DataFileClose(file);
        LogError("ModelOpenMS3D - " + message);
        ModelFree(modelId);
        return -1;
    }
    bool Header(std::string& failure);
    bool Vertices(std::string& failure);
    bool Faces(std::string& failure);
    bool Groups(std::string& failure);
    bool Materials(std::string& failure);
};

bool ms3dReader::Header(std::string& failure) {
    if (!Read(headerSize)) {
        failure = "Unable to read file header.";
        return false;
    }
    // Compares exactly 10 bytes, as the signature has no terminating zero in the file; the version
    // follows directly at byte 10.
    if (std::memcmp(buffer, "MS3D000000", 10) != 0) {
        failure = "Invalid file header.";
        return false;
    }
    // Joins two 16-bit halves, low half first: 4 and 0 give 4. The high half is widened to
    // unsigned before the shift so that it cannot run into a sign bit.
    int32_t version =
        static_cast<int32_t>(UtilLoad16(buffer + 10) | uint32_t{UtilLoad16(buffer + 12)} << 16);
    if (version != 3 && version != 4) {
        failure = "Unsupported file version " + std::to_string(version) + ".";
        return false;
    }
    return true;
}

bool ms3dReader::Vertices(std::string& failure) {
    uint16_t count = 0;
    if (!ReadCount(count)) {
        failure = "Unable to read vertex count.";
        return false;
    }
    // Created only once the vertex count is read; Faces and Load rely on this id, so Vertices has
    // to run before them.
    modelId = ModelNew(displayId, 2);
    for (int32_t n = 0; n < count; ++n) {
        if (!Read(vertexSize)) {
            // Messages count records from 1, while the model's indices start at 0.
            failure = "Unable to read vertex " + std::to_string(n + 1) + " data.";
            return false;
        }
        ModelVertexSet(modelId, n,
                       modelVertex{Float(buffer + 1), Float(buffer + 5), Float(buffer + 9)});
    }
    return true;
}

bool ms3dReader::Faces(std::string& failure) {
    uint16_t count = 0;
    if (!ReadCount(count)) {
        failure = "Unable to read face count.";
        return false;
    }
    for (int32_t n = 0; n < count; ++n) {
        if (!Read(faceSize)) {
            failure = "Unable to read face " + std::to_string(n + 1) + " data.";
            return false;
        }
        modelPolygon polygon;
        ModelPolygonInit(polygon);
        for (int32_t c = 0; c < 3; ++c) {
            // The three corner indices are 16-bit values at bytes 2, 4 and 6. Only the vertex is
            // set and no texture is added, so the rest of the record has no effect.
            polygon.corners[c].vertex = UtilLoad16(buffer + 2 + 2 * c);
        }
        ModelPolygonSet(modelId, n, polygon);
    }
    return true;
}

// Nothing here is kept, but each group varies in length and must be read through to reach the
// material count. A group of 12 triangles takes 35 + 24 + 1 = 60 bytes.
bool ms3dReader::Groups(std::string& failure) {
    uint16_t count = 0;
    if (!ReadCount(count)) {
        failure = "Unable to read mesh count.";
        return false;
    }
    for (int32_t n = 1; n <= count; ++n) {
        if (!Read(groupHeadSize)) {
            failure = "Unable to read mesh " + std::to_string(n) + " data.";
            return false;
        }
        // The last two bytes of the group head, copied out before the loop below reuses the
        // buffer.
        uint16_t triangles = UtilLoad16(buffer + 33);
        for (int32_t k = 1; k <= triangles; ++k) {
            if (!Read(2)) {
                failure = "Unable to read mesh " + std::to_string(n) + " vertex " +
                          std::to_string(k) + " data.";
                return false;
            }
        }
        if (!Read(1)) {
            failure = "Unable to read material for mesh " + std::to_string(n) + ".";
            return false;
        }
    }
    return true;
}

// Reads the records only to prove they are complete: a file cut short here is refused even though
// its vertices and faces were already loaded.
bool ms3dReader::Materials(std::string& failure) {
    uint16_t count = 0;
    if (!ReadCount(count)) {
        failure = "Unable to read material count.";
        return false;
    }
    for (int32_t n = 1; n <= count; ++n) {
        if (!Read(materialSize)) {
            failure = "Unable to read material " + std::to_string(n) + " data.";
            return false;
        }
    }
    return true;
}

// The calls follow the order of the sections in the file, each starting where the one before
// stopped. The first failure ends the chain, so failure holds that step's message.
int32_t ms3dReader::Load() {
    std::string failure;
    if (!Header(failure) || !Vertices(failure) || !Faces(failure) || !Groups(failure) ||
        !Materials(failure)) {
        return Fail(failure);
    }
    DataFileClose(file);
    // Runs once all faces are set. If the list cannot be compiled, ModelCompile turns the model to
    // type 1 and the id returned here still draws.
    ModelCompile(modelId);
    return modelId;
}

} // namespace

int32_t ModelOpenMS3D(int32_t displayId, const std::string& fileName) {
    // Checked before the file is opened, so this exit has no handle to close.
    if (ModelDisplayIndex(displayId) < 0) {
        LogError("ModelOpenMS3D - Invalid display ID \"" + std::to_string(displayId) + "\".");
        return -1;
    }
    int32_t file = DataFileOpen(fileName);
    if (file < 1) {
        LogError("ModelOpenMS3D - Unable to open file \"" + fileName + "\".");
        return -1;
    }
    ms3dReader reader(displayId, file);
    return reader.Load();
}
