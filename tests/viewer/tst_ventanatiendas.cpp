// The "Tiendas" window over a copy of the sample catalogue and its shops:
// opened from the menu and by Ctrl+T, its rows and prices, the filter, the
// stock by number, buying and selling through the trade dialogs, a folder
// without a readable tiendas.eng, and the window kept as it was across the
// reloads of the shops and of the whole catalogue.
#include "manejo.h"
#include "modelotienda.h"
#include "problemas.h"
#include "usuario.h"
#include "ventanas.h"
#include "vigia.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// These four must match the section names in the sample's tiendas.eng letter for letter, since
// eligeTienda() looks them up in the combo box by exact text.
const QString herreria = QStringLiteral("Herrería de Bruno");
const QString herbolario = QStringLiteral("Herbolario de la Vieja Tomasa");
const QString carreta = QStringLiteral("Carreta de Mercader Ambulante");
const QString bazar = QStringLiteral("Gran Bazar de la Capital");

} // namespace

// A test starts its own main window with arranca(), works through the real widgets, and leaves the
// teardown to cleanup(). The widgets are found by object name, so renaming one in the program
// breaks the tests that ask for it.
class TestVentanaTiendas : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name: this one runs once before the tests, cleanup()
    // after each row of each test, and a slot ending in _data fills the table that QFETCH reads in
    // its namesake.
    void initTestCase();
    void cleanup();

    void abre_data();
    void abre();
    void filasYPrecios();
    void filtro_data();
    void filtro();
    void existencias();
    void comercia_data();
    void comercia();
    void hojaDeLaTienda();
    void sinTiendas_data();
    void sinTiendas();
    void quitadoConLaVentanaAbierta();
    void guardadoDeTiendas();
    void recargaConserva();
    void recargaTrasElDialogo();
    void accesible();

private:
    // The main window over a copy of the sample catalogue, its shops as
    // given (none: the sample's; an empty array: no tiendas.eng).
    void arranca(const std::optional<QByteArray> &tiendas = std::nullopt);
    // The reference is good only while m_ventanas holds the same windows; cleanup() destroys them.
    QWidget &ventana();
    QWidget &abreTiendas();
    void eligeTienda(const QString &nombre);
    // Every row of the window's view, each column.
    QList<QStringList> filas();
    // Built from m_carpeta on each call, so it names the copied file only once arranca() or the
    // test itself has set the folder.
    QString ruta() const { return m_carpeta + QStringLiteral("/tiendas.eng"); }
    // The pointer is dereferenced unchecked, so the main window must exist and have its watcher as
    // a child when this is called.
    VigiaCatalogo &vigia() { return *m_ventanas->form2.findChild<VigiaCatalogo *>(); }

    // One temporary directory serves the whole run and is deleted with the test object. It holds
    // the catalogue copy and, beside it, the file that guardadoDeTiendas() renames into place.
    QTemporaryDir m_raiz;
    QString m_carpeta;
    // Owns the main window and, through it, the shops window. It is null between tests.
    std::unique_ptr<Ventanas> m_ventanas;
};

// A failure here makes Qt Test skip the tests themselves, which suits a missing temporary
// directory: nothing could be copied.
void TestVentanaTiendas::initTestCase()
{
    QVERIFY(m_raiz.isValid());
    // Tests close and destroy windows all the time. With Qt's default, closing the last one would
    // ask the application to quit while later tests still need its event loop.
    QApplication::setQuitOnLastWindowClosed(false);
    callaPlataforma();
}

void TestVentanaTiendas::cleanup()
{
    // Message boxes go first, while the window they may belong to still exists; the reset then
    // destroys the windows.
    cierraMensajes();
    m_ventanas.reset();
}

// The folder is fully prepared before the window exists, so the first load already sees the shops
// file the test asked for. On return that load has finished and the watcher is running with its
// test delay.
void TestVentanaTiendas::arranca(const std::optional<QByteArray> &tiendas)
{
    m_carpeta = m_raiz.path() + QStringLiteral("/catalogo");
    QVERIFY(copiaMuestra(m_carpeta));
    // No value keeps the sample's file. A value removes it first, and only a non-empty one writes
    // a new file, so QByteArray() stands for a missing tiendas.eng and not for an empty one.
    if (tiendas) {
        QFile::remove(ruta());
        if (!tiendas->isEmpty()) {
            QFile f(ruta());
            // The file is closed, and so flushed, when f leaves this block, before the window
            // reads the folder.
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(*tiendas) == tiendas->size());
        }
    }
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.setCarpeta(m_carpeta);
    // The spy has to be in place before show(): a load that finished earlier would go uncounted
    // and the wait below would time out.
    QSignalSpy cargas(&m_ventanas->form2, &Tform2::catalogoCargado);
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    QTRY_COMPARE(cargas.size(), 1);
    // The 400 ms pause in recargaTrasElDialogo() relies on this delay being much shorter. Raise it
    // and that test could pass merely because the change had not been noticed yet.
    vigia().setEspera(50);
}

QWidget &TestVentanaTiendas::ventana()
{
    return control<QWidget>(m_ventanas->form2, "tiendas");
}

// Goes through the menu action, as a user would, because the shops window does not exist until it
// is first opened.
QWidget &TestVentanaTiendas::abreTiendas()
{
    control<QAction>(m_ventanas->form2, "accionTiendas").trigger();
    return ventana();
}

void TestVentanaTiendas::eligeTienda(const QString &nombre)
{
    auto &tienda = control<QComboBox>(ventana(), "tienda");
    // findText() matches the whole text and its case by default and gives -1 for a name not in the
    // list, which the next line reports by name.
    const int i = tienda.findText(nombre);
    QVERIFY2(i >= 0, qPrintable(nombre));
    tienda.setCurrentIndex(i);
}

// Reads the model the view is showing, so a typed filter is already applied. The columns are name,
// family with any subgroup, list price and shop price, as in Antorcha, Accesorios, 0.0300 mo,
// 0.0315 mo. The result is a copy of the texts, so it can be compared with the rows after a later
// change.
QList<QStringList> TestVentanaTiendas::filas()
{
    const QAbstractItemModel *modelo = control<QTableView>(ventana(), "articulos").model();
    QList<QStringList> todas;
    for (int f = 0; f < modelo->rowCount(); ++f) {
        QStringList fila;
        for (int c = 0; c < modelo->columnCount(); ++c)
            fila << modelo->index(f, c).data().toString();
        todas << fila;
    }
    return todas;
}

// Made the first time it is opened, by the menu or by Ctrl+T; it does not
// block the main window.
void TestVentanaTiendas::abre_data()
{
    QTest::addColumn<bool>("teclado");
    QTest::newRow("menu") << false;
    QTest::newRow("Ctrl+T") << true;
}

void TestVentanaTiendas::abre()
{
    QFETCH(bool, teclado);
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    // Nothing may carry this name yet; otherwise the check after the action would not show that
    // the action made the window.
    QVERIFY(!form2.findChild<QWidget *>(QStringLiteral("tiendas")));
    auto &accion = control<QAction>(form2, "accionTiendas");
    QCOMPARE(accion.text(), QStringLiteral("&Tiendas…"));
    if (teclado) {
        // A shortcut fires only in the active window, so the key press would be lost without this.
        QVERIFY(activa(form2));
        QTest::keyClick(&form2, Qt::Key_T, Qt::ControlModifier);
    } else {
        accion.trigger();
    }
    QWidget &w = ventana();
    QVERIFY(w.isVisible());
    QCOMPARE(w.windowTitle(), QStringLiteral("Tiendas"));
    QVERIFY(!w.isModal());
    QVERIFY(!QApplication::activeModalWidget());
    const auto &tienda = control<QComboBox>(w, "tienda");
    QStringList nombres;
    for (int i = 0; i < tienda.count(); ++i)
        nombres << tienda.itemText(i);
    // The order matters too: the combo box follows the file, and the first shop is the one chosen
    // on opening.
    QCOMPARE(nombres, QStringList({herreria, herbolario, carreta, bazar}));
    QCOMPARE(tienda.currentIndex(), 0);
    QVERIFY(!control<QLabel>(w, "sinTiendas").isVisible());
}

// A shop that carries everything: every line of the lists in the sheet's
// order, at its markup; one with a stock shows its count and its place.
void TestVentanaTiendas::filasYPrecios()
{
    arranca();
    abreTiendas();
    eligeTienda(bazar);
    const QList<QStringList> todas = filas();
    // The expected count is added up from the loaded catalogue, so adding articles to the sample
    // does not break this check.
    qsizetype lineas = 0;
    for (Familia familia : todasLasFamilias)
        lineas += m_ventanas->form2.catalogo()[familia].lineas.size();
    QCOMPARE(todas.size(), lineas);
    // The Bazar's markup is 5 %: 0.0300 × 1.05 = 0.0315.
    QCOMPARE(todas.first(), QStringList({"Antorcha", "Accesorios", "0.0300 mo", "0.0315 mo"}));
    // The families in the order of the tabs, never back.
    const QStringList orden = {"Accesorios", "Armas", "Armaduras", "Hierbas", "Transportes"};
    int antes = 0;
    for (const QStringList &fila : todas) {
        // Only the part before the first " › " is the family; a text without that separator is
        // taken whole. An unknown family gives -1, which is below the starting 0 and fails the
        // check.
        const int familia = int(orden.indexOf(fila[1].section(QStringLiteral(" › "), 0, 0)));
        QVERIFY2(familia >= antes, qPrintable(fila.join(u'|')));
        antes = familia;
    }
    // Index 4 is Transportes, so the rows did reach the last family. Without this, a list that
    // stopped early would still count as ordered.
    QCOMPARE(antes, 4);
    QCOMPARE(control<QLabel>(ventana(), "descripcion").text(),
             QStringLiteral("Ciudad · recargo +5 % · %1 artículos").arg(todas.size()));
    // A shop that carries everything draws no stock, so the number and the button that changes it
    // are hidden.
    QVERIFY(!control<QSpinBox>(ventana(), "numeroExistencias").isVisible());
    QVERIFY(!control<QPushButton>(ventana(), "reponer").isVisible());

    eligeTienda(herreria);
    QCOMPARE(filas().size(), 12);
    QCOMPARE(control<QLabel>(ventana(), "descripcion").text(),
             QStringLiteral("Pueblo · recargo +20 % · 12 artículos en existencias"));
    QVERIFY(control<QSpinBox>(ventana(), "numeroExistencias").isVisible());
    // "Arma" is the common start of Armas and Armaduras, so both are accepted; the ammunition
    // subgroup is not.
    for (const QStringList &fila : filas())
        QVERIFY2(fila[1].startsWith(QLatin1String("Arma")) && !fila[1].contains(QLatin1String("Proyectiles")),
                 qPrintable(fila.join(u'|')));
}

// The rows whose name holds every word, without case or accents.
void TestVentanaTiendas::filtro_data()
{
    QTest::addColumn<QString>("texto");
    // The words are given in lower case and without accents, because the test compares them with
    // the lower-cased name and folds no accents itself.
    QTest::addColumn<QStringList>("palabras");
    QTest::newRow("one word, its case and accents changed") << "DÁGA" << QStringList{"daga"};
    QTest::newRow("two words in any order") << "mano hacha" << QStringList{"hacha", "mano"};
    // Matches no article, which covers the empty table and the disabled trade buttons.
    QTest::newRow("nothing") << "zzz" << QStringList{"zzz"};
}

void TestVentanaTiendas::filtro()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, palabras);
    arranca();
    abreTiendas();
    eligeTienda(bazar);
    const QList<QStringList> todas = filas();
    QList<QStringList> esperadas;
    for (const QStringList &fila : todas) {
        const QString nombre = fila[0].toLower();
        // The expected rows are worked out here independently of the window's filter, and keep the
        // order of the unfiltered list.
        if (std::all_of(palabras.cbegin(), palabras.cend(), [&](const QString &p) { return nombre.contains(p); }))
            esperadas << fila;
    }
    // If the words matched every row, a filter that did nothing would pass.
    QVERIFY(esperadas.size() < todas.size());
    auto &filtro = control<QLineEdit>(ventana(), "filtro");
    QTest::keyClicks(&filtro, texto);
    QCOMPARE(filas(), esperadas);
    // With no row left there is nothing to trade, so both buttons must be disabled.
    const bool hay = !esperadas.isEmpty();
    QCOMPARE(control<QPushButton>(ventana(), "comprar").isEnabled(), hay);
    QCOMPARE(control<QPushButton>(ventana(), "vender").isEnabled(), hay);
    filtro.clear();
    // Clearing the text must bring back the same rows in the same order.
    QCOMPARE(filas(), todas);
}

// The same number gives the same stock; "Reponer" draws another number.
void TestVentanaTiendas::existencias()
{
    arranca();
    abreTiendas();
    eligeTienda(carreta);
    auto &numero = control<QSpinBox>(ventana(), "numeroExistencias");
    QCOMPARE(numero.value(), 1);
    QCOMPARE(numero.minimum(), 1);
    QCOMPARE(numero.maximum(), 999999);
    const QList<QStringList> primera = filas();
    QCOMPARE(primera.size(), 8);
    numero.setValue(2);
    const QList<QStringList> segunda = filas();
    QCOMPARE(segunda.size(), 8);
    // Both stocks have eight rows, so the difference must lie in the articles and not in the
    // count.
    QVERIFY(segunda != primera);
    numero.setValue(1);
    QCOMPARE(filas(), primera);
    for (int i = 0; i < 3; ++i) {
        const int antes = numero.value();
        pulsa(ventana(), QStringLiteral("reponer"));
        // The new number must differ from the one before it, or the press would seem to do
        // nothing. Three presses give a repeated number more chances to show up.
        QVERIFY(numero.value() != antes);
    }
    const QList<QStringList> repuesta = filas();
    const int n = numero.value();
    // Setting a spin box to the value it already has signals no change. Moving to a different
    // number first, 2 when n is 1 and otherwise 1, makes the return to n draw the stock again.
    numero.setValue(n == 1 ? 2 : 1);
    numero.setValue(n);
    QCOMPARE(filas(), repuesta);
}

// The dialog gets the first characters of the line as the tab's button hands
// them, the shop's price, and the shop's place.
void TestVentanaTiendas::comercia_data()
{
    QTest::addColumn<QString>("tienda");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("compra");
    QTest::addColumn<QString>("articulo");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<int>("lugar");
    // The purchase receives the line up to the 1, while the sale below receives four characters
    // more, "1 h  " in place of "1". Spaces count, so the texts must be kept exactly.
    QTest::newRow("an accessory bought") << bazar << "antorcha" << true << "Antorcha           1"
                                         << "0.0315 mo" << 3;
    QTest::newRow("an accessory sold") << bazar << "antorcha" << false << "Antorcha           1 h  "
                                       << "0.0315 mo" << 3;
    // A weapon's line is cut further along than an accessory's. The price is the Bazar's again:
    // 2.0000 × 1.05 = 2.1000. Place 3 is the option that stands for its city.
    QTest::newRow("a weapon sold") << bazar << "daga" << false << "Daga               |½ as.  |0.4/0.6 |  1"
                                   << "2.1000 mo" << 3;
}

void TestVentanaTiendas::comercia()
{
    QFETCH(QString, tienda);
    QFETCH(QString, filtro);
    QFETCH(bool, compra);
    QFETCH(QString, articulo);
    QFETCH(QString, precio);
    QFETCH(int, lugar);
    arranca();
    abreTiendas();
    eligeTienda(tienda);
    // The test selects no row itself: the buttons act on the row the window has selected once the
    // filter is typed.
    QTest::keyClicks(&control<QLineEdit>(ventana(), "filtro"), filtro);
    QString nombre;
    QString leido;
    QString dialogo;
    // No option has index -1, so a dialog that was never examined cannot pass as one with the
    // right place.
    int lugarLeido = -1;
    // The click does not return while the modal dialog runs, so the second function examines the
    // dialog from inside and must close it. The values are copied to locals because the dialog may
    // be gone afterwards.
    const int vistos = sobreModales([&] { pulsa(ventana(), compra ? "comprar" : "vender"); },
                                    [&](QWidget &modal) {
                                        dialogo = modal.objectName();
                                        nombre = edit(modal, "name").text();
                                        leido = edit(modal, "precioreal").text();
                                        lugarLeido = elegido(modal, "Lugar");
                                        modal.close();
                                    });
    // Exactly one dialog: none would mean the button did nothing, and more would overwrite the
    // values read.
    QCOMPARE(vistos, 1);
    QCOMPARE(dialogo, compra ? QStringLiteral("Form3") : QStringLiteral("Form4"));
    QCOMPARE(nombre, articulo);
    QCOMPARE(leido, precio);
    QCOMPARE(lugarLeido, lugar);
}

// "Hoja de precios…" opens the sheet's dialog with the shop shown chosen,
// its place fixed.
void TestVentanaTiendas::hojaDeLaTienda()
{
    arranca();
    abreTiendas();
    eligeTienda(carreta);
    QString dialogo;
    QString elegida;
    // Starts false, so the final check also fails if the dialog never opens.
    bool lugarFijo = false;
    const int vistos = sobreModales([&] { pulsa(ventana(), QStringLiteral("hojaTienda")); },
                                    [&](QWidget &modal) {
                                        dialogo = modal.objectName();
                                        elegida = control<QComboBox>(modal, "tiendaHoja").currentText();
                                        // The first place button stands for the group: disabled
                                        // means the shop decides the place.
                                        lugarFijo = !control<QWidget>(modal, "lugar_0").isEnabled();
                                        modal.close();
                                    });
    QCOMPARE(vistos, 1);
    QCOMPARE(dialogo, QStringLiteral("hojaPrecios"));
    QCOMPARE(elegida, carreta);
    QVERIFY(lugarFijo);
}

// Without a readable tiendas.eng the five load and the window says why in
// one line; an unreadable one is also a problem in the status bar and the
// problems window, a missing one is not.
void TestVentanaTiendas::sinTiendas_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    // Empty means that no problem is expected. The same column thus decides whether the status bar
    // gives the reason and whether the problem count is 0 or 1.
    QTest::addColumn<QString>("problema");
    QTest::newRow("missing") << "falta"
                             << "falta tiendas.eng"
                             << "";
    QTest::newRow("a folder") << "carpeta"
                              << "tiendas.eng es una carpeta"
                              << "tiendas.eng: error: es una carpeta, no un fichero";
    QTest::newRow("unreadable") << "permisos"
                                << "no hay permiso para leer tiendas.eng"
                                << "tiendas.eng: error: no hay permiso para leer el fichero";
}

void TestVentanaTiendas::sinTiendas()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    QFETCH(QString, problema);
    // Permission bits do not bind a user such as root, who could read the file anyway, so the row
    // ends here when comoOtroUsuario() returns true.
    if (caso == QLatin1String("permisos") && comoOtroUsuario())
        return;
    m_carpeta = m_raiz.path() + QStringLiteral("/catalogo");
    if (caso == QLatin1String("falta")) {
        arranca(QByteArray());
    } else if (caso == QLatin1String("carpeta")) {
        arranca(QByteArray());
        // The file must be gone before a folder can take its name, hence the start without one and
        // the reload after.
        QVERIFY(QDir().mkdir(ruta()));
        m_ventanas->form2.recarga();
    } else {
        arranca();
        // Taken away only after the first load has read the file, so the reload must also drop the
        // shops it already had.
        QVERIFY(QFile::setPermissions(ruta(), {}));
        m_ventanas->form2.recarga();
    }
    Tform2 &form2 = m_ventanas->form2;
    cierraMensajes();
    // The shops file does not count towards a complete catalogue: the articles load whatever
    // happens to it.
    QVERIFY(form2.catalogo().completo());
    QVERIFY(form2.catalogo().articulos() > 0);
    const QString estado = control<QLabel>(form2, "estado").accessibleName();
    // Compares two yes-or-no answers: the bar must give the reason for an unreadable file and must
    // not give it for a missing one.
    QCOMPARE(estado.contains(QStringLiteral("sin tiendas (%1)").arg(motivo)), !problema.isEmpty());
    // The unreadable file is an error, so the count of warnings stays at 0 in all three rows.
    QVERIFY2(estado.endsWith(QLatin1String(", 0 avisos")), qPrintable(estado));
    QWidget &w = abreTiendas();
    const auto &linea = control<QLabel>(w, "sinTiendas");
    QVERIFY(linea.isVisible());
    QCOMPARE(linea.text(), QStringLiteral("No hay tiendas: %1. La «Guía del catálogo», en el menú Ayuda, explica "
                                          "cómo escribirlo.")
                               .arg(motivo));
    QCOMPARE(control<QComboBox>(w, "tienda").count(), 0);
    QVERIFY(filas().isEmpty());
    QVERIFY(!control<QPushButton>(w, "comprar").isEnabled());
    control<QAction>(form2, "accionProblemas").trigger();
    const QStringList problemas =
        control<VentanaProblemas>(form2, "problemas").texto().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(problemas.contains(problema), !problema.isEmpty());
    QCOMPARE(control<QAction>(form2, "accionProblemas").text(),
             QStringLiteral("&Problemas (%1)…").arg(problema.isEmpty() ? 0 : 1));
}

// The file removed while the window is open: the shops alone are read again,
// and the window says there are none.
void TestVentanaTiendas::quitadoConLaVentanaAbierta()
{
    arranca();
    QWidget &w = abreTiendas();
    // Both spies start after the first load, so they count only what the removal causes.
    QSignalSpy catalogo(&m_ventanas->form2, &Tform2::catalogoCargado);
    QSignalSpy tiendas(&m_ventanas->form2, &Tform2::tiendasCargadas);
    QVERIFY(QFile::remove(ruta()));
    // The test never asks for a reload; the watcher has to notice the removal while this line runs
    // the event loop.
    QTRY_VERIFY(control<QLabel>(w, "sinTiendas").isVisible());
    QCOMPARE(tiendas.size(), 1);
    QCOMPARE(catalogo.size(), 0);
    QVERIFY(filas().isEmpty());
    QCOMPARE(control<QComboBox>(w, "tienda").count(), 0);
}

// A save of tiendas.eng, in place or by a file renamed over it, reads the
// shops again and nothing else; a finding of the new file counts in the bar.
void TestVentanaTiendas::guardadoDeTiendas()
{
    arranca();
    QWidget &w = abreTiendas();
    QSignalSpy catalogo(&m_ventanas->form2, &Tform2::catalogoCargado);
    QFile f(ruta());
    QVERIFY(f.open(QIODevice::Append));
    // The leading line break keeps the new header off the end of the sample's last line. The
    // unknown place "aldea" is there to earn one warning, yet the shop must still be listed.
    QVERIFY(f.write("\r\n[Taberna]\r\nlugar: aldea\r\n") > 0);
    f.close();
    QTRY_COMPARE(control<QComboBox>(w, "tienda").count(), 5);
    QCOMPARE(control<QComboBox>(w, "tienda").itemText(4), QStringLiteral("Taberna"));
    QCOMPARE(catalogo.size(), 0);
    const QString estado = control<QLabel>(m_ventanas->form2, "estado").accessibleName();
    // The comma and the singular matter: ", 1 aviso" at the end rules out 11 as well as the
    // plural.
    QVERIFY2(estado.endsWith(QLatin1String(", 1 aviso")), qPrintable(estado));
    control<QAction>(m_ventanas->form2, "accionProblemas").trigger();
    const QString problemas = control<VentanaProblemas>(m_ventanas->form2, "problemas").texto();
    // With the multiline option, ^ matches at the start of each line of the text. Line and column
    // are left open, so edits to the sample do not break the check.
    QVERIFY2(problemas.contains(QRegularExpression(QStringLiteral("^tiendas\\.eng:\\d+:\\d+: aviso: .*«aldea»"),
                                                   QRegularExpression::MultilineOption)),
             qPrintable(problemas));

    // By rename: the new file has the sample's four again.
    const QString nuevo = m_raiz.path() + QStringLiteral("/tiendas.eng");
    // QFile::copy() refuses to overwrite, so any leftover has to go first.
    QFile::remove(nuevo);
    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("FERIVO_CATALOGUE")).filePath(QStringLiteral("tiendas.eng")), nuevo));
    // The C function replaces an existing file on POSIX systems in one step; QFile::rename() would
    // refuse because the target exists.
    QVERIFY(::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(ruta()).constData()) == 0);
    QTRY_COMPARE(control<QComboBox>(w, "tienda").count(), 4);
    QCOMPARE(catalogo.size(), 0);
}

// F5 keeps the shop, the article selected and the stock number; a shop gone
// gives the first one, with the number kept.
void TestVentanaTiendas::recargaConserva()
{
    arranca();
    QWidget &w = abreTiendas();
    eligeTienda(herreria);
    auto &numero = control<QSpinBox>(w, "numeroExistencias");
    // Any number but the starting 1 will do, so that a reset to the default would be noticed.
    numero.setValue(42);
    auto &vista = control<QTableView>(w, "articulos");
    vista.selectRow(3);
    // The selection is checked by the article's name, since a reload rebuilds the rows.
    const QString articulo = filas()[3][0];
    m_ventanas->form2.recarga();
    // Checked without waiting: recarga() has finished its work when it returns.
    QCOMPARE(control<QComboBox>(w, "tienda").currentText(), herreria);
    QCOMPARE(numero.value(), 42);
    QCOMPARE(vista.selectionModel()->selectedRows().value(0).data().toString(), articulo);

    QFile f(ruta());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Neither shop is the Herrería, so the window must fall back to the first, whose stock of 3
    // gives the three rows checked below.
    QVERIFY(f.write("[Otra]\r\nexistencias: 3\r\n[Segunda]\r\n") > 0);
    f.close();
    m_ventanas->form2.recarga();
    QCOMPARE(control<QComboBox>(w, "tienda").currentText(), QStringLiteral("Otra"));
    QCOMPARE(numero.value(), 42);
    QCOMPARE(filas().size(), 3);
    // The fallback shop starts with its first row selected, so the trade buttons have an article
    // to act on.
    QCOMPARE(vista.selectionModel()->selectedRows().value(0).row(), 0);
}

// A save while the shop's buy dialog runs is read once the dialog closes.
void TestVentanaTiendas::recargaTrasElDialogo()
{
    arranca();
    QWidget &w = abreTiendas();
    eligeTienda(bazar);
    int durante = -1;
    const int vistos = sobreModales([&] { pulsa(w, QStringLiteral("comprar")); },
                                    [&](QWidget &modal) {
                                        QFile f(ruta());
                                        QVERIFY(f.open(QIODevice::Append));
                                        QVERIFY(f.write("\r\n[Taberna]\r\n") > 0);
                                        f.close();
                                        // Runs the event loop long enough for the watcher to
                                        // notice the save. The count must still be 4 then, which
                                        // shows that the reading was put off and not merely late.
                                        QTest::qWait(400);
                                        durante = control<QComboBox>(w, "tienda").count();
                                        modal.close();
                                    });
    QCOMPARE(vistos, 1);
    QCOMPARE(durante, 4);
    // The postponed reading comes after the dialog closes, with no further save to trigger it, and
    // keeps the chosen shop.
    QTRY_COMPARE(control<QComboBox>(w, "tienda").count(), 5);
    QCOMPARE(control<QComboBox>(w, "tienda").currentText(), bazar);
}

// Every control has a name for screen readers; a row reads "name, where, price".
void TestVentanaTiendas::accesible()
{
    arranca();
    QWidget &w = abreTiendas();
    eligeTienda(herreria);
    for (QWidget *control : w.findChildren<QWidget *>()) {
        // Only the window's direct children that are visible and can take the focus are checked.
        // Inner parts, such as a spin box's own line edit, have another parent, and scroll bars
        // are left out.
        if (control->isVisible() && control->focusPolicy() != Qt::NoFocus && !control->inherits("QScrollBar")
            && control->parentWidget() == &w)
            QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
    }
    const QAbstractItemModel *modelo = control<QTableView>(w, "articulos").model();
    const QModelIndex primera = modelo->index(0, 0);
    const QStringList fila = filas().first();
    QCOMPARE(primera.data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("%1, %2, %3").arg(fila[0], fila[1], fila[3]));
}

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestVentanaTiendas)
#include "tst_ventanatiendas.moc"
