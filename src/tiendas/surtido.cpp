/*
 * Resolves shops against a loaded catalogue. The constructor lays all the articles out in one
 * array, grouped by family and list, so that a family, a list or the poisons is a contiguous
 * range, while an article's name leads to a chain of indices. filasTienda looks the shop's targets
 * up there, marks what it carries and prices each row; existenciasTienda then draws a stock from
 * those rows. revisaTiendas runs the same lookups for their findings and sorts them in with those
 * of the reading. Rows name articles by index, so they only make sense with the catalogue that
 * made them.
 */
#include "surtido.h"

#include "busqueda.h"
#include "preciolinea.h"
#include "secciones.h"
#include "sugerencia.h"
#include "textos.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr QChar separador = u'›';

// A list's name as compared: folded, '>' read as '›', each caption trimmed and
// the captions joined by " › ".
QString claveLista(QStringView texto)
{
    QString plegado = pliegaTexto(texto);
    plegado.replace(u'>', separador);
    if (!plegado.contains(separador))
        return plegado.trimmed();
    QStringList partes;
    for (QStringView parte : QStringView(plegado).split(separador))
        partes.append(parte.trimmed().toString());
    return partes.join(QStringLiteral(" › "));
}

} // namespace

// Places the articles with a counting sort, one family at a time, then indexes their names. The
// ranges stored for the lists are positions in m_articulos, so its order must not change
// afterwards.
CatalogoTiendas::CatalogoTiendas(const QList<FuenteTienda> &fuentes) : m_fuentes(fuentes)
{
    qsizetype total = 0;
    for (const FuenteTienda &f : fuentes)
        total += f.lineas.size();
    m_articulos.reserve(total);
    const auto anadeLista = [this](const QString &nombre, const Alcance &alcance) {
        m_listas.insert(claveLista(nombre), alcance);
        m_nombresListas.append({claveLista(nombre), nombre});
    };
    for (Familia familia : familiasEnPestanas) {
        const FuenteTienda *f = fuente(familia);
        const int cajas = numeroCajas(familia);
        // Each list's lines in file order, the lists in the order of their pages.
        QList<qsizetype> inicios(cajas + 1, 0);
        if (f) {
            for (qsizetype i = 0; i < f->lineas.size(); ++i) {
                const int caja = f->lineas.caja(i);
                // A line whose list is out of range is left out. The filling loop below must skip
                // the same lines, or the counts and the places would no longer agree.
                if (caja >= 0 && caja < cajas)
                    ++inicios[caja + 1];
            }
        }
        const qsizetype base = m_articulos.size();
        inicios[0] = base;
        // Turns counts into starting places. With base 10 and lists of 2, 0 and 3 lines, 10, 2, 0,
        // 3 becomes 10, 12, 12, 15: list k runs from inicios[k] up to, but not including,
        // inicios[k + 1].
        std::partial_sum(inicios.begin(), inicios.end(), inicios.begin());
        m_articulos.resize(inicios.back());
        if (f) {
            const QList<const TArticulo *> registros = articulosDeLineas(familia, f->lista, f->lineas);
            // A copy to advance while filling; inicios itself must stay intact for the ranges
            // stored below.
            QList<qsizetype> siguiente = inicios;
            for (qsizetype i = 0; i < f->lineas.size(); ++i) {
                const int caja = f->lineas.caja(i);
                if (caja < 0 || caja >= cajas)
                    continue;
                m_articulos[siguiente[caja]++] = {familia, caja, i, registros[i]};
                // A line may have no record; it keeps its place but has no list price. The largest
                // price covers all three places, as puedeDesbordar asks about a shop in any of
                // them.
                if (const TArticulo *a = registros[i]) {
                    m_mayorPrecio = std::max({m_mayorPrecio, std::fabs(static_cast<long double>(a->preciogranja)),
                                              std::fabs(static_cast<long double>(a->preciopueblo)),
                                              std::fabs(static_cast<long double>(a->preciociudad))});
                }
            }
        }
        // Registered even when the family has no source: its name is still known as a target, with
        // an empty range.
        anadeLista(pestanaFamilia(familia), {Nivel::familia, familia, 0, base, inicios.back(), {}});
        // With a single list, the family's own name already covers it.
        if (cajas > 1) {
            for (int caja = 0; caja < cajas; ++caja)
                anadeLista(lugarDeCaja(familia, caja),
                           {Nivel::lista, familia, caja, inicios[caja], inicios[caja + 1], {}});
        }
        // The poison lists follow the herb lists, so together they make one range, from
        // cajasHierbas to the last list.
        if (familia == Familia::plantas) {
            anadeLista(pestanaFamilia(familia) + QStringLiteral(" › ") + paginaVeneno(),
                       {Nivel::venenos, familia, cajasHierbas, inicios[cajasHierbas], inicios[cajas], {}});
        }
    }
    // Each name's lines chained in order: built from the last line up.
    m_siguiente.resize(m_articulos.size());
    m_porNombre.reserve(m_articulos.size());
    for (qsizetype i = m_articulos.size() - 1; i >= 0; --i) {
        const QString texto = linea(i);
        const QString clave = claveTienda(nombreDeLinea(m_articulos[i].familia, texto));
        // For a name at 3, 7 and 9, m_porNombre ends up giving 3, and m_siguiente leads 3 to 7, 7
        // to 9 and 9 to -1. The old head must be read before insert replaces it.
        m_siguiente[i] = m_porNombre.value(clave, -1);
        m_porNombre.insert(clave, i);
    }
}

const FuenteTienda *CatalogoTiendas::fuente(Familia familia) const
{
    for (const FuenteTienda &f : m_fuentes) {
        if (f.familia == familia)
            return &f;
    }
    return nullptr;
}

QString CatalogoTiendas::linea(qsizetype i) const
{
    const ArticuloTienda &a = m_articulos[i];
    // Needs no null check: an article is only made from a source of its family.
    return fuente(a.familia)->lineas.linea(a.linea);
}

QString CatalogoTiendas::nombre(qsizetype i) const
{
    return nombreResultado(m_articulos[i].familia, linea(i));
}

QString CatalogoTiendas::lugar(qsizetype i) const
{
    return lugarDeCaja(m_articulos[i].familia, m_articulos[i].caja);
}

CatalogoTiendas::Alcance CatalogoTiendas::busca(QStringView objetivo) const
{
    // Lists go first, so a name shared by a list and an article means the list. Fixed prices call
    // buscaArticulo directly and still reach the article.
    if (const auto lista = m_listas.constFind(claveLista(objetivo)); lista != m_listas.cend())
        return *lista;
    return buscaArticulo(objetivo);
}

CatalogoTiendas::Alcance CatalogoTiendas::buscaArticulo(QStringView objetivo) const
{
    Alcance alcance;
    // Collects every line of that name, in rising order; one name can stand in several lists.
    for (qsizetype i = m_porNombre.value(claveTienda(objetivo), -1); i >= 0; i = m_siguiente[i])
        alcance.articulos.append(i);
    if (!alcance.articulos.isEmpty())
        alcance.nivel = Nivel::articulo;
    return alcance;
}

QString CatalogoTiendas::sugerencia(QStringView objetivo, bool soloArticulos) const
{
    // Lists are numbered from 0, articles after them by their first line.
    const qsizetype listas = soloArticulos ? 0 : m_nombresListas.size();
    Sugerencia s(soloArticulos ? claveTienda(objetivo) : claveLista(objetivo));
    for (qsizetype i = 0; i < listas; ++i)
        s.candidato(m_nombresListas[i].first, i);
    // The number tells the two kinds apart: with 30 lists, 4 is a list and 34 the article at index
    // 4. With soloArticulos the offset is 0 and every number is an article.
    for (auto i = m_porNombre.cbegin(); i != m_porNombre.cend(); ++i)
        s.candidato(i.key(), listas + i.value());
    const qsizetype elegida = s.mejor();
    // Nothing was near enough, or two names were equally near; guessing between them would
    // mislead.
    if (elegida < 0)
        return {};
    return elegida < listas ? m_nombresListas[elegida].second : nombre(elegida - listas);
}

QString textoPrecioFila(const std::optional<Real> &precio)
{
    return precio ? textoPrecio(*precio) : QString();
}

namespace {

using Alcance = CatalogoTiendas::Alcance;
using Nivel = CatalogoTiendas::Nivel;

// Looks a shop's targets up, noting those that name nothing when asked to.
class Resolutor
{
public:
    Resolutor(const CatalogoTiendas &catalogo, QList<HallazgoTienda> *hallazgos)
        : m_catalogo(catalogo), m_hallazgos(hallazgos)
    {
    }

    // Returns the new finding so the caller can add a suggestion, or nullptr when findings are not
    // wanted. The pointer goes into the list and is only good until the next finding is added.
    HallazgoTienda *anota(FalloTienda fallo, const ObjetivoTienda &o, ReglaTienda regla, int columna = 0) const
    {
        if (!m_hallazgos)
            return nullptr;
        HallazgoTienda h;
        h.fallo = fallo;
        h.linea = o.linea;
        h.columna = columna > 0 ? columna : o.columna;
        h.regla = regla;
        h.texto = o.texto;
        m_hallazgos->append(std::move(h));
        return &m_hallazgos->back();
    }

    Alcance objetivo(const ObjetivoTienda &o, ReglaTienda regla) const
    {
        Alcance alcance = m_catalogo.busca(o.texto);
        if (alcance.nivel == Nivel::ninguno) {
            if (HallazgoTienda *h = anota(FalloTienda::objetivo, o, regla))
                h->sugerencia = m_catalogo.sugerencia(o.texto, false);
        }
        return alcance;
    }

    // A fixed price's article.
    Alcance articulo(const ObjetivoTienda &o) const
    {
        Alcance alcance = m_catalogo.buscaArticulo(o.texto);
        if (alcance.nivel == Nivel::ninguno && m_hallazgos) {
            if (m_catalogo.busca(o.texto).nivel != Nivel::ninguno)
                anota(FalloTienda::precioSinArticulo, o, ReglaTienda::precio);
            else if (HallazgoTienda *h = anota(FalloTienda::objetivo, o, ReglaTienda::precio))
                h->sugerencia = m_catalogo.sugerencia(o.texto, true);
        }
        return alcance;
    }

    // Every target of the shop, for their findings alone.
    void todos(const Tienda &tienda) const
    {
        for (const ObjetivoTienda &o : tienda.vende)
            objetivo(o, ReglaTienda::vende);
        for (const ObjetivoTienda &o : tienda.noVende)
            objetivo(o, ReglaTienda::noVende);
        for (const RecargoTienda &r : tienda.recargos) {
            if (!r.objetivo.texto.isEmpty())
                objetivo(r.objetivo, ReglaTienda::recargo);
        }
        for (const PrecioTienda &p : tienda.precios)
            articulo(p.articulo);
    }

private:
    const CatalogoTiendas &m_catalogo;
    QList<HallazgoTienda> *m_hallazgos;
};

// Whether a markup of the shop could make some price of the catalogue too
// large for one.
bool puedeDesbordar(const Tienda &tienda, const CatalogoTiendas &catalogo)
{
    return std::any_of(tienda.recargos.begin(), tienda.recargos.end(), [&](const RecargoTienda &r) {
        return catalogo.mayorPrecio() * (100.0L + static_cast<long double>(r.porcentaje)) / 100.0L > Real::max();
    });
}

} // namespace

// Works in steps: mark what is carried, sort the markups by level, collect the fixed prices, then
// make a row for each marked article in catalogue order. Findings are added as the steps meet
// them, so they still have to be sorted.
QList<FilaTienda> filasTienda(const Tienda &tienda, const CatalogoTiendas &catalogo, QList<HallazgoTienda> *hallazgos)
{
    const QList<ArticuloTienda> &articulos = catalogo.articulos();
    const Resolutor resolutor(catalogo, hallazgos);
    const auto resuelve = [&](const ObjetivoTienda &o, ReglaTienda regla) { return resolutor.objetivo(o, regla); };
    // Calls marca(i) for every article the target names.
    const auto recorre = [](const Alcance &alcance, auto &&marca) {
        if (alcance.nivel == Nivel::articulo) {
            for (qsizetype i : alcance.articulos)
                marca(i);
        } else {
            for (qsizetype i = alcance.desde; i < alcance.hasta; ++i)
                marca(i);
        }
    };

    // With no "vende" rule everything starts as carried; with one, nothing does until a target
    // marks it.
    std::vector<char> lleva(size_t(articulos.size()), tienda.vende.isEmpty() ? 1 : 0);
    for (const ObjetivoTienda &o : tienda.vende)
        recorre(resuelve(o, ReglaTienda::vende), [&](qsizetype i) { lleva[size_t(i)] = 1; });
    // Runs after all of "vende", so an exclusion wins wherever it stands in the file: "no vende:
    // Daga" before "vende: Armas" still takes the dagger out.
    for (const ObjetivoTienda &o : tienda.noVende)
        recorre(resuelve(o, ReglaTienda::noVende), [&](qsizetype i) { lleva[size_t(i)] = 0; });

    // The markup rules by the level of their target; a later rule of a target
    // replaces an earlier one. -1: none.
    int propio = -1;
    int venenos = -1;
    std::array<int, numeroFamilias> porFamilia;
    porFamilia.fill(-1);
    std::array<QList<int>, numeroFamilias> porLista;
    // One slot for each list of the family, so a.caja can index it directly when the prices are
    // worked out.
    for (Familia familia : familiasEnPestanas)
        porLista[size_t(familia)].fill(-1, numeroCajas(familia));
    QHash<qsizetype, int> porArticulo;
    for (int k = 0; k < tienda.recargos.size(); ++k) {
        const RecargoTienda &r = tienda.recargos[k];
        // The shop's own markup has no target, and looking up an empty one would only give a false
        // finding.
        if (r.objetivo.texto.isEmpty()) {
            propio = k;
            continue;
        }
        const Alcance alcance = resuelve(r.objetivo, ReglaTienda::recargo);
        switch (alcance.nivel) {
        case Nivel::ninguno:
            break;
        case Nivel::familia:
            porFamilia[size_t(alcance.familia)] = k;
            break;
        case Nivel::venenos:
            venenos = k;
            break;
        case Nivel::lista:
            porLista[size_t(alcance.familia)][alcance.caja] = k;
            break;
        case Nivel::articulo:
            // Kept by article and not by name, as all the lines of that name take the markup.
            for (qsizetype i : alcance.articulos)
                porArticulo.insert(i, k);
            break;
        }
    }
    QHash<qsizetype, Real> fijos;
    for (const PrecioTienda &p : tienda.precios) {
        for (qsizetype i : resolutor.articulo(p.articulo).articulos)
            fijos.insert(i, p.precio);
    }

    QSet<int> pasados; // markups passed over, each reported once
    QList<FilaTienda> filas;
    for (qsizetype i = 0; i < articulos.size(); ++i) {
        if (!lleva[size_t(i)])
            continue;
        const ArticuloTienda &a = articulos[i];
        FilaTienda fila;
        fila.articulo = i;
        // Filled in even when a fixed price applies below, so that the row can show both. Without
        // a record it stays empty.
        if (a.registro)
            fila.precioLista = a.registro->*campoPrecio(a.familia, tienda.lugar);
        // A fixed price beats every markup and is not itself marked up. It also gives a price to
        // an article that has no list price.
        if (const auto fijo = fijos.constFind(i); fijo != fijos.cend()) {
            fila.precio = *fijo;
            fila.fijo = true;
        } else if (fila.precioLista) {
            // The starting value stands if no markup applies, or if each one that does is too
            // large.
            fila.precio = fila.precioLista;
            const bool esVeneno = a.familia == Familia::plantas && a.caja >= cajasHierbas;
            // From the most specific to the most general: article, list, poisons, family, shop.
            // The first that fits is used alone; they do not add up. With a list price of 20, 10 %
            // for the shop and -50 % for the article, the price is 20 * 50 / 100 = 10, not 11.
            for (int k : {porArticulo.value(i, -1), porLista[size_t(a.familia)][a.caja], esVeneno ? venenos : -1,
                          porFamilia[size_t(a.familia)], propio}) {
                if (k < 0)
                    continue;
                const RecargoTienda &r = tienda.recargos[k];
                const long double precio = static_cast<long double>(*fila.precioLista)
                                           * (100.0L + static_cast<long double>(r.porcentaje)) / 100.0L;
                // Checked in long double, before converting to Real. A markup that is too large
                // for this price is passed over and the next, more general one is tried.
                if (std::fabs(precio) <= Real::max()) {
                    fila.precio = Real(precio);
                    break;
                }
                // One markup can overflow on many articles, but gives one finding. It points at
                // the markup's value, because the shop's own markup has no target to point at.
                if (hallazgos && !pasados.contains(k)) {
                    pasados.insert(k);
                    resolutor.anota(FalloTienda::recargoDesborda, r.objetivo, ReglaTienda::recargo, r.columna);
                }
            }
        }
        filas.append(fila);
    }
    return filas;
}

// Draws the stock at random but repeatably: the same rows and the same numero give the same stock,
// so a shop can be shown again from its number alone.
QList<FilaTienda> existenciasTienda(const Tienda &tienda, const QList<FilaTienda> &filas, quint32 numero)
{
    // Also covers a shop with no rows, and a stock as large as what it carries: then nothing is
    // drawn and the number makes no difference.
    if (!tienda.existencias || *tienda.existencias >= filas.size())
        return filas;
    std::vector<qsizetype> orden(size_t(filas.size()));
    std::iota(orden.begin(), orden.end(), qsizetype(0));
    std::mt19937 azar(numero);
    // A Fisher-Yates shuffle of the indices: each place from the last down swaps with one at or
    // before it, so no row can be drawn twice.
    for (int i = int(orden.size()) - 1; i >= 1; --i) {
        const int j = std::uniform_int_distribution<int>(0, i)(azar);
        std::swap(orden[size_t(i)], orden[size_t(j)]);
    }
    orden.resize(size_t(*tienda.existencias));
    // Puts the chosen rows back in catalogue order. If 5 rows are shuffled to 3, 0, 4, 1, 2 and
    // the stock is 2, then 3 and 0 are kept and come out as 0, 3.
    std::sort(orden.begin(), orden.end());
    QList<FilaTienda> elegidas;
    elegidas.reserve(qsizetype(orden.size()));
    for (qsizetype i : orden)
        elegidas.append(filas[i]);
    return elegidas;
}

QList<HallazgoTienda> revisaTiendas(const LecturaTiendas &lectura, const CatalogoTiendas &catalogo)
{
    QList<HallazgoTienda> hallazgos = lectura.hallazgos;
    // Only a markup that may overflow a price needs the shop's rows.
    for (const Tienda &tienda : lectura.tiendas) {
        // Both branches note the targets that cannot be resolved; the rows made here are
        // discarded, as only the overflow findings are wanted from them.
        if (puedeDesbordar(tienda, catalogo))
            filasTienda(tienda, catalogo, &hallazgos);
        else
            Resolutor(catalogo, &hallazgos).todos(tienda);
    }
    // The findings of the reading come first in the list and those of each shop are grouped by
    // rule, so sorting is what brings them into file order.
    ordenaHallazgosTiendas(hallazgos);
    return hallazgos;
}

// mostradas is the number of rows the shop has now, and is only counted in the text; the markup
// described is the shop's own.
QString descripcionTienda(const Tienda &tienda, qsizetype mostradas)
{
    QStringList partes{nombreLugar(tienda.lugar)};
    const Real recargo = tienda.recargo();
    // The sign is written apart from the figure, so that a markup shows its "+": 12.5 gives
    // "recargo +12,5 %" and -5 gives "recargo -5 %".
    if (recargo.value() != 0.0) {
        // A Real holds some twelve digits: ten of them show what was written.
        QString cifra = QString::number(std::fabs(recargo.value()), 'g', 10);
        cifra.replace(u'.', u',');
        partes.append(QStringLiteral("recargo %1%2 %").arg(QChar(recargo.value() > 0 ? u'+' : u'-')).arg(cifra));
    } else if (tienda.recargos.size() > 0) {
        partes.append(QStringLiteral("sin recargo general"));
    } else {
        partes.append(QStringLiteral("sin recargo"));
    }
    // Tested before the stock, so a shop left with no rows says that it sells nothing, and not
    // that it has 0 articles in stock.
    if (mostradas == 0)
        partes.append(QStringLiteral("no vende nada"));
    else if (tienda.existencias)
        partes.append(cuenta(mostradas, u"artículo", u"artículos") + QStringLiteral(" en existencias"));
    else
        partes.append(cuenta(mostradas, u"artículo", u"artículos"));
    return partes.join(QStringLiteral(" · "));
}
