#include "impresa.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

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
// The bit of PiezaHoja::partidas that says the description wraps.
constexpr quint32 descripcionPartida = 1u << 31;

QFont fuente(double puntos, bool negrita = false, bool cursiva = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

// A view as a QString without a copy, for the calls that take one.
QString sinCopia(QStringView texto)
{
    return QString::fromRawData(texto.data(), texto.size());
}

// texto in lines no wider than ancho, broken between words or else anywhere
// (U+2028 breaks a line): its height; drawn with its top left at en when a
// painter is given.
double parrafo(const QString &texto, const QFont &letra, double ancho, const QPaintDevice &dispositivo,
               Qt::Alignment alineacion, QPainter *pintor = nullptr, QPointF en = {})
{
    QTextLayout capa(texto, letra, &dispositivo);
    QTextOption opcion(alineacion);
    opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    capa.setTextOption(opcion);
    capa.beginLayout();
    double y = 0;
    for (QTextLine linea = capa.createLine(); linea.isValid(); linea = capa.createLine()) {
        linea.setLineWidth(ancho);
        linea.setPosition(QPointF(0, y));
        y += linea.height();
    }
    capa.endLayout();
    if (pintor)
        capa.draw(pintor, en);
    return y;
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

} // namespace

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

QFont MaquetaHoja::letra(PiezaHoja::Tipo tipo) const
{
    switch (tipo) {
    case PiezaHoja::Tipo::titulo:
        return fuente(16, true);
    case PiezaHoja::Tipo::carpeta:
        return fuente(10);
    case PiezaHoja::Tipo::familia:
        return fuente(13, true);
    case PiezaHoja::Tipo::lista:
        return fuente(11, true);
    case PiezaHoja::Tipo::sigue:
        return fuente(puntosTexto, false, true);
    case PiezaHoja::Tipo::cabecera:
        return fuente(puntosTexto, true);
    case PiezaHoja::Tipo::fila:
        break;
    }
    return fuente(puntosTexto);
}

MaquetaHoja::MaquetaHoja(const Hoja &hoja, const QPaintDevice &dispositivo) : m_hoja(hoja), m_dispositivo(dispositivo)
{
    m_punto = dispositivo.logicalDpiY() / 72.0;
    m_ancho = dispositivo.width();
    // The foot keeps two lines for the page number.
    m_alto = dispositivo.height() - 2 * QFontMetricsF(letra(PiezaHoja::Tipo::fila), &dispositivo).height();

    const auto alto = [this](PiezaHoja::Tipo tipo, double debajo) {
        return QFontMetricsF(letra(tipo), &m_dispositivo).height() + debajo * m_punto;
    };
    paginaNueva();
    coloca({PiezaHoja::Tipo::titulo, -1, -1, -1, 0, alto(PiezaHoja::Tipo::titulo, 2)});
    if (!hoja.carpeta.isEmpty())
        coloca({PiezaHoja::Tipo::carpeta, -1, -1, -1, 0, alto(PiezaHoja::Tipo::carpeta, 0)});
    m_columnas.resize(hoja.familias.size());
    for (int f = 0; f < hoja.familias.size(); ++f) {
        m_columnas[f].resize(hoja.familias[f].listas.size());
        for (int l = 0; l < hoja.familias[f].listas.size(); ++l)
            colocaLista(f, l);
    }
}

const ColumnasHoja &MaquetaHoja::columnas(int familia, int lista) const
{
    return m_columnas[familia][lista];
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

// Chooses the list's columns from its cells' widths, then places its
// captions, its heading row and its rows, a page after another.
void MaquetaHoja::colocaLista(int f, int l)
{
    const FamiliaHoja &familia = m_hoja.familias[f];
    const ListaHoja &lista = familia.listas[l];
    const qsizetype columnas = familia.encabezados.size() + familia.encabezadosPrecio.size();
    const qsizetype nombres = familia.encabezados.size();
    const qsizetype filas = lista.filas.size();
    // A bit of PiezaHoja::partidas for each column.
    Q_ASSERT(columnas < 31);
    if (filas == 0)
        return;
    const double lados = 2 * rellenoAncho * m_punto; // a cell's two sides
    const QFont texto = letra(PiezaHoja::Tipo::fila);
    const QFont negrita = letra(PiezaHoja::Tipo::cabecera);

    // Each cell's width; each column's widest cell, and its widest short one.
    QList<double> anchoCelda(filas * columnas);
    QList<double> natural(columnas);
    QList<double> minimo(columnas);
    const auto mide = [&](qsizetype c, const QFont &letraCelda, const QFont &letraCabecera) {
        const QFontMetricsF medida(letraCelda, &m_dispositivo);
        const QString cabecera = encabezadoColumna(familia, c);
        double mayor = QFontMetricsF(letraCabecera, &m_dispositivo).horizontalAdvance(cabecera);
        double corto = mayor;
        for (qsizetype i = 0; i < filas; ++i) {
            const QString celda = celdaFila(familia, lista.filas[i], c);
            const double a = medida.horizontalAdvance(celda);
            anchoCelda[i * columnas + c] = a;
            mayor = std::max(mayor, a);
            if (celda.size() <= largoCorto)
                corto = std::max(corto, a);
        }
        natural[c] = mayor + lados;
        minimo[c] = corto + lados;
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
    const QFont letraEntre = fuente(puntos);
    if (puntos != puntosTexto) {
        for (qsizetype c = 1; c < nombres; ++c)
            mide(c, letraEntre, fuente(puntos, true));
    }
    const QList<double> medios =
        reparte(natural.sliced(1, nombres - 1), minimo.sliced(1, nombres - 1), std::max(0.0, resto));
    double sobra = resto - std::accumulate(medios.cbegin(), medios.cend(), 0.0);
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
    ColumnasHoja &elegidas = m_columnas[f][l];
    elegidas.anchos = anchos;
    elegidas.puntosEntre = puntos;

    // The heights of the heading row and of each row.
    const QFont descripcion = fuente(puntosDescripcion, false, true);
    const QFontMetricsF medidaTexto(texto, &m_dispositivo);
    const QFontMetricsF medidaEntre(letraEntre, &m_dispositivo);
    const QFontMetricsF medidaDescripcion(descripcion, &m_dispositivo);
    const double anchoDescripcion = m_columnas[f][l].ancho() - 2 * lados;
    const auto letraDe = [&](qsizetype c, bool cabecera) {
        if (c == 0 || esPrecio(familia, c))
            return cabecera ? negrita : texto;
        return cabecera ? fuente(puntos, true) : letraEntre;
    };
    const auto celdas = [&](const auto &celda, const auto &anchoDe, bool cabecera, quint32 &partidas) {
        double alto = std::max(medidaTexto.height(), medidaEntre.height());
        for (qsizetype c = 0; c < columnas; ++c) {
            if (anchoDe(c) <= anchos[c] - lados)
                continue;
            partidas |= 1u << c;
            alto = std::max(alto,
                            parrafo(celda(c), letraDe(c, cabecera), anchos[c] - lados, m_dispositivo, Qt::AlignLeft));
        }
        return alto + 2 * rellenoAlto * m_punto;
    };
    PiezaHoja cabecera{PiezaHoja::Tipo::cabecera, f, l};
    cabecera.alto = celdas(
        [&](qsizetype c) { return encabezadoColumna(familia, c); },
        [&](qsizetype c) {
            return QFontMetricsF(letraDe(c, true), &m_dispositivo).horizontalAdvance(encabezadoColumna(familia, c));
        },
        true, cabecera.partidas);
    const auto fila = [&](int i) {
        PiezaHoja pieza{PiezaHoja::Tipo::fila, f, l, i};
        const FilaHoja &datos = lista.filas[i];
        pieza.alto = celdas([&](qsizetype c) { return celdaFila(familia, datos, c); },
                            [&](qsizetype c) { return anchoCelda[i * columnas + c]; }, false, pieza.partidas);
        bool partida = false;
        double alto = 0;
        for (QStringView linea : datos.descripcion) {
            partida = partida || medidaDescripcion.horizontalAdvance(sinCopia(linea)) > anchoDescripcion;
            alto += medidaDescripcion.height();
        }
        if (partida) {
            QStringList lineas;
            for (QStringView linea : datos.descripcion)
                lineas << linea.toString();
            alto =
                parrafo(lineas.join(QChar::LineSeparator), descripcion, anchoDescripcion, m_dispositivo, Qt::AlignLeft);
            pieza.partidas |= descripcionPartida;
        }
        pieza.alto += alto;
        return pieza;
    };

    // The captions stay with the heading row and the first row.
    const bool primera = l == 0;
    PiezaHoja tituloFamilia{PiezaHoja::Tipo::familia, f, l};
    tituloFamilia.alto = QFontMetricsF(letra(PiezaHoja::Tipo::familia), &m_dispositivo).height() + 3 * m_punto;
    PiezaHoja tituloLista{PiezaHoja::Tipo::lista, f, l};
    tituloLista.alto = QFontMetricsF(letra(PiezaHoja::Tipo::lista), &m_dispositivo).height() + 2 * m_punto;
    const bool conTitulo = !lista.paginas.isEmpty();
    PiezaHoja sigue{PiezaHoja::Tipo::sigue, f, l};
    sigue.alto = QFontMetricsF(letra(PiezaHoja::Tipo::sigue), &m_dispositivo).height() + 2 * m_punto;
    const double antesFamilia = 12 * m_punto;
    const double antesLista = (primera ? 2 : 8) * m_punto;
    PiezaHoja siguiente = fila(0);
    double junto = (primera ? antesFamilia + tituloFamilia.alto : 0) + (conTitulo ? antesLista + tituloLista.alto : 0)
                   + (primera || conTitulo ? 0 : antesLista) + cabecera.alto + siguiente.alto;
    if (!m_paginas.last().isEmpty() && m_y + junto > m_alto)
        paginaNueva();
    if (primera)
        coloca(tituloFamilia, antesFamilia);
    if (conTitulo)
        coloca(tituloLista, antesLista);
    coloca(cabecera, primera || conTitulo ? 0 : antesLista);
    for (int i = 0; i < filas; ++i) {
        if (i > 0)
            siguiente = fila(i);
        if (m_y + siguiente.alto > m_alto) {
            paginaNueva();
            coloca(sigue);
            coloca(cabecera);
        }
        coloca(siguiente);
    }
}

void MaquetaHoja::pinta(QPainter &pintor, int pagina) const
{
    const double relleno = rellenoAncho * m_punto;
    const QColor tinta(Qt::black);
    const QPen raya(QColor(0xaa, 0xaa, 0xaa), 0.5 * m_punto);
    const QFont descripcion = fuente(puntosDescripcion, false, true);
    const QFontMetricsF medidaDescripcion(descripcion, &m_dispositivo);
    // One line in a column of width ancho from x, its top at y, or the cell
    // wrapped.
    const auto escribe = [&](const QString &texto, const QFont &letraCelda, const QFontMetricsF &medida, double x,
                             double y, double ancho, bool derecha, bool partida) {
        if (pintor.font() != letraCelda)
            pintor.setFont(letraCelda);
        if (partida) {
            parrafo(texto, letraCelda, ancho - 2 * relleno, m_dispositivo, derecha ? Qt::AlignRight : Qt::AlignLeft,
                    &pintor, QPointF(x + relleno, y));
            return;
        }
        const double desde = derecha ? x + ancho - relleno - medida.horizontalAdvance(texto) : x + relleno;
        pintor.drawText(QPointF(desde, y + medida.ascent()), texto);
    };
    // A heading outside the lists.
    const auto titulo = [&](const PiezaHoja &pieza, const QString &texto) {
        const QFont letraTitulo = letra(pieza.tipo);
        pintor.setFont(letraTitulo);
        pintor.drawText(QPointF(0, pieza.y + QFontMetricsF(letraTitulo, &m_dispositivo).ascent()), texto);
    };
    // The fonts of the list at hand, for its heading row and its rows.
    struct Letras
    {
        QFont fuente;
        QFontMetricsF medida;
    };
    QList<Letras> letras; // per column: the rows', then the heading's
    int deFamilia = -1;
    int deLista = -1;

    for (const PiezaHoja &pieza : m_paginas[pagina]) {
        pintor.setPen(tinta);
        if (pieza.tipo == PiezaHoja::Tipo::titulo) {
            titulo(pieza, m_hoja.titulo);
            continue;
        }
        if (pieza.tipo == PiezaHoja::Tipo::carpeta) {
            titulo(pieza, m_hoja.carpeta);
            continue;
        }
        const FamiliaHoja &familia = m_hoja.familias[pieza.familia];
        const ListaHoja &lista = familia.listas[pieza.lista];
        if (pieza.tipo == PiezaHoja::Tipo::familia) {
            titulo(pieza, familia.titulo);
            continue;
        }
        if (pieza.tipo == PiezaHoja::Tipo::lista) {
            titulo(pieza, tituloLista(lista));
            continue;
        }
        if (pieza.tipo == PiezaHoja::Tipo::sigue) {
            QStringList titulos = {familia.titulo};
            if (!lista.paginas.isEmpty())
                titulos << tituloLista(lista);
            titulo(pieza, QStringLiteral("%1 (continuación)").arg(titulos.join(QStringLiteral(" › "))));
            continue;
        }
        const ColumnasHoja &columnas = m_columnas[pieza.familia][pieza.lista];
        const qsizetype n = columnas.anchos.size();
        if (pieza.familia != deFamilia || pieza.lista != deLista) {
            deFamilia = pieza.familia;
            deLista = pieza.lista;
            letras.clear();
            for (const bool negrita : {false, true}) {
                for (qsizetype c = 0; c < n; ++c) {
                    const bool entre = c > 0 && !esPrecio(familia, c);
                    const QFont f = fuente(entre ? columnas.puntosEntre : puntosTexto, negrita);
                    letras.append({f, QFontMetricsF(f, &m_dispositivo)});
                }
            }
        }
        const bool cabecera = pieza.tipo == PiezaHoja::Tipo::cabecera;
        const double ancho = columnas.ancho();
        if (cabecera)
            pintor.fillRect(QRectF(0, pieza.y, ancho, pieza.alto), QColor(0xee, 0xee, 0xee));
        const double arriba = pieza.y + rellenoAlto * m_punto;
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
            double y = pieza.y + pieza.alto - rellenoAlto * m_punto;
            if (pieza.partidas & descripcionPartida) {
                QStringList lineas;
                for (QStringView linea : fila->descripcion)
                    lineas << linea.toString();
                const QString junto = lineas.join(QChar::LineSeparator);
                y -= parrafo(junto, descripcion, ancho - 4 * relleno, m_dispositivo, Qt::AlignLeft);
                parrafo(junto, descripcion, ancho - 4 * relleno, m_dispositivo, Qt::AlignLeft, &pintor,
                        QPointF(2 * relleno, y));
            } else {
                y -= double(fila->descripcion.size()) * medidaDescripcion.height();
                for (QStringView linea : fila->descripcion) {
                    pintor.drawText(QPointF(2 * relleno, y + medidaDescripcion.ascent()), sinCopia(linea));
                    y += medidaDescripcion.height();
                }
            }
        }
        pintor.setPen(raya);
        pintor.drawLine(QPointF(0, pieza.y + pieza.alto), QPointF(ancho, pieza.y + pieza.alto));
    }

    pintor.setPen(tinta);
    const QFont pie = letra(PiezaHoja::Tipo::fila);
    const QFontMetricsF medida(pie, &m_dispositivo);
    const QString numero = QString::number(pagina + 1);
    pintor.setFont(pie);
    pintor.drawText(QPointF(m_ancho - medida.horizontalAdvance(numero), m_dispositivo.height() - medida.descent()),
                    numero);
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
