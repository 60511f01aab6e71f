/*
 * Drives a frame loop by hand for tests and records what it logs. Local services are installed
 * during static initialization; each world then starts its log capture before building the
 * runtime, and the stepping and scene helpers all advance through Frame().
 */
#include "support/TestWorld.h"

#include "engine/local/LocalServices.h"

namespace pwtest {

namespace {
// Tests that set no fake get the local implementations, as the app does.
pw::LocalServices& TestServices() {
    static pw::LocalServices services;
    return services;
}
const bool kServicesInstalled = [] {
    TestServices().Install();
    return true;
}();
}  // namespace

LogCapture::LogCapture() {
    pw::Log::SetEcho(false);
    id_ = pw::Log::AddListener([this](pw::LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
}

LogCapture::~LogCapture() { pw::Log::RemoveListener(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& [level, line] : lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

TestWorld::TestWorld() : runtime_(std::make_unique<pw::FrameLoop>()) {}

// The log member outlives the runtime, so lines logged during teardown still reach a live
// listener.
TestWorld::~TestWorld() { runtime_.reset(); }

void TestWorld::Step(int frames, double frameTime) {
    for (int i = 0; i < frames; ++i) runtime_->Frame(frameTime);
}

void TestWorld::StartInLoadingScene() {
    runtime_->RegisterScene("Loading", nullptr);
    runtime_->RegisterScene("Main", nullptr);
    runtime_->LoadScene("Loading");
    Step();
}

void TestWorld::ReloadMain(int frames) {
    runtime_->LoadScene("Main");
    Step(frames);
}

void TestWorld::StepSeconds(double seconds, double frameTime) {
    // The tolerance absorbs rounding: 0.05 s at 1/60 is three frames, and a sum just short of the
    // end would otherwise run a fourth.
    double end = runtime_->realtimeSinceStartup() + seconds;
    while (runtime_->realtimeSinceStartup() + 1e-9 < end) runtime_->Frame(frameTime);
}

}  // namespace pwtest
