#pragma once

#include "cargadores.h"

#include <QStringView>

#include <span>

// The headings that the main window shows over each family's list, as its
// labels write them, and for the families whose lines are free text in
// columns (accessories, transports) the character where each heading's column
// starts. This is the one transcription of those labels; the window's test
// checks the layout against it.
struct EncabezadoColumna
{
    QStringView texto;
    int columna = -1; // -1 where the line's '|' fields are the columns
};

// "Name", "Time", "Weight", "Description" over the accessories; " Str", " Bf"
// and the like keep the blank their label starts with.
std::span<const EncabezadoColumna> encabezadosFamilia(Familia familia);

// Whether the family's columns are the line cut at the headings' characters
// (accessories, transports) rather than its '|' fields.
bool columnasPorPosicion(Familia familia);
