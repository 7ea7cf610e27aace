#pragma once

#include <QString>
#include <QStringView>

#include <array>

// The codes line of a herb: climate, terrain and difficulty spelled out from
// the characters 2, 4 and 6 of the second field of its display line, joined by
// "-" ("Clima templado-Montaña-Difícil"); a code without a text leaves its part empty.
QString lineaCodigos(QStringView lineaHierba);

// One of the three codes as the codes line reads it: its index in the display
// line (at or past the line's end when the line is too short for it) and
// whether its table has a text for it.
struct CodigoHierba
{
    qsizetype posicion;
    bool conTexto;
};

// The climate, terrain and difficulty codes of a herb display line.
std::array<CodigoHierba, 3> codigosHierba(QStringView lineaHierba);
