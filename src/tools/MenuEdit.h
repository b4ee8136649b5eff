// Changes to a menu from the command line, each through the rule with which the editor takes the
// same change from the operator: set's assignments and copy-product's copy.
#pragma once

#include <string>

#include "convert/Pixels.h"
#include "data/MenuRecords.h"

// One assignment of `cbrtool set`, "PATH=VALUE":
//   product.N.FIELD=VALUE        N 1-40; FIELD as dump names it: cookTemp, cookFlex, filterCount,
//                                cookTime, shakeTime1, shakeTime2, drainTimer, holdTime, instantOn
//                                (seconds, or MM:SS or HH:MM:SS as the editor shows them),
//                                basketOption (0-2 or NONE, OPTION, FULL), productEnabled,
//                                aifEnabled (0 or 1), imageIndex; name.LANGUAGE (text)
//   group.G.name.LANGUAGE=TEXT   G a user group, 1 to the number of groups
//   group.G.groupOn=0|1
//   lane.GROUP.N=PRODUCT         GROUP a user group's number or ALL; N 1-12; PRODUCT a number that
//                                the entry's lane list offers
// Applied to the records when the editor would take it; else nothing changes and the answer is
// why, the editor's own message where it has one. Empty when applied.
std::string applyAssignment(const std::string& assignment, ProductLibrary& library, ProductGroups_Tag& groups,
                            const ImageList& images);

// Product `from` (0-39) of menu A onto product `to` of menu B: its names and settings, and its
// picture, which joins B's image list unless B has an equal one already. B's groups and lanes,
// and the product's own productIndex, groupMask and reserved bytes in B, stay. Refused (B
// unchanged) when B's list is full without an equal picture, when the two menus have different
// temperature units, and when the product would hold in B what the editor would refuse there (a
// name that another product of B has, a value out of range). Empty when copied.
std::string copyProduct(const ProductLibrary& libraryA, const ImageList& imagesA, int from, ProductLibrary& libraryB,
                        ImageList& imagesB, int to);
