#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pw {

// A short sound as mono float samples (-1..1) at the mixer's rate.
struct AudioClip {
    std::string name;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

} // namespace pw
