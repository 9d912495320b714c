#pragma once

#include <QString>

namespace mGen1 {

// The name a player sees for an area: 0 "Tableau", 1 "Stock", 2 "Waste", 3 "Foundation",
// 4 "Reserve"; "" for any other value.
QString GetCellName(int Cell);

} // namespace mGen1
