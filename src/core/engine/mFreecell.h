#pragma once

// The games themselves: the catalogue of every game the program offers.
namespace mFreecell {

// Names the product in gData (InitCD) and fills its catalogue with the 62 games, in
// catalogue-number order.
void InitCatalogue();

} // namespace mFreecell
