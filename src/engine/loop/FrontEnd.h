#pragma once
// What a window supplies to the frame loop: device input at the start of a frame and drawing
// near its end.
namespace pw {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual void PollInput() = 0;
    virtual void Render() = 0;
};

}  // namespace pw
