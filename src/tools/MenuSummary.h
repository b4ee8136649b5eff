// The one-line summary of a menu that `check` prints and a menu sheet shows.
#pragma once

#include <string>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

// "OK: 16 of 40 products enabled, 2 user groups, 14 pictures", or with `findings` of what the
// editor would refuse "2 warnings: 16 of 40 ...". A group count beyond the seven slots reads as
// no user groups, as on the editor's groups page.
std::string menuSummaryLine(const ProductLibrary& library, const ProductGroups_Tag& groups, const ImageList& images,
                            std::size_t findings = 0);
