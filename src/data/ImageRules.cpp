#include "data/ImageRules.h"

#include <algorithm>
#include <iterator>

bool isImageInUse(const ProductLibrary& library, int image) {
    return std::any_of(std::begin(library.products), std::end(library.products),
                       [image](const Product& p) { return p.imageIndex == image; });
}

void renumberAfterImageRemoved(ProductLibrary& library, int image) {
    // Below 0 nothing was removed, and counting down from there would wrap index 0 round to 255.
    if (image < 0) return;
    for (Product& p : library.products)
        if (p.imageIndex > image) --p.imageIndex;
}
