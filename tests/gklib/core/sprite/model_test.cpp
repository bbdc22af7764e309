/*
 * Writes small mesh images into a data tree, loads them with TModel and compares the vertices and
 * indices that come out. Each test writes its files and scans the tree before the first load,
 * which goes through Init on a local model or through Get, whose models are shared by way of the
 * fixture's registry. A wrong tag or name is refused, whereas a file that ends early still loads,
 * with zeros for what it lacks.
 */
#include "core/sprite/model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/asset/assetmanager.h"
#include "gklib/support/datatree.h"
#include "gklib/support/dbgcapture.h"
#include "gklib/support/mvecimage.h"

namespace {

// Low byte first. Negative values go out in two's complement: -250 is 0xFF06 and becomes the bytes
// 06 FF.
void Put16(std::string& out, int value) {
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>((value >> 8) & 0xff));
}

// A ".mesh" image: vertices as eight stored integers each, triangles as
// three indices each.
std::string MeshBytes(const std::vector<std::vector<int>>& vertices,
                      const std::vector<std::vector<int>>& triangles) {
    // The header takes 8 bytes, the tag and two 16-bit counts; then come 16 bytes a vertex and 6 a
    // triangle. The tests that cut files short rely on these sizes.
    std::string out("TRIS");
    Put16(out, static_cast<int>(vertices.size()));
    Put16(out, static_cast<int>(triangles.size()));
    for (const auto& v : vertices) {
        for (int value : v) Put16(out, value);
    }
    for (const auto& t : triangles) {
        for (int index : t) Put16(out, index);
    }
    return out;
}

class ModelTest : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& bytes, const char* seed = nullptr) {
        tree.Write("assets/" + name, bytes);
        if (seed) MaybeWriteFuzzSeed("mesh", seed, std::vector<unsigned char>(bytes.begin(), bytes.end()));
    }

    TestDataTree tree;
    // Lives as long as one test, so no model registered by another test can be found in it.
    TAssetManager registry;
};

TEST_F(ModelTest, ReadsVerticesAsThousandthsAndIndices) {
    Write("meshes/quad.mesh",
          MeshBytes({{1500, -250, 0, 0, 0, 1000, 0, 0},
                     {-32768, 32767, 1, 0, 0, 1000, 1000, 0},
                     {0, 0, 0, 0, 0, 1000, 1000, 1000},
                     {7, 8, 9, 10, 11, 12, 13, 14}},
                    {{0, 1, 2}, {2, 3, 0}}),
          "quad.mesh");
    tree.Scan();
    TModel model;
    ASSERT_TRUE(model.Init("meshes/quad.mesh"));
    ASSERT_EQ(model.GetVertexCount(), 4);
    ASSERT_EQ(model.GetIndexCount(), 6);
    const TModel::TVertex& v0 = model.GetVertices()[0];
    EXPECT_FLOAT_EQ(v0.position.x, 1.5f);
    EXPECT_FLOAT_EQ(v0.position.y, -0.25f);
    EXPECT_FLOAT_EQ(v0.normal.z, 1.0f);
    const TModel::TVertex& v1 = model.GetVertices()[1];
    // The two ends of the 16-bit range: the stored values are signed.
    EXPECT_FLOAT_EQ(v1.position.x, -32.768f);
    EXPECT_FLOAT_EQ(v1.position.y, 32.767f);
    EXPECT_FLOAT_EQ(v1.uv.x, 1.0f);
    // This vertex counts from 7 to 14, so a field read from the wrong place shows: normal.x is the
    // fourth value, 10, and uv.y the eighth, 14.
    const TModel::TVertex& v3 = model.GetVertices()[3];
    EXPECT_FLOAT_EQ(v3.normal.x, 0.010f);
    EXPECT_FLOAT_EQ(v3.uv.y, 0.014f);
    EXPECT_EQ(model.GetIndices(), (std::vector<uint16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(model.GetFileName(), str("meshes/quad.mesh"));
    EXPECT_STREQ(model.GetTypeName(), "TModel");
    EXPECT_TRUE(model.IsKindOf(TModel::ClassId()));
    EXPECT_TRUE(model.IsKindOf(TAsset::ClassId()));
}

TEST_F(ModelTest, EmptyMeshLoads) {
    Write("empty.mesh", MeshBytes({}, {}), "empty.mesh");
    tree.Scan();
    TModel model;
    ASSERT_TRUE(model.Init("empty.mesh"));
    // Being loaded does not depend on having any vertices.
    EXPECT_TRUE(model.IsLoaded());
    EXPECT_EQ(model.GetVertexCount(), 0);
    EXPECT_EQ(model.GetIndexCount(), 0);
}

TEST_F(ModelTest, RefusedNamesAndFiles) {
    Write("box.mesh", MeshBytes({{0, 0, 0, 0, 0, 0, 0, 0}}, {{0, 0, 0}}));
    Write("wrong.mesh", "TRIX" + MeshBytes({}, {}).substr(4));
    // A well-formed image, so that only the name can be the reason for the refusal.
    Write("box.obj", MeshBytes({}, {}));
    tree.Scan();
    DbgCapture log;
    TModel model;
    EXPECT_FALSE(model.Init("box.MESH"));  // the file opens, the name is refused
    EXPECT_FALSE(model.Init("box.obj"));
    EXPECT_FALSE(model.Init("wrong.mesh"));
    // Checked before the missing file is tried, because that one does log.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(model.Init("missing.mesh"));
    EXPECT_TRUE(log.contains("TModel::Init: Failed to load missing.mesh"));

    // A failed load frees what an earlier one held.
    ASSERT_TRUE(model.Init("box.mesh"));
    EXPECT_FALSE(model.Init("wrong.mesh"));
    EXPECT_FALSE(model.IsLoaded());
    EXPECT_EQ(model.GetVertexCount(), 0);
}

TEST_F(ModelTest, ShortFileKeepsWhatItHoldsAndZeroesTheRest) {
    // Two vertices and one triangle announced; the file stops inside the
    // second vertex.
    std::string bytes = MeshBytes(
        {{1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, {9000, 1, 1, 1, 1, 1, 1, 1}}, {{1, 1, 1}});
    // The header, the whole first vertex and 2 bytes more: of the second vertex only position.x is
    // there.
    bytes.resize(8 + 16 + 2);
    Write("short.mesh", bytes, "short.mesh");
    // Counts far beyond the bytes present.
    std::string huge("TRIS\xff\xff\xff\xff", 8);
    Write("huge.mesh", huge, "huge.mesh");
    Write("header.mesh", std::string("TRIS\x01", 5));
    tree.Scan();

    DbgCapture log;
    TModel model;
    ASSERT_TRUE(model.Init("short.mesh"));
    EXPECT_TRUE(log.contains("short.mesh ends early"));
    ASSERT_EQ(model.GetVertexCount(), 2);
    EXPECT_FLOAT_EQ(model.GetVertices()[0].uv.y, 8.0f);
    EXPECT_FLOAT_EQ(model.GetVertices()[1].position.x, 9.0f);
    EXPECT_FLOAT_EQ(model.GetVertices()[1].position.y, 0.0f);
    // The missing indices read as 0: one triangle (0, 0, 0).
    EXPECT_EQ(model.GetIndices(), (std::vector<uint16_t>{0, 0, 0}));

    ASSERT_TRUE(model.Init("huge.mesh"));
    EXPECT_EQ(model.GetVertexCount(), 65535);
    // All the indices read as 0, and vertex 0 exists, so no triangle is dropped.
    EXPECT_EQ(model.GetIndexCount(), 65535 * 3);

    ASSERT_TRUE(model.Init("header.mesh"));
    // The file stops after the low byte of the vertex count; the high byte and the triangle count
    // read as 0.
    EXPECT_EQ(model.GetVertexCount(), 1);
    EXPECT_EQ(model.GetIndexCount(), 0);
}

TEST_F(ModelTest, TrianglesNamingMissingVerticesAreDropped) {
    Write("bad.mesh",
          MeshBytes({{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}, {{0, 1, 2}, {1, 0, 1}, {5, 0, 0}}),
          "bad.mesh");
    Write("novertices.mesh", MeshBytes({}, {{0, 0, 0}}));
    tree.Scan();
    DbgCapture log;
    TModel model;
    ASSERT_TRUE(model.Init("bad.mesh"));
    // With two vertices, index 2 is already one too many. A bad index takes its whole triangle
    // along, so the indices stay in threes.
    EXPECT_EQ(model.GetIndices(), (std::vector<uint16_t>{1, 0, 1}));
    EXPECT_TRUE(log.contains("dropped 2 triangles"));
    ASSERT_TRUE(model.Init("novertices.mesh"));
    // Without vertices even index 0 names nothing.
    EXPECT_EQ(model.GetIndexCount(), 0);
}

TEST_F(ModelTest, GetSharesTheLivingMeshAndRestoreReloads) {
    Write("a.mesh", MeshBytes({{1000, 0, 0, 0, 0, 0, 0, 0}}, {}));
    tree.Scan();
    boost::shared_ptr<TModel> first = TModel::Get("a.mesh");
    ASSERT_TRUE(first);
    EXPECT_EQ(TModel::Get("a.mesh"), first);
    EXPECT_EQ(registry.GetAsset("a.mesh"), first);

    Write("a.mesh", MeshBytes({{2000, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}, {}));
    first->Release();
    // The file has changed, but Release leaves the old vertex in place; only Restore reads the
    // file again, into the same object.
    EXPECT_EQ(first->GetVertexCount(), 1);
    first->Restore();
    ASSERT_EQ(first->GetVertexCount(), 2);
    EXPECT_FLOAT_EQ(first->GetVertices()[0].position.x, 2.0f);

    // Once nobody holds it, the next request loads the file anew.
    first.reset();
    boost::shared_ptr<TModel> again = TModel::Get("a.mesh");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetVertexCount(), 2);

    EXPECT_FALSE(TModel::Get("missing.mesh"));
    // A failed load must not stay registered, or a later request could be given the broken model.
    EXPECT_FALSE(registry.GetAsset("missing.mesh"));
}

}  // namespace
