#pragma once

#include "articulo.h"
#include "catalogo.h"
#include "lectura.h"

#include <QList>
#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class Buscador;
class CajaLineas;
class CatalogoTiendas;
class IndiceBusqueda;
class QAction;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;
class VentanaGuia;
class VentanaProblemas;
class VentanaTiendas;
class VigiaCatalogo;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
enum class Lugar;
struct ResultadoBusqueda;
namespace Ui {
class Tform2;
}

// The main window: a notebook of six tabs that shows the catalogue with its
// prices, spells out herb codes, prices magic items and opens the trade and
// design dialogs. Everything it shows is rebuilt from the state of its controls
// by muestraprecio(), which every selection and option handler calls.
//
// The notebook stands in a client area of fixed size, between a menu bar and
// a status bar. The catalogue it shows is one value, catalogo(): loaded from
// the folder in use at start, then again whenever one of its files changes,
// on F5 or from another folder; only a complete read replaces it.
class Tform2 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Tform2(QWidget *parent = nullptr);
    ~Tform2() override;

    void conecta(TForm3 &compra, TForm4 &venta, TForm5 &armas, TForm6 &armaduras);

    // The folder that the start-up reads; until it is set, the current one.
    void setCarpeta(const QString &carpeta);
    // The folder in use (absolute).
    QString carpeta() const;
    // The last catalogue shown, with the findings of its loaders.
    const Catalogo &catalogo() const { return m_catalogo; }
    // What the status bar says: "Catálogo: ~/catalogo — 312 artículos, 2 avisos".
    QString textoEstado() const;

    // "Recargar catálogo" (F5): reloads the folder in use at once.
    void recarga();
    // "Abrir carpeta…" once the folder is chosen: loads it, and uses it from
    // then on if it was read whole.
    void abreCarpeta(const QString &carpeta);
    // "&Hoja de precios…" (Ctrl+P): asks for the sheet's place, families and
    // paper, then shows it in a print preview.
    void hojaPrecios();

    // The search: "&Buscar…" (Ctrl+F) opens the search window over this one,
    // its last query selected; choosing a result shows it here, as a click on
    // its line would. indexaCatalogo() indexes the catalogue as loaded, and
    // gives the new index to an open search window: called after each load.
    QAction *accionBuscar() const { return m_accionBuscar; }
    void abreBuscador();
    void muestraResultado(const ResultadoBusqueda &resultado);
    void indexaCatalogo();
    // The place chosen in the "Lugar" group of the family's tab; the city for
    // a tab without one.
    Lugar lugarElegido(Familia familia) const;

    // The shops of "tiendas.eng", read with the catalogue at every load and
    // again whenever that file alone changes: what the file gave, the
    // catalogue as they see it (nullptr without shops), and why the file
    // could not be read (empty when it was, or when there is none).
    const LecturaTiendas &tiendas() const { return m_tiendas; }
    const CatalogoTiendas *catalogoTiendas() const { return m_catalogoTiendas.get(); }
    QString motivoTiendas() const;
    // "Catálogo › &Tiendas…" (Ctrl+T): the shops' window, made the first time.
    void abreTiendas();
    // A shop's "&Comprar" or "&Vender": the dialog gets the article and the
    // price as from a tab, its "Lugar" the shop's place, and runs modally.
    void comerciaEnTienda(bool compra, const QString &articulo, const QString &precio, Lugar lugar);
    // A shop's "Hoja de precios…": the price sheet of that shop, its stock for
    // the number given.
    void hojaDeTienda(const QString &tienda, quint32 existencias);

signals:
    // After every read of the shops, with the catalogue or alone.
    void tiendasCargadas();
    // After every load that changed what the window shows: the start-up's and
    // every reload's.
    void catalogoCargado();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Activation: loads the catalogue and sets the first state of every tab.
    // It runs once, after the window is first shown.
    void inicio();
    void cerrar();
    // The first state of every tab, for the families the start-up could read.
    void primerEstado();
    void primerEstadoMagico(); // "Runa", level 1: "Un solo uso.", "4 mo"

    bool iniaccesorio();
    bool initransporte();
    bool iniarmaduras();
    bool iniarmas();
    bool iniplantas();
    // Puts a loaded family's lines in its boxes; false, with the error shown,
    // when its file could not be read whole.
    bool carga(Familia familia);
    void llenaCajas(Familia familia);
    QList<CajaLineas *> cajasDe(Familia familia) const;

    // Why a tab is shown again. After a click, a box without a selected line
    // is reported ("List index out of bounds") and its fields keep what they
    // showed; with a new catalogue such a box reports nothing and its fields
    // are emptied, and the magic items, which no catalogue changes, keep what
    // they show.
    enum class Refresco { clic, catalogo };
    // The one refresh: muestraprecio() shows the active tab again, as every
    // selection and option handler does; muestraPestana() the tab of that
    // caption (pestanaFamilia(), pestanaMagicos()), for the start-up and the
    // reloads too. Any other caption changes nothing.
    void muestraprecio();
    void muestraPestana(const QString &pestana, Refresco refresco);
    void muestraPorPosicion(Familia familia, const ListaArticulos &lista, const CajaLineas &caja, QButtonGroup *lugar,
                            QLineEdit &precio);
    void muestraArmadura();
    void muestraMagico();
    void muestrahierba(const QString &linea);
    void muestraPrecioArma(const CajaLineas &caja, Refresco refresco);
    void muestraHierbaDe(const CajaLineas &caja, Refresco refresco);

    void TabbedNotebook2Change(int index);
    void TabbedNotebook3Change(int index);
    void TabbedNotebook4Change(int index);
    void tipomagicosClick();

    void comercia(bool compra, const std::optional<QString> &articulo, const QLineEdit &precio);
    void Button9Click();
    void Button12Click();

    CajaLineas *listaArmaActiva() const;
    CajaLineas *listaHierbaActiva() const;
    // The text of the selected line; after a click, reports "List index out
    // of bounds" when there is none, as reading a missing line does.
    std::optional<QString> lineaSeleccionada(const CajaLineas &caja, Refresco refresco);
    std::optional<QString> hayLinea(const std::optional<QString> &linea); // the same for any box
    std::optional<QString> cabezaDeLinea(const CajaLineas *caja, int longitud);
    void muestraError(const QString &texto);

    // The menus, the status bar, and the windows they open (menus.cpp).
    void creaMenus();
    void creaBarraEstado();
    void actualizaBarras();
    void abreProblemas();
    void abreGuia();
    void acercaDe();
    void eligeCarpeta();
    void abreEnGestor();

    // Reloads (recarga.cpp). An automatic reload waits while a dialog runs
    // modally over the window, and shows no box.
    enum class Origen { explicito, automatico };
    void recargaDesde(const QString &carpeta, Origen origen);
    void recargaAutomatica();
    // The watcher's change: the whole catalogue, or the shops alone.
    void cambioEnCarpeta(bool familias);
    void recargaTiendas();
    // Takes the shops apart from the catalogue's last read of their file.
    void preparaTiendas();
    static bool cargaLarga(const QString &carpeta); // shows the busy cursor
    void muestraCatalogoNuevo();
    template <typename Dialogo>
    void ejecuta(Dialogo &dialogo);
    void sinRecargas(const std::function<void()> &accion);
    // The price sheet's dialog, with the shop of that name chosen (none when
    // empty) and its stock for number existencias (0: the "Tiendas" window's).
    void muestraHoja(const QString &tienda, quint32 existencias);

    std::unique_ptr<Ui::Tform2> ui;
    QWidget *m_cliente = nullptr;        // the fixed client area that holds the notebook
    QList<CajaLineas *> m_listasArmas;   // in the order of TabbedNotebook2's pages
    QList<CajaLineas *> m_listasHierbas; // TabbedNotebook3's 14 lists, then TabbedNotebook4's 7
    QButtonGroup *m_lugarAccesorios = nullptr;
    QButtonGroup *m_lugarTransportes = nullptr;
    QButtonGroup *m_lugarArmaduras = nullptr;
    QButtonGroup *m_reino = nullptr;
    QButtonGroup *m_sumador = nullptr;
    QButtonGroup *m_multiplicador = nullptr;
    QButtonGroup *m_tipoObjeto = nullptr;
    QButtonGroup *m_tam = nullptr;

    Catalogo m_catalogo;
    // The five lists inside it; a reload replaces what they hold, not them.
    ListaArticulos &cabeza_transportes = m_catalogo[Familia::transportes].articulos;
    ListaArticulos &cabeza_accesorios = m_catalogo[Familia::accesorios].articulos;
    ListaArticulos &cabeza_armaduras = m_catalogo[Familia::armaduras].articulos;
    ListaArticulos &cabeza_armas = m_catalogo[Familia::armas].articulos;
    ListaArticulos &cabeza_plantas = m_catalogo[Familia::plantas].articulos;
    QString m_carpeta;
    QString m_sinRecargar; // why the last reload failed, until one succeeds

    VigiaCatalogo *m_vigia = nullptr;
    int m_modales = 0; // dialogs running modally over the window
    bool m_recargaPendiente = false;
    bool m_tiendasPendientes = false; // the shops' file changed while a dialog ran
    QLabel *m_estado = nullptr;
    QToolButton *m_avisos = nullptr; // the findings' count, which opens the problems window
    QAction *m_accionProblemas = nullptr;
    VentanaProblemas *m_problemas = nullptr;
    VentanaGuia *m_guia = nullptr;

    LecturaTiendas m_tiendas;
    MotivoLectura m_motivoTiendas;
    std::unique_ptr<CatalogoTiendas> m_catalogoTiendas;
    QList<HallazgoTienda> m_hallazgosTiendas; // the reader's and the targets'
    VentanaTiendas *m_ventanaTiendas = nullptr;

    const ListaArticulos &listaDe(Familia familia) const;
    void olvidaIndice(); // the search finds nothing until the next indexaCatalogo()
    std::unique_ptr<IndiceBusqueda> m_indice;
    QAction *m_accionBuscar = nullptr;
    Buscador *m_buscador = nullptr;

    TForm3 *m_compra = nullptr;
    TForm4 *m_venta = nullptr;
    TForm5 *m_armas = nullptr;
    TForm6 *m_armaduras = nullptr;
    bool m_activada = false;
};
