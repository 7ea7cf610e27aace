/*
 * Turns a family, and a list box within it, into the Spanish captions that lead to it in the main
 * window, and a tab caption back into its family. Box numbers index the caption tables directly,
 * so the order of the entries is part of the mapping. Herbs and poisons share one range of numbers
 * laid end to end, split at cajasHierbas.
 */
#include "secciones.h"

namespace {

// In the order of the boxes (LineaCatalogo::caja).
constexpr std::array<QStringView, 6> paginasArmas = {
    u"Filo", u"Contundentes", u"A 2 manos", u"Proyectiles", u"Arrojadizas", u"De asta",
};

// clang-format off
constexpr std::array<QStringView, cajasHierbas> paginasDeHierbas = {
    u"Alivio aturdimiento",   u"Alivio de los golpes", u"Antídotos",            u"Características",
    u"Enaltecimiento físico", u"Hemorragias",          u"Huesos",               u"Músculos",
    u"Nervios",               u"Órganos",              u"Panes encantados",     u"Propósito general",
    u"Preservación de vida",  u"Quema. y conjela.",
};
// clang-format on

constexpr QStringView veneno = u"Veneno";

constexpr std::array<QStringView, 7> paginasVenenos = {
    u"Intoxicante", u"Circulatorio", u"Conversión", u"Muscular", u"Nervioso", u"Reductor", u"Respiratorio",
};

} // namespace

QString pestanaFamilia(Familia familia)
{
    switch (familia) {
    case Familia::accesorios:
        return QStringLiteral("Accesorios");
    case Familia::transportes:
        return QStringLiteral("Transportes");
    case Familia::armaduras:
        return QStringLiteral("Armaduras");
    case Familia::armas:
        return QStringLiteral("Armas");
    case Familia::plantas:
        return QStringLiteral("Hierbas");
    }
    // Reached only by a value that no case lists; without a default label, a compiler that checks
    // enum switches can point out a family added later.
    return {};
}

std::optional<Familia> familiaDePestana(QStringView pestana)
{
    // Comparing with what pestanaFamilia() returns keeps the two directions in step; a family
    // outside familiasEnPestanas is not found.
    for (Familia familia : familiasEnPestanas) {
        if (pestanaFamilia(familia) == pestana)
            return familia;
    }
    return std::nullopt;
}

QString pestanaMagicos()
{
    return QStringLiteral("Objetos mágicos");
}

int numeroCajas(Familia familia)
{
    switch (familia) {
    case Familia::armas:
        return int(paginasArmas.size());
    case Familia::plantas:
        return cajasHierbas + int(paginasVenenos.size());
    default:
        return 1;
    }
}

QStringList paginasCaja(Familia familia, int caja)
{
    // The array indexing below does not check its range, so this test must come first.
    if (caja < 0 || caja >= numeroCajas(familia))
        return {};
    if (familia == Familia::armas)
        return {paginasArmas[caja].toString()};
    if (familia == Familia::plantas) {
        if (caja < cajasHierbas)
            return {paginasDeHierbas[caja].toString()};
        // Poisons count on from the herbs: box 14 gives index 0, "Intoxicante", and box 20 gives
        // index 6, "Respiratorio".
        return {veneno.toString(), paginasVenenos[caja - cajasHierbas].toString()};
    }
    return {};
}

QStringList paginasHierbas()
{
    QStringList paginas;
    for (QStringView pagina : paginasDeHierbas)
        paginas.append(pagina.toString());
    paginas.append(veneno.toString());
    return paginas;
}

QString paginaVeneno()
{
    return veneno.toString();
}
