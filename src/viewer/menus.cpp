// The main window's menu bar and status bar, and the windows they open.
#include "vendal2.h"

#include "aspecto.h"
#include "dialogocarpeta.h"
#include "guia.h"
#include "modeloinforme.h"
#include "problemas.h"
#include "secundaria.h"
#include "textos.h"
#include "ventanatiendas.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>

namespace {

QAction *accion(QMenu &menu, const char *nombre, const QString &texto, const QList<QKeySequence> &teclas = {})
{
    QAction *a = menu.addAction(texto);
    a->setObjectName(QLatin1String(nombre));
    a->setShortcuts(teclas);
    return a;
}

QMenu *menu(QMenuBar &barra, const char *nombre, const QString &texto)
{
    QMenu *m = barra.addMenu(texto);
    m->setObjectName(QLatin1String(nombre));
    m->setAccessibleName(QString(texto).remove(u'&'));
    return m;
}

// The home folder written as "~".
QString carpetaCorta(const QString &carpeta)
{
    const QString casa = QDir::homePath();
    if (carpeta == casa)
        return QStringLiteral("~");
    if (casa != QDir::rootPath() && carpeta.startsWith(casa + u'/'))
        return u'~' + carpeta.mid(casa.size());
    return QDir::toNativeSeparators(carpeta);
}

// What the last load of the folder in use found: the catalogue's findings, or
// after a reload that failed, the catalogue shown with the files that cannot
// be read now.
QList<Comprobacion> comprobaciones(const Catalogo &catalogo, bool recargaFallida)
{
    return recargaFallida ? comprobacionesTrasFallo(catalogo) : comprobacionesDe(catalogo);
}

// The problems window's line at the top when the catalogue shown is not what
// the folder holds: after a start-up that could not read a file, or a reload
// that failed.
QString avisoTrasFallo(const Catalogo &catalogo, bool recargaFallida)
{
    if (!catalogo.completo())
        return QStringLiteral("El catálogo que se muestra no se leyó entero: tiene lo que se leyó antes del fichero "
                              "que no se pudo leer.");
    if (recargaFallida)
        return QStringLiteral("El catálogo que se muestra es el último que se leyó entero.");
    return {};
}

// The shops' file is there and cannot be read; a missing one is no problem.
bool tiendasIlegibles(const MotivoLectura &motivo)
{
    return motivo.falla() && motivo.causa != MotivoLectura::Causa::falta
           && motivo.causa != MotivoLectura::Causa::sinCarpeta;
}

// The shops' file in the problems window as the checker reports it: why it
// cannot be read, or its findings and its summary line; nothing when there
// is none.
std::optional<Comprobacion> comprobacionTiendas(const MotivoLectura &motivo, const LecturaTiendas &tiendas,
                                                const QList<HallazgoTienda> &hallazgos)
{
    if (motivo.falla() && !tiendasIlegibles(motivo))
        return std::nullopt;
    Comprobacion c;
    c.ruta = nombreFicheroTiendas();
    c.tiendas = true;
    if (motivo.falla()) {
        c.error = textoMotivo(motivo);
        return c;
    }
    c.entradas = int(tiendas.tiendas.size());
    c.hallazgosTiendas = hallazgos;
    return c;
}

} // namespace

void Tform2::creaMenus()
{
    QMenuBar *barra = menuBar();
    // In the window also on desktops with a global menu: the window is laid
    // out with it.
    barra->setNativeMenuBar(false);
    barra->setObjectName(QStringLiteral("menuBar"));
    barra->setAccessibleName(QStringLiteral("Menú principal"));

    QMenu *archivo = menu(*barra, "menuArchivo", QStringLiteral("&Archivo"));
    connect(accion(*archivo, "accionAbrirCarpeta", QStringLiteral("&Abrir carpeta…"),
                   QKeySequence::keyBindings(QKeySequence::Open)),
            &QAction::triggered, this, &Tform2::eligeCarpeta);
    connect(accion(*archivo, "accionRecargar", QStringLiteral("&Recargar catálogo"),
                   QKeySequence::keyBindings(QKeySequence::Refresh)),
            &QAction::triggered, this, &Tform2::recarga);
    archivo->addSeparator();
    connect(accion(*archivo, "accionHojaPrecios", QStringLiteral("&Hoja de precios…"),
                   QKeySequence::keyBindings(QKeySequence::Print)),
            &QAction::triggered, this, &Tform2::hojaPrecios);
    archivo->addSeparator();
    // Ctrl+Q closes the main window, and so ends the program.
    connect(accion(*archivo, "accionSalir", QStringLiteral("&Salir"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}),
            &QAction::triggered, this, &QWidget::close);

    QMenu *catalogo = menu(*barra, "menuCatalogo", QStringLiteral("Ca&tálogo"));
    m_accionBuscar =
        accion(*catalogo, "accionBuscar", QStringLiteral("&Buscar…"), QKeySequence::keyBindings(QKeySequence::Find));
    connect(m_accionBuscar, &QAction::triggered, this, &Tform2::abreBuscador);
    connect(accion(*catalogo, "accionTiendas", QStringLiteral("&Tiendas…"), {QKeySequence(Qt::CTRL | Qt::Key_T)}),
            &QAction::triggered, this, &Tform2::abreTiendas);
    m_accionProblemas = accion(*catalogo, "accionProblemas", QStringLiteral("&Problemas (0)…"));
    connect(m_accionProblemas, &QAction::triggered, this, &Tform2::abreProblemas);
    connect(accion(*catalogo, "accionGestor", QStringLiteral("Abrir la carpeta en el &gestor de ficheros")),
            &QAction::triggered, this, &Tform2::abreEnGestor);

    QMenu *ayuda = menu(*barra, "menuAyuda", QStringLiteral("A&yuda"));
    connect(accion(*ayuda, "accionGuia", QStringLiteral("&Guía del catálogo")), &QAction::triggered, this,
            &Tform2::abreGuia);
    connect(accion(*ayuda, "accionAcercaDe", QStringLiteral("&Acerca de Ferivo")), &QAction::triggered, this,
            &Tform2::acercaDe);
}

void Tform2::creaBarraEstado()
{
    QStatusBar *barra = statusBar();
    barra->setObjectName(QStringLiteral("statusBar"));
    barra->setAccessibleName(QStringLiteral("Barra de estado"));
    barra->setSizeGripEnabled(false);
    auto *linea = new QWidget(barra);
    auto *layout = new QHBoxLayout(linea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_estado = new QLabel(linea);
    m_estado->setObjectName(QStringLiteral("estado"));
    // The findings open the problems window, by a click or from the keyboard.
    m_avisos = new QToolButton(linea);
    m_avisos->setObjectName(QStringLiteral("avisos"));
    m_avisos->setAutoRaise(true);
    m_avisos->setFocusPolicy(Qt::TabFocus);
    m_avisos->setCursor(Qt::PointingHandCursor);
    m_avisos->setAccessibleDescription(QStringLiteral("Abre los problemas del catálogo"));
    m_avisos->setToolTip(m_avisos->accessibleDescription());
    QFont subrayada = m_avisos->font();
    subrayada.setUnderline(true);
    m_avisos->setFont(subrayada);
    connect(m_avisos, &QToolButton::clicked, this, &Tform2::abreProblemas);
    layout->addWidget(m_estado);
    layout->addWidget(m_avisos);
    layout->addStretch(1);
    // One height whatever it says, so that the window's never changes.
    m_avisos->setText(cuentaAvisos(0));
    linea->setFixedHeight(qMax(m_estado->sizeHint().height(), m_avisos->sizeHint().height()));
    barra->addWidget(linea, 1);
}

QString Tform2::textoEstado() const
{
    if (!m_sinRecargar.isEmpty())
        return QStringLiteral("No se ha recargado: %1").arg(m_sinRecargar);
    QString texto = QStringLiteral("Catálogo: %1 — ").arg(carpetaCorta(carpeta()));
    if (m_catalogo.fallo) {
        const Familia familia = *m_catalogo.fallo;
        return texto + QStringLiteral("no se ha cargado entero: ") + motivoFallo(familia, m_catalogo[familia].motivo);
    }
    texto += cuenta(m_catalogo.articulos(), u"artículo", u"artículos");
    if (tiendasIlegibles(m_motivoTiendas))
        texto += QStringLiteral(", sin tiendas (%1)").arg(motivoTiendas());
    return texto + QStringLiteral(", ") + cuentaAvisos(m_catalogo.avisos() + m_hallazgosTiendas.size());
}

void Tform2::actualizaBarras()
{
    const QString texto = textoEstado();
    const QString hallazgos = cuentaAvisos(m_catalogo.avisos() + m_hallazgosTiendas.size());
    const bool conAvisos = m_sinRecargar.isEmpty() && !m_catalogo.fallo;
    // The count follows the text after one blank, as in the accessible name:
    // the button is as wide as its text and a blank on each side.
    m_estado->setText(conAvisos ? texto.chopped(hallazgos.size() + 1) : texto);
    m_estado->setAccessibleName(texto);
    m_avisos->setText(hallazgos);
    const QFontMetrics metricas(m_avisos->font());
    m_avisos->setFixedWidth(metricas.horizontalAdvance(hallazgos) + 2 * metricas.horizontalAdvance(u' '));
    m_avisos->setVisible(conAvisos);
    const bool recargaFallida = !m_sinRecargar.isEmpty();
    QList<Comprobacion> informe = comprobaciones(m_catalogo, recargaFallida);
    if (std::optional<Comprobacion> tiendas = comprobacionTiendas(m_motivoTiendas, m_tiendas, m_hallazgosTiendas))
        informe << std::move(*tiendas);
    m_accionProblemas->setText(QStringLiteral("&Problemas (%1)…").arg(cuenta(problemas(informe))));
    if (m_problemas)
        m_problemas->muestra(informe, avisoTrasFallo(m_catalogo, recargaFallida));
}

void Tform2::abreProblemas()
{
    if (!m_problemas) {
        m_problemas = new VentanaProblemas(this);
        actualizaBarras(); // which fills it
        centraSobre(*m_problemas, *this);
    }
    m_problemas->show();
    m_problemas->raise();
    m_problemas->activateWindow();
}

void Tform2::abreTiendas()
{
    if (!m_ventanaTiendas) {
        m_ventanaTiendas = new VentanaTiendas(*this);
        centraSobre(*m_ventanaTiendas, *this);
    }
    m_ventanaTiendas->show();
    m_ventanaTiendas->raise();
    m_ventanaTiendas->activateWindow();
}

// The price sheet of a shop, chosen in the dialog, of its stock for that
// number.
void Tform2::hojaDeTienda(const QString &tienda, quint32 existencias)
{
    sinRecargas([this, tienda, existencias] { muestraHoja(tienda, existencias); });
}

void Tform2::abreGuia()
{
    if (!m_guia) {
        m_guia = new VentanaGuia(this);
        centraSobre(*m_guia, *this);
    }
    m_guia->show();
    m_guia->raise();
    m_guia->activateWindow();
}

void Tform2::acercaDe()
{
    auto *box = new QMessageBox(QMessageBox::Information, QStringLiteral("Acerca de Ferivo"),
                                QStringLiteral("<p><b>Ferivo %1</b></p>"
                                               "<p>El mercado de la partida: catálogo, precios, objetos mágicos "
                                               "y regateo.</p>"
                                               "<p>Licencia: GNU GPL, versión 3 o posterior.</p>"
                                               "<p>Carpeta del catálogo: %2</p>"
                                               "<p>Hecho con Qt %3.</p>")
                                    .arg(QCoreApplication::applicationVersion().toHtmlEscaped(),
                                         carpetaCorta(carpeta()).toHtmlEscaped(), QString::fromLatin1(qVersion())),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("acercaDe"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void Tform2::eligeCarpeta()
{
    // While the dialog runs the catalogue shown stays; a change that came
    // meanwhile reloads the folder in use as it closes, before the one chosen
    // is opened.
    QString elegida;
    sinRecargas([this, &elegida] {
        DialogoCarpeta dialogo(carpeta(), this);
        if (dialogo.exec() == QDialog::Accepted)
            elegida = dialogo.carpeta();
    });
    if (!elegida.isEmpty())
        abreCarpeta(elegida);
}

void Tform2::abreEnGestor()
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(carpeta())))
        return;
    auto *box = new QMessageBox(QMessageBox::Warning, tituloAplicacion(),
                                QStringLiteral("No se ha podido abrir la carpeta «%1» en el gestor de ficheros: "
                                               "no hay ninguno configurado.")
                                    .arg(QDir::toNativeSeparators(carpeta())),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("sinGestor"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
