#pragma once

#include <QString>

namespace Environment {

// Replaces every "%NAME%" whose variable is set by the variable's value; a reference to a
// variable that is not set, an empty "%%" and a lone "%" stay as they stand.
QString ExpandStrings(const QString& text);

} // namespace Environment
