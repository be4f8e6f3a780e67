// Shared fixture of the scene-graph tests: a clean director per test, frame
// stepping helpers and a node that records its life-cycle calls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace coretest {

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
    }
    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::NotificationCenter::getInstance().clear();
    }
    static engine::Director& director() { return engine::Director::getInstance(); }
    // Steps n frames of dt seconds.
    static void step(int n, float dt) {
        for (int i = 0; i < n; ++i) director().stepFrame(dt);
    }
    // Runs scene as the first scene (entered after one frame of 0 s).
    static void runScene(engine::Scene* scene) {
        director().runWithScene(scene);
        director().stepFrame(0.f);
    }
};

// Appends "<name>:<hook>" to a shared log for every life-cycle call.
class LoggingNode : public engine::Node {
public:
    static LoggingNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* n = engine::createWithInit<LoggingNode>();
        n->m_name = name;
        n->m_log = log;
        return n;
    }
    void onEnter() override {
        m_log->push_back(m_name + ":enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        m_log->push_back(m_name + ":finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        m_log->push_back(m_name + ":exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        m_log->push_back(m_name + ":exit");
        Node::onExit();
    }
    void cleanup() override {
        m_log->push_back(m_name + ":cleanup");
        Node::cleanup();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};

// A renderer that records what it was given.
class RecordingRenderer : public engine::Renderer {
public:
    struct Call {
        const engine::RenderTexture* texture;
        std::vector<engine::Vertex> vertices;
    };
    void beginFrame(const engine::Color4B&) override { calls.clear(); }
    void endFrame() override {}
    void drawTriangles(const engine::RenderTexture* texture, const engine::Vertex* v, std::size_t n,
                       const std::uint16_t*, std::size_t, engine::BlendMode) override {
        calls.push_back(Call{texture, std::vector<engine::Vertex>(v, v + n)});
    }
    void pushClipRect(const engine::Rect& r) override { clips.push_back(r); }
    void popClipRect() override { ++pops; }
    std::vector<Call> calls;
    std::vector<engine::Rect> clips;
    int pops = 0;
};

}  // namespace coretest
