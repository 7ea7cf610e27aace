#pragma once

#include "articulo.h"
#include "cargadores.h"

#include <QList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class Buscador;
class CajaLineas;
class IndiceBusqueda;
class QAction;
class QButtonGroup;
class QLineEdit;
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
class Tform2 : public QWidget
{
    Q_OBJECT
public:
    explicit Tform2(QWidget *parent = nullptr);
    ~Tform2() override;

    void conecta(TForm3 &compra, TForm4 &venta, TForm5 &armas, TForm6 &armaduras);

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
    // The place chosen on the tab of accessories or transports (city for the others).
    Lugar lugarElegido(Familia familia) const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Activation: loads the catalogue and sets the first state of every tab.
    // It runs once, after the window is first shown.
    void inicio();
    void cerrar();

    bool iniaccesorio();
    bool initransporte();
    bool iniarmaduras();
    bool iniarmas();
    bool iniplantas();
    bool carga(Familia familia, ListaArticulos &lista, const QList<CajaLineas *> &cajas);

    void muestraprecio();
    void muestraPorPosicion(Familia familia, const ListaArticulos &lista, const CajaLineas &caja, QButtonGroup *lugar,
                            QLineEdit &precio);
    void muestraArmadura();
    void muestraArma();
    void muestraMagico();
    void muestrahierba(const QString &linea);
    void muestraPrecioArma(const CajaLineas &caja);

    void TabbedNotebook2Change(int index);
    void TabbedNotebook3Change(int index);
    void TabbedNotebook4Change(int index);
    void tipomagicosClick();

    void comercia(bool compra, const std::optional<QString> &articulo, const QLineEdit &precio);
    void Button9Click();
    void Button12Click();

    CajaLineas *listaArmaActiva() const;
    CajaLineas *listaHierbaActiva() const;
    // The text of the selected line; reports "List index out of bounds" when
    // there is none, as reading a missing line does.
    std::optional<QString> lineaSeleccionada(const CajaLineas &caja);
    std::optional<QString> hayLinea(const std::optional<QString> &linea); // the same for any box
    std::optional<QString> cabezaDeLinea(const CajaLineas *caja, int longitud);
    void muestraError(const QString &texto);

    std::unique_ptr<Ui::Tform2> ui;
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

    ListaArticulos cabeza_transportes;
    ListaArticulos cabeza_accesorios;
    ListaArticulos cabeza_armaduras;
    ListaArticulos cabeza_armas;
    ListaArticulos cabeza_plantas;
    std::array<LineasCarga, 5> m_lineasCarga; // each family's display lines, by Familia

    const ListaArticulos &listaDe(Familia familia) const;
    QList<CajaLineas *> cajasDe(Familia familia) const;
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
