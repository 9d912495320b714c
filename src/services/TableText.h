#pragma once

#include <QString>
#include <string_view>

// The constexpr tables (menus, toolbar, lists) hold their texts as std::string_view.
namespace TableText {

// A table's text as a QString.
inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

} // namespace TableText
