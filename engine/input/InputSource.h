#pragma once

namespace vs {

class InputService;

// Something that produces raw input by frame (a scripted timeline, a replay). Owned by the InputService it is
// given to; Emit is called once per frame, at frame step 2, before the frame's state is built.
class InputSource {
public:
    virtual ~InputSource() = default;
    // `frame` counts the frames since the source was installed, from 0. Emit queues events on `input`.
    virtual void Emit(int frame, InputService& input) = 0;
};

}  // namespace vs
