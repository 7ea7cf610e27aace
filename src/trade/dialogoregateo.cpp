/*
 * Runs a haggling window by gathering its controls into an EstadoRegateo, passing that to the free
 * actualizatotal() and showing the ResultadoRegateo it returns. Changes to the radio groups, the
 * otro combo or the roll all lead to the member actualizatotal(), which recomputes everything.
 * iniform() loads a new deal and must run before the window is shown.
 */
#include "dialogoregateo.h"
#include "ui_dialogoregateo.h"

#include "accesible.h"
#include "aspecto.h"
#include "controles.h"
#include "regateo.h"
#include "textos.h"

#include <QAbstractButton>
#include <QButtonGroup>

TDialogoRegateo::TDialogoRegateo(const Forma &forma, QWidget *parent)
    : QDialog(parent), m_tablas(forma.tablas), ui(std::make_unique<Ui::DialogoRegateo>())
{
    instalaAccesibilidad();
    fijaAspecto(*this, forma.tamano); // before the controls, which inherit it
    ui->setupUi(this);
    fijaAspectoResultados(*this);
    setObjectName(forma.nombre);
    setWindowTitle(forma.titulo);
    ui->accion->setObjectName(forma.accion);
    ui->accion->setText(forma.textoAccion);

    m_lugar = grupoDeRadio(*ui->Lugar);
    m_precio = grupoDeRadio(*ui->Precio);
    m_rareza = grupoDeRadio(*ui->Rareza);
    m_utilidad = grupoDeRadio(*ui->Utilidad);
    m_tipomer = grupoDeRadio(*ui->Tipomer);
    m_donde = grupoDeRadio(*ui->Donde);
    m_tipomer->button(forma.tipomerInicial)->setChecked(true);
    // The seasonal multiplier stands beside the market item that shows it.
    etiquetaAccesible(*ui->otro, *m_tipomer->button(mercadoEstacional));

    // idClicked fires only on a user's click, not on setChecked(), so code that checks a button
    // must ask for the recalculation itself.
    connect(m_lugar, &QButtonGroup::idClicked, this, &TDialogoRegateo::LugarClick);
    connect(m_precio, &QButtonGroup::idClicked, this, &TDialogoRegateo::PrecioClick);
    connect(m_rareza, &QButtonGroup::idClicked, this, &TDialogoRegateo::RarezaClick);
    connect(m_utilidad, &QButtonGroup::idClicked, this, &TDialogoRegateo::UtilidadClick);
    connect(m_tipomer, &QButtonGroup::idClicked, this, &TDialogoRegateo::TipomerClick);
    connect(m_donde, &QButtonGroup::idClicked, this, &TDialogoRegateo::DondeClick);
    connect(ui->otro, &QComboBox::currentIndexChanged, this, &TDialogoRegateo::otroChange);
    connect(ui->tirada, &QLineEdit::textChanged, this, &TDialogoRegateo::tiradaChange);
    connect(ui->Exit, &QPushButton::clicked, this, &TDialogoRegateo::ExitClick);
}

// Defined here because unique_ptr needs the complete Ui::DialogoRegateo, which the header only
// declares.
TDialogoRegateo::~TDialogoRegateo() = default;

void TDialogoRegateo::iniform(const QString &articulo, const QString &precio)
{
    ui->otro->hide();
    ui->otro->setCurrentIndex(0);
    ui->tirada->clear();
    ui->name->setText(articulo);
    ui->precioreal->setText(precio);
    // Preselects the Precio item from the amount, so 250 checks id 2; the other groups keep their
    // selection from the previous deal.
    m_precio->button(clasePrecio(numeroDePrecio(precio)))->setChecked(true);
    // Clearing tirada or resetting otro may already have recalculated with the old price, so this
    // last call settles the display.
    actualizatotal();
}

// The engine indexes its tables with these ids unchecked, so each group needs a checked button;
// checkedId() gives -1 for none.
EstadoRegateo TDialogoRegateo::estado() const
{
    EstadoRegateo e;
    e.lugar = m_lugar->checkedId();
    e.precio = m_precio->checkedId();
    e.rareza = m_rareza->checkedId();
    e.utilidad = m_utilidad->checkedId();
    e.tipomer = m_tipomer->checkedId();
    e.donde = m_donde->checkedId();
    e.otro = ui->otro->currentIndex();
    e.precioreal = ui->precioreal->text();
    e.tirada = ui->tirada->text();
    return e;
}

void TDialogoRegateo::actualizatotal()
{
    // The :: is needed because the member of the same name hides the engine's function.
    const ResultadoRegateo r = ::actualizatotal(m_tablas, estado());
    ui->otro->setVisible(r.otroVisible);
    ui->Multiplicaprecio->setText(r.multiplicaprecio);
    ui->modtirada->setText(r.modtirada);
    ui->Preciototal->setText(r.preciototal);
    ui->accion->setEnabled(r.tiradaValida);
}

void TDialogoRegateo::eligeLugar(const QString &nombre)
{
    for (QAbstractButton *boton : m_lugar->buttons()) {
        // Captions may carry the '&' of a keyboard shortcut, which is dropped from a copy before
        // comparing.
        if (boton->text().remove(u'&') == nombre) {
            boton->setChecked(true);
            LugarClick();
            return;
        }
    }
}

void TDialogoRegateo::LugarClick()
{
    actualizatotal();
}

void TDialogoRegateo::PrecioClick()
{
    actualizatotal();
}

void TDialogoRegateo::RarezaClick()
{
    actualizatotal();
}

void TDialogoRegateo::UtilidadClick()
{
    actualizatotal();
}

void TDialogoRegateo::TipomerClick()
{
    actualizatotal();
}

void TDialogoRegateo::DondeClick()
{
    actualizatotal();
}

void TDialogoRegateo::otroChange()
{
    actualizatotal();
}

void TDialogoRegateo::tiradaChange()
{
    actualizatotal();
}

void TDialogoRegateo::ExitClick()
{
    close();
}
