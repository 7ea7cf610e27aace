/*
 * Runs the main window: it loads the catalogue, spreads its lines over the list boxes, works out
 * the price or description of the selected line and opens the dialogs that use it. The constructor
 * joins the controls to a few refresh handlers, and the first show queues inicio(), which reads
 * the folder, sets up the tabs one by one, starts the folder watch and leaves the search index for
 * later. From then on, clicks and reloads both come to muestraPestana(), which differs by the
 * Refresco it is given. m_catalogo is shared by the boxes, the sheet and the search, so dialogs
 * run inside sinRecargas(), which holds back automatic reloads until they close.
 */
#include "vendal2.h"
#include "ui_vendal2.h"

#include "accesible.h"
#include "aspecto.h"
#include "buscador.h"
#include "cajalineas.h"
#include "comercio.h"
#include "cargadores.h"
#include "controles.h"
#include "hierbas.h"
#include "hoja.h"
#include "hojaprecios.h"
#include "magicos.h"
#include "preciolinea.h"
#include "secciones.h"
#include "surtido.h"
#include "textos.h"
#include "ventanatiendas.h"
#include "vigia.h"
#include "vendal3.h"
#include "vendal4.h"
#include "vendal5.h"
#include "vendal6.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QLayout>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QShowEvent>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

// The pages of TabbedNotebook3 stand five to a row.
constexpr int hierbasPorFila = 5;
constexpr int altoLineaCatalogo = 14;
constexpr int altoLineaDetalle = 15;

} // namespace

// Builds the window in a fixed order: look, client area, controls, signal connections, bars, final
// size, watcher. No catalogue is read here, so the boxes stay empty until inicio() runs. The
// dialogs are not known yet either; conecta() supplies them.
Tform2::Tform2(QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::Tform2>()), m_indice(std::make_unique<IndiceBusqueda>())
{
    instalaAccesibilidad();
    // The frame and font first: the controls then inherit them as they are
    // created, instead of being told of a change one by one. The client area
    // keeps its size; the window grows by the menu bar and the status bar.
    fijaAspecto(*this, QSize(578, 366));
    // Lifts the size limits while the client area and the bars are put in. The setFixedSize() at
    // the end sets both limits again, from the layout's total.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_cliente = new QWidget(this);
    m_cliente->setFixedSize(578, 366);
    ui->setupUi(m_cliente);
    // setupUi() ran on the inner widget, so the form's name and title landed there. They are
    // copied to the real window before the inner widget is renamed, otherwise the name would be
    // lost and the title would show nowhere.
    setObjectName(m_cliente->objectName());
    setWindowTitle(m_cliente->windowTitle());
    m_cliente->setObjectName(QStringLiteral("cliente"));
    setCentralWidget(m_cliente);
    fijaAspectoResultados(*this);

    ui->TabbedNotebook1->tabBar()->setFont(fuenteSans(12));
    ui->TabbedNotebook2->tabBar()->setFont(fuenteSans(11));
    ui->TabbedNotebook3->setPestanas(paginasHierbas(), hierbasPorFila, fuenteSerif(9));
    ui->TabbedNotebook4->tabBar()->setFont(fuenteSerif(9));
    for (int i = 0; i < ui->TabbedNotebook3->count(); ++i) {
        QWidget *page = ui->TabbedNotebook3->widget(i);
        QFont bold = page->font();
        bold.setBold(true);
        page->setFont(bold);
    }

    // The order is a contract: a page index of TabbedNotebook2, the box number of a loaded line
    // and the box number of a search result all index this list.
    m_listasArmas = {ui->lista_filo,        ui->lista_contundentes, ui->lista_2manos,
                     ui->lista_proyectiles, ui->lista_arrojadizas,  ui->lista_asta};
    // The order matters here too. The first 14 stand for pages of TabbedNotebook3, and the last
    // seven, from lista_intoxicantes on, for pages of TabbedNotebook4, reached by adding
    // cajasHierbas to the page index.
    m_listasHierbas = {ui->lista_aturdimiento, ui->lista_conmociones, ui->lista_antidotos,    ui->lista_caracteristicas,
                       ui->lista_alteracion,   ui->lista_hemorragias, ui->Lista_huesos,       ui->lista_musculos,
                       ui->lista_nervios,      ui->lista_organos,     ui->lista_panes,        ui->lista_general,
                       ui->Lista_vida,         ui->lista_quemaduras,  ui->lista_intoxicantes, ui->lista_circulatorios,
                       ui->lista_conversion,   ui->lista_vmusculos,   ui->lista_vnervios,     ui->lista_reductores,
                       ui->lista_respiratorios};

    QList<CajaLineas *> catalogo = {ui->ListBox1, ui->ListBox2, ui->ListBox3};
    catalogo << m_listasArmas << m_listasHierbas;
    const QFont lineas = fuenteCatalogo();
    for (CajaLineas *box : std::as_const(catalogo)) {
        box->setFont(lineas);
        box->setTextElideMode(Qt::ElideNone);
        describeColumnas(*box);
        connect(box, &CajaLineas::currentRowChanged, this, &Tform2::muestraprecio);
    }
    QFont detalle = fuenteSans(12, true);
    ui->deschierbas->setFont(detalle);
    ui->deschierbas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->deschierbas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listaDeResultado(*ui->deschierbas);

    m_lugarAccesorios = grupoDeRadio(*ui->RadioGroup2);
    m_lugarTransportes = grupoDeRadio(*ui->RadioGroup1);
    m_lugarArmaduras = grupoDeRadio(*ui->RadioGroup3);
    m_reino = grupoDeRadio(*ui->reino);
    m_sumador = grupoDeRadio(*ui->RadioGroup5);
    m_multiplicador = grupoDeRadio(*ui->RadioGroup6);
    m_tipoObjeto = grupoDeRadio(*ui->RadioGroup7);
    m_tam = grupoDeRadio(*ui->Tam);
    // idClicked comes from a click on a button, not from a button checked by code, so setting a
    // group in code does not refresh the tab by itself.
    for (QButtonGroup *group : {m_lugarAccesorios, m_lugarTransportes, m_lugarArmaduras, m_reino, m_sumador,
                                m_multiplicador, m_tipoObjeto, m_tam})
        connect(group, &QButtonGroup::idClicked, this, &Tform2::muestraprecio);
    connect(ui->Inteligente, &QCheckBox::clicked, this, &Tform2::muestraprecio);
    connect(ui->Recargar, &QCheckBox::clicked, this, &Tform2::muestraprecio);
    connect(ui->nivelmagicos, &QComboBox::currentIndexChanged, this, &Tform2::muestraprecio);
    connect(ui->veces, &QComboBox::currentIndexChanged, this, &Tform2::muestraprecio);
    // The type list has a handler of its own because the controls that suit the new type must be
    // shown or hidden before the price is worked out; that handler then calls muestraprecio()
    // itself.
    connect(ui->tipomagicos, &QListWidget::currentRowChanged, this, &Tform2::tipomagicosClick);

    connect(ui->TabbedNotebook2, &QTabWidget::currentChanged, this, &Tform2::TabbedNotebook2Change);
    connect(ui->TabbedNotebook3, &QStackedWidget::currentChanged, this, &Tform2::TabbedNotebook3Change);
    connect(ui->TabbedNotebook4, &QTabWidget::currentChanged, this, &Tform2::TabbedNotebook4Change);

    // The trade buttons: which dialog, which line and how much of it, which price.
    struct Comercio
    {
        QPushButton *boton;
        bool compra;
        // A function and not a pointer, because the weapon or herb box in use depends on the page
        // open at the moment of the click.
        std::function<const CajaLineas *()> lista;
        // How many characters of the line go to the dialog; a negative length passes the whole
        // line.
        int longitud;
        QLineEdit *precio;
    };
    const auto fija = [](CajaLineas *box) { return [box] { return box; }; };
    const auto arma = [this] { return listaArmaActiva(); };
    const auto hierba = [this] { return listaHierbaActiva(); };
    const Comercio comercios[] = {
        {ui->Button5, true, fija(ui->ListBox2), largoComercio(Familia::accesorios, true), ui->Edit1},
        {ui->Button6, false, fija(ui->ListBox2), largoComercio(Familia::accesorios, false), ui->Edit1},
        {ui->Button3, true, fija(ui->ListBox1), largoComercio(Familia::transportes, true), ui->Edit4},
        {ui->Button4, false, fija(ui->ListBox1), largoComercio(Familia::transportes, false), ui->Edit4},
        {ui->Button7, true, arma, largoComercio(Familia::armas, true), ui->precioarma},
        {ui->Button8, false, arma, largoComercio(Familia::armas, false), ui->precioarma},
        {ui->Button10, true, fija(ui->ListBox3), largoComercio(Familia::armaduras, true), ui->Edit2},
        {ui->Button11, false, fija(ui->ListBox3), largoComercio(Familia::armaduras, false), ui->Edit2},
        {ui->Button13, true, hierba, largoComercio(Familia::plantas, true), ui->preciohierbas},
        {ui->Button14, false, hierba, largoComercio(Familia::plantas, false), ui->preciohierbas},
    };
    // Each lambda copies its row of the table, since the table is gone when the constructor
    // returns. The widgets the row points to live as long as the window.
    for (const Comercio &c : comercios) {
        connect(c.boton, &QPushButton::clicked, this,
                [this, c] { comercia(c.compra, cabezaDeLinea(c.lista(), c.longitud), *c.precio); });
    }
    // Gives the text of the chosen magic type. With no current item, hayLinea() reports the error
    // and the empty result makes comercia() do nothing.
    const auto tipo = [this] {
        const QListWidgetItem *item = ui->tipomagicos->currentItem();
        return hayLinea(item ? std::optional(item->text()) : std::nullopt);
    };
    connect(ui->Button1, &QPushButton::clicked, this, [this, tipo] { comercia(true, tipo(), *ui->Preciomagicos); });
    connect(ui->Button2, &QPushButton::clicked, this, [this, tipo] { comercia(false, tipo(), *ui->Preciomagicos); });
    connect(ui->Button9, &QPushButton::clicked, this, &Tform2::Button9Click);
    connect(ui->Button12, &QPushButton::clicked, this, &Tform2::Button12Click);

    creaMenus();
    creaBarraEstado();
    // The bars take the heights their style gives them.
    setFixedSize(layout()->totalSizeHint());
    m_vigia = new VigiaCatalogo(this);
    connect(m_vigia, &VigiaCatalogo::cambiado, this, &Tform2::cambioEnCarpeta);
}

// Defined here and not in the header, where the types held by the unique_ptr members are only
// declared: destroying them needs their full definitions.
Tform2::~Tform2() = default;

// Keeps the addresses of dialogs that belong to the caller. It must run before a trade or design
// button can be pressed, because the handlers use these pointers directly, and the dialogs must
// stay alive as long as the window can use them.
void Tform2::conecta(TForm3 &compra, TForm4 &venta, TForm5 &armas, TForm6 &armaduras)
{
    m_compra = &compra;
    m_venta = &venta;
    m_armas = &armas;
    m_armaduras = &armaduras;
}

void Tform2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window becomes active once, when it is first shown: the catalogue is
    // loaded then, after the window is on screen, so that an error box stands
    // over it. Dialogs shown over it later do not activate it again.
    if (!m_activada) {
        // Set before the call is queued, so that a second show event arriving before inicio() has
        // run does not queue another load.
        m_activada = true;
        QMetaObject::invokeMethod(this, &Tform2::inicio, Qt::QueuedConnection);
    }
}

void Tform2::closeEvent(QCloseEvent *event)
{
    cerrar();
    QWidget::closeEvent(event);
}

// The start-up load. The steps depend on each other: the shops are taken from the catalogue's
// read, the tabs are filled from the catalogue, and the watch begins on the folder that was really
// read.
void Tform2::inicio()
{
    // Whatever was loaded, the search finds it: indexed once the window has
    // shown the catalogue.
    olvidaIndice();
    const CursorOcupado ocupado(cargaLarga(carpeta()));
    m_catalogo = cargaCatalogo(carpeta(), {nombreFicheroTiendas()});
    preparaTiendas();
    primerEstado();
    m_vigia->vigila(m_catalogo.carpeta, {nombreFicheroTiendas()});
    actualizaBarras();
    // Indexing waits for the next turn of the event loop, so the filled window need not wait for
    // it. The two signals below are therefore emitted before the index exists, and their receivers
    // cannot count on the search yet.
    QTimer::singleShot(0, this, &Tform2::indexaCatalogo);
    emit catalogoCargado();
    emit tiendasCargadas();
}

// Sets up the tabs in a chain that ends at the first family not read whole: if the armour fails,
// herbs and weapons are not even put in their boxes, while accessories, transports and magic items
// are ready. Each tab is refreshed by its caption because muestraprecio() would refresh the tab
// that is open, not the one just filled.
void Tform2::primerEstado()
{
    if (!iniaccesorio())
        return;
    eligeSinAviso(*ui->ListBox2, 0);
    muestraPestana(pestanaFamilia(Familia::accesorios), Refresco::catalogo);

    if (!initransporte())
        return;
    eligeSinAviso(*ui->ListBox1, 0);
    muestraPestana(pestanaFamilia(Familia::transportes), Refresco::catalogo);

    muestraPestana(pestanaMagicos(), Refresco::catalogo);

    if (!iniarmaduras())
        return;
    eligeSinAviso(*ui->ListBox3, 0);
    muestraPestana(pestanaFamilia(Familia::armaduras), Refresco::catalogo);

    if (!iniplantas())
        return;
    // Each herb box gets a first line, not just the visible one, because turning to a page whose
    // box has no selected line would report an error.
    for (CajaLineas *box : std::as_const(m_listasHierbas))
        eligeSinAviso(*box, 0);
    muestraPestana(pestanaFamilia(Familia::plantas), Refresco::catalogo);

    if (!iniarmas())
        return;
    for (CajaLineas *box : std::as_const(m_listasArmas))
        eligeSinAviso(*box, 0);
    muestraPestana(pestanaFamilia(Familia::armas), Refresco::catalogo);
}

// Puts the magic tab at the first type, level and number of uses, and hides the controls that this
// type does not use. The price is worked out last, from the rows just chosen.
void Tform2::primerEstadoMagico()
{
    eligeSinAviso(*ui->tipomagicos, 0);
    eligeSinAviso(*ui->nivelmagicos, 0);
    eligeSinAviso(*ui->veces, 0);
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->RadioGroup5, ui->RadioGroup6, ui->RadioGroup7, ui->Inteligente, ui->veces,
                                          ui->eti_veces, ui->Recargar, ui->Tam})
        w->hide();
    muestraMagico();
}

// Empties the five article lists, then the index built from them, so that the search does not
// offer articles that are gone.
void Tform2::cerrar()
{
    for (ListaArticulos *lista :
         {&cabeza_transportes, &cabeza_accesorios, &cabeza_armaduras, &cabeza_armas, &cabeza_plantas})
        lista->eliminalistas();
    olvidaIndice();
}

bool Tform2::iniaccesorio()
{
    return carga(Familia::accesorios);
}

bool Tform2::initransporte()
{
    return carga(Familia::transportes);
}

bool Tform2::iniarmaduras()
{
    return carga(Familia::armaduras);
}

bool Tform2::iniarmas()
{
    return carga(Familia::armas);
}

bool Tform2::iniplantas()
{
    return carga(Familia::plantas);
}

// The boxes are filled before the error is looked at, so whatever lines the load left are shown
// even when the result is false. A family that was not read but carries no error text also gives
// false, without a box.
bool Tform2::carga(Familia familia)
{
    llenaCajas(familia);
    const FamiliaCatalogo &cargada = m_catalogo[familia];
    if (!cargada.error.isEmpty()) {
        muestraError(cargada.error);
        return false;
    }
    return cargada.leida;
}

// A box's position in the returned list is its box number in the loaded lines and in search
// results. Families with a single box have just number 0.
QList<CajaLineas *> Tform2::cajasDe(Familia familia) const
{
    switch (familia) {
    case Familia::accesorios:
        return {ui->ListBox2};
    case Familia::transportes:
        return {ui->ListBox1};
    case Familia::armaduras:
        return {ui->ListBox3};
    case Familia::armas:
        return m_listasArmas;
    case Familia::plantas:
        return m_listasHierbas;
    }
    return {};
}

// The boxes of a family get its lines in place of what they had. They share
// the catalogue's text, each with where its own lines stand in it.
void Tform2::llenaCajas(Familia familia)
{
    const QList<CajaLineas *> cajas = cajasDe(familia);
    const LineasCarga &carga = m_catalogo[familia].lineas;
    // The short way needs one box and no line meant for another. A family with no lines passes the
    // test as well, and its box is simply emptied.
    if (cajas.size() == 1 && std::all_of(carga.cajas().begin(), carga.cajas().end(), [](qint8 c) { return c == 0; })) {
        // Every line in the one box: the box shares where they end, too.
        const QSignalBlocker blocker(cajas[0]);
        muestraLineas(*cajas[0], carga.texto(), {}, carga.fines(), altoLineaCatalogo);
        return;
    }
    QList<QList<qsizetype>> inicios(cajas.size());
    QList<QList<qsizetype>> fines(cajas.size());
    for (qsizetype i = 0; i < carga.size(); ++i) {
        const int caja = carga.caja(i);
        // Sorts the lines by box and keeps their order. For herbs, a line with box number 15 goes
        // to lista_circulatorios, the sixteenth in the list; a line whose number matches no box is
        // shown nowhere.
        if (caja >= 0 && caja < cajas.size()) {
            inicios[caja].append(carga.inicio(i));
            fines[caja].append(carga.fin(i));
        }
    }
    for (qsizetype i = 0; i < cajas.size(); ++i) {
        // Refilling a box can move its current row. If that were signalled, muestraprecio() would
        // run for the open tab in the middle of the refill.
        const QSignalBlocker blocker(cajas[i]);
        muestraLineas(*cajas[i], carga.texto(), std::move(inicios[i]), std::move(fines[i]), altoLineaCatalogo);
    }
}

void Tform2::hojaPrecios()
{
    // The sheet reads the catalogue's lines until its preview is closed.
    sinRecargas([this] { muestraHoja({}, 0); });
}

// Asks for the sheet's options, then builds and previews it; cancelling the first dialog ends it
// there. It holds references into m_tiendas and the catalogue while its dialogs run, so it has to
// be called inside sinRecargas(), as hojaPrecios() does.
void Tform2::muestraHoja(const QString &tienda, quint32 existencias)
{
    // The place chosen on the tab shown, where it has a "Lugar" group.
    const QString pagina = ui->TabbedNotebook1->tabText(ui->TabbedNotebook1->currentIndex());
    const std::optional<Familia> mostrada = familiaDePestana(pagina);
    const Lugar lugar = mostrada ? lugarElegido(*mostrada) : Lugar::ciudad;

    HojaPrecios dialogo(lugar, QDir(carpeta()).dirName(), this);
    // The shop asked for, else none; a shop's stock is the one the "Tiendas"
    // window shows, number 1 before it was opened.
    const QList<Tienda> &tiendas = m_tiendas.tiendas;
    const Tienda *elegida = tienda.isEmpty() ? nullptr : buscaTienda(tiendas, tienda);
    // The dialog wants a position, found by subtracting the start of the list from the pointer:
    // the third shop gives 2. No shop gives -1.
    dialogo.ponTiendas(tiendas, elegida ? int(elegida - tiendas.constData()) : -1);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    if (existencias == 0)
        existencias = m_ventanaTiendas ? m_ventanaTiendas->numeroExistencias() : 1;
    // Every family: a shop's stock is drawn from all of them, and the sheet
    // of the catalogue keeps only the families chosen.
    QList<FuenteHoja> fuentes;
    for (Familia familia : familiasEnPestanas)
        fuentes.append({familia, m_catalogo[familia].articulos, m_catalogo[familia].lineas});
    vistaPrevia(hojaElegida(dialogo, fuentes, tiendas, existencias), dialogo.papel(), this);
}

void Tform2::muestraprecio()
{
    muestraPestana(ui->TabbedNotebook1->tabText(ui->TabbedNotebook1->currentIndex()), Refresco::clic);
}

// Finds the tab by its caption and not by what is open, so that a tab out of sight can be
// refreshed. For weapons and herbs it covers just the box of the page open inside that tab; the
// other boxes are refreshed when their page is turned to.
void Tform2::muestraPestana(const QString &pestana, Refresco refresco)
{
    if (pestana == pestanaMagicos()) {
        // The magic items do not come from the catalogue: a new one shows
        // them only where a start-up ended before their tab was set.
        if (refresco == Refresco::clic)
            muestraMagico();
        else if (ui->tipomagicos->currentRow() < 0)
            primerEstadoMagico();
        return;
    }
    const std::optional<Familia> familia = familiaDePestana(pestana);
    if (!familia)
        return;
    switch (*familia) {
    case Familia::accesorios:
        muestraPorPosicion(Familia::accesorios, cabeza_accesorios, *ui->ListBox2, m_lugarAccesorios, *ui->Edit1);
        break;
    case Familia::transportes:
        muestraPorPosicion(Familia::transportes, cabeza_transportes, *ui->ListBox1, m_lugarTransportes, *ui->Edit4);
        break;
    case Familia::armaduras:
        muestraArmadura();
        break;
    case Familia::armas:
        muestraPrecioArma(*listaArmaActiva(), refresco);
        break;
    case Familia::plantas:
        muestraHierbaDe(*listaHierbaActiva(), refresco);
        break;
    }
}

// Takes the row in the box as the article's position in the list, which works because these
// families keep all their lines in one box, in list order. With no place chosen the id is -1, and
// the price is left as it was.
void Tform2::muestraPorPosicion(Familia familia, const ListaArticulos &lista, const CajaLineas &caja,
                                QButtonGroup *lugar, QLineEdit &precio)
{
    const int sitio = lugar->checkedId();
    if (sitio < 0 || sitio > 2)
        return;
    precio.setText(textoPrecioArticulo(lista.buscaposicion(caja.currentRow()), familia, Lugar(sitio)));
}

void Tform2::muestraArmadura()
{
    const TArticulo *armadura = cabeza_armaduras.buscaposicion(ui->ListBox3->currentRow());
    ui->Edit2->setText(textoPrecioArticulo(armadura, Familia::armaduras, Lugar::granja));
    ui->Edit3->setText(armadura ? armadura->desc1 : QString());
}

// Looks the weapon up by the text of its line: the family is spread over six boxes, so a row
// number says nothing about the place in cabeza_armas.
void Tform2::muestraPrecioArma(const CajaLineas &caja, Refresco refresco)
{
    if (const auto linea = lineaSeleccionada(caja, refresco))
        ui->precioarma->setText(textoPrecioArticulo(cabeza_armas.buscanombre(*linea), Familia::armas, Lugar::ciudad));
    else if (refresco == Refresco::catalogo)
        ui->precioarma->clear();
}

void Tform2::muestraHierbaDe(const CajaLineas &caja, Refresco refresco)
{
    if (const auto linea = lineaSeleccionada(caja, refresco)) {
        muestrahierba(*linea);
    } else if (refresco == Refresco::catalogo) {
        ui->preciohierbas->clear();
        ui->deschierbas->clear();
    }
}

// Shows the herb's price and three lines of detail. The first is decoded from the line's own text,
// so it appears even when no article matches; the other two are then empty.
void Tform2::muestrahierba(const QString &linea)
{
    const TArticulo *hierba = cabeza_plantas.buscanombre(linea);
    ui->preciohierbas->setText(textoPrecioArticulo(hierba, Familia::plantas, Lugar::ciudad));
    ui->deschierbas->clear();
    anadeLineas(*ui->deschierbas,
                {lineaCodigos(linea), hierba ? hierba->desc1 : QString(), hierba ? hierba->desc2 : QString()},
                altoLineaDetalle);
}

// Gathers the state of the controls, hidden ones included, and has calculaMagico() price it. A
// group with nothing chosen gives -1. When no object comes back, the price and the description
// keep their last text.
void Tform2::muestraMagico()
{
    OpcionesMagicas opciones;
    opciones.tipo = ui->tipomagicos->currentRow();
    opciones.nivel = ui->nivelmagicos->currentIndex();
    opciones.reino = m_reino->checkedId();
    opciones.sumador = m_sumador->checkedId();
    opciones.multiplicador = m_multiplicador->checkedId();
    opciones.tipoObjeto = m_tipoObjeto->checkedId();
    opciones.tam = m_tam->checkedId();
    opciones.veces = ui->veces->currentIndex();
    opciones.inteligente = ui->Inteligente->isChecked();
    opciones.recargar = ui->Recargar->isChecked();
    if (const auto objeto = calculaMagico(opciones)) {
        ui->Preciomagicos->setText(textoPrecioEntero(objeto->precio));
        ui->Descmagicos->setText(objeto->descripcion);
    }
}

// value() gives a null pointer for an index outside the list, such as the -1 of a notebook without
// pages, and nothing is refreshed then.
void Tform2::TabbedNotebook2Change(int index)
{
    if (CajaLineas *box = m_listasArmas.value(index))
        muestraPrecioArma(*box, Refresco::clic);
}

void Tform2::TabbedNotebook3Change(int index)
{
    CajaLineas *box = nullptr;
    // The poison page has no box of its own but holds TabbedNotebook4, so the inner page decides.
    // The other pages index the list directly, which requires their order to match it.
    if (ui->TabbedNotebook3->tabText(index) == paginaVeneno())
        box = listaHierbaActiva();
    else
        box = m_listasHierbas.value(index);
    if (box)
        muestraHierbaDe(*box, Refresco::clic);
}

void Tform2::TabbedNotebook4Change(int index)
{
    // Inner pages follow the 14 outer lists: inner page 2 is entry 16, lista_conversion.
    if (CajaLineas *box = m_listasHierbas.value(cajasHierbas + index))
        muestraHierbaDe(*box, Refresco::clic);
}

void Tform2::tipomagicosClick()
{
    if (const auto controles = controlesMagicos(ui->tipomagicos->currentRow())) {
        ui->Label231->setVisible(controles->nivel);
        ui->nivelmagicos->setVisible(controles->nivel);
        ui->RadioGroup5->setVisible(controles->sumador);
        ui->RadioGroup6->setVisible(controles->multiplicador);
        ui->RadioGroup7->setVisible(controles->tipoObjeto);
        ui->Inteligente->setVisible(controles->inteligente);
        ui->veces->setVisible(controles->veces);
        ui->eti_veces->setVisible(controles->veces);
        ui->Recargar->setVisible(controles->recargar);
        ui->Tam->setVisible(controles->tam);
    }
    muestraprecio();
}

// The shop's way into the same dialogs that comercia() uses. It also sets the place, after the
// article and price have been handed over and before the dialog runs.
void Tform2::comerciaEnTienda(bool compra, const QString &articulo, const QString &precio, Lugar lugar)
{
    if (compra) {
        m_compra->iniform3(articulo, precio);
        m_compra->eligeLugar(nombreLugar(lugar));
        ejecuta(*m_compra);
    } else {
        m_venta->iniform4(articulo, precio);
        m_venta->eligeLugar(nombreLugar(lugar));
        ejecuta(*m_venta);
    }
}

void Tform2::comercia(bool compra, const std::optional<QString> &articulo, const QLineEdit &precio)
{
    // An empty article means that there was no selected line and that hayLinea() has already told
    // the user.
    if (!articulo)
        return;
    if (compra) {
        m_compra->iniform3(*articulo, precio.text());
        ejecuta(*m_compra);
    } else {
        m_venta->iniform4(*articulo, precio.text());
        ejecuta(*m_venta);
    }
}

// The design dialog starts from the price as it stands on the tab, turned back from text into a
// number, so it follows whatever the last refresh showed.
void Tform2::Button9Click()
{
    m_armas->iniform5(numeroDePrecio(ui->precioarma->text()));
    ejecuta(*m_armas);
}

void Tform2::Button12Click()
{
    m_armaduras->iniprecio(numeroDePrecio(ui->Edit2->text()));
    ejecuta(*m_armaduras);
}

template <typename Dialogo>
void Tform2::ejecuta(Dialogo &dialogo)
{
    sinRecargas([&dialogo] { dialogo.exec(); });
}

// A reload that came while the dialogs of the action ran takes place once
// they are closed.
void Tform2::sinRecargas(const std::function<void()> &accion)
{
    // A counter and not a flag, because one action can open another inside it. With two nested, it
    // goes 1, 2, 1, 0, and the waiting reload runs at 0 alone, when the outermost has ended.
    ++m_modales;
    accion();
    --m_modales;
    if (m_modales == 0 && m_recargaPendiente) {
        // Both flags are cleared because a full reload reads the shops too. They are cleared
        // before the call, so that a change noted while it runs is not wiped out afterwards.
        m_recargaPendiente = false;
        m_tiendasPendientes = false;
        recargaAutomatica();
    } else if (m_modales == 0 && m_tiendasPendientes) {
        m_tiendasPendientes = false;
        recargaTiendas();
    }
}

// The fallback box keeps the result from being null when no page is current; muestraPestana()
// dereferences it without asking.
CajaLineas *Tform2::listaArmaActiva() const
{
    return m_listasArmas.value(ui->TabbedNotebook2->currentIndex(), ui->lista_filo);
}

// Resolves the two levels of herb pages to one box. As with the weapons, each branch has a
// fallback, so the callers get a box in any case.
CajaLineas *Tform2::listaHierbaActiva() const
{
    const int pagina = ui->TabbedNotebook3->currentIndex();
    if (ui->TabbedNotebook3->tabText(pagina) == paginaVeneno())
        return m_listasHierbas.value(cajasHierbas + ui->TabbedNotebook4->currentIndex(), ui->lista_intoxicantes);
    return m_listasHierbas.value(pagina, ui->lista_aturdimiento);
}

std::optional<QString> Tform2::lineaSeleccionada(const CajaLineas &caja, Refresco refresco)
{
    if (refresco == Refresco::catalogo)
        return caja.currentText();
    return hayLinea(caja.currentText());
}

std::optional<QString> Tform2::hayLinea(const std::optional<QString> &linea)
{
    if (!linea)
        muestraError(QStringLiteral("List index out of bounds"));
    return linea;
}

// Cuts the selected line to the part the trade dialog takes. A length of 20 shortens a line of 45
// characters to 20 and leaves one of 12 as it is.
std::optional<QString> Tform2::cabezaDeLinea(const CajaLineas *caja, int longitud)
{
    auto linea = lineaSeleccionada(*caja, Refresco::clic);
    if (linea && longitud >= 0)
        linea->truncate(longitud);
    return linea;
}

// open() returns at once, so the caller goes on while the box is still on screen. That is why the
// box is made on the heap and deletes itself when closed. It is not counted in m_modales and so
// does not hold back a reload.
void Tform2::muestraError(const QString &texto)
{
    auto *box = new QMessageBox(QMessageBox::Critical, tituloAplicacion(), texto, QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("error"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

const ListaArticulos &Tform2::listaDe(Familia familia) const
{
    return m_catalogo[familia].articulos;
}

void Tform2::indexaCatalogo()
{
    for (Familia familia : familiasEnPestanas)
        m_indice->indexa(familia, listaDe(familia), m_catalogo[familia].lineas);
    // The pointer is the same after each load, but what it points to has been rebuilt, so the
    // search window is handed it again. Before the first search there is no window to tell.
    if (m_buscador)
        m_buscador->fijaIndice(m_indice.get());
}

void Tform2::olvidaIndice()
{
    m_indice->vacia();
    if (m_buscador)
        m_buscador->fijaIndice(m_indice.get());
}

// Turns the checked button into a place. Weapons and herbs have no group, and a group with nothing
// checked gives -1; all of these count as the city.
Lugar Tform2::lugarElegido(Familia familia) const
{
    const QButtonGroup *grupo = familia == Familia::accesorios    ? m_lugarAccesorios
                                : familia == Familia::transportes ? m_lugarTransportes
                                : familia == Familia::armaduras   ? m_lugarArmaduras
                                                                  : nullptr;
    const int sitio = grupo ? grupo->checkedId() : -1;
    return sitio >= 0 && sitio <= 2 ? Lugar(sitio) : Lugar::ciudad;
}

void Tform2::abreBuscador()
{
    if (!m_buscador) {
        // Both functions given to the search window read the current state at each call, so they
        // still hold after a reload. An entry number that the present catalogue does not have
        // gives an empty text.
        const auto linea = [this](Familia familia, int entrada) {
            const LineasCarga &lineas = m_catalogo[familia].lineas;
            return entrada >= 0 && entrada < lineas.size() ? lineas.linea(entrada) : QString();
        };
        m_buscador = new Buscador([this](Familia familia) { return lugarElegido(familia); }, linea, this);
        m_buscador->fijaIndice(m_indice.get());
        connect(m_buscador, &Buscador::elegido, this, &Tform2::muestraResultado);
    }
    m_buscador->abre();
}

void Tform2::muestraResultado(const ResultadoBusqueda &resultado)
{
    const QString pestana = pestanaFamilia(resultado.familia);
    for (int i = 0; i < ui->TabbedNotebook1->count(); ++i) {
        if (ui->TabbedNotebook1->tabText(i) == pestana)
            ui->TabbedNotebook1->setCurrentIndex(i);
    }
    // The pages change as when the user turns to them.
    if (resultado.familia == Familia::armas) {
        ui->TabbedNotebook2->setCurrentIndex(resultado.caja);
    } else if (resultado.familia == Familia::plantas) {
        if (resultado.caja >= cajasHierbas) {
            // The inner page is turned before the outer one, so that when the poison page comes up
            // listaHierbaActiva() already finds the right box. Box 16 becomes inner page 16 - 14 =
            // 2.
            ui->TabbedNotebook4->setCurrentIndex(resultado.caja - cajasHierbas);
            ui->TabbedNotebook3->setCurrentIndex(paginasHierbas().indexOf(paginaVeneno()));
        } else {
            ui->TabbedNotebook3->setCurrentIndex(resultado.caja);
        }
    }
    CajaLineas *caja = cajasDe(resultado.familia).value(resultado.caja);
    // The box and row come from the result and not from the boxes, so both are checked: an unknown
    // box number gives a null pointer, and a row past the end selects nothing.
    if (caja && resultado.fila < caja->count()) {
        // Selected as a click selects it, so that the same refresh runs.
        CajaLineas &vista = caja->vista();
        // Setting the row that is already current emits no signal, so the refresh has to be called
        // by hand in that case.
        if (vista.currentRow() == resultado.fila)
            muestraprecio();
        else
            vista.setCurrentRow(resultado.fila);
        // A page shown for the first time has not laid its lines out yet.
        vista.doItemsLayout();
        vista.scrollTo(vista.model()->index(resultado.fila, 0));
    }
    // Brings the main window forward, since the choice was made in the search window.
    raise();
    activateWindow();
}
