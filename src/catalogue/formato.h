#pragma once

#include <QStringView>

// The catalogue files' format, in one place: what the loaders cut, what the
// review reports and what the checker's messages quote.
namespace formato {

// A line is read up to this many characters; the rest of it is lost.
inline constexpr qsizetype largoLinea = 255;
// A record keeps this many characters of its name...
inline constexpr qsizetype largoNombre = 40;
// ... and of each line of a herb's description.
inline constexpr qsizetype largoDescripcion = 78;
// Ctrl-Z (character 26) ends a file: nothing after it is read.
inline constexpr char finFichero = 26;

// The characters a blank line may hold: space, tab, vertical tab, form feed
// and no-break space.
constexpr bool esBlanco(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\xa0';
}

// A line of blank characters only, or an empty one, where an entry starts, is
// skipped.
inline bool esLineaBlanca(QStringView linea)
{
    for (QChar c : linea) {
        if (!esBlanco(c.unicode()))
            return false;
    }
    return true;
}

} // namespace formato
