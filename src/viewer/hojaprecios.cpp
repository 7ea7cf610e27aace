#include "hojaprecios.h"

#include "secciones.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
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
    return locale.measurementSystem() == QLocale::ImperialUSSystem ? Papel::carta : Papel::a4;
}

HojaPrecios::HojaPrecios(Lugar lugar, const QString &carpeta, QWidget *parent) : QDialog(parent), m_carpeta(carpeta)
{
    setObjectName(QStringLiteral("hojaPrecios"));
    setWindowTitle(QStringLiteral("Hoja de precios"));

    QGroupBox *lugares = caja(QStringLiteral("Lugar"), "lugar", this);
    m_lugar = radios(*lugares, {QStringLiteral("&Granja"), QStringLiteral("&Pueblo"), QStringLiteral("&Ciudad"),
                                QStringLiteral("&Los tres")});
    m_lugar->button(int(lugar))->setChecked(true);

    QGroupBox *familias = caja(QStringLiteral("Familias"), "familias", this);
    auto *capaFamilias = new QVBoxLayout(familias);
    for (Familia familia : familiasEnPestanas) {
        auto *marca = new QCheckBox(conAtajo(familia), familias);
        marca->setObjectName(QStringLiteral("familias_%1").arg(m_familias.size()));
        marca->setChecked(true);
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
    capa->setSizeConstraint(QLayout::SetFixedSize);
    capa->addLayout(opciones);
    capa->addLayout(subtitulo);
    capa->addWidget(botones);
}

HojaPrecios::~HojaPrecios() = default;

void HojaPrecios::actualiza()
{
    m_vista->setEnabled(!familias().isEmpty());
}

QList<Lugar> HojaPrecios::lugares() const
{
    const int id = m_lugar->checkedId();
    return id >= 0 && id <= int(Lugar::ciudad) ? QList<Lugar>{Lugar(id)} : todosLosLugares();
}

QList<Familia> HojaPrecios::familias() const
{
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
    const QString escrito = m_subtitulo->text().trimmed();
    return escrito.isEmpty() ? m_carpeta : escrito;
}

void vistaPrevia(const Hoja &hoja, Papel papel, QWidget *parent)
{
    QPrinter impresora(QPrinter::HighResolution);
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
    const QSizeF pagina = tamanoPapel(papel).size(QPageSize::Point);
    const int alto = area.height() * 9 / 10;
    int ancho = qRound(alto * pagina.width() / pagina.height());
    if (const QToolBar *herramientas = vista.findChild<QToolBar *>())
        ancho = std::max(ancho, herramientas->sizeHint().width());
    vista.resize(std::min(area.width(), ancho), alto);
    if (QAction *alAncho = vista.findChild<QAction *>(QStringLiteral("fitWidthAction")))
        alAncho->trigger();
    else if (auto *widget = vista.findChild<QPrintPreviewWidget *>())
        widget->setZoomMode(QPrintPreviewWidget::FitToWidth);
    vista.exec();
}
