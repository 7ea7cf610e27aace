#include "disenador.h"

#include "aspecto.h"
#include "grupos.h"
#include "magia.h"
#include "vendal3.h"
#include "vendal4.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

constexpr int altoLinea = 14;

void anadeLinea(QListWidget &lista, const QString &linea)
{
    auto *item = new QListWidgetItem(linea, &lista);
    item->setSizeHint(QSize(lista.fontMetrics().horizontalAdvance(linea) + 8, altoLinea));
}

void ponLineas(QListWidget &lista, const QStringList &lineas)
{
    lista.clear();
    for (const QString &linea : lineas)
        anadeLinea(lista, linea);
}

// What the program selects runs no change handler.
void eligeSinAviso(QComboBox &lista, int indice)
{
    const QSignalBlocker bloqueo(lista);
    lista.setCurrentIndex(indice);
}

int elegido(const QButtonGroup *grupo)
{
    return grupo ? grupo->checkedId() : 0;
}

} // namespace

TDisenador::TDisenador(const Forma &forma, TForm3 &compra, TForm4 &venta, QWidget *parent)
    : QDialog(parent), m_forma(forma), m_tablas(forma.tablas), m_compra(compra), m_venta(venta)
{
}

TDisenador::~TDisenador() = default;

void TDisenador::prepara(const Controles &controles)
{
    c = controles;
    setWindowTitle(m_forma.titulo);
    fijaAspecto(*this, m_forma.tamano);
    c.ComboBox1->addItems(listaMateriales());
    c.ComboBox3->addItems(listaAumentosPeso());
    c.ComboBox2->addItems(listaDisminucionesPeso());
    if (c.letra)
        c.letra->addItems(listaLetras());
    c.nivelHechizo->addItems(listaNiveles());
    c.nivel->addItems(listaNiveles());
    c.veces->addItems(listaVeces());

    const QFont fuenteListas = fuenteSans(11);
    for (QListWidget *lista : {c.ListBox2, c.ListBox1}) {
        lista->setFont(fuenteListas);
        lista->setUniformItemSizes(true);
        lista->setTextElideMode(Qt::ElideNone);
    }
    for (const QString &nombre : nombresPropiedades(m_tablas))
        anadeLinea(*c.ListBox2, nombre);

    m_peso = grupoDeRadio(*c.peso);
    m_reino = grupoDeRadio(*c.Reino);
    m_sumador = grupoDeRadio(*c.Sumador);
    m_por = grupoDeRadio(*c.por);
    m_tam = grupoDeRadio(*c.tam);
    if (c.Tipo)
        m_tipo = grupoDeRadio(*c.Tipo);

    for (int i = 0; i < numeroEntradas; ++i) {
        if (m_tablas.todas & (1u << i))
            m_entradas[i] = findChild<QWidget *>(nombreEntrada(i));
    }

    // The state of a design that has not been opened yet.
    {
        const QSignalBlocker bloqueo(c.ListBox2);
        c.ListBox2->setCurrentRow(0);
    }
    muestraEntradas();
    c.ComboBox2->hide();
    c.ComboBox3->hide();

    connect(c.Button2, &QPushButton::clicked, this, &TDisenador::Button2Click);
    connect(c.Button1, &QPushButton::clicked, this, &TDisenador::Button1Click);
    connect(c.Button3, &QPushButton::clicked, this, &TDisenador::Button3Click);
    connect(c.Button4, &QPushButton::clicked, this, &TDisenador::Button4Click);
}

void TDisenador::nuevoDiseno()
{
    eligeSinAviso(*c.ComboBox1, materialInicial);
    for (QComboBox *lista : {c.ComboBox2, c.ComboBox3}) {
        eligeSinAviso(*lista, 0);
        lista->hide();
    }
    eligeSinAviso(*c.nivel, 0);
    eligeSinAviso(*c.veces, 0);
    {
        const QSignalBlocker bloqueo(c.ListBox2);
        c.ListBox2->setCurrentRow(0);
    }
    c.Edit1->setText(QStringLiteral("1"));
    muestraEntradas();
    m_diseno.vacia();
}

void TDisenador::actualizaprecio()
{
    EleccionMaterial eleccion;
    eleccion.material = c.ComboBox1->currentIndex();
    eleccion.peso = m_peso->checkedId();
    eleccion.aumento = c.ComboBox3->currentIndex();
    eleccion.disminucion = c.ComboBox2->currentIndex();
    const ResultadoDiseno r = m_diseno.actualizaprecio(eleccion);
    c.ComboBox3->setVisible(r.muestraAumento);
    c.ComboBox2->setVisible(r.muestraDisminucion);
    c.multiplicador->setText(r.multiplicador);
    ponLineas(*c.ListBox1, r.lineas);
    c.preciofinal->setText(r.preciofinal);
}

void TDisenador::muestraEntradas()
{
    const Entradas visibles = entradasDe(m_tablas, c.ListBox2->currentRow());
    for (int i = 0; i < numeroEntradas; ++i) {
        if (m_entradas[i])
            m_entradas[i]->setVisible(visibles & (1u << i));
    }
}

ValoresPropiedad TDisenador::valores() const
{
    ValoresPropiedad v;
    v.valor = c.Edit1->text();
    v.letra = c.letra ? c.letra->currentIndex() : 0;
    v.nivelHechizo = c.nivelHechizo->currentIndex();
    v.nivel = c.nivel->currentIndex();
    v.veces = c.veces->currentIndex();
    v.reino = elegido(m_reino);
    v.inteligente = c.inteligente->isChecked();
    v.tipo = elegido(m_tipo);
    v.sumador = elegido(m_sumador);
    v.por = elegido(m_por);
    v.tam = elegido(m_tam);
    v.preciobase = m_diseno.preciobase;
    return v;
}

void TDisenador::Button1Click()
{
    m_diseno.vacia();
    close();
}

void TDisenador::Button2Click()
{
    m_diseno.anade(creaPropiedad(m_tablas, c.ListBox2->currentRow(), valores()));
    actualizaprecio();
}

void TDisenador::Button3Click()
{
    m_compra.iniform3(m_forma.articulo, c.preciofinal->text());
    m_compra.exec();
}

void TDisenador::Button4Click()
{
    m_venta.iniform4(m_forma.articulo, c.preciofinal->text());
    m_venta.exec();
}
