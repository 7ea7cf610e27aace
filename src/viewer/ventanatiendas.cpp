/*
 * Keeps one shop's list of articles in step with the shop picked, the stock number and the filter.
 * A change goes to the model, and a row is then selected again by article name, since row numbers
 * need not survive new contents. That name is kept in m_articulo by seleccionCambiada, and is
 * copied before a change that could clear it. The shops and the catalogue are reached through the
 * main window, whose tiendasCargadas signal runs actualiza to refill the window. Buying, selling
 * and printing are handed back to the main window.
 */
#include "ventanatiendas.h"

#include "comercio.h"
#include "modelotienda.h"
#include "secundaria.h"
#include "surtido.h"
#include "vendal2.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Top of the spin box's range and of the draws in reponer; it fits both int and quint32, so the
// casts between them lose nothing.
constexpr int mayorNumero = 999999;

// Hands back the same pointer, with its own type, so that a control can be created and named
// inside the constructor's initializer list.
template <class T>
T *nombrado(T *control, const char *nombre, const QString &accesible)
{
    control->setObjectName(QLatin1String(nombre));
    control->setAccessibleName(accesible);
    return control;
}

} // namespace

// Qt::Window gives the widget a window of its own, while the main window remains its parent and
// deletes it. The controls are set up before their signals are connected, so setting the first
// values runs no slot.
VentanaTiendas::VentanaTiendas(Tform2 &principal)
    : QWidget(&principal, Qt::Window), m_principal(principal),
      m_tienda(nombrado(new QComboBox(this), "tienda", QStringLiteral("Tienda"))),
      m_descripcion(nombrado(new QLabel(this), "descripcion", QStringLiteral("Descripción de la tienda"))),
      m_sinTiendas(nombrado(new QLabel(this), "sinTiendas", QStringLiteral("Sin tiendas"))),
      m_filtro(nombrado(new QLineEdit(this), "filtro", QStringLiteral("Filtro de artículos"))),
      m_etiquetaExistencias(new QLabel(QStringLiteral("E&xistencias n.º"), this)),
      m_numero(nombrado(new QSpinBox(this), "numeroExistencias", QStringLiteral("Existencias n.º"))),
      m_reponer(nombrado(new QPushButton(QStringLiteral("&Reponer"), this), "reponer", QStringLiteral("Reponer"))),
      m_articulos(nombrado(new QTableView(this), "articulos", QStringLiteral("Artículos de la tienda"))),
      m_modelo(new ModeloTienda(this)),
      m_comprar(nombrado(new QPushButton(QStringLiteral("&Comprar"), this), "comprar", QStringLiteral("Comprar"))),
      m_vender(nombrado(new QPushButton(QStringLiteral("&Vender"), this), "vender", QStringLiteral("Vender"))),
      m_hoja(nombrado(new QPushButton(QStringLiteral("&Hoja de precios…"), this), "hojaTienda",
                      QStringLiteral("Hoja de precios")))
{
    setObjectName(QStringLiteral("tiendas"));
    setWindowTitle(QStringLiteral("Tiendas"));
    setAccessibleName(windowTitle());

    auto *etiquetaTienda = new QLabel(QStringLiteral("&Tienda:"), this);
    etiquetaTienda->setBuddy(m_tienda);
    // The default policy measures the names on the first show only; this one widens the box again
    // when a later read brings longer names.
    m_tienda->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_descripcion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_sinTiendas->hide();
    auto *etiquetaFiltro = new QLabel(QStringLiteral("&Filtro:"), this);
    etiquetaFiltro->setBuddy(m_filtro);
    m_filtro->setPlaceholderText(QStringLiteral("Palabras del nombre"));
    m_filtro->setClearButtonEnabled(true);
    m_etiquetaExistencias->setBuddy(m_numero);
    m_numero->setRange(1, mayorNumero);
    m_numero->setValue(1);
    m_reponer->setAccessibleDescription(QStringLiteral("Elige al azar otro número de existencias"));
    m_reponer->setToolTip(m_reponer->accessibleDescription());

    // Comes before the header is sized and before selectionModel() is connected: setModel gives
    // the view a new selection model, and the sections exist only once there are columns.
    m_articulos->setModel(m_modelo);
    m_articulos->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_articulos->setSelectionMode(QAbstractItemView::SingleSelection);
    m_articulos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab then leaves the table for the next control instead of walking through its cells.
    m_articulos->setTabKeyNavigation(false);
    m_articulos->setWordWrap(false);
    m_articulos->verticalHeader()->hide();
    // One fixed height for the rows, so none has to be measured.
    m_articulos->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_articulos->verticalHeader()->setDefaultSectionSize(m_articulos->fontMetrics().height() + 6);
    QHeaderView *cabecera = m_articulos->horizontalHeader();
    cabecera->setSectionResizeMode(ModeloTienda::articulo, QHeaderView::Stretch);
    // Wide enough for their headings and for the texts they hold, which
    // would cost a pass over every row to measure.
    const QFontMetrics letras(m_articulos->font());
    const QFontMetrics titulos(cabecera->font());
    // The wider of the sample text and the column's heading, each in its own font, plus 24 pixels
    // of margin.
    const auto ancho = [&](const QString &muestra, int columna) {
        const QString titulo = m_modelo->headerData(columna, Qt::Horizontal).toString();
        return qMax(letras.horizontalAdvance(muestra), titulos.horizontalAdvance(titulo)) + 24;
    };
    for (int c : {int(ModeloTienda::precioLista), int(ModeloTienda::precio)})
        cabecera->resizeSection(c, ancho(QStringLiteral("00000.0000 mo"), c));
    cabecera->resizeSection(ModeloTienda::donde, ancho(QStringLiteral("Hierbas › Veneno › Respiratorio"), 1));

    auto *filaTienda = new QHBoxLayout;
    filaTienda->addWidget(etiquetaTienda);
    filaTienda->addWidget(m_tienda);
    filaTienda->addStretch(1);
    auto *filaFiltro = new QHBoxLayout;
    filaFiltro->addWidget(etiquetaFiltro);
    filaFiltro->addWidget(m_filtro, 1);
    filaFiltro->addSpacing(16);
    filaFiltro->addWidget(m_etiquetaExistencias);
    filaFiltro->addWidget(m_numero);
    filaFiltro->addWidget(m_reponer);
    auto *botones = new QHBoxLayout;
    botones->addWidget(m_comprar);
    botones->addWidget(m_vender);
    botones->addWidget(m_hoja);
    botones->addStretch(1);
    botones->addWidget(botonCerrar(*this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filaTienda);
    layout->addWidget(m_descripcion);
    layout->addWidget(m_sinTiendas);
    layout->addLayout(filaFiltro);
    layout->addWidget(m_articulos, 1);
    layout->addLayout(botones);
    resize(900, 520);

    connect(m_tienda, &QComboBox::currentIndexChanged, this, &VentanaTiendas::muestraTienda);
    connect(m_numero, &QSpinBox::valueChanged, this, &VentanaTiendas::muestraExistencias);
    connect(m_reponer, &QPushButton::clicked, this, &VentanaTiendas::reponer);
    // The name is copied first: a reset of the model runs seleccionCambiada, which would leave
    // m_articulo empty before the row could be found again.
    connect(m_filtro, &QLineEdit::textChanged, this, [this](const QString &texto) {
        const QString antes = articuloElegido();
        m_modelo->filtra(texto);
        eligeArticulo(antes);
    });
    connect(m_articulos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VentanaTiendas::seleccionCambiada);
    // A selection model that is reset with its model emits no selectionChanged, so the buttons and
    // the kept name need this signal too. The selection model was connected to it earlier, in
    // setModel, and is already empty when this slot runs.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &VentanaTiendas::seleccionCambiada);
    connect(m_comprar, &QPushButton::clicked, this, [this] { comercia(true); });
    connect(m_vender, &QPushButton::clicked, this, [this] { comercia(false); });
    connect(m_hoja, &QPushButton::clicked, this, &VentanaTiendas::hoja);
    connect(&m_principal, &Tform2::tiendasCargadas, this, &VentanaTiendas::actualiza);
    // Fills the window with what has been read so far; the signal above covers later reads.
    actualiza();
}

quint32 VentanaTiendas::numeroExistencias() const
{
    return quint32(m_numero->value());
}

// The combo box is filled in the list's order, so its index is also the shop's. A null catalogue
// counts as no shop, which lets callers test one pointer for both. The result points into the
// list, so it must not be kept across another read.
const Tienda *VentanaTiendas::tienda() const
{
    const QList<Tienda> &tiendas = m_principal.tiendas().tiendas;
    const int i = m_tienda->currentIndex();
    return m_principal.catalogoTiendas() && i >= 0 && i < tiendas.size() ? &tiendas[i] : nullptr;
}

// Both choices are saved as texts, the shop's name and the article's, because indexes and pointers
// from before the read may no longer fit the new lists.
void VentanaTiendas::actualiza()
{
    const QString antes = m_tienda->currentText();
    const QString articulo = articuloElegido();
    // The rows may refer to a catalogue that is already gone, so the model lets go of it before
    // anything else here uses the model.
    m_modelo->olvidaCatalogo();
    const QList<Tienda> &tiendas = m_principal.tiendas().tiendas;
    {
        // Without the block, clear and the first addItem would each change the index and run
        // muestraTienda on a half-filled box. It is called once below instead.
        const QSignalBlocker bloqueo(m_tienda);
        m_tienda->clear();
        for (const Tienda &t : tiendas)
            m_tienda->addItem(t.nombre);
        // With B shown and the new list B, C, the index becomes 0. If B has gone, the first shop
        // is taken, and an empty list gives -1. Of two shops with the same name, the first is
        // chosen.
        const int i = m_tienda->findText(antes, Qt::MatchExactly);
        m_tienda->setCurrentIndex(i >= 0 ? i : (tiendas.isEmpty() ? -1 : 0));
    }
    const bool hay = !tiendas.isEmpty() && m_principal.catalogoTiendas();
    if (!hay) {
        const QString motivo = m_principal.motivoTiendas();
        m_sinTiendas->setText(
            QStringLiteral("No hay tiendas: %1. La «Guía del catálogo», en el menú Ayuda, explica cómo escribirlo.")
                .arg(motivo.isEmpty() ? QStringLiteral("tiendas.eng no tiene ninguna") : motivo));
    }
    m_sinTiendas->setVisible(!hay);
    for (QWidget *w : std::initializer_list<QWidget *>{m_tienda, m_filtro, m_articulos, m_hoja})
        w->setEnabled(hay);
    muestraTienda();
    // muestraTienda has just selected the first row; this moves the selection back to the article
    // shown before, if the shop still lists it.
    eligeArticulo(articulo);
}

// Also runs with no shop: the model then gets a null pointer, and the description and the stock
// controls are hidden.
void VentanaTiendas::muestraTienda()
{
    const Tienda *t = tienda();
    const bool conExistencias = t && t->existencias;
    m_etiquetaExistencias->setVisible(conExistencias);
    m_numero->setVisible(conExistencias);
    m_reponer->setVisible(conExistencias);
    m_modelo->muestra(t, m_principal.catalogoTiendas(), quint32(m_numero->value()));
    // After the model has its rows, since the description takes mostradas() from it.
    m_descripcion->setText(t ? descripcionTienda(*t, m_modelo->mostradas()) : QString());
    m_descripcion->setVisible(t);
    eligeArticulo({});
}

// The shop stays the same and only its stock changes, so the article is looked up again in the new
// rows.
void VentanaTiendas::muestraExistencias()
{
    const QString antes = articuloElegido();
    m_modelo->cambiaNumero(quint32(m_numero->value()));
    eligeArticulo(antes);
}

void VentanaTiendas::reponer()
{
    int numero = m_numero->value();
    // Draws until the number differs from the one shown, because setValue with an equal value
    // emits no signal and the list would stay as it was. The upper bound of bounded is exclusive,
    // hence the + 1.
    while (numero == m_numero->value())
        numero = int(QRandomGenerator::global()->bounded(1, mayorNumero + 1));
    m_numero->setValue(numero);
}

QString VentanaTiendas::articuloElegido() const
{
    return m_articulo;
}

void VentanaTiendas::eligeArticulo(const QString &nombre)
{
    int fila = nombre.isEmpty() ? -1 : m_modelo->filaDe(nombre);
    // Reached with an empty name or with one that is not among the rows, for instance after the
    // filter has hidden it.
    if (fila < 0 && m_modelo->rowCount() > 0)
        fila = 0;
    if (fila < 0) {
        m_articulos->selectionModel()->clearSelection();
    } else {
        const QModelIndex indice = m_modelo->index(fila, 0);
        // The Rows flag matters: selectedRows() reports a row only when all its columns are
        // selected.
        m_articulos->selectionModel()->setCurrentIndex(indice,
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_articulos->scrollTo(indice);
    }
    // Called outright because the selection model says nothing when the selection stays the same,
    // as when an empty one is cleared.
    seleccionCambiada();
}

void VentanaTiendas::seleccionCambiada()
{
    // Its name is kept as the selection changes: the shops read again free
    // what the rows refer to before the window is told.
    const QModelIndexList filas = m_articulos->selectionModel()->selectedRows();
    const bool hay = !filas.isEmpty();
    m_articulo = hay ? m_modelo->nombre(filas.first().row()) : QString();
    m_comprar->setEnabled(hay);
    m_vender->setEnabled(hay);
}

void VentanaTiendas::comercia(bool compra)
{
    const QModelIndexList filas = m_articulos->selectionModel()->selectedRows();
    const Tienda *t = tienda();
    if (filas.isEmpty() || !t)
        return;
    // The row gives the article's position, which serves both for its record and for its line in
    // the catalogue. tienda() is null without a catalogue, so the pointer below needs no test of
    // its own.
    const FilaTienda &fila = m_modelo->fila(filas.first().row());
    const CatalogoTiendas &catalogo = *m_principal.catalogoTiendas();
    const Familia familia = catalogo.articulos()[fila.articulo].familia;
    // The line is cut to the length that largoComercio gives for the family and for buying or
    // selling.
    m_principal.comerciaEnTienda(compra, catalogo.linea(fila.articulo).left(largoComercio(familia, compra)),
                                 textoPrecioFila(fila.precio), t->lugar);
}

void VentanaTiendas::hoja()
{
    // The shop goes by name, with the number in the box even when the shop shows no stock
    // controls.
    if (const Tienda *t = tienda())
        m_principal.hojaDeTienda(t->nombre, quint32(m_numero->value()));
}
