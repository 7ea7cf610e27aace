#include "hierbas.h"

#include <array>

namespace {

struct Codigo
{
    char16_t letra;
    QStringView texto;
};

constexpr std::array<Codigo, 8> climas = {{
    {u'a', u"Arido"},
    {u'c', u"Frio"},
    {u'e', u"Frios eternos"},
    {u'f', u"Frio intenso (helado)"},
    {u'h', u"Caliente y humedo"},
    {u'm', u"Clima templado"},
    {u's', u"Semiarido"},
    {u't', u"Clima fresco"},
}};

constexpr std::array<Codigo, 16> terrenos = {{
    {u'A', u"Alpino"},
    {u'B', u"Cañadas/uadis"},
    {u'C', u"Bosque de coníferas (hoja perenne)"},
    {u'D', u"Bosque mixto de hoja caduca"},
    {u'F', u"Costas y riveras de agua dulce"},
    {u'G', u"Glaciares y campos nevados"},
    {u'H', u"Brezal/maleza"},
    {u'J', u"Jungla/bosque pluvial"},
    {u'M', u"Montaña"},
    {u'O', u"Costas oceánicas"},
    {u'S', u"Hierba corta"},
    {u'T', u"Hierba alta"},
    {u'U', u"Bajo tierra (cavernas,etc.)"},
    {u'V', u"Volcánico"},
    {u'W', u"Tierras baldías"},
    {u'Z', u"Desierto"},
}};

constexpr std::array<Codigo, 9> dificultades = {{
    {u'1', u"Rutina"},
    {u'2', u"Fácil"},
    {u'3', u"Escasa dificultad"},
    {u'4', u"Dificultad media"},
    {u'5', u"Difícil"},
    {u'6', u"Muy difícil"},
    {u'7', u"Extremadamente difícil"},
    {u'8', u"Locura completa"},
    {u'9', u"Absurdo"},
}};

// The text of the code at index i of the line; empty past its end or for a
// character the table does not hold (the comparison is exact, case included).
template <std::size_t N>
QStringView textoCodigo(const std::array<Codigo, N> &tabla, QStringView linea, qsizetype i)
{
    if (i >= linea.size())
        return {};
    for (const Codigo &codigo : tabla) {
        if (linea[i] == QChar(codigo.letra))
            return codigo.texto;
    }
    return {};
}

// Index of the climate code: two after the first '|' that is not the line's
// first character. A line without any other '|' has no codes field, so all
// three codes lie past its end.
qsizetype posicionClima(QStringView lineaHierba)
{
    const qsizetype k = lineaHierba.indexOf(u'|', 1);
    return (k < 0 ? lineaHierba.size() : k) + 2;
}

} // namespace

QString lineaCodigos(QStringView lineaHierba)
{
    const qsizetype clima = posicionClima(lineaHierba);
    QString linea;
    linea += textoCodigo(climas, lineaHierba, clima);
    linea += u'-';
    linea += textoCodigo(terrenos, lineaHierba, clima + 2);
    linea += u'-';
    linea += textoCodigo(dificultades, lineaHierba, clima + 4);
    return linea;
}

std::array<CodigoHierba, 3> codigosHierba(QStringView lineaHierba)
{
    const qsizetype clima = posicionClima(lineaHierba);
    return {{
        {clima, !textoCodigo(climas, lineaHierba, clima).isEmpty()},
        {clima + 2, !textoCodigo(terrenos, lineaHierba, clima + 2).isEmpty()},
        {clima + 4, !textoCodigo(dificultades, lineaHierba, clima + 4).isEmpty()},
    }};
}
