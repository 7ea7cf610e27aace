#pragma once

#include <QString>
#include <QStringView>

// The codes line of a herb: climate, terrain and difficulty spelled out from
// the characters 2, 4 and 6 of the second field of its display line, joined by
// "-" ("Clima templado-Montaña-Difícil"); a code without a text leaves its part empty.
QString lineaCodigos(QStringView lineaHierba);
