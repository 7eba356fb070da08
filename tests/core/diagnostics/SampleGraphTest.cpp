/*
 * Checks a graph that keeps one sample per screen column and draws each as a vertical line through
 * GL. MakeGraph sets up a narrow screen, a tagged camera and the graph; the tests add samples, run
 * a frame with Step and read the recorded batches back through Columns. After a change of
 * resolution a Step comes first, before the samples are looked at.
 */
#include <gtest/gtest.h>

#include "core/diagnostics/SampleGraph.h"
#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "tests/support/EngineTest.h"

namespace skarvel {
namespace {
namespace sample_graph_test {

// In a namespace of this file's own: the unity build shares a translation unit between sources.
using namespace engine;

class SampleGraphTest : public engine::testing::EngineTest {
protected:
    Ref<SampleGraph> MakeGraph() {
        // A width of 4 gives the graph four samples, which keeps the expected arrays short.
        Screen::SetResolution(4, 3, true);
        auto eye = Make("eye");
        eye->set_tag("MainCamera");
        eye->AddComponent<Camera>();
        auto graph = SampleGraph::AddToMainCamera();
        // Nothing is drawn without a material, so the tests that read batches need this one.
        graph->material = Material::Create(Shader::Find("Hidden/Internal-Colored"));
        return graph;
    }
    // The top of each recorded column, as (column, height from the baseline).
    static std::vector<float> Columns(float baseline) {
        std::vector<float> heights;
        for (const auto& batch : GL::Batches()) {
            EXPECT_EQ(batch.mode, GL::LINES);
            EXPECT_EQ(batch.space, GlSpace::Pixel);
            // One height is stored per batch, so heights.size() is the current column: the batches
            // must run from left to right without a gap.
            EXPECT_EQ(batch.vertices.at(0).position.x, static_cast<float>(heights.size()));
            EXPECT_EQ(batch.vertices.at(0).position.y, baseline);
            heights.push_back(batch.vertices.at(1).position.y - baseline);
        }
        return heights;
    }
};

TEST_F(SampleGraphTest, OneLinePerColumnFromTheBaselineNewestOnTheRight) {
    auto graph = MakeGraph();
    graph->baseline = 1;
    graph->scale = 2;
    Step();
    EXPECT_TRUE(GL::Batches().empty()) << "nothing before the first sample";
    graph->AddSample(5);
    // Storage starts at slot 0, but drawing puts the newest sample on the right: the 5 sits in
    // slot 0 and appears in column 3, with a height of 5 * 2 = 10.
    EXPECT_EQ(*graph->samples(), (std::vector<float>{5, 0, 0, 0}));
    Step();
    EXPECT_EQ(Columns(1), (std::vector<float>{0, 0, 0, 10}));
    graph->AddSample(-1);
    Step();
    EXPECT_EQ(Columns(1), (std::vector<float>{0, 0, 10, -2})) << "a negative sample draws downwards";
    EXPECT_EQ(GL::Batches()[0].vertices[0].color, Color::red());
    graph->material = {};
    Step();
    EXPECT_TRUE(GL::Batches().empty()) << "nothing without a material";
}

TEST_F(SampleGraphTest, ResizingTheScreenKeepsTheRightSamples) {
    auto graph = MakeGraph();
    for (float v : {1, 2, 3, 4}) graph->AddSample(v);
    Screen::SetResolution(6, 3, true);
    Step();
    EXPECT_EQ(*graph->samples(), (std::vector<float>{1, 2, 3, 4, 0, 0}));
    // The position is that of the last sample written, not of the next: 5 and 6 go to slots 4 and
    // 5.
    EXPECT_EQ(graph->writePosition(), 3);
    graph->AddSample(5);
    graph->AddSample(6);
    Screen::SetResolution(4, 3, true);
    Step();
    // Shrinking from 6 to 4 drops the two oldest samples, 1 and 2, and the position moves back to
    // the slot of the 6.
    EXPECT_EQ(*graph->samples(), (std::vector<float>{3, 4, 5, 6}));
    EXPECT_EQ(graph->writePosition(), 3);
    EXPECT_EQ(Columns(0), (std::vector<float>{3, 4, 5, 6}));
}

TEST_F(SampleGraphTest, AddToCameraTakesTheFirstCameraOfThatName) {
    auto first = Make("view")->AddComponent<Camera>();
    // A second object with the same name gives the lookup a choice to make.
    Make("view")->AddComponent<Camera>();
    auto graph = SampleGraph::AddToCamera("view");
    EXPECT_TRUE(graph->gameObject() == first->gameObject());
    EXPECT_THROW(SampleGraph::AddToCamera("none"), ArgumentError);
    EXPECT_TRUE(SampleGraph::AddTo(first)->gameObject() == first->gameObject());
}

} // namespace sample_graph_test
} // namespace
} // namespace skarvel
