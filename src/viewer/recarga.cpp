// The main window's reloads: the folder in use again, or another one. A new
// catalogue replaces the one shown only when all five files were read whole;
// every list keeps its line where it can, every tab its page.
#include "vendal2.h"
#include "ui_vendal2.h"

#include "cajalineas.h"
#include "controles.h"
#include "preciolinea.h"
#include "surtido.h"
#include "vigia.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// What a list box showed selected before a reload.
struct Seleccion
{
    int fila = -1;
    int filas = 0; // the box's lines
    QString linea;
    QString nombre; // its record's name
};

// The line to select after a reload: the same line if it is still there,
// else the first line of the same name, else, when the box has as many lines
// as before, the line at the same place (an article renamed), else the first
// line, as at start. articulos gives the records of the box's lines, asked
// for only if needed.
int filaTrasRecarga(const Seleccion &antes, const CajaLineas &caja,
                    const std::function<const QList<const TArticulo *> &()> &articulos)
{
    const int n = caja.count();
    if (n == 0)
        return -1;
    if (antes.fila < 0)
        return 0;
    if (antes.fila < n && caja.text(antes.fila) == antes.linea)
        return antes.fila;
    for (int i = 0; i < n; ++i) {
        if (caja.text(i) == antes.linea)
            return i;
    }
    if (!antes.nombre.isEmpty()) {
        const QList<const TArticulo *> &registros = articulos();
        for (int i = 0; i < n && i < registros.size(); ++i) {
            if (registros[i] && registros[i]->nombre == antes.nombre)
                return i;
        }
    }
    return antes.filas == n ? antes.fila : 0;
}

// The records of a family's lines, box by box, in each box's order.
QList<QList<const TArticulo *>> articulosPorCaja(Familia familia, const FamiliaCatalogo &cargada, qsizetype cajas)
{
    const QList<const TArticulo *> todos = articulosDeLineas(familia, cargada.articulos, cargada.lineas);
    QList<QList<const TArticulo *>> porCaja(cajas);
    for (qsizetype i = 0; i < cargada.lineas.size(); ++i) {
        const int caja = cargada.lineas.caja(i);
        if (caja >= 0 && caja < cajas)
            porCaja[caja].append(todos.value(i));
    }
    return porCaja;
}

} // namespace

// A load that holds the window up for long enough to be noticed shows the
// busy cursor while it runs. Its files' size tells beforehand: a reload reads
// some 100 MiB a second (100,000 articles a family, 54 MiB, in half a second
// to a second), so that 4 MiB take a twentieth of a second, and 0.2 s on a
// machine four times slower; smaller loads end before a cursor would show.
bool Tform2::cargaLarga(const QString &carpeta)
{
    constexpr qint64 bytesLargos = 4 * 1024 * 1024;
    qint64 bytes = 0;
    for (Familia familia : ordenDeCarga)
        bytes += QFileInfo(QDir(carpeta).filePath(nombreFichero(familia))).size();
    return bytes >= bytesLargos;
}

void Tform2::setCarpeta(const QString &carpeta)
{
    m_carpeta = QDir(carpeta).absolutePath();
}

QString Tform2::carpeta() const
{
    if (!m_catalogo.carpeta.isEmpty())
        return m_catalogo.carpeta;
    return m_carpeta.isEmpty() ? QDir::currentPath() : m_carpeta;
}

void Tform2::recarga()
{
    recargaDesde(carpeta(), Origen::explicito);
}

void Tform2::abreCarpeta(const QString &carpeta)
{
    recargaDesde(QDir(carpeta).absolutePath(), Origen::explicito);
}

void Tform2::recargaAutomatica()
{
    recargaDesde(carpeta(), Origen::automatico);
}

void Tform2::recargaDesde(const QString &carpeta, Origen origen)
{
    // Before the start-up's load there is nothing to reload; while a dialog
    // runs over the window, the reload waits for it to close.
    if (!m_activada)
        return;
    if (m_modales > 0) {
        m_recargaPendiente = true;
        return;
    }
    // Reading the folder in use now makes a change waiting for it moot.
    // Another folder's read leaves it waiting: should that read fail, the
    // folder in use stays, and so does its change.
    const bool enUso = carpeta == m_vigia->carpeta();
    if (enUso)
        m_vigia->olvida();
    const CursorOcupado ocupado(cargaLarga(carpeta));

    // What each box shows selected, by line and by name, before its lines go.
    std::array<QList<Seleccion>, numeroFamilias> antes;
    for (Familia familia : ordenDeCarga) {
        const QList<CajaLineas *> cajas = cajasDe(familia);
        const ListaArticulos &lista = m_catalogo[familia].articulos;
        const bool porPosicion = cajas.size() == 1;
        for (CajaLineas *caja : cajas) {
            Seleccion s;
            s.fila = caja->currentRow();
            s.filas = caja->count();
            if (s.fila >= 0) {
                s.linea = caja->text(s.fila);
                const TArticulo *articulo = porPosicion ? lista.buscaposicion(s.fila) : lista.buscanombre(s.linea);
                if (articulo)
                    s.nombre = articulo->nombre;
            }
            antes[std::size_t(familia)] << s;
        }
    }

    // The search refers to the records that a reload replaces: it finds
    // nothing until it has indexed what the window then shows.
    olvidaIndice();
    QTimer::singleShot(0, this, &Tform2::indexaCatalogo);
    if (const std::optional<QString> motivo = recargaCatalogo(m_catalogo, carpeta, {nombreFicheroTiendas()})) {
        // Out of memory, the catalogue changed all the same: so do the shops.
        if (m_catalogo.fallo) {
            preparaTiendas();
            emit tiendasCargadas();
        }
        if (m_catalogo.carpeta != carpeta) {
            // Another folder, not read: the folder in use stays, watched,
            // and the status bar goes on describing it.
            muestraError(QStringLiteral("No se ha abierto «%1»: %2").arg(QDir::toNativeSeparators(carpeta), *motivo));
            return;
        }
        // The folder in use, or another one whose bytes were read whole but
        // ran out of memory as they were taken apart: that one is in use now.
        if (!enUso)
            m_vigia->vigila(carpeta, {nombreFicheroTiendas()});
        m_sinRecargar = *motivo;
        actualizaBarras();
        if (origen == Origen::explicito)
            muestraError(QStringLiteral("No se ha recargado: %1").arg(*motivo));
        return;
    }
    m_sinRecargar.clear();
    if (!enUso)
        m_vigia->vigila(carpeta, {nombreFicheroTiendas()});
    // Before anything can show the shops again: they point into the catalogue.
    preparaTiendas();

    for (Familia familia : ordenDeCarga) {
        llenaCajas(familia);
        const QList<CajaLineas *> cajas = cajasDe(familia);
        std::optional<QList<QList<const TArticulo *>>> articulos;
        for (qsizetype i = 0; i < cajas.size(); ++i) {
            const auto registros = [&]() -> const QList<const TArticulo *> & {
                if (!articulos)
                    articulos = articulosPorCaja(familia, m_catalogo[familia], cajas.size());
                return (*articulos)[i];
            };
            eligeSinAviso(*cajas[i], filaTrasRecarga(antes[std::size_t(familia)].value(i), *cajas[i], registros));
        }
    }
    muestraCatalogoNuevo();
    actualizaBarras();
    emit catalogoCargado();
    emit tiendasCargadas();
}

void Tform2::cambioEnCarpeta(bool familias)
{
    if (familias)
        recargaAutomatica();
    else
        recargaTiendas();
}

// The shops' file alone changed: only the shops are read again, and only
// what shows them is refreshed.
void Tform2::recargaTiendas()
{
    if (!m_activada)
        return;
    if (m_modales > 0) {
        m_tiendasPendientes = true;
        return;
    }
    LecturaCarpeta lectura = leeCarpeta(carpeta(), {}, false, {nombreFicheroTiendas()});
    m_catalogo.otros = std::move(lectura.otros);
    preparaTiendas();
    actualizaBarras();
    emit tiendasCargadas();
}

void Tform2::preparaTiendas()
{
    m_tiendas = {};
    m_motivoTiendas = {};
    m_hallazgosTiendas.clear();
    m_catalogoTiendas.reset();
    for (OtroFichero &otro : m_catalogo.otros) {
        if (otro.nombre != nombreFicheroTiendas())
            continue;
        m_motivoTiendas = otro.lectura.motivo;
        if (!m_motivoTiendas.falla())
            m_tiendas = leeTiendas(otro.lectura.bytes);
        otro.lectura.bytes = {}; // read once
    }
    // Without a shop nothing needs the catalogue as the shops see it.
    if (m_tiendas.tiendas.isEmpty()) {
        m_hallazgosTiendas = m_tiendas.hallazgos;
        return;
    }
    QList<FuenteTienda> fuentes;
    for (Familia familia : familiasEnPestanas) {
        const FamiliaCatalogo &f = m_catalogo[familia];
        if (f.leida)
            fuentes.append({familia, f.articulos, f.lineas});
    }
    m_catalogoTiendas = std::make_unique<CatalogoTiendas>(fuentes);
    // A target of a family left unread names nothing only for now: the
    // targets are looked up in a whole catalogue only.
    m_hallazgosTiendas = m_catalogo.completo() ? revisaTiendas(m_tiendas, *m_catalogoTiendas) : m_tiendas.hallazgos;
}

QString Tform2::motivoTiendas() const
{
    return textoMotivo(m_motivoTiendas, nombreFicheroTiendas());
}

// Every tab as the start-up would show it with the boxes' selections and the
// options chosen; no box reports a missing line.
void Tform2::muestraCatalogoNuevo()
{
    for (int i = 0; i < ui->TabbedNotebook1->count(); ++i)
        muestraPestana(ui->TabbedNotebook1->tabText(i), Refresco::catalogo);
}
