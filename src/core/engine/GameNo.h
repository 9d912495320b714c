#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// A game number as it was given: a whole number (a random draw) or the text it was read as (a
// game file, a recent entry, a favourite, the number dialog). Both forms seed the same deal; the
// text form is kept so that it is shown and written back exactly as the player knows it.
//
// Only whole numbers of at most 15 digits are game numbers: the deal's seed is a double, which
// holds every such number exactly. Anything else is refused where it enters (FromText).
class GameNo {
public:
    static constexpr int MaxDigits = 15;
    static constexpr qint64 MaxNumber = 999'999'999'999'999;

    GameNo() = default;

    // A number held as a number; one outside 0..MaxNumber is refused.
    static std::optional<GameNo> FromNumber(qint64 number);
    // A number held as text: surrounding blanks are ignored, the rest must be 1 to 15 digits.
    static std::optional<GameNo> FromText(const QString& text);

    bool IsText() const { return isText_; }
    qint64 Number() const { return number_; }
    // What the player sees: the text as given, or the number's digits.
    QString ToText() const;
    // The one conversion to the deal's seed.
    double Seed() const { return double(number_); }

    // Same form and same text: the identity of a game number as stored.
    bool operator==(const GameNo& other) const = default;

private:
    qint64 number_ = 0;
    QString text_;
    bool isText_ = false;
};
