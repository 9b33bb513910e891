#pragma once
// A stage's preview picture, drawn from the stage itself: its sky and ground in the map's
// colours, the terrain profile with its gap, the build area, the grid points, the anchors, the
// traffic's start and the finish flag (never the hint bridge). Pictures are kept as PNG files in
// the cache folder, named by a hash of the stage file and the colours, so a changed stage gets
// a new picture and an unchanged one is not drawn again.

#include <filesystem>
#include <memory>
#include <string>

#include "content/StageData.h"

namespace sw {

class Texture2D;

inline constexpr int kPreviewWidth = 192;
inline constexpr int kPreviewHeight = 108;

// Draws the picture (kPreviewWidth x kPreviewHeight, not uploaded).
std::shared_ptr<Texture2D> PaintStagePreview(const StageData& stage, Color sky, Color ground);

// The preview of the stage `code`: from the cache in `cacheDir` when it holds this version of
// the stage file, else read from the stage file, drawn and (with a cache folder) saved there.
// Null when the stage has no file or its file is faulty.
std::shared_ptr<Texture2D> StagePreview(const std::string& code, Color sky, Color ground,
                                        const std::filesystem::path& cacheDir);

}  // namespace sw
