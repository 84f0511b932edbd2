#pragma once

#include <string>

#include "engine/core/Asset.h"

namespace engine {

// A sound by resource name and its length in seconds. Headless: no samples, only what timing needs.
class AudioClip : public Asset {
public:
    AudioClip(std::string name, double lengthSeconds)
        : name_(std::move(name)), length_(lengthSeconds > 0 ? lengthSeconds : 0) {}

    const std::string& Name() const { return name_; }
    double Length() const { return length_; }

private:
    std::string name_;
    double length_;
};

}  // namespace engine
