#pragma once
// What the store-writer helper writes in frame F, shared by the helper and the test that
// kills it, so the test can tell a whole frame from a torn one.
#include <cstdint>
#include <string>

namespace pw::test {

constexpr int kFrameInts = 8;
// Every this many frames the frame starts with DeleteAll, so a torn frame would lose keys.
constexpr int kDeleteAllEvery = 50;
// Every this many frames the helper waits for the disk, as pause does.
constexpr int kFlushEvery = 16;

inline std::string FrameIntKey(int k) { return "k" + std::to_string(k); }
inline int FrameInt(int frame, int k) { return frame * 31 + k; }
inline float FrameFloat(int frame) { return float(frame) * 0.25f; }
// Present only in frames not divisible by 3, deleted in the others.
inline bool FrameHasOdd(int frame) { return frame % 3 != 0; }

// Long and of varying length, so frames span several database pages.
inline std::string FrameText(int frame) {
    std::string unit = "frame " + std::to_string(frame) + ";";
    std::string text;
    std::size_t length = 600 + std::size_t(frame % 7) * 400;
    while (text.size() < length) text += unit;
    return text;
}

// The little shared-memory record the helper keeps so the test knows how far it got.
struct WriterProgress {
    std::int64_t started;  // the frame being written (set before its first write)
    std::int64_t durable;  // the last frame Flush has put on disk
};

}  // namespace pw::test
