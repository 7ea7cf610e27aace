/*
 * Drives a designer window from the controls that a derived class lays out. The constructor sets
 * the look, and prepara() must run next, since it stores the control pointers that the other
 * methods use unchecked. Adding a property gathers the inputs into a ValoresPropiedad, makes a
 * property of them for m_diseno and recomputes; actualizaprecio() then writes the result back to
 * the controls. The buy and sell dialogs take the final price from the text on screen, so they
 * depend on that last recomputation.
 */
#include "disenador.h"

#include "accesible.h"
#include "aspecto.h"
#include "controles.h"
#include "magia.h"
#include "vendal3.h"
#include "vendal4.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int altoLinea = 14;

// A designer without a group leaves its pointer null, which reads as 0; a group with no button
// checked gives -1.
int elegido(const QButtonGroup *grupo)
{
    return grupo ? grupo->checkedId() : 0;
}

} // namespace

// The property table and both dialogs are kept by reference, so they must outlive this window.
// Copying forma copies its strings but not the table.
TDisenador::TDisenador(const Forma &forma, TForm3 &compra, TForm4 &venta, QWidget *parent)
    : QDialog(parent), m_forma(forma), m_tablas(forma.tablas), m_compra(compra), m_venta(venta)
{
    instalaAccesibilidad();
    // Before the designer sets up its layout: the controls inherit it.
    fijaAspecto(*this, m_forma.tamano);
}

TDisenador::~TDisenador() = default;

void TDisenador::prepara(const Controles &controles)
{
    m_controles = controles;
    fijaAspectoResultados(*this);
    setWindowTitle(m_forma.titulo);
    m_controles.ComboBox1->addItems(listaMateriales());
    m_controles.ComboBox3->addItems(listaAumentosPeso());
    m_controles.ComboBox2->addItems(listaDisminucionesPeso());
    if (m_controles.letra)
        m_controles.letra->addItems(listaLetras());
    m_controles.nivelHechizo->addItems(listaNiveles());
    m_controles.nivel->addItems(listaNiveles());
    m_controles.veces->addItems(listaVeces());

    const QFont fuenteListas = fuenteSans(11);
    for (QListWidget *lista : {m_controles.ListBox2, m_controles.ListBox1}) {
        lista->setFont(fuenteListas);
        lista->setTextElideMode(Qt::ElideNone);
    }
    // The names go in the table's order, because the current row is later passed as the index of
    // the property to entradasDe() and creaPropiedad().
    anadeLineas(*m_controles.ListBox2, nombresPropiedades(m_tablas), altoLinea);

    m_peso = grupoDeRadio(*m_controles.peso);
    // The percentage lists stand beside the choice that shows them.
    etiquetaAccesible(*m_controles.ComboBox3, *m_peso->button(AumentarPeso));
    etiquetaAccesible(*m_controles.ComboBox2, *m_peso->button(DisminuirPeso));
    m_reino = grupoDeRadio(*m_controles.Reino);
    m_sumador = grupoDeRadio(*m_controles.Sumador);
    m_por = grupoDeRadio(*m_controles.por);
    m_tam = grupoDeRadio(*m_controles.tam);
    if (m_controles.Tipo)
        m_tipo = grupoDeRadio(*m_controles.Tipo);

    // Bit i of todas says whether this designer uses input i; with 0b101 inputs 0 and 2 are looked
    // for. They are found by object name among this window's descendants, so the layout must give
    // them the names of nombreEntrada(). The others stay null.
    for (int i = 0; i < numeroEntradas; ++i) {
        if (m_tablas.todas & (1u << i))
            m_entradas[i] = findChild<QWidget *>(nombreEntrada(i));
    }
    // The labels of the property's value, whichever input holds it.
    for (QWidget *entrada : m_entradas) {
        // The cast gives null both for an entry that is null and for one that is not a label. The
        // test for a buddy comes first because letra may be null, and a label with no buddy would
        // otherwise match it. The buddies set by the layout are read here once, before
        // muestraEntradas() starts to change them.
        auto *label = qobject_cast<QLabel *>(entrada);
        if (label && label->buddy()
            && (label->buddy() == m_controles.Edit1 || label->buddy() == m_controles.letra
                || label->buddy() == m_controles.nivelHechizo))
            m_etiquetasValor.append(label);
    }

    // The state of a design that has not been opened yet.
    eligeSinAviso(*m_controles.ListBox2, 0);
    // Needs the selected row, m_entradas and m_etiquetasValor, so it comes after all three are
    // set.
    muestraEntradas();
    m_controles.ComboBox2->hide();
    m_controles.ComboBox3->hide();

    connect(m_controles.Button2, &QPushButton::clicked, this, &TDisenador::Button2Click);
    connect(m_controles.Button1, &QPushButton::clicked, this, &TDisenador::Button1Click);
    connect(m_controles.Button3, &QPushButton::clicked, this, &TDisenador::Button3Click);
    connect(m_controles.Button4, &QPushButton::clicked, this, &TDisenador::Button4Click);
}

// The base price and the radio groups are left as they are. The price and the lines on screen stay
// those of the previous design until actualizaprecio() runs.
void TDisenador::nuevoDiseno()
{
    eligeSinAviso(*m_controles.ComboBox1, materialInicial);
    for (QComboBox *lista : {m_controles.ComboBox2, m_controles.ComboBox3}) {
        eligeSinAviso(*lista, 0);
        lista->hide();
    }
    eligeSinAviso(*m_controles.nivel, 0);
    eligeSinAviso(*m_controles.veces, 0);
    eligeSinAviso(*m_controles.ListBox2, 0);
    m_controles.Edit1->setText(QStringLiteral("1"));
    muestraEntradas();
    m_diseno.vacia();
}

// The engine does the arithmetic and decides which percentage list is shown; this method only
// carries values to and from the controls. A list with nothing selected gives -1, which the engine
// reads as the first item, and a weight group with nothing checked counts as normal weight.
void TDisenador::actualizaprecio()
{
    EleccionMaterial eleccion;
    eleccion.material = m_controles.ComboBox1->currentIndex();
    eleccion.peso = m_peso->checkedId();
    eleccion.aumento = m_controles.ComboBox3->currentIndex();
    eleccion.disminucion = m_controles.ComboBox2->currentIndex();
    const ResultadoDiseno r = m_diseno.actualizaprecio(eleccion);
    m_controles.ComboBox3->setVisible(r.muestraAumento);
    m_controles.ComboBox2->setVisible(r.muestraDisminucion);
    m_controles.multiplicador->setText(r.multiplicador);
    // The engine returns every line of the design each time, so the old ones go first.
    m_controles.ListBox1->clear();
    anadeLineas(*m_controles.ListBox1, r.lineas, altoLinea);
    m_controles.preciofinal->setText(r.preciofinal);
}

void TDisenador::muestraEntradas()
{
    // One bit per input, numbered as in m_entradas: 0b110 shows inputs 1 and 2 and hides the rest.
    const Entradas visibles = entradasDe(m_tablas, m_controles.ListBox2->currentRow());
    for (int i = 0; i < numeroEntradas; ++i) {
        if (m_entradas[i])
            m_entradas[i]->setVisible(visibles & (1u << i));
    }
    // The one label shown names the one value input shown; hidden labels
    // label nothing, so that a screen reader hears a single label.
    QWidget *valor = nullptr;
    for (QWidget *input :
         std::initializer_list<QWidget *>{m_controles.Edit1, m_controles.letra, m_controles.nivelHechizo}) {
        // isHidden() tells what was asked of this widget itself, while isVisible() would be false
        // for all of them as long as the window is not on screen, as when prepara() calls this.
        if (input && !input->isHidden())
            valor = input;
    }
    for (QLabel *label : std::as_const(m_etiquetasValor))
        label->setBuddy(label->isHidden() ? nullptr : valor);
}

// Reads every input, shown or not; which of them count for the selected property is left to
// creaPropiedad(). The base price goes along with them.
ValoresPropiedad TDisenador::valores() const
{
    ValoresPropiedad v;
    v.valor = m_controles.Edit1->text();
    v.letra = m_controles.letra ? m_controles.letra->currentIndex() : 0;
    v.nivelHechizo = m_controles.nivelHechizo->currentIndex();
    v.nivel = m_controles.nivel->currentIndex();
    v.veces = m_controles.veces->currentIndex();
    v.reino = elegido(m_reino);
    v.inteligente = m_controles.inteligente->isChecked();
    v.tipo = elegido(m_tipo);
    v.sumador = elegido(m_sumador);
    v.por = elegido(m_por);
    v.tam = elegido(m_tam);
    v.preciobase = m_diseno.preciobase;
    return v;
}

// Closing this way discards the properties added so far, though not the base price.
void TDisenador::Button1Click()
{
    m_diseno.vacia();
    close();
}

void TDisenador::Button2Click()
{
    // The property's price is worked out now, from the inputs and the base price of this moment,
    // and stored; later changes to the controls do not alter it.
    m_diseno.anade(creaPropiedad(m_tablas, m_controles.ListBox2->currentRow(), valores()));
    actualizaprecio();
}

void TDisenador::Button3Click()
{
    // The dialog is given the article and the price before exec(), which returns only when it is
    // closed.
    m_compra.iniform3(m_forma.articulo, m_controles.preciofinal->text());
    m_compra.exec();
}

void TDisenador::Button4Click()
{
    m_venta.iniform4(m_forma.articulo, m_controles.preciofinal->text());
    m_venta.exec();
}
