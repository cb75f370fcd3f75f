// The MilkShape 3D loader and the open dispatch: what is kept of a file, each
// failure's line, and that a failed load leaves no model behind.
#include <gtest/gtest.h>

#include "framework/zukModel.h"
#include "framework/zukModelTable.h"
#include "tests/models/modelTestUnits.h"
#include "tests/support/ms3dBuilder.h"

namespace {

// Registered by number alone: no test here opens a window or creates a rendering context. Any
// other number, such as the 9 used further down, is an unknown display.
constexpr int32_t display = 5;

class modelMS3D : public modelUnitTest {
  protected:
    void SetUp() override {
        modelUnitTest::SetUp();
        ModelDisplayAdd(display);
    }

    // Four vertices (indexes 0 to 3), three faces, and two groups of different size. The failure
    // table below depends on these sizes: the first group takes 35 + 2 * 2 + 1 = 40 bytes, which
    // is where the second one starts.
    static ms3dModel Pyramid() {
        ms3dModel model;
        model.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 2, 0}, {0, 0, -3.5f}};
        model.faces = {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}};
        model.groups = {{0, 1}, {2}};
        model.materials = 2;
        return model;
    }

    // Calls that give no name share one path, so each pass of a loop loads the file it has just
    // written.
    std::string File(const std::vector<uint8_t>& bytes, const std::string& name = "model.ms3d") {
        return Write(name, bytes);
    }
};

TEST_F(modelMS3D, KeepsVerticesAndFaceCorners) {
    int32_t id = ModelOpenMS3D(display, File(Ms3dFileBuild(Pyramid())));
    ASSERT_GT(id, 0);
    const model& record = *ModelRecord(id);
    EXPECT_EQ(record.type, 2);
    EXPECT_EQ(record.name, "");
    ASSERT_EQ(record.vertices.size(), 4u);
    EXPECT_EQ(record.vertices[2].y, 2);
    EXPECT_EQ(record.vertices[3].z, -3.5f);
    ASSERT_EQ(record.polygons.size(), 3u);
    // The last face is {1, 2, 3}, so its first and third corners tell a kept corner order from a
    // reversed one.
    EXPECT_EQ(record.polygons[2].corners[0].vertex, 1);
    EXPECT_EQ(record.polygons[2].corners[2].vertex, 3);
    EXPECT_TRUE(record.polygons[2].textures.empty());
    EXPECT_TRUE(record.texCoords.empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(modelMS3D, VersionThreeAndFourWithoutFacesLoad) {
    for (int32_t version : {3, 4}) {
        ms3dModel model = Pyramid();
        model.version = version;
        // The groups name faces by index, so both lists are emptied together.
        model.faces.clear();
        model.groups.clear();
        int32_t id = ModelOpenMS3D(display, File(Ms3dFileBuild(model)));
        ASSERT_GT(id, 0) << version;
        EXPECT_EQ(ModelPolygonCount(id), 0);
        EXPECT_EQ(ModelRecord(id)->vertices.size(), 4u);
    }
}

TEST_F(modelMS3D, FaceNamingMissingVertexIsDroppedAndLaterFacePads) {
    ms3dModel model = Pyramid();
    // Valid vertex indexes are 0 to 3, so the first face (4) and the last (65535) are dropped. The
    // others keep their place in the file: face 1 lands at index 1 and index 0 is padded. Nothing
    // follows the last face, so no padding is made for it and the count is 3, not 4.
    model.faces = {{0, 1, 4}, {0, 1, 2}, {0, 1, 2}, {3, 3, 65535}};
    int32_t id = ModelOpenMS3D(display, File(Ms3dFileBuild(model)));
    ASSERT_EQ(ModelPolygonCount(id), 3);
    modelPolygon polygon;
    ModelPolygonGet(id, 0, polygon);
    // A zero here is the padding polygon; the dropped face would have given 4.
    EXPECT_EQ(polygon.corners[2].vertex, 0);
    ModelPolygonGet(id, 2, polygon);
    EXPECT_EQ(polygon.corners[2].vertex, 2);
}

TEST_F(modelMS3D, DispatchByExtension) {
    std::vector<uint8_t> bytes = Ms3dFileBuild(Pyramid());
    EXPECT_GT(ModelOpen(display, File(bytes, "lower.ms3d")), 0);
    EXPECT_GT(ModelOpenEx(display, File(bytes, "UPPER.MS3D"), true), 0);
    // The bytes are a valid model, so the refusal rests on the extension and not on the content.
    EXPECT_EQ(ModelOpen(display, File(bytes, "model.obj")), -1);
    EXPECT_EQ(ModelOpen(display, "noextension"), -1);
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Unrecognized model extension for \"" + Path("model.obj") + "\".");
    EXPECT_EQ(errors[1], "Unrecognized model extension for \"noextension\".");
}

TEST_F(modelMS3D, RefusesUnknownDisplayAndMissingFile) {
    EXPECT_EQ(ModelOpenMS3D(9, File(Ms3dFileBuild(Pyramid()))), -1);
    EXPECT_EQ(ModelOpenMS3D(display, Path("absent.ms3d")), -1);
    // The whole list is compared, so each refusal must log exactly one line. The first call is
    // given a readable file, which leaves the display as its only reason to fail.
    EXPECT_EQ(Errors(), (std::vector<std::string>{"ModelOpenMS3D - Invalid display ID \"9\".",
                                                  "ModelOpenMS3D - Unable to open file \"" +
                                                      Path("absent.ms3d") + "\"."}));
}

TEST_F(modelMS3D, EachFailureLogsItsLineAndLeavesNoModel) {
    ms3dModel model = Pyramid();
    std::vector<uint8_t> whole = Ms3dFileBuild(model);
    ms3dLayout at = Ms3dFileLayout(model);
    // Keeps the first size bytes, so the byte at offset size is the first one missing.
    auto cut = [&whole](size_t size) {
        return std::vector<uint8_t>(whole.begin(), whole.begin() + size);
    };
    // Changes one byte in a copy; whole stays intact for the load at the end.
    auto patched = [&whole](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = whole;
        bytes[offset] = value;
        return bytes;
    };
    // Most cuts stop one byte short of a record: 13 of the 14 header bytes, 14 of a vertex's 15,
    // 69 of a face's 70, 34 of a group's 35, 360 of a material's 361. Messages count from 1, so a
    // cut after one whole vertex names vertex 2. The version is little-endian at offset 10: 0x80
    // at offset 13 turns 4 into 0x80000004, read as -2147483644.
    struct failure {
        std::vector<uint8_t> bytes;
        std::string line;
    } failures[] = {
        {cut(13), "Unable to read file header."},
        {patched(9, 'X'), "Invalid file header."},
        {patched(0, 'm'), "Invalid file header."},
        {patched(10, 5), "Unsupported file version 5."},
        {patched(13, 0x80), "Unsupported file version -2147483644."},
        {cut(at.vertexCount + 1), "Unable to read vertex count."},
        {cut(at.vertices + 15 + 14), "Unable to read vertex 2 data."},
        {cut(at.faceCount + 1), "Unable to read face count."},
        {cut(at.faces + 70 * 2 + 69), "Unable to read face 3 data."},
        {cut(at.groupCount), "Unable to read mesh count."},
        {cut(at.groups + 34), "Unable to read mesh 1 data."},
        {cut(at.groups + 35 + 3), "Unable to read mesh 1 vertex 2 data."},
        {cut(at.groups + 35 + 4), "Unable to read material for mesh 1."},
        {cut(at.groups + 40 + 35 + 1), "Unable to read mesh 2 vertex 1 data."},
        {cut(at.materialCount + 1), "Unable to read material count."},
        {cut(at.materials + 361 + 360), "Unable to read material 2 data."},
    };
    for (const failure& f : failures) {
        // Ids rise by one, so this throwaway model shows which id a model made by the failing load
        // would get.
        int32_t before = ModelNew(display, 1);
        EXPECT_EQ(ModelOpenMS3D(display, File(f.bytes)), -1) << f.line;
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(Errors().empty());
        // Lines pile up over the passes, so only the newest belongs to this file.
        EXPECT_EQ(Errors().back(), "ModelOpenMS3D - " + f.line);
        // The partly built model (if any) got the next id and is gone again.
        EXPECT_EQ(ModelRecord(before + 1), nullptr) << f.line;
        ModelFree(before);
    }
    EXPECT_TRUE(ModelRegistry().displays[0].models.empty());
    // The undamaged bytes load, so the refusals above come from the damage and not from the built
    // file.
    EXPECT_GT(ModelOpenMS3D(display, File(whole)), 0);
}

} // namespace
