// The main window while its catalogue is edited: the menu bar and the status
// bar, reloads by F5, from another folder and when a file changes, and the
// problems window. Every case runs on a real folder, a copy of the sample
// catalogue, with the file system's own change events.
#include "cajalineas.h"
#include "cargadores.h"
#include "informe.h"
#include "manejo.h"
#include "problemas.h"
#include "textos.h"
#include "ventanas.h"
#include "vigia.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <unistd.h>

#include <functional>
#include <memory>

namespace {

constexpr int espera = 10000; // for a change to be seen and reloaded

QByteArray accesorio(const QByteArray &nombre, const QByteArray &precio)
{
    return nombre.leftJustified(20) + "1 h   0.5 kg          Un accesorio\r\n" + precio + '|' + precio + '|' + precio
           + "|\r\n";
}

// Entries that the tests put in cosas.eng.
QByteArray accesorios(const QList<std::pair<QByteArray, QByteArray>> &entradas)
{
    QByteArray bytes;
    for (const auto &[nombre, precio] : entradas)
        bytes += accesorio(nombre, precio);
    return bytes;
}

// Types a folder in the folder dialog and opens it.
void abreEnElDialogo(QDialog &dialogo, const QString &carpeta)
{
    auto *campo = dialogo.findChild<QLineEdit *>(QStringLiteral("ruta"));
    campo->selectAll();
    QTest::keyClicks(campo, carpeta);
    auto *abrir = dialogo.findChild<QPushButton *>(QStringLiteral("abrir"));
    QVERIFY(abrir->isEnabled());
    QTest::mouseClick(abrir, Qt::LeftButton);
}

} // namespace

class TestRecarga : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void barras();
    void cuentasDeLaBarra();
    void menus();
    void recargaConservaLaSeleccion();
    void averias_data();
    void averias();
    void cambiosSeguidos();
    void otrosFicherosNoRecargan();
    void crecimiento();
    void cursorOcupado_data();
    void cursorOcupado();
    void esperaAlDialogo();
    void dialogoDeCarpetaEspera_data();
    void dialogoDeCarpetaEspera();
    void recargaEnLaEspera_data();
    void recargaEnLaEspera();
    void f5MuestraElFallo();
    void arranqueIncompleto();
    void abrirCarpeta();
    void carpetaSinCatalogo_data();
    void carpetaSinCatalogo();
    void ventanaProblemas();
    void guiaYAcercaDe();

private:
    void arranca();
    QString ruta(const QString &nombre) const { return m_carpeta + u'/' + nombre; }
    void escribe(const QString &nombre, const QByteArray &bytes) const;
    // Writes a new file beside it and renames it over, as vim, gedit and Kate save.
    void renombraEncima(const QString &nombre, const QByteArray &bytes) const;
    Tform2 &principal() const { return m_ventanas->form2; }
    QStringList lineas(const char *caja) const;
    QString estado() const { return control<QLabel>(principal(), "estado").accessibleName(); }
    bool esperaCarga(int cargas);
    VigiaCatalogo *vigia() const;
    // Another folder beside the catalogue, with a copy of the sample catalogue.
    QString otraCarpeta() const;
    // Runs "Abrir carpeta…", and in its dialog, once it shows, accion; the
    // dialog is cancelled unless accion closed it.
    void enElDialogoDeCarpeta(const std::function<void(QDialog &)> &accion);

    QTemporaryDir m_raiz;
    QString m_carpeta;
    QString m_actual;
    QByteArray m_casa;
    std::unique_ptr<Ventanas> m_ventanas;
    std::unique_ptr<QSignalSpy> m_cargas;
    QList<int> m_cursores; // the override cursor's shape as each load ends, -1 for none
};

void TestRecarga::initTestCase()
{
    QVERIFY(m_raiz.isValid());
    m_casa = qgetenv("HOME");
    // The status bar writes the home folder as "~".
    qputenv("HOME", m_raiz.path().toLocal8Bit());
    QApplication::setQuitOnLastWindowClosed(false);
    callaPlataforma();
}

void TestRecarga::init()
{
    m_carpeta = m_raiz.path() + QStringLiteral("/catalogo");
    // The five files: the shops, which name the sample's articles, have
    // their own tests.
    QVERIFY(copiaMuestra(m_carpeta, Muestra::familias));
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Antorcha", "1"}, {"Cuerda", "2"}, {"Farol", "3"}}));
    m_actual = QDir::currentPath();
}

void TestRecarga::cleanup()
{
    cierraMensajes();
    m_cargas.reset();
    m_ventanas.reset();
    QFile::setPermissions(ruta(QStringLiteral("cosas.eng")), QFile::ReadOwner | QFile::WriteOwner);
    // The folder is handed to the window: the current one never changes.
    QCOMPARE(QDir::currentPath(), m_actual);
}

void TestRecarga::arranca()
{
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.setCarpeta(m_carpeta);
    m_cargas = std::make_unique<QSignalSpy>(&m_ventanas->form2, &Tform2::catalogoCargado);
    m_cursores.clear();
    connect(&m_ventanas->form2, &Tform2::catalogoCargado, this, [this] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        m_cursores << (cursor ? int(cursor->shape()) : -1);
    });
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    QTRY_COMPARE(m_cargas->size(), 1);
}

void TestRecarga::escribe(const QString &nombre, const QByteArray &bytes) const
{
    QFile fichero(ruta(nombre));
    QVERIFY(fichero.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fichero.write(bytes), bytes.size());
}

void TestRecarga::renombraEncima(const QString &nombre, const QByteArray &bytes) const
{
    escribe(nombre + QStringLiteral(".swp"), bytes);
    QVERIFY(::rename(QFile::encodeName(ruta(nombre + QStringLiteral(".swp"))).constData(),
                     QFile::encodeName(ruta(nombre)).constData())
            == 0);
}

QStringList TestRecarga::lineas(const char *caja) const
{
    const auto &box = control<CajaLineas>(principal(), caja);
    QStringList texto;
    for (int i = 0; i < box.count(); ++i)
        texto << box.text(i).trimmed();
    return texto;
}

bool TestRecarga::esperaCarga(int cargas)
{
    return QTest::qWaitFor([&] { return m_cargas->size() >= cargas; }, espera);
}

VigiaCatalogo *TestRecarga::vigia() const
{
    auto *v = m_ventanas->form2.findChild<VigiaCatalogo *>();
    if (!v)
        qFatal("no folder watcher");
    return v;
}

QString TestRecarga::otraCarpeta() const
{
    const QString otra = m_raiz.path() + QStringLiteral("/otra");
    copiaMuestra(otra);
    return otra;
}

void TestRecarga::enElDialogoDeCarpeta(const std::function<void(QDialog &)> &accion)
{
    bool visto = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(qobject_cast<QDialog *>(QApplication::activeModalWidget()));
        auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        const auto cierra = qScopeGuard([dialogo] {
            if (dialogo->isVisible())
                dialogo->reject();
        });
        QCOMPARE(dialogo->objectName(), QStringLiteral("abrirCarpeta"));
        visto = true;
        accion(*dialogo);
    });
    m_ventanas->form2.activateWindow();
    QTest::keyClick(&m_ventanas->form2, Qt::Key_O, Qt::ControlModifier);
    QVERIFY(visto);
}

// The client area keeps its size and place between the two bars; the status
// bar names the folder with "~" and counts the articles and the findings.
void TestRecarga::barras()
{
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    QCOMPARE(form2.centralWidget()->size(), QSize(578, 366));
    QVERIFY(!form2.menuBar()->isNativeMenuBar());
    QCOMPARE(form2.menuBar()->geometry().bottom() + 1, form2.centralWidget()->y());
    QCOMPARE(form2.centralWidget()->geometry().bottom() + 1, form2.statusBar()->y());
    QCOMPARE(form2.height(), form2.statusBar()->geometry().bottom() + 1);

    const Catalogo &catalogo = form2.catalogo();
    QVERIFY(catalogo.completo());
    QCOMPARE(catalogo[Familia::accesorios].articulos.size(), 3);
    QCOMPARE(estado(), QStringLiteral("Catálogo: ~/catalogo — %1 artículos, 0 avisos").arg(catalogo.articulos()));
    QVERIFY(catalogo.articulos() > 100);
    QCOMPARE(control<QAction>(principal(), "accionProblemas").text(), QStringLiteral("&Problemas (0)…"));

    // One finding: "1 aviso", and the menu counts it.
    escribe(QStringLiteral("cosas.eng"),
            accesorios({{"Antorcha", "1"}, {"Cuerda", "2"}}) + accesorio("Farol", "3").replace("3|3|3|", "3|3|3,5|"));
    QVERIFY(esperaCarga(2));
    QCOMPARE(estado(), QStringLiteral("Catálogo: ~/catalogo — %1 artículos, 1 aviso").arg(catalogo.articulos()));
    QCOMPARE(control<QAction>(principal(), "accionProblemas").text(), QStringLiteral("&Problemas (1)…"));

    // The findings' count opens the problems window, from the keyboard too.
    auto *avisos = &control<QToolButton>(principal(), "avisos");
    QCOMPARE(avisos->text(), QStringLiteral("1 aviso"));
    QVERIFY(avisos->focusPolicy() & Qt::TabFocus);
    QVERIFY(!avisos->accessibleDescription().isEmpty());
    form2.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form2));
    avisos->setFocus(Qt::TabFocusReason);
    QTest::keyClick(avisos, Qt::Key_Space);
    auto *problemas = form2.findChild<VentanaProblemas *>(QStringLiteral("problemas"));
    QVERIFY(problemas && problemas->isVisible());
    QVERIFY(!problemas->isModal());
    problemas->close();
    QTest::mouseClick(avisos, Qt::LeftButton);
    QTRY_VERIFY(problemas->isVisible());
}

// Counts read with a point between thousands, and the findings' count
// follows the text after one blank, as its accessible name has it.
void TestRecarga::cuentasDeLaBarra()
{
    // 1,200 accessories, each with a finding (a comma in a price).
    QByteArray entradas;
    for (int i = 0; i < 1200; ++i)
        entradas += accesorio("Cosa " + QByteArray::number(i), "1").replace("1|1|1|", "1|1|1,5|");
    escribe(QStringLiteral("cosas.eng"), entradas);
    arranca();
    const Catalogo &catalogo = m_ventanas->form2.catalogo();
    QCOMPARE(catalogo.avisos(), 1200);
    QVERIFY(catalogo.articulos() > 1200 && catalogo.articulos() < 10000);
    QCOMPARE(estado(), QStringLiteral("Catálogo: ~/catalogo — 1.%1 artículos, 1.200 avisos")
                           .arg(catalogo.articulos() - 1000, 3, 10, QLatin1Char('0')));
    auto *avisos = &control<QToolButton>(principal(), "avisos");
    QCOMPARE(avisos->text(), QStringLiteral("1.200 avisos"));
    QCOMPARE(control<QAction>(principal(), "accionProblemas").text(), QStringLiteral("&Problemas (1.200)…"));

    auto *texto = &control<QLabel>(principal(), "estado");
    QVERIFY2(texto->text().endsWith(QStringLiteral("artículos,")), qPrintable(texto->text()));
    const QFontMetrics metricas(texto->font());
    QCOMPARE(QFontMetrics(avisos->font()).horizontalAdvance(avisos->text()),
             metricas.horizontalAdvance(avisos->text()));
    // Once the bar is laid out again.
    const auto hueco = [&] {
        const int finTexto = texto->x() + texto->contentsRect().x() + metricas.horizontalAdvance(texto->text());
        return avisos->x() + (avisos->width() - metricas.horizontalAdvance(avisos->text())) / 2 - finTexto;
    };
    QTRY_VERIFY2(qAbs(hueco() - metricas.horizontalAdvance(u' ')) <= 1,
                 qPrintable(QStringLiteral("%1 px between the text and the count").arg(hueco())));
    QVERIFY(texto->width() >= metricas.horizontalAdvance(texto->text()));
    QVERIFY(avisos->isVisible());
}

// The menus in their order, with their mnemonics and keys; F5 reloads at once.
void TestRecarga::menus()
{
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    const QList<std::pair<const char *, QStringList>> esperados = {
        {"menuArchivo", {"&Abrir carpeta…", "&Recargar catálogo", "", "&Hoja de precios…", "", "&Salir"}},
        {"menuCatalogo", {"&Buscar…", "&Tiendas…", "&Problemas (0)…", "Abrir la carpeta en el &gestor de ficheros"}},
        {"menuAyuda", {"&Guía del catálogo", "&Acerca de Ferivo"}},
    };
    const QList<QAction *> barra = form2.menuBar()->actions();
    QCOMPARE(barra.size(), esperados.size());
    const QStringList titulos = {"&Archivo", "Ca&tálogo", "A&yuda"};
    for (qsizetype i = 0; i < esperados.size(); ++i) {
        QMenu *menu = &control<QMenu>(principal(), esperados[i].first);
        QCOMPARE(barra[i]->menu(), menu);
        QCOMPARE(menu->title(), titulos[i]);
        QVERIFY(!menu->accessibleName().isEmpty());
        QStringList textos;
        for (QAction *a : menu->actions()) {
            textos << a->text();
            QVERIFY(a->isSeparator() || !a->objectName().isEmpty());
        }
        QCOMPARE(textos, esperados[i].second);
    }
    QCOMPARE(control<QAction>(principal(), "accionAbrirCarpeta").shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(control<QAction>(principal(), "accionRecargar").shortcut(), QKeySequence(Qt::Key_F5));
    QCOMPARE(control<QAction>(principal(), "accionSalir").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(control<QAction>(principal(), "accionHojaPrecios").shortcut(), QKeySequence(QKeySequence::Print));
    QCOMPARE(control<QAction>(principal(), "accionBuscar").shortcut(), QKeySequence(QKeySequence::Find));
    QVERIFY(!form2.menuBar()->accessibleName().isEmpty());
    QVERIFY(!form2.statusBar()->accessibleName().isEmpty());

    // Alt+T opens "Catálogo" from the keyboard.
    form2.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form2));
    QTest::keyClick(&form2, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(control<QMenu>(principal(), "menuCatalogo").isVisible());
    QTest::keyClick(&control<QMenu>(principal(), "menuCatalogo"), Qt::Key_Escape);
    QTRY_VERIFY(!control<QMenu>(principal(), "menuCatalogo").isVisible());

    // F5 reloads at once, without waiting for the file's change to settle.
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
    QTest::keyClick(&form2, Qt::Key_F5);
    QCOMPARE(m_cargas->size(), 2);
    QCOMPARE(lineas("ListBox2").size(), 1);
}

// After a reload every list keeps its line, by line or by name, every
// notebook its page, and the prices are those of the lines selected.
void TestRecarga::recargaConservaLaSeleccion()
{
    arranca();
    auto *edit1 = &control<QLineEdit>(principal(), "Edit1");
    auto *listbox2 = &control<CajaLineas>(principal(), "ListBox2");
    control<QTabWidget>(principal(), "TabbedNotebook1").setCurrentIndex(1); // "Armas"
    control<QTabWidget>(principal(), "TabbedNotebook2").setCurrentIndex(1); // "Contundentes"
    auto *contundentes = &control<CajaLineas>(principal(), "lista_contundentes");
    QVERIFY(contundentes->count() > 2);
    contundentes->setCurrentRow(2);
    const QString maza = contundentes->text(2);
    const QString precioMaza = control<QLineEdit>(principal(), "precioarma").text();
    control<QTabWidget>(principal(), "TabbedNotebook1").setCurrentIndex(0);
    listbox2->setCurrentRow(2); // "Farol"
    QCOMPARE(edit1->text(), QStringLiteral("3.0000 mo"));
    control<QListWidget>(principal(), "tipomagicos").setCurrentRow(2);
    const QString magico = control<QLineEdit>(principal(), "Preciomagicos").text();

    // A line before it: the same line, one further down, with its new price.
    escribe(QStringLiteral("cosas.eng"),
            accesorios({{"Yesca", "9"}, {"Antorcha", "1"}, {"Cuerda", "2"}, {"Farol", "4"}}));
    QVERIFY(esperaCarga(2));
    QCOMPARE(listbox2->currentRow(), 3);
    QCOMPARE(edit1->text(), QStringLiteral("4.0000 mo"));
    QCOMPARE(control<QTabWidget>(principal(), "TabbedNotebook1").currentIndex(), 0);
    QCOMPARE(control<QTabWidget>(principal(), "TabbedNotebook2").currentIndex(), 1);
    QCOMPARE(contundentes->currentText(), maza);
    QCOMPARE(control<QLineEdit>(principal(), "precioarma").text(), precioMaza);
    QCOMPARE(control<QListWidget>(principal(), "tipomagicos").currentRow(), 2);
    QCOMPARE(control<QLineEdit>(principal(), "Preciomagicos").text(), magico);

    // Its line changed, its name stays: the line of that name.
    QByteArray cambiada = accesorios({{"Yesca", "9"}, {"Antorcha", "1"}});
    cambiada += "Farol               2 h   1 kg            Otro farol\r\n5|5|5|\r\n";
    escribe(QStringLiteral("cosas.eng"), cambiada);
    QVERIFY(esperaCarga(3));
    QCOMPARE(listbox2->currentRow(), 2);
    QCOMPARE(edit1->text(), QStringLiteral("5.0000 mo"));

    // Renamed, in a list of the same length: the line at the same place.
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "9"}, {"Antorcha", "1"}, {"Linterna", "6"}}));
    QVERIFY(esperaCarga(4));
    QCOMPARE(listbox2->currentRow(), 2);
    QCOMPARE(edit1->text(), QStringLiteral("6.0000 mo"));
    // Renamed, and a line more: no place to keep, the first line.
    escribe(QStringLiteral("cosas.eng"),
            accesorios({{"Yesca", "9"}, {"Antorcha", "1"}, {"Candil", "6"}, {"Pedernal", "2"}}));
    QVERIFY(esperaCarga(5));
    QCOMPARE(listbox2->currentRow(), 0);
    listbox2->setCurrentRow(3);

    // Gone: the first line, as at start.
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "9"}, {"Antorcha", "1"}}));
    QVERIFY(esperaCarga(6));
    QCOMPARE(listbox2->currentRow(), 0);
    QCOMPARE(edit1->text(), QStringLiteral("9.0000 mo"));
    QCOMPARE(lineas("ListBox2"), QStringList({"Yesca               1 h   0.5 kg          Un accesorio",
                                              "Antorcha            1 h   0.5 kg          Un accesorio"}));
}

// Each way a file goes wrong or is saved: nothing crashes, the catalogue
// shown stays whole or becomes what was read whole, and no box is shown.
void TestRecarga::averias_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo"); // the status bar's, empty when the change loads
    QTest::newRow("truncated mid-entry") << "truncado"
                                         << "";
    QTest::newRow("replaced by rename") << "renombrado"
                                        << "";
    QTest::newRow("removed, then restored") << "borrado"
                                            << "No se ha recargado: falta cosas.eng";
    QTest::newRow("folder removed, then restored") << "carpeta"
                                                   << "No se ha recargado: no existe la carpeta";
    QTest::newRow("made unreadable") << "permisos"
                                     << "No se ha recargado: no hay permiso para leer cosas.eng";
    QTest::newRow("turned into a folder") << "directorio"
                                          << "No se ha recargado: cosas.eng es una carpeta";
}

void TestRecarga::averias()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    if (caso == QLatin1String("permisos") && ::geteuid() == 0)
        QSKIP("root reads every file");
    arranca();
    const QString cosas = QStringLiteral("cosas.eng");
    const QStringList antes = lineas("ListBox2");
    const QString precio = control<QLineEdit>(principal(), "Edit1").text();
    const QStringList armas = lineas("lista_filo");
    const QByteArray nuevo = accesorios({{"Yesca", "7"}, {"Pedernal", "8"}});

    if (caso == QLatin1String("truncado")) {
        QByteArray cortado = nuevo;
        cortado.chop(8); // inside the second entry's price line
        escribe(cosas, cortado);
        QVERIFY(esperaCarga(2));
        QCOMPARE(lineas("ListBox2"), QStringList({"Yesca               1 h   0.5 kg          Un accesorio",
                                                  "Pedernal            1 h   0.5 kg          Un accesorio"}));
        QVERIFY(m_ventanas->form2.catalogo().avisos() > 0);
        // The rest of the save: read again.
        escribe(cosas, nuevo);
        QVERIFY(esperaCarga(3));
        QCOMPARE(m_ventanas->form2.catalogo().avisos(), 0);
    } else if (caso == QLatin1String("renombrado")) {
        renombraEncima(cosas, nuevo);
        QVERIFY(esperaCarga(2));
        QCOMPARE(lineas("ListBox2").size(), 2);
        // The file saved by rename is watched again: a write in place is seen.
        QTest::qWait(400);
        escribe(cosas, accesorios({{"Yesca", "7"}}));
        QVERIFY(esperaCarga(3));
        QCOMPARE(lineas("ListBox2").size(), 1);
    } else {
        if (caso == QLatin1String("borrado")) {
            QVERIFY(QFile::remove(ruta(cosas)));
        } else if (caso == QLatin1String("carpeta")) {
            QVERIFY(QDir(m_carpeta).removeRecursively());
        } else if (caso == QLatin1String("permisos")) {
            QVERIFY(QFile::setPermissions(ruta(cosas), {}));
        } else {
            QVERIFY(QFile::remove(ruta(cosas)));
            QVERIFY(QDir().mkdir(ruta(cosas)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(estado(), motivo, espera);
        QCOMPARE(m_cargas->size(), 1);
        QVERIFY(!cajaError(principal()));
        QCOMPARE(lineas("ListBox2"), antes);
        QCOMPARE(control<QLineEdit>(principal(), "Edit1").text(), precio);
        QCOMPARE(lineas("lista_filo"), armas);
        QCOMPARE(m_ventanas->form2.catalogo()[Familia::accesorios].articulos.size(), antes.size());

        // Put right: the next change loads it, and the status bar says so.
        if (caso == QLatin1String("carpeta")) {
            QVERIFY(copiaMuestra(m_carpeta));
        } else if (caso == QLatin1String("directorio")) {
            QVERIFY(QDir().rmdir(ruta(cosas)));
        } else if (caso == QLatin1String("permisos")) {
            QVERIFY(QFile::setPermissions(ruta(cosas), QFile::ReadOwner | QFile::WriteOwner));
        }
        escribe(cosas, nuevo);
        QVERIFY(esperaCarga(2));
        QTRY_VERIFY2(estado().startsWith(QStringLiteral("Catálogo: ~/catalogo — ")), qPrintable(estado()));
        QCOMPARE(lineas("ListBox2").size(), 2);
        QCOMPARE(control<QLineEdit>(principal(), "Edit1").text(), QStringLiteral("7.0000 mo"));
        QVERIFY(!cajaError(principal()));
    }
}

// Fifty saves within a second give one or two reloads, not fifty.
void TestRecarga::cambiosSeguidos()
{
    arranca();
    for (int i = 0; i < 50; ++i) {
        escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", QByteArray::number(i)}}));
        QTest::qWait(15);
    }
    QVERIFY(esperaCarga(2));
    QTest::qWait(800);
    QVERIFY2(m_cargas->size() <= 3, qPrintable(QString::number(m_cargas->size())));
    QCOMPARE(control<QLineEdit>(principal(), "Edit1").text(), QStringLiteral("49.0000 mo"));
}

// Other files of the folder, an editor's swap file among them, do not reload.
void TestRecarga::otrosFicherosNoRecargan()
{
    arranca();
    escribe(QStringLiteral(".cosas.eng.swp"), "x");
    escribe(QStringLiteral("notas.txt"), "x");
    QVERIFY(QFile::remove(ruta(QStringLiteral("notas.txt"))));
    QTest::qWait(900);
    QCOMPARE(m_cargas->size(), 1);
    // A catalogue file that was missing and appears is read.
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
    QVERIFY(esperaCarga(2));
}

// A file that grows to 100,000 entries while watched is read whole.
void TestRecarga::crecimiento()
{
    arranca();
    QByteArray muchos;
    for (int i = 0; i < 100000; ++i)
        muchos += accesorio("Cosa " + QByteArray::number(i), QByteArray::number(i % 50));
    escribe(QStringLiteral("cosas.eng"), muchos);
    QVERIFY(esperaCarga(2));
    auto *listbox2 = &control<CajaLineas>(principal(), "ListBox2");
    QCOMPARE(listbox2->count(), 100000);
    QCOMPARE(listbox2->text(99999).left(10), QStringLiteral("Cosa 99999"));
    QCOMPARE(m_ventanas->form2.catalogo()[Familia::accesorios].articulos.size(), 100000);
}

// A load of a large catalogue shows the busy cursor while it runs, however
// it ends; a small one, which ends at once, does not.
void TestRecarga::cursorOcupado_data()
{
    QTest::addColumn<QString>("carga");
    QTest::addColumn<bool>("grande");
    QTest::newRow("start-up, large") << "arranque" << true;
    QTest::newRow("F5, large") << "F5" << true;
    QTest::newRow("a change, large") << "cambio" << true;
    QTest::newRow("F5 that fails, large") << "fallo" << true;
    QTest::newRow("F5, small") << "F5" << false;
}

void TestRecarga::cursorOcupado()
{
    QFETCH(QString, carga);
    QFETCH(bool, grande);
    QByteArray muchos;
    for (int i = 0; i < (grande ? 100000 : 10); ++i)
        muchos += accesorio("Cosa " + QByteArray::number(i), "1");
    const int busy = int(Qt::WaitCursor);
    if (carga == QLatin1String("arranque")) {
        escribe(QStringLiteral("cosas.eng"), muchos);
        arranca();
        QCOMPARE(m_cursores, QList<int>({busy}));
    } else {
        arranca();
        if (carga == QLatin1String("fallo"))
            QVERIFY(QFile::remove(ruta(QStringLiteral("armas.eng"))));
        escribe(QStringLiteral("cosas.eng"), muchos);
        if (carga == QLatin1String("cambio")) {
            QVERIFY(esperaCarga(2));
        } else {
            control<QAction>(principal(), "accionRecargar").trigger();
            QCOMPARE(m_cargas->size(), carga == QLatin1String("fallo") ? 1 : 2);
        }
        QCOMPARE(m_cursores.mid(1), carga == QLatin1String("fallo") ? QList<int>() : QList<int>({grande ? busy : -1}));
    }
    QVERIFY(!QGuiApplication::overrideCursor());
}

// While a trade dialog runs, a change waits until it is closed.
void TestRecarga::esperaAlDialogo()
{
    arranca();
    const QStringList antes = lineas("ListBox2");
    QStringList durante;
    int cargasDurante = -1;
    QTimer::singleShot(0, this, [&] {
        escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
        QTimer::singleShot(1500, this, [&] {
            durante = lineas("ListBox2");
            cargasDurante = int(m_cargas->size());
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->close();
        });
    });
    QTest::mouseClick(&control<QPushButton>(principal(), "Button5"),
                      Qt::LeftButton); // "Comprar", which runs until closed
    QCOMPARE(durante, antes);
    QCOMPARE(cargasDurante, 1);
    QCOMPARE(m_cargas->size(), 2);
    QCOMPARE(lineas("ListBox2").size(), 1);
}

// While the folder dialog runs, a change waits until it is closed: then it
// reloads the folder in use, before the folder chosen is opened.
void TestRecarga::dialogoDeCarpetaEspera_data()
{
    QTest::addColumn<bool>("abreOtra");
    QTest::newRow("cancelled") << false;
    QTest::newRow("another folder opened") << true;
}

void TestRecarga::dialogoDeCarpetaEspera()
{
    QFETCH(bool, abreOtra);
    arranca();
    const QString otra = otraCarpeta();
    const QStringList antes = lineas("ListBox2");
    QSignalSpy cambios(vigia(), &VigiaCatalogo::cambiado);
    enElDialogoDeCarpeta([&](QDialog &dialogo) {
        escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
        // The watcher told the window, which did not reload.
        QTRY_COMPARE_WITH_TIMEOUT(cambios.size(), 1, espera);
        QCOMPARE(m_cargas->size(), 1);
        QCOMPARE(lineas("ListBox2"), antes);
        if (abreOtra)
            abreEnElDialogo(dialogo, otra);
    });
    QCOMPARE(m_cargas->size(), abreOtra ? 3 : 2);
    QCOMPARE(m_ventanas->form2.carpeta(), abreOtra ? otra : m_carpeta);
    if (!abreOtra)
        QCOMPARE(lineas("ListBox2"), QStringList({"Yesca               1 h   0.5 kg          Un accesorio"}));
}

// A save that leaves a file without its watch (removed and created, renamed
// over), then F5 or "Abrir carpeta…" on the folder in use before the change
// has settled: every file is watched again, and the next save in place is read.
void TestRecarga::recargaEnLaEspera_data()
{
    QTest::addColumn<bool>("renombra");
    QTest::addColumn<bool>("dialogo");
    QTest::newRow("removed and created, F5") << false << false;
    QTest::newRow("renamed over, F5") << true << false;
    QTest::newRow("removed and created, the folder opened again") << false << true;
}

void TestRecarga::recargaEnLaEspera()
{
    QFETCH(bool, renombra);
    QFETCH(bool, dialogo);
    arranca();
    QStringList todos = {m_carpeta};
    for (Familia familia : ordenDeCarga)
        todos << ruta(nombreFichero(familia));
    todos.sort();
    QTRY_COMPARE(
        [&] {
            QStringList v = vigia()->vigilados();
            v.sort();
            return v;
        }(),
        todos);
    // Long enough for the reload to come inside it however slow the machine.
    vigia()->setEspera(2000);

    const QString cosas = QStringLiteral("cosas.eng");
    const QByteArray yesca = accesorios({{"Yesca", "1"}});
    if (renombra) {
        renombraEncima(cosas, yesca);
    } else {
        QVERIFY(QFile::remove(ruta(cosas)));
        escribe(cosas, yesca);
    }
    QTRY_VERIFY(vigia()->esperando());
    if (dialogo)
        enElDialogoDeCarpeta([&](QDialog &d) { abreEnElDialogo(d, m_carpeta); });
    else
        QTest::keyClick(&m_ventanas->form2, Qt::Key_F5);
    QCOMPARE(m_cargas->size(), 2);
    QCOMPARE(lineas("ListBox2").size(), 1);
    QVERIFY(!vigia()->esperando());
    QStringList vigilados = vigia()->vigilados();
    vigilados.sort();
    QCOMPARE(vigilados, todos);

    escribe(cosas, accesorios({{"Pedernal", "2"}, {"Yesca", "1"}}));
    QVERIFY(esperaCarga(3));
    QCOMPARE(lineas("ListBox2").size(), 2);
    QCOMPARE(m_cargas->size(), 3);
}

// A reload asked for shows what went wrong in a box too; the automatic one
// does not (averias).
void TestRecarga::f5MuestraElFallo()
{
    arranca();
    QVERIFY(QFile::remove(ruta(QStringLiteral("armas.eng"))));
    control<QAction>(principal(), "accionRecargar").trigger();
    QVERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("No se ha recargado: falta armas.eng"));
    QCOMPARE(estado(), QStringLiteral("No se ha recargado: falta armas.eng"));
    QVERIFY(!lineas("lista_filo").isEmpty());
    QCOMPARE(m_cargas->size(), 1);

    // Every file missing is named.
    cajaError(principal())->close();
    QTRY_VERIFY(!cajaError(principal()));
    QVERIFY(QFile::remove(ruta(QStringLiteral("cosas.eng"))));
    control<QAction>(principal(), "accionRecargar").trigger();
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("No se ha recargado: faltan cosas.eng y armas.eng"));
    QCOMPARE(estado(), QStringLiteral("No se ha recargado: faltan cosas.eng y armas.eng"));
}

// A start-up that could not read a file keeps its error box and its empty
// families; once the file is there, the reload gives every tab its first state.
void TestRecarga::arranqueIncompleto()
{
    QVERIFY(QFile::remove(ruta(QStringLiteral("armadura.eng"))));
    arranca();
    QTRY_VERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("File not found"));
    cajaError(principal())->close();
    QCOMPARE(estado(), QStringLiteral("Catálogo: ~/catalogo — no se ha cargado entero: falta armadura.eng"));
    QVERIFY(!control<QToolButton>(principal(), "avisos").isVisible());
    QCOMPARE(lineas("ListBox3").size(), 0);
    QCOMPARE(lineas("lista_filo").size(), 0);
    QVERIFY(control<QLineEdit>(principal(), "precioarma").text().isEmpty());
    QCOMPARE(control<QLineEdit>(principal(), "Preciomagicos").text(), QStringLiteral("4 mo"));

    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("FERIVO_CATALOGUE")).filePath(QStringLiteral("armadura.eng")),
                        ruta(QStringLiteral("armadura.eng"))));
    QVERIFY(esperaCarga(2));
    QVERIFY(!cajaError(principal()));
    QVERIFY(estado().startsWith(QStringLiteral("Catálogo: ~/catalogo — ")));
    QVERIFY(control<QToolButton>(principal(), "avisos").isVisibleTo(&m_ventanas->form2));
    for (const char *caja : {"ListBox3", "lista_filo", "lista_asta", "lista_aturdimiento", "lista_respiratorios"})
        QVERIFY2(control<CajaLineas>(principal(), caja).currentRow() == 0, caja);
    QVERIFY(control<QLineEdit>(principal(), "Edit2").text().endsWith(QLatin1String(" mo")));
    QVERIFY(!control<QLineEdit>(principal(), "Edit3").text().isEmpty());
    QVERIFY(control<QLineEdit>(principal(), "precioarma").text().endsWith(QLatin1String(" mo")));
    QVERIFY(control<QLineEdit>(principal(), "preciohierbas").text().endsWith(QLatin1String(" mo")));
    QCOMPARE(control<QListWidget>(principal(), "deschierbas").count(), 3);
}

// "Abrir carpeta…" loads the folder chosen and watches it from then on; a
// folder that cannot be read leaves the one in use.
void TestRecarga::abrirCarpeta()
{
    arranca();
    const QString otra = m_raiz.path() + QStringLiteral("/otra");
    QVERIFY(copiaMuestra(otra));

    QTimer::singleShot(50, this, [otra] {
        QWidget *dialogo = QApplication::activeModalWidget();
        QVERIFY(dialogo);
        QCOMPARE(dialogo->objectName(), QStringLiteral("abrirCarpeta"));
        auto *campo = dialogo->findChild<QLineEdit *>(QStringLiteral("ruta"));
        auto *abrir = dialogo->findChild<QPushButton *>(QStringLiteral("abrir"));
        campo->selectAll();
        QTest::keyClicks(campo, otra + QStringLiteral("/no-hay"));
        QVERIFY(!abrir->isEnabled());
        campo->selectAll();
        QTest::keyClicks(campo, otra);
        QVERIFY(abrir->isEnabled());
        QTest::mouseClick(abrir, Qt::LeftButton);
    });
    QTest::keyClick(&m_ventanas->form2, Qt::Key_O, Qt::ControlModifier);
    QTRY_COMPARE(m_cargas->size(), 2);
    QCOMPARE(m_ventanas->form2.carpeta(), otra);
    QVERIFY(estado().startsWith(QStringLiteral("Catálogo: ~/otra — ")));
    QVERIFY(lineas("ListBox2").size() > 3);

    // The old folder is no longer watched; the new one is.
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
    QTest::qWait(800);
    QCOMPARE(m_cargas->size(), 2);
    QFile fichero(otra + QStringLiteral("/cosas.eng"));
    QVERIFY(fichero.open(QIODevice::WriteOnly));
    fichero.write(accesorios({{"Yesca", "1"}}));
    fichero.close();
    QVERIFY(esperaCarga(3));
    QCOMPARE(lineas("ListBox2").size(), 1);

    m_ventanas->form2.abreCarpeta(m_raiz.path() + QStringLiteral("/no-hay"));
    QCOMPARE(m_cargas->size(), 3);
    QVERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(),
             QStringLiteral("No se ha abierto «%1/no-hay»: no existe la carpeta").arg(m_raiz.path()));
    QCOMPARE(m_ventanas->form2.carpeta(), otra);
    QVERIFY(estado().startsWith(QStringLiteral("Catálogo: ~/otra — ")));
}

// "Abrir carpeta…" on a folder without the catalogue names the folder and
// what it misses; the folder in use stays, its status bar unchanged, and a
// change to it that was waiting still reloads it.
void TestRecarga::carpetaSinCatalogo_data()
{
    QTest::addColumn<QStringList>("quita");
    QTest::addColumn<QString>("carpetaEn"); // a file made a folder
    QTest::addColumn<QString>("motivo");
    QTest::newRow("empty") << QStringList({"cosas.eng", "transpor.eng", "armadura.eng", "plantas.eng", "armas.eng"})
                           << ""
                           << "faltan cosas.eng, transpor.eng, armadura.eng, plantas.eng y armas.eng";
    QTest::newRow("one missing") << QStringList({"armas.eng"}) << ""
                                 << "falta armas.eng";
    QTest::newRow("two missing") << QStringList({"armas.eng", "cosas.eng"}) << ""
                                 << "faltan cosas.eng y armas.eng";
    QTest::newRow("one missing, one a folder") << QStringList({"transpor.eng"}) << "plantas.eng"
                                               << "falta transpor.eng; plantas.eng es una carpeta";
    QTest::newRow("one a folder") << QStringList() << "armadura.eng"
                                  << "armadura.eng es una carpeta";
}

void TestRecarga::carpetaSinCatalogo()
{
    QFETCH(QStringList, quita);
    QFETCH(QString, carpetaEn);
    QFETCH(QString, motivo);
    arranca();
    const QString otra = otraCarpeta();
    for (const QString &nombre : quita)
        QVERIFY(QFile::remove(otra + u'/' + nombre));
    if (!carpetaEn.isEmpty()) {
        QVERIFY(QFile::remove(otra + u'/' + carpetaEn));
        QVERIFY(QDir(otra).mkdir(carpetaEn));
    }
    const QString antes = estado();
    const QStringList lineasAntes = lineas("ListBox2");
    vigia()->setEspera(2000);
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Yesca", "1"}}));
    QTRY_VERIFY(vigia()->esperando());

    enElDialogoDeCarpeta([&](QDialog &dialogo) { abreEnElDialogo(dialogo, otra); });
    QVERIFY(cajaError(principal()));
    QCOMPARE(cajaError(principal())->text(), QStringLiteral("No se ha abierto «%1»: %2").arg(otra, motivo));
    QCOMPARE(m_ventanas->form2.carpeta(), m_carpeta);
    QCOMPARE(m_cargas->size(), 1);
    QCOMPARE(estado(), antes);
    QCOMPARE(lineas("ListBox2"), lineasAntes);

    // The change waiting for the folder in use is read.
    QVERIFY(esperaCarga(2));
    QCOMPARE(lineas("ListBox2"), QStringList({"Yesca               1 h   0.5 kg          Un accesorio"}));
    QVERIFY(estado().startsWith(QStringLiteral("Catálogo: ~/catalogo — ")));
}

// The problems window says what the checker says of the same files, and
// follows every reload; its text can be copied.
void TestRecarga::ventanaProblemas()
{
    escribe(QStringLiteral("cosas.eng"), accesorios({{"Antorcha", "1,5"}, {"Cuerda", "2"}}) + "Farol  1 h\r\n3|3|\r\n");
    arranca();
    QList<Comprobacion> comprobaciones;
    for (Familia familia : todasLasFamilias) {
        QFile fichero(ruta(nombreFichero(familia)));
        QVERIFY(fichero.open(QIODevice::ReadOnly));
        comprobaciones << compruebaDatos(familia, fichero.readAll(), nombreFichero(familia));
    }
    const QStringList esperado = informe(comprobaciones);
    QVERIFY2(esperado.first().startsWith(QLatin1String("cosas.eng:2:")), qPrintable(esperado.join(u'\n')));
    QVERIFY2(esperado.contains(QStringLiteral("cosas.eng — 3 entradas, 4 avisos")), qPrintable(esperado.join(u'\n')));

    control<QAction>(principal(), "accionProblemas").trigger();
    auto *ventana = m_ventanas->form2.findChild<VentanaProblemas *>(QStringLiteral("problemas"));
    QVERIFY(ventana && ventana->isVisible());
    QCOMPARE(ventana->windowTitle(), QStringLiteral("Problemas del catálogo"));
    QCOMPARE(ventana->texto().split(u'\n'), esperado);
    QCOMPARE(control<QAction>(principal(), "accionProblemas").text(), QStringLiteral("&Problemas (4)…"));

    // The main window takes input while it is open.
    QVERIFY(!QApplication::activeModalWidget());
    control<CajaLineas>(principal(), "ListBox2").setCurrentRow(1);
    QCOMPARE(control<QLineEdit>(principal(), "Edit1").text(), QStringLiteral("2.0000 mo"));

    auto *texto = ventana->findChild<QAbstractItemView *>(QStringLiteral("textoProblemas"));
    QCOMPARE(texto->editTriggers(), QAbstractItemView::NoEditTriggers);
    texto->setFocus();
    QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(texto, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), esperado.join(u'\n'));

    escribe(QStringLiteral("cosas.eng"), accesorios({{"Antorcha", "1"}}));
    QVERIFY(esperaCarga(2));
    QVERIFY(ventana->texto().contains(QStringLiteral("cosas.eng — 1 entrada, 0 avisos")));
    QVERIFY(!ventana->texto().contains(QLatin1String("aviso:")));
    QCOMPARE(control<QAction>(principal(), "accionProblemas").text(), QStringLiteral("&Problemas (0)…"));
}

// The guide shows the installed guide's tables; the about box names the
// folder in use and Qt's version.
void TestRecarga::guiaYAcercaDe()
{
    arranca();
    control<QAction>(principal(), "accionGuia").trigger();
    auto *guia = m_ventanas->form2.findChild<QWidget *>(QStringLiteral("guia"));
    QVERIFY(guia && guia->isVisible());
    QCOMPARE(guia->windowTitle(), QStringLiteral("Guía del catálogo"));
    auto *texto = guia->findChild<QTextBrowser *>(QStringLiteral("textoGuia"));
    QVERIFY(texto->toPlainText().contains(QLatin1String("cosas.eng")));
    QVERIFY(texto->toHtml().contains(QLatin1String("<table")));
    QVERIFY(texto->toPlainText().contains(QLatin1String("F5")));

    control<QAction>(principal(), "accionAcercaDe").trigger();
    auto *acerca = m_ventanas->form2.findChild<QMessageBox *>(QStringLiteral("acercaDe"));
    QVERIFY(acerca && acerca->isVisible());
    QVERIFY(acerca->text().contains(QLatin1String("~/catalogo")));
    QVERIFY(acerca->text().contains(QLatin1String(qVersion())));
    QVERIFY(acerca->text().contains(QLatin1String("GPL")));
    acerca->close();
}

QTEST_MAIN(TestRecarga)
#include "tst_recarga.moc"
