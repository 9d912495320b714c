#pragma once

#include <QString>
#include <QStringList>

class QPainter;

// The card backs, drawn by our own code: a white-rimmed card with a pattern or a small scene in
// named groups. Indices count from 1.
namespace BackArt {

int Count();
// The group (1..GroupNames().size()) of back 1..Count(), else 0.
int Group(int index);
QStringList GroupNames();
// Draws back `index` into 0, 0, 71 x 96; nothing for an index out of range.
void Draw(QPainter& painter, int index);

} // namespace BackArt
