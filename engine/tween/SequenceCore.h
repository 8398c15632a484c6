#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace vs::detail {

// A timeline of tweens and callbacks played as one tween. Children are placed while the sequence is built
// and locked once it starts; it owns them from then on. Its ease bends the timeline itself.
class SequenceCore final : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // False (and nothing added) once the sequence has started or for a tween that cannot be nested.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendInterval(double seconds);
    bool PrependInterval(double seconds);
    // Start time of the most recently added child, where Join places the next one.
    double lastStart() const { return lastStart_; }
    bool locked() const { return started() || state == TweenState::Done; }

    bool Targets(const Object* object) const override;
    void MarkDone() override;
    void ReleaseCallbacks() override;

  protected:
    void Startup() override;
    bool Render(double progress, int loop) override;

  private:
    struct Entry {
        double at;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double End() const { return at + (tween ? tween->FullDuration() : 0.0); }
    };
    static constexpr double kBeforeStart = -1.0;

    bool MoveTo(double position);
    bool Rewind();

    std::vector<Entry> entries_;
    double lastStart_ = 0.0;
    double position_ = kBeforeStart;  // on the timeline of the current loop
    int loop_ = 0;
};

}  // namespace vs::detail
