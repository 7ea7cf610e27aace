#pragma once

#include <QList>
#include <QString>

// What a loader notes, when asked to, about input that it mends in silence:
// the catalogue checker shows these to whoever writes a catalogue file.

enum class Fallo {
    numero,           // a price or a weight half that does not convert and reads as 0
    sinCierre,        // the last field that the format reads lacks its closing '|'
    pocosCampos,      // the line has fewer fields than its format reads
    campoVacio,       // a field that must hold text is empty
    nombreSinFin,     // a name followed by neither '|' nor two spaces
    nombreLargo,      // a name of more than 40 characters: its line never finds its record
    nombreRepetido,   // the name of an earlier article of the family: its line finds that one
    categoria,        // a category that names no list box
    pesoSinBarra,     // a weight without the '/' between its two numbers
    codigo,           // a herb code that has no text
    lineaLarga,       // a line of more than 255 characters, whose end is lost
    descripcionLarga, // a herb description line of more than 78 characters, which is cut
    lineaBlanca,      // a blank line where an entry starts, which is skipped
    entradaCortada,   // the data ends inside an entry
    trasCtrlZ,        // text after a Ctrl-Z, which is never read
    utf8,             // the file is UTF-8, so every accent reads as two characters
};

// What a field holds.
enum class Dato {
    ninguno,
    nombre,
    precio,
    precioGranja,
    precioPueblo,
    precioCiudad,
    peso,
    peso1,
    peso2,
    descripcion,
    categoria,
    codigos,
    clima,
    terreno,
    dificultad,
    columna, // only shown
};

struct Hallazgo
{
    Fallo fallo = Fallo::numero;
    int linea = 0;   // the physical line of the file, from 1; an entry's first line for the entry
    int columna = 0; // from 1; 0 for the line as a whole
    Dato dato = Dato::ninguno;
    QString texto;      // the text at fault: a number, a weight, a category, a code, a name
    QString sugerencia; // the category keyword that was probably meant, if one is clearly closest
    int cantidad = 0;   // a length; the fields the line has
    int total = 0;      // the fields the line needs
    int otraLinea = 0;  // where the name stands first
    QList<Dato> faltan; // the fields the line lacks
};
