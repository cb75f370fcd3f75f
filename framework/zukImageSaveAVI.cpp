// zukImageSaveAVI: the video writer, whose steps have never written
// anything: no file is created.
#include "framework/zukImageFormats.h"

void ImageSaveAVI(const std::string&, imageData*) {}
