// What a screen reader learns of a page: the page in view with its controls, a page out of view as
// hidden and empty, whether Qt shows it behind the one in view (the lanes page) or not.
#pragma once

// Makes Qt ask us for the pages' interfaces. Only asked when a screen reader (or a test) looks.
void installPageAccessibility();
