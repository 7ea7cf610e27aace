/*
 * Builds the options dialog for a price sheet, turns its choices into a Hoja and shows that in a
 * print preview. Radio ids, check box positions and combo indexes stand for enum values and list
 * positions, so the getters only convert numbers back. Choosing a shop runs cambiaTienda, which
 * takes over the place group until the choice returns to none. The list given to ponTiendas must
 * also go to hojaElegida, which reads the getters and picks the shop by its index there.
 */
#include "hojaprecios.h"

#include "hojatienda.h"
#include "secciones.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Radio buttons in a group box named nombre, named nombre_0, nombre_1 … with
// ids 0, 1 …
QButtonGroup *radios(QGroupBox &caja, const QStringList &textos)
{
    // The group is exclusive by default, so checking one button unchecks the others. The dialog
    // casts enum values to these ids, so textos must follow the enum's order.
    auto *grupo = new QButtonGroup(&caja);
    auto *capa = new QVBoxLayout(&caja);
    for (int i = 0; i < textos.size(); ++i) {
        auto *boton = new QRadioButton(textos[i], &caja);
        boton->setObjectName(caja.objectName() + QStringLiteral("_%1").arg(i));
        grupo->addButton(boton, i);
        capa->addWidget(boton);
    }
    return grupo;
}

QGroupBox *caja(const QString &titulo, const char *nombre, QWidget *padre)
{
    auto *c = new QGroupBox(titulo, padre);
    c->setObjectName(QLatin1String(nombre));
    return c;
}

// A family's box caption, its tab's with a mnemonic that no other control of
// the dialog takes: &Accesorios, A&rmas, Ar&maduras, &Hierbas, Tra&nsportes.
QString conAtajo(Familia familia)
{
    // Position of the mnemonic. In Transportes the letters T, r and a are already taken by Carta,
    // Armas and Accesorios, so it falls on n, at 3.
    qsizetype letra = 0;
    switch (familia) {
    case Familia::accesorios:
    case Familia::plantas:
        break;
    case Familia::armas:
        letra = 1;
        break;
    case Familia::armaduras:
        letra = 2;
        break;
    case Familia::transportes:
        letra = 3;
        break;
    }
    return pestanaFamilia(familia).insert(letra, QLatin1Char('&'));
}

} // namespace

Papel papelDelLugar(const QLocale &locale)
{
    // Qt has a separate value for the British imperial system, so a United Kingdom locale gets A4.
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? Papel::carta : Papel::a4;
}

HojaPrecios::HojaPrecios(Lugar lugar, const QString &carpeta, QWidget *parent) : QDialog(parent), m_carpeta(carpeta)
{
    setObjectName(QStringLiteral("hojaPrecios"));
    setWindowTitle(QStringLiteral("Hoja de precios"));

    // The shop, whose place the sheet then takes.
    m_tienda = new QComboBox(this);
    m_tienda->setObjectName(QStringLiteral("tiendaHoja"));
    // "Ninguna" holds index 0 for good, which puts shop i at item i + 1.
    m_tienda->addItem(QStringLiteral("Ninguna"));
    m_tienda->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_tienda->setEnabled(false);
    // Connected after the first item is added: that addition moves the index from -1 to 0, and
    // cambiaTienda would then run before the place group and the subtitle exist.
    connect(m_tienda, &QComboBox::currentIndexChanged, this, &HojaPrecios::cambiaTienda);
    auto *tienda = new QFormLayout;
    tienda->addRow(QStringLiteral("T&ienda:"), m_tienda);

    QGroupBox *lugares = caja(QStringLiteral("Lugar"), "lugar", this);
    m_lugar = radios(*lugares, {QStringLiteral("&Granja"), QStringLiteral("&Pueblo"), QStringLiteral("&Ciudad"),
                                QStringLiteral("&Los tres")});
    // "Los tres" has the id after the last Lugar, so lugares() can tell it from a single place.
    m_lugar->button(int(lugar))->setChecked(true);

    QGroupBox *familias = caja(QStringLiteral("Familias"), "familias", this);
    auto *capaFamilias = new QVBoxLayout(familias);
    for (Familia familia : familiasEnPestanas) {
        auto *marca = new QCheckBox(conAtajo(familia), familias);
        marca->setObjectName(QStringLiteral("familias_%1").arg(m_familias.size()));
        marca->setChecked(true);
        // Connected after setChecked, which would otherwise call actualiza while m_vista is still
        // null.
        connect(marca, &QCheckBox::toggled, this, &HojaPrecios::actualiza);
        capaFamilias->addWidget(marca);
        m_familias.append(marca);
    }

    QGroupBox *papeles = caja(QStringLiteral("Papel"), "papel", this);
    m_papel = radios(*papeles, {QStringLiteral("A&4"), QStringLiteral("Car&ta")});
    m_papel->button(int(papelDelLugar(QLocale())))->setChecked(true);

    // The line under the sheet's title; empty, the folder's name.
    m_subtitulo = new QLineEdit(this);
    m_subtitulo->setObjectName(QStringLiteral("tituloHoja"));
    // The placeholder is more than a hint: subtitulo() returns it when nothing is typed.
    m_subtitulo->setPlaceholderText(carpeta);
    // Room for a subtitle like "Sesión 12: la feria de Villarroble".
    m_subtitulo->setMinimumWidth(m_subtitulo->fontMetrics().averageCharWidth() * 36);
    auto *subtitulo = new QFormLayout;
    subtitulo->addRow(QStringLiteral("&Subtítulo:"), m_subtitulo);

    auto *botones = new QDialogButtonBox(this);
    m_vista = botones->addButton(QStringLiteral("&Vista previa…"), QDialogButtonBox::AcceptRole);
    m_vista->setObjectName(QStringLiteral("vistaPrevia"));
    m_vista->setDefault(true);
    QPushButton *cancelar = botones->addButton(QStringLiteral("Canc&elar"), QDialogButtonBox::RejectRole);
    cancelar->setObjectName(QStringLiteral("cancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *opciones = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(lugares);
    izquierda->addWidget(papeles);
    izquierda->addStretch();
    opciones->addLayout(izquierda);
    opciones->addWidget(familias, 0, Qt::AlignTop);
    auto *capa = new QVBoxLayout(this);
    // Ties the dialog to its size hint: the user cannot resize it, and it grows by itself when
    // long shop names widen the combo box.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addLayout(tienda);
    capa->addLayout(opciones);
    capa->addLayout(subtitulo);
    capa->addWidget(botones);
}

HojaPrecios::~HojaPrecios() = default;

void HojaPrecios::ponTiendas(const QList<Tienda> &tiendas, int elegida)
{
    // Going back to "Ninguna" first lets cambiaTienda restore the user's own place while m_lugares
    // is still filled. It also keeps the removals below from moving the current index and
    // signalling shops that are about to go.
    m_tienda->setCurrentIndex(0);
    while (m_tienda->count() > 1)
        m_tienda->removeItem(1);
    m_lugares.clear();
    for (const Tienda &t : tiendas) {
        m_tienda->addItem(t.nombre);
        m_lugares.append(t.lugar);
    }
    m_tienda->setEnabled(!tiendas.isEmpty());
    // Done last, because the slot it triggers reads m_lugares. An elegida of 2 selects item 3, and
    // tienda() gives 2 again; one out of range leaves "Ninguna".
    if (elegida >= 0 && elegida < tiendas.size())
        m_tienda->setCurrentIndex(elegida + 1);
}

int HojaPrecios::tienda() const
{
    return m_tienda->currentIndex() - 1;
}

// The group's enabled state records whether a shop is in force. With Ciudad checked, choosing a
// shop in Pueblo stores Ciudad's id, checks Pueblo and disables the group; a second shop finds it
// disabled and leaves the stored id alone; "Ninguna" then checks Ciudad again.
void HojaPrecios::cambiaTienda()
{
    const int elegida = tienda();
    QGroupBox *lugares = findChild<QGroupBox *>(QStringLiteral("lugar"));
    if (elegida < 0) {
        if (!lugares->isEnabled())
            m_lugar->button(m_lugarPropio)->setChecked(true);
        lugares->setEnabled(true);
        m_subtitulo->setPlaceholderText(m_carpeta);
        return;
    }
    // The group shows the shop's place, and keeps the one chosen for later.
    if (lugares->isEnabled())
        m_lugarPropio = m_lugar->checkedId();
    m_lugar->button(int(m_lugares[elegida]))->setChecked(true);
    lugares->setEnabled(false);
    // Only the placeholder changes, so a subtitle already typed survives a change of shop.
    m_subtitulo->setPlaceholderText(lugarHojaTienda(m_lugares[elegida]));
}

void HojaPrecios::actualiza()
{
    // A sheet needs at least one family, with a shop chosen too.
    m_vista->setEnabled(!familias().isEmpty());
}

QList<Lugar> HojaPrecios::lugares() const
{
    // No checked button gives -1, which counts as all the places, like "Los tres".
    const int id = m_lugar->checkedId();
    return id >= 0 && id <= int(Lugar::ciudad) ? QList<Lugar>{Lugar(id)} : todosLosLugares();
}

QList<Familia> HojaPrecios::familias() const
{
    // Check box i was made from familiasEnPestanas[i], so one index serves both lists and the
    // result keeps the tab order.
    QList<Familia> elegidas;
    for (qsizetype i = 0; i < m_familias.size(); ++i) {
        if (m_familias[i]->isChecked())
            elegidas.append(familiasEnPestanas[i]);
    }
    return elegidas;
}

Papel HojaPrecios::papel() const
{
    return m_papel->checkedId() == int(Papel::carta) ? Papel::carta : Papel::a4;
}

QString HojaPrecios::subtitulo() const
{
    // A subtitle of blanks alone counts as empty.
    const QString escrito = m_subtitulo->text().trimmed();
    return escrito.isEmpty() ? m_subtitulo->placeholderText() : escrito;
}

Hoja hojaElegida(const HojaPrecios &dialogo, const QList<FuenteHoja> &fuentes, const QList<Tienda> &tiendas,
                 quint32 numero)
{
    // For a shop the sources go in unfiltered, with the families apart, because its stock is drawn
    // from all of them. The catalogue's sheet gets only the sources of the checked families, in
    // their given order, and does not use numero.
    const int tienda = dialogo.tienda();
    if (tienda >= 0 && tienda < tiendas.size())
        return hazHojaTienda(fuentes, dialogo.familias(), tiendas[tienda], numero, dialogo.subtitulo());
    QList<FuenteHoja> elegidas;
    for (const FuenteHoja &f : fuentes) {
        if (dialogo.familias().contains(f.familia))
            elegidas.append(f);
    }
    return hazHoja(elegidas, dialogo.lugares(), dialogo.subtitulo());
}

void vistaPrevia(const Hoja &hoja, Papel papel, QWidget *parent)
{
    QPrinter impresora(QPrinter::HighResolution);
    // Set before the preview is built on this printer, so that it opens with the right paper and
    // margins.
    impresora.setPageLayout(
        QPageLayout(tamanoPapel(papel), QPageLayout::Portrait, margenesHoja(), QPageLayout::Millimeter));
    impresora.setDocName(hoja.titulo);
    QPrintPreviewDialog vista(&impresora, parent);
    vista.setObjectName(QStringLiteral("vistaPreviaHoja"));
    vista.setWindowTitle(hoja.titulo);
    // Laid out again for each paint: the user may change the page's setup.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista,
                     [&hoja](QPrinter *p) { imprimeHoja(hoja, *p); });
    // Most of the screen's height, and the width of a page of that height
    // or of the whole tool bar, the page fitted to the width: its text reads
    // at about its printed size, and every tool is at hand.
    const QScreen *pantalla = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect area = pantalla->availableGeometry();
    // Only the ratio of the sides matters here, so the unit could be another one.
    const QSizeF pagina = tamanoPapel(papel).size(QPageSize::Point);
    const int alto = area.height() * 9 / 10;
    // With 1000 pixels available, alto is 900, and an A4 page of 595 by 842 points gives a width
    // of 636.
    int ancho = qRound(alto * pagina.width() / pagina.height());
    if (const QToolBar *herramientas = vista.findChild<QToolBar *>())
        ancho = std::max(ancho, herramientas->sizeHint().width());
    vista.resize(std::min(area.width(), ancho), alto);
    // Triggering the dialog's own action also keeps its tool bar button in step with the zoom. It
    // is looked up by its object name, and where none is found the preview widget is set directly.
    if (QAction *alAncho = vista.findChild<QAction *>(QStringLiteral("fitWidthAction")))
        alAncho->trigger();
    else if (auto *widget = vista.findChild<QPrintPreviewWidget *>())
        widget->setZoomMode(QPrintPreviewWidget::FitToWidth);
    // Blocks until the preview closes, so the local printer and the sheet captured by reference
    // outlast its paint requests.
    vista.exec();
}
