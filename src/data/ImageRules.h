// Rules of the image list: which pictures are in use, and renumbering after a deletion.
#pragma once

#include "data/MenuRecords.h"

// True when any of the 40 products, enabled or not, shows picture `image`.
bool isImageInUse(const ProductLibrary& library, int image);

// After picture `image` left the list: every product above it moves down one index.
void renumberAfterImageRemoved(ProductLibrary& library, int image);
