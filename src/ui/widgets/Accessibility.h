// What a screen reader learns of the window's own controls: a page link is a link named after
// the page it leads to, a value label a button named after its caption and value that opens its
// editor, the product picture a button that opens the picture choice, a drop-down list a combo box
// named for what it chooses. Qt's other controls carry their accessible names themselves (set
// where they are built).
#pragma once

// Makes Qt ask us first for the controls above. Only asked when a screen reader (or a test) looks,
// so the window pays nothing for it at start-up.
void installAccessibility();
