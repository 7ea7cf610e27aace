#include "impresa.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr double puntosTexto = 9;
constexpr double puntosDescripcion = 8;
// The columns between the name and the prices shrink down to this size
// where that makes them fit.
constexpr double puntosMinimos = 7;
constexpr double pasoPuntos = 0.5;
// A cell this short ("+10", "1.5/450") is never broken.
constexpr qsizetype largoCorto = 12;
// The most of the width a name column takes; only longer names wrap.
constexpr double parteNombre = 0.4;
// Around each cell, in points.
constexpr double rellenoAncho = 3;
constexpr double rellenoAlto = 1.5;
// With several prices to a row, the room each price column keeps on its
// left, in points, so that they read as columns and not as one line.
constexpr double separacionPrecios = 12;
// The rows a caption keeps with it on its page.
constexpr int filasConTitulo = 2;
// What a width may exceed another by and still fit, in points: the rounding
// of adding and taking away the cells' sides.
constexpr double holgura = 1e-6;
// The bit of PiezaHoja::partidas that says the description wraps.
constexpr quint32 descripcionPartida = 1u << 31;

QFont fuente(double puntos, bool negrita = false, bool cursiva = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(qRound(puntos * unidadesPorPunto));
    f.setBold(negrita);
    f.setItalic(cursiva);
    // Unhinted glyphs advance by their design widths whatever the platform's
    // settings.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A font's metrics, in points.
class Medida
{
public:
    explicit Medida(const QFont &letra) : m_medida(letra) {}
    double ancho(const QString &texto) const { return m_medida.horizontalAdvance(texto) / unidadesPorPunto; }
    double alto() const { return m_medida.height() / unidadesPorPunto; }
    double ascenso() const { return m_medida.ascent() / unidadesPorPunto; }
    double descenso() const { return m_medida.descent() / unidadesPorPunto; }

private:
    QFontMetricsF m_medida;
};

// A view as a QString without a copy, for the calls that take one.
QString sinCopia(QStringView texto)
{
    return QString::fromRawData(texto.data(), texto.size());
}

// texto in lines no wider than ancho points, broken between words or else
// anywhere (U+2028 breaks a line): its height in points; drawn with its top
// left at en (in points) when a painter is given, one scaled to the fonts'
// units.
double parrafo(const QString &texto, const QFont &letra, double ancho, Qt::Alignment alineacion,
               QPainter *pintor = nullptr, QPointF en = {})
{
    QTextLayout capa(texto, letra);
    QTextOption opcion(alineacion);
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    capa.setTextOption(opcion);
    capa.beginLayout();
    double y = 0;
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(ancho * unidadesPorPunto);
        linea.setPosition(QPointF(0, y));
        y += linea.height();
    }
    capa.endLayout();
    if (pintor)
        capa.draw(pintor, en * unidadesPorPunto);
    return y / unidadesPorPunto;
}

// Widths for columns of the given natural widths within total: those that
// take no more than an even share keep theirs, the others share the rest
// evenly, and none goes under its minimum while another has room to give.
QList<double> reparte(const QList<double> &natural, const QList<double> &minimo, double total)
{
    QList<double> anchos = natural;
    QList<qsizetype> abiertas(natural.size());
    std::iota(abiertas.begin(), abiertas.end(), 0);
    double resto = total;
    for (bool cambio = true; cambio && !abiertas.isEmpty();) {
        const double parte = resto / double(abiertas.size());
        cambio = false;
        for (qsizetype i = abiertas.size() - 1; i >= 0; --i) {
            if (natural[abiertas[i]] <= parte) {
                resto -= natural[abiertas[i]];
                abiertas.remove(i);
                cambio = true;
            }
        }
    }
    for (qsizetype i : std::as_const(abiertas))
        anchos[i] = resto / double(abiertas.size());
    // A column under its minimum takes what it lacks from the open ones.
    double falta = 0;
    double sobra = 0;
    for (qsizetype i : std::as_const(abiertas)) {
        falta += std::max(0.0, minimo[i] - anchos[i]);
        sobra += std::max(0.0, anchos[i] - minimo[i]);
    }
    if (falta > 0) {
        const double parte = std::min(1.0, falta / std::max(sobra, 1e-9));
        for (qsizetype i : std::as_const(abiertas))
            anchos[i] = anchos[i] < minimo[i] ? minimo[i] : anchos[i] - (anchos[i] - minimo[i]) * parte;
    }
    return anchos;
}

bool esPrecio(const FamiliaHoja &familia, qsizetype columna)
{
    return columna >= familia.encabezados.size();
}

QString encabezadoColumna(const FamiliaHoja &familia, qsizetype columna)
{
    const qsizetype nombres = familia.encabezados.size();
    return columna < nombres ? familia.encabezados[columna] : familia.encabezadosPrecio[columna - nombres];
}

QString celdaFila(const FamiliaHoja &familia, const FilaHoja &fila, qsizetype columna)
{
    const qsizetype nombres = familia.encabezados.size();
    return columna < nombres ? sinCopia(fila.celdas.value(columna)) : fila.precios.value(columna - nombres);
}

QString continuacion(const FamiliaHoja &familia, const ListaHoja &lista)
{
    QStringList titulos = {familia.titulo};
    if (!lista.paginas.isEmpty())
        titulos << tituloLista(lista);
    return QStringLiteral("%1 (continuación)").arg(titulos.join(QStringLiteral(" › ")));
}

} // namespace

double anchoEnPuntos(const QFont &letra, const QString &texto)
{
    return Medida(letra).ancho(texto);
}

double ColumnasHoja::ancho() const
{
    return std::accumulate(anchos.cbegin(), anchos.cend(), 0.0);
}

QPageSize tamanoPapel(Papel papel)
{
    return QPageSize(papel == Papel::carta ? QPageSize::Letter : QPageSize::A4);
}

QMarginsF margenesHoja()
{
    return QMarginsF(15, 15, 15, 12);
}

QFont MaquetaHoja::letra(PiezaHoja::Tipo tipo)
{
    switch (tipo) {
    case PiezaHoja::Tipo::titulo:
        return fuente(16, true);
    case PiezaHoja::Tipo::carpeta:
        return fuente(10);
    case PiezaHoja::Tipo::familia:
        return fuente(13, true);
    case PiezaHoja::Tipo::aviso:
    case PiezaHoja::Tipo::nota:
    case PiezaHoja::Tipo::sigue:
        return fuente(puntosTexto, false, true);
    case PiezaHoja::Tipo::lista:
        return fuente(11, true);
    case PiezaHoja::Tipo::cabecera:
        return fuente(puntosTexto, true);
    case PiezaHoja::Tipo::fila:
        break;
    }
    return fuente(puntosTexto);
}

// The width of every cell of a family's rows, its lists' rows one after
// another, a row's columns together.
struct MaquetaHoja::Medidas
{
    QList<double> anchoCelda;
    QList<qsizetype> desde; // each list's first row
    qsizetype columnas = 0;

    double ancho(int lista, int fila, qsizetype columna) const
    {
        return anchoCelda[(desde[lista] + fila) * columnas + columna];
    }
};

MaquetaHoja::MaquetaHoja(const Hoja &hoja, const QPagedPaintDevice &dispositivo) : m_hoja(hoja)
{
    const QRectF area = dispositivo.pageLayout().paintRect(QPageLayout::Point);
    m_ancho = area.width();
    m_altoPagina = area.height();
    // The foot keeps two lines for the page number.
    m_alto = m_altoPagina - 2 * Medida(letra(PiezaHoja::Tipo::fila)).alto();

    const auto alto = [](PiezaHoja::Tipo tipo, double debajo) { return Medida(letra(tipo)).alto() + debajo; };
    paginaNueva();
    coloca({PiezaHoja::Tipo::titulo, -1, -1, -1, 0, alto(PiezaHoja::Tipo::titulo, 2)});
    if (!hoja.carpeta.isEmpty())
        coloca({PiezaHoja::Tipo::carpeta, -1, -1, -1, 0, alto(PiezaHoja::Tipo::carpeta, 0)});
    if (!hoja.aviso.isEmpty())
        coloca({PiezaHoja::Tipo::aviso, -1, -1, -1, 0, alto(PiezaHoja::Tipo::aviso, 0)}, 6);
    m_columnas.resize(hoja.familias.size());
    for (int f = 0; f < hoja.familias.size(); ++f)
        colocaFamilia(f);
}

const ColumnasHoja &MaquetaHoja::columnas(int familia) const
{
    return m_columnas[familia];
}

QString MaquetaHoja::rotulo(int pagina, qsizetype pieza) const
{
    const PiezaHoja &p = m_paginas[pagina][pieza];
    if (p.tipo == PiezaHoja::Tipo::titulo)
        return m_hoja.titulo;
    if (p.tipo == PiezaHoja::Tipo::carpeta)
        return m_hoja.carpeta;
    if (p.tipo == PiezaHoja::Tipo::aviso)
        return m_hoja.aviso;
    const FamiliaHoja &familia = m_hoja.familias[p.familia];
    switch (p.tipo) {
    case PiezaHoja::Tipo::familia:
        return familia.titulo;
    case PiezaHoja::Tipo::nota:
        return familia.nota;
    case PiezaHoja::Tipo::lista:
        // On top of a page the list names its family, begun on an earlier one.
        return pieza == 0 ? familia.titulo + QStringLiteral(" › ") + tituloLista(familia.listas[p.lista])
                          : tituloLista(familia.listas[p.lista]);
    case PiezaHoja::Tipo::sigue:
        return continuacion(familia, familia.listas[p.lista]);
    default:
        return QString();
    }
}

QString MaquetaHoja::pie(int pagina) const
{
    return QStringLiteral("%1 de %2").arg(pagina + 1).arg(m_paginas.size());
}

void MaquetaHoja::paginaNueva()
{
    m_paginas.append(QList<PiezaHoja>());
    m_y = 0;
}

void MaquetaHoja::coloca(PiezaHoja pieza, double antes)
{
    if (!m_paginas.last().isEmpty())
        m_y += antes;
    pieza.y = m_y;
    m_y += pieza.alto;
    m_paginas.last().append(pieza);
}

// Chooses the family's columns from the widths of all its lists' cells, then
// places its lists; a family without lists places its caption alone.
void MaquetaHoja::colocaFamilia(int f)
{
    const FamiliaHoja &familia = m_hoja.familias[f];
    if (familia.listas.isEmpty()) {
        PiezaHoja titulo{PiezaHoja::Tipo::familia, f};
        titulo.alto = Medida(letra(titulo.tipo)).alto() + 3;
        if (m_y + 12 + titulo.alto > m_alto)
            paginaNueva();
        coloca(titulo, 12);
        return;
    }
    const qsizetype nombres = familia.encabezados.size();
    const qsizetype columnas = nombres + familia.encabezadosPrecio.size();
    // A bit of PiezaHoja::partidas for each column.
    Q_ASSERT(columnas < 31);
    Medidas medidas;
    medidas.columnas = columnas;
    qsizetype filas = 0;
    for (const ListaHoja &lista : familia.listas) {
        medidas.desde.append(filas);
        filas += lista.filas.size();
    }
    const double lados = 2 * rellenoAncho; // a cell's two sides
    const double hueco = familia.encabezadosPrecio.size() > 1 ? separacionPrecios : 0;
    const QFont texto = letra(PiezaHoja::Tipo::fila);
    const QFont negrita = letra(PiezaHoja::Tipo::cabecera);

    // Each cell's width; each column's widest cell, and its widest short one.
    medidas.anchoCelda.resize(filas * columnas);
    QList<double> natural(columnas);
    QList<double> minimo(columnas);
    const auto mide = [&](qsizetype c, const QFont &letraCelda, const QFont &letraCabecera) {
        const Medida medida(letraCelda);
        const QString cabecera = encabezadoColumna(familia, c);
        double mayor = Medida(letraCabecera).ancho(cabecera);
        double corto = mayor;
        qsizetype i = 0;
        for (const ListaHoja &lista : familia.listas) {
            for (const FilaHoja &fila : lista.filas) {
                const QString celda = celdaFila(familia, fila, c);
                const double a = medida.ancho(celda);
                medidas.anchoCelda[i++ * columnas + c] = a;
                mayor = std::max(mayor, a);
                if (celda.size() <= largoCorto)
                    corto = std::max(corto, a);
            }
        }
        const double mas = esPrecio(familia, c) ? lados + hueco : lados;
        natural[c] = mayor + mas;
        minimo[c] = corto + mas;
    };
    for (qsizetype c = 0; c < columnas; ++c)
        mide(c, texto, negrita);

    // The name and the prices keep their widths (a name wider than its share
    // of the page wraps); the columns between shrink their font where that
    // makes them fit, and otherwise keep it and wrap.
    QList<double> anchos = natural;
    anchos[0] = std::min(natural[0], std::max(minimo[0], parteNombre * m_ancho));
    double fijo = anchos[0];
    for (qsizetype c = nombres; c < columnas; ++c)
        fijo += anchos[c];
    const double resto = m_ancho - fijo;
    double entre = 0;
    for (qsizetype c = 1; c < nombres; ++c)
        entre += natural[c] - lados;
    const auto caben = [&](double puntos) {
        return entre * puntos / puntosTexto + lados * double(nombres - 1) <= resto;
    };
    double puntos = puntosTexto;
    while (puntos > puntosMinimos && !caben(puntos))
        puntos -= pasoPuntos;
    if (!caben(puntos))
        puntos = puntosTexto;
    if (puntos != puntosTexto) {
        for (qsizetype c = 1; c < nombres; ++c)
            mide(c, fuente(puntos), fuente(puntos, true));
    }
    const QList<double> medios =
        reparte(natural.sliced(1, nombres - 1), minimo.sliced(1, nombres - 1), std::max(0.0, resto));
    const double sobra = resto - std::accumulate(medios.cbegin(), medios.cend(), 0.0);
    for (qsizetype c = 1; c < nombres; ++c)
        anchos[c] = medios[c - 1] + std::max(0.0, sobra) / double(nombres - 1);
    if (nombres == 1)
        anchos[0] += std::max(0.0, sobra);
    // Where even the minimums do not fit, every column gives its share.
    const double total = std::accumulate(anchos.cbegin(), anchos.cend(), 0.0);
    if (total > m_ancho) {
        for (double &a : anchos)
            a *= m_ancho / total;
    }
    m_columnas[f].anchos = anchos;
    m_columnas[f].puntosEntre = puntos;

    for (int l = 0; l < familia.listas.size(); ++l)
        colocaLista(f, l, medidas);
}

// Places a list's captions, its heading row and its rows, a page after
// another.
void MaquetaHoja::colocaLista(int f, int l, const Medidas &medidas)
{
    const FamiliaHoja &familia = m_hoja.familias[f];
    const ListaHoja &lista = familia.listas[l];
    const ColumnasHoja &elegidas = m_columnas[f];
    const QList<double> &anchos = elegidas.anchos;
    const qsizetype columnas = anchos.size();
    const int filas = int(lista.filas.size());
    const double lados = 2 * rellenoAncho;
    const double puntos = elegidas.puntosEntre;
    const QFont texto = letra(PiezaHoja::Tipo::fila);
    const QFont negrita = letra(PiezaHoja::Tipo::cabecera);
    const QFont letraEntre = fuente(puntos);
    const QFont negritaEntre = fuente(puntos, true);

    // The heights of the heading row and of each row.
    const QFont descripcion = fuente(puntosDescripcion, false, true);
    const Medida medidaDescripcion(descripcion);
    const double altoLinea = std::max(Medida(texto).alto(), Medida(letraEntre).alto());
    const double anchoDescripcion = elegidas.ancho() - 2 * lados;
    const auto letraDe = [&](qsizetype c, bool cabecera) {
        if (c == 0 || esPrecio(familia, c))
            return cabecera ? negrita : texto;
        return cabecera ? negritaEntre : letraEntre;
    };
    const auto celdas = [&](const auto &celda, const auto &anchoDe, bool cabecera, quint32 &partidas) {
        double alto = altoLinea;
        for (qsizetype c = 0; c < columnas; ++c) {
            if (anchoDe(c) <= anchos[c] - lados + holgura)
                continue;
            partidas |= 1u << c;
            alto = std::max(alto, parrafo(celda(c), letraDe(c, cabecera), anchos[c] - lados, Qt::AlignLeft));
        }
        return alto + 2 * rellenoAlto;
    };
    PiezaHoja cabecera{PiezaHoja::Tipo::cabecera, f, l};
    cabecera.alto = celdas([&](qsizetype c) { return encabezadoColumna(familia, c); },
                           [&](qsizetype c) { return Medida(letraDe(c, true)).ancho(encabezadoColumna(familia, c)); },
                           true, cabecera.partidas);
    const auto fila = [&](int i) {
        PiezaHoja pieza{PiezaHoja::Tipo::fila, f, l, i};
        const FilaHoja &datos = lista.filas[i];
        pieza.alto = celdas([&](qsizetype c) { return celdaFila(familia, datos, c); },
                            [&](qsizetype c) { return medidas.ancho(l, i, c); }, false, pieza.partidas);
        bool partida = false;
        double alto = 0;
        for (QStringView linea : datos.descripcion) {
            partida = partida || medidaDescripcion.ancho(sinCopia(linea)) > anchoDescripcion + holgura;
            alto += medidaDescripcion.alto();
        }
        if (partida) {
            QStringList lineas;
            for (QStringView linea : datos.descripcion)
                lineas << linea.toString();
            alto = parrafo(lineas.join(QChar::LineSeparator), descripcion, anchoDescripcion, Qt::AlignLeft);
            pieza.partidas |= descripcionPartida;
        }
        pieza.alto += alto;
        return pieza;
    };

    // The captions over the heading row, each with the room before it: the
    // family's and its note over its first list, the list's own.
    QList<std::pair<PiezaHoja, double>> encima;
    const double antesLista = (l == 0 ? 2 : 8);
    if (l == 0) {
        PiezaHoja titulo{PiezaHoja::Tipo::familia, f, l};
        titulo.alto = Medida(letra(titulo.tipo)).alto() + 3;
        encima.append({titulo, 12});
        if (!familia.nota.isEmpty()) {
            PiezaHoja nota{PiezaHoja::Tipo::nota, f, l};
            nota.alto = Medida(letra(nota.tipo)).alto() + 2;
            encima.append({nota, 0});
        }
    }
    if (!lista.paginas.isEmpty()) {
        PiezaHoja titulo{PiezaHoja::Tipo::lista, f, l};
        titulo.alto = Medida(letra(titulo.tipo)).alto() + 2;
        encima.append({titulo, antesLista});
    }
    const double antesCabecera = encima.isEmpty() ? antesLista : 0;
    PiezaHoja sigue{PiezaHoja::Tipo::sigue, f, l};
    sigue.alto = Medida(letra(sigue.tipo)).alto() + 2;

    // The captions stay with the heading row and the first rows: two, or the
    // three of a list of three, which would leave its last alone.
    const int juntas = filas == filasConTitulo + 1 ? filas : std::min(filas, filasConTitulo);
    QList<PiezaHoja> primeras;
    double junto = antesCabecera + cabecera.alto;
    for (const auto &[pieza, antes] : std::as_const(encima))
        junto += antes + pieza.alto;
    for (int i = 0; i < juntas; ++i) {
        primeras.append(fila(i));
        junto += primeras.last().alto;
    }
    if (!m_paginas.last().isEmpty() && m_y + junto > m_alto)
        paginaNueva();
    for (const auto &[pieza, antes] : std::as_const(encima))
        coloca(pieza, antes);
    coloca(cabecera, antesCabecera);
    int enPagina = 0; // the list's rows on the page
    for (int i = 0; i < filas; ++i) {
        const PiezaHoja pieza = i < juntas ? primeras[i] : fila(i);
        if (enPagina > 0 && m_y + pieza.alto > m_alto) {
            // The list's last row takes the one before it along where that
            // leaves two behind, rather than stand alone on the new page.
            std::optional<PiezaHoja> previa;
            if (i == filas - 1 && enPagina > filasConTitulo
                && sigue.alto + cabecera.alto + m_paginas.last().last().alto + pieza.alto <= m_alto)
                previa = m_paginas.last().takeLast();
            paginaNueva();
            coloca(sigue);
            coloca(cabecera);
            enPagina = 0;
            if (previa) {
                coloca(*previa);
                ++enPagina;
            }
        }
        coloca(pieza);
        ++enPagina;
    }
}

void MaquetaHoja::pinta(QPainter &pintor, int pagina) const
{
    // The painter in the fonts' units: a point is unidadesPorPunto of them.
    const QPaintDevice *dispositivo = pintor.device();
    pintor.save();
    pintor.scale(dispositivo->logicalDpiX() / (72 * unidadesPorPunto),
                 dispositivo->logicalDpiY() / (72 * unidadesPorPunto));
    const auto en = [](double x, double y) { return QPointF(x, y) * unidadesPorPunto; };
    const auto caja = [&en](double x, double y, double ancho, double alto) {
        return QRectF(en(x, y), en(x + ancho, y + alto));
    };
    const double relleno = rellenoAncho;
    const QColor tinta(Qt::black);
    const QPen raya(QColor(0xaa, 0xaa, 0xaa), 0.5 * unidadesPorPunto);
    const QFont descripcion = fuente(puntosDescripcion, false, true);
    const Medida medidaDescripcion(descripcion);
    // One line in a column of width ancho from x, its top at y, or the cell
    // wrapped.
    const auto escribe = [&](const QString &texto, const QFont &letraCelda, const Medida &medida, double x, double y,
                             double ancho, bool derecha, bool partida) {
        if (pintor.font() != letraCelda)
            pintor.setFont(letraCelda);
        if (partida) {
            parrafo(texto, letraCelda, ancho - 2 * relleno, derecha ? Qt::AlignRight : Qt::AlignLeft, &pintor,
                    QPointF(x + relleno, y));
            return;
        }
        const double desde = derecha ? x + ancho - relleno - medida.ancho(texto) : x + relleno;
        pintor.drawText(en(desde, y + medida.ascenso()), texto);
    };
    // The fonts of the family at hand, for its heading rows and its rows.
    struct Letras
    {
        QFont fuente;
        Medida medida;
    };
    QList<Letras> letras; // per column: the rows', then the heading's
    int deFamilia = -1;

    const QList<PiezaHoja> &piezas = m_paginas[pagina];
    for (qsizetype indice = 0; indice < piezas.size(); ++indice) {
        const PiezaHoja &pieza = piezas[indice];
        pintor.setPen(tinta);
        if (pieza.tipo != PiezaHoja::Tipo::cabecera && pieza.tipo != PiezaHoja::Tipo::fila) {
            // A heading outside the lists.
            const QFont letraTitulo = letra(pieza.tipo);
            pintor.setFont(letraTitulo);
            pintor.drawText(en(0, pieza.y + Medida(letraTitulo).ascenso()), rotulo(pagina, indice));
            continue;
        }
        const FamiliaHoja &familia = m_hoja.familias[pieza.familia];
        const ListaHoja &lista = familia.listas[pieza.lista];
        const ColumnasHoja &columnas = m_columnas[pieza.familia];
        const qsizetype n = columnas.anchos.size();
        if (pieza.familia != deFamilia) {
            deFamilia = pieza.familia;
            letras.clear();
            for (const bool negrita : {false, true}) {
                for (qsizetype c = 0; c < n; ++c) {
                    const bool entre = c > 0 && !esPrecio(familia, c);
                    const QFont f = fuente(entre ? columnas.puntosEntre : puntosTexto, negrita);
                    letras.append({f, Medida(f)});
                }
            }
        }
        const bool cabecera = pieza.tipo == PiezaHoja::Tipo::cabecera;
        const double ancho = columnas.ancho();
        if (cabecera)
            pintor.fillRect(caja(0, pieza.y, ancho, pieza.alto), QColor(0xee, 0xee, 0xee));
        const double arriba = pieza.y + rellenoAlto;
        double x = 0;
        for (qsizetype c = 0; c < n; ++c) {
            const Letras &l = letras[cabecera ? n + c : c];
            const QString texto =
                cabecera ? encabezadoColumna(familia, c) : celdaFila(familia, lista.filas[pieza.fila], c);
            escribe(texto, l.fuente, l.medida, x, arriba, columnas.anchos[c], esPrecio(familia, c),
                    pieza.partidas & (1u << c));
            x += columnas.anchos[c];
        }
        const FilaHoja *fila = cabecera ? nullptr : &lista.filas[pieza.fila];
        if (fila && !fila->descripcion.isEmpty()) {
            // The description closes the row, a line each, or wrapped.
            pintor.setFont(descripcion);
            double y = pieza.y + pieza.alto - rellenoAlto;
            if (pieza.partidas & descripcionPartida) {
                QStringList lineas;
                for (QStringView linea : fila->descripcion)
                    lineas << linea.toString();
                const QString junto = lineas.join(QChar::LineSeparator);
                y -= parrafo(junto, descripcion, ancho - 4 * relleno, Qt::AlignLeft);
                parrafo(junto, descripcion, ancho - 4 * relleno, Qt::AlignLeft, &pintor, QPointF(2 * relleno, y));
            } else {
                y -= double(fila->descripcion.size()) * medidaDescripcion.alto();
                for (QStringView linea : fila->descripcion) {
                    pintor.drawText(en(2 * relleno, y + medidaDescripcion.ascenso()), sinCopia(linea));
                    y += medidaDescripcion.alto();
                }
            }
        }
        pintor.setPen(raya);
        pintor.drawLine(en(0, pieza.y + pieza.alto), en(ancho, pieza.y + pieza.alto));
    }

    pintor.setPen(tinta);
    const QFont letraPie = letra(PiezaHoja::Tipo::fila);
    const Medida medida(letraPie);
    const QString numero = pie(pagina);
    pintor.setFont(letraPie);
    pintor.drawText(en(m_ancho - medida.ancho(numero), m_altoPagina - medida.descenso()), numero);
    pintor.restore();
}

void imprimeHoja(const Hoja &hoja, QPagedPaintDevice &dispositivo)
{
    QPainter pintor;
    if (!pintor.begin(&dispositivo))
        return;
    const MaquetaHoja maqueta(hoja, dispositivo);
    for (int p = 0; p < maqueta.paginas().size(); ++p) {
        if (p > 0)
            dispositivo.newPage();
        maqueta.pinta(pintor, p);
    }
    pintor.end();
}

void escribePdf(const Hoja &hoja, Papel papel, QIODevice &destino)
{
    QPdfWriter pdf(&destino);
    pdf.setPageLayout(QPageLayout(tamanoPapel(papel), QPageLayout::Portrait, margenesHoja(), QPageLayout::Millimeter));
    pdf.setTitle(hoja.titulo);
    pdf.setCreator(QStringLiteral("Ferivo"));
    pdf.setResolution(300);
    imprimeHoja(hoja, pdf);
}
