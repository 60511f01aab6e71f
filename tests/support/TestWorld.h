#pragma once
// A runtime for tests: steps frames with a fixed frame time and records the log.
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/loop/FrameLoop.h"

namespace pwtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::pair<pw::LogLevel, std::string>> lines;

private:
    int id_;
};

class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    TestWorld();
    ~TestWorld();

    pw::FrameLoop& runtime() { return *runtime_; }
    pw::GameObject* Create(std::string name, pw::Transform* parent = nullptr) {
        return runtime_->CreateObject(std::move(name), parent);
    }
    void Step(int frames = 1, double frameTime = kFrame);
    // Registers empty "Loading" and "Main" scenes and enters "Loading", as the app starts;
    // ReloadMain() then loads "Main" the way every level does.
    void StartInLoadingScene();
    void ReloadMain(int frames = 1);
    // Steps frames until the given game time has passed.
    void StepSeconds(double seconds, double frameTime = kFrame);

    LogCapture log;

private:
    std::unique_ptr<pw::FrameLoop> runtime_;
};

}  // namespace pwtest
