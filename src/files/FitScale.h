// The scale at which a picture fills a box, for previews and print layouts.
#pragma once

namespace tessaro {

// The largest factor that fits an image into a box (enlarging small images).
float FitScale(int boxW, int boxH, int imgW, int imgH);

} // namespace tessaro
