// Judging a change in the name editor when the stored name already broke the name rules (a name
// from a file made elsewhere): the operator may edit it as long as the change makes it no worse.
#pragma once

#include <cstdint>
#include <string>

// True when the box may go from `before` to `after`: `after` keeps the name rules, or `before`
// already broke them and `after` has no more lines, no longer a line and no more characters the
// display cannot show than `before` had.
bool nameChangeAllowed(const std::u16string& before, const std::u16string& after, std::uint8_t language);
