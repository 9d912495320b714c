/*
 * Maps an area number to the name a player sees.
 */
#include "mGen1Cells.h"

#include <array>

namespace mGen1 {

QString GetCellName(int Cell) {
    static constexpr std::array<const char*, 5> kNames = {"Tableau", "Stock", "Waste", "Foundation",
                                                          "Reserve"};
    // A negative or too-large number gives an empty string.
    return Cell >= 0 && Cell < int(kNames.size()) ? QString::fromLatin1(kNames[Cell]) : QString();
}

} // namespace mGen1
