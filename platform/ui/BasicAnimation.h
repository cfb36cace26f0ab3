#pragma once
// A property animation of a layer, by key path, from one value to another.

#include "foundation/Clock.h"

#include <memory>
#include <string>

namespace ui {

class BasicAnimation {
public:
    explicit BasicAnimation(std::string keyPath) : keyPath_(std::move(keyPath)) {}
    static std::shared_ptr<BasicAnimation> animationWithKeyPath(const std::string& keyPath) {
        return std::make_shared<BasicAnimation>(keyPath);
    }

    const std::string& keyPath() const { return keyPath_; }
    double fromValue() const { return fromValue_; }
    void setFromValue(double v) { fromValue_ = v; }
    double toValue() const { return toValue_; }
    void setToValue(double v) { toValue_ = v; }
    double duration() const { return duration_; }
    void setDuration(double d) { duration_ = d; }
    bool autoreverses() const { return autoreverses_; }
    void setAutoreverses(bool a) { autoreverses_ = a; }
    float repeatCount() const { return repeatCount_; }
    void setRepeatCount(float c) { repeatCount_ = c; }

    // Clock time at which one added at `start` has run its course (+inf when it repeats for ever).
    double endTime(double start) const;

private:
    std::string keyPath_;
    double fromValue_ = 0;
    double toValue_ = 0;
    double duration_ = 0.25;
    bool autoreverses_ = false;
    float repeatCount_ = 0;
};

} // namespace ui
