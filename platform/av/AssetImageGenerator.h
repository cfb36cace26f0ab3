#pragma once
// Pictures of an asset at given times (AVAssetImageGenerator), decoded with FFmpeg.

#include "av/Asset.h"
#include "foundation/Error.h"
#include "ui/Image.h"

#include <cstdint>
#include <memory>

namespace av {

// A time as value / timescale seconds (CMTime).
struct Time {
    int64_t value = 0;
    int32_t timescale = 1;
    double seconds() const { return timescale ? double(value) / timescale : 0; }
};
inline Time TimeMake(int64_t value, int32_t timescale) { return Time{value, timescale}; }

class AssetImageGenerator {
public:
    explicit AssetImageGenerator(std::shared_ptr<Asset> asset) : asset_(std::move(asset)) {}
    static std::shared_ptr<AssetImageGenerator> assetImageGeneratorWithAsset(std::shared_ptr<Asset> asset) {
        return std::make_shared<AssetImageGenerator>(std::move(asset));
    }

    bool appliesPreferredTrackTransform() const { return appliesTransform_; }
    void setAppliesPreferredTrackTransform(bool on) { appliesTransform_ = on; }
    // The largest picture (width and height in pixels, aspect kept); zero: no limit.
    ui::Size maximumSize() const { return maximumSize_; }
    void setMaximumSize(ui::Size size) { maximumSize_ = size; }

    // The frame shown at that time (the last one that starts at or before it), or
    // nullptr and an error.
    std::shared_ptr<ui::Image> copyCGImageAtTimeActualTimeError(Time time, Time* actualTime,
                                                                std::shared_ptr<ns::Error>* error) const;

private:
    std::shared_ptr<Asset> asset_;
    bool appliesTransform_ = false;
    ui::Size maximumSize_;
};

} // namespace av
