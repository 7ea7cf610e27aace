// The search window driven as a user drives it, over the main window on the
// sample catalogue.
#include "buscador.h"
#include "cajalineas.h"
#include "cargadores.h"
#include "manejo.h"
#include "ventanas.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

// init and cleanup run around every test and every data row, so each one gets a new main window
// with nothing searched or selected by an earlier one. The helpers find controls by object name;
// renaming a control in the windows breaks them here at run time, not when compiling.
class TestBuscador : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void opensWithCtrlF();
    void queries_data();
    void queries();
    void keysMoveInTheResults();
    void goToResult_data();
    void goToResult();
    void pricesAtTheChosenPlace();
    void placeOfThePrice_data();
    void placeOfThePrice();
    void rowsFitTheView();
    void longNamesGiveWay();
    void descriptionSnippets();
    void doubleClickGoesToo();
    void escapeChangesNothing();
    void reopensWithTheLastQuerySelected();
    void newIndexRefreshesTheResults();
    void manyResultsComeInBatches();
    void accessibleNames();

private:
    // The leading :: reaches the free function of the same name, which this member would otherwise
    // hide. It gives a reference, turned here into a pointer.
    template <typename T>
    T *control(QWidget &ventana, const char *name)
    {
        return &::control<T>(ventana, QLatin1String(name));
    }
    template <typename T>
    T *principal(const char *name)
    {
        return control<T>(m_ventanas->form2, name);
    }
    // Null until the search window is first asked for, as opensWithCtrlF checks. The three helpers
    // below dereference it, so abre must run before them. Once closed, the window stays a child of
    // the main one and is still found, only hidden.
    Buscador *buscador() { return m_ventanas->form2.findChild<Buscador *>(QStringLiteral("buscador")); }
    QLineEdit *consulta() { return control<QLineEdit>(*buscador(), "consulta"); }
    QListView *resultados() { return control<QListView>(*buscador(), "resultados"); }
    QString cuenta() { return control<QLabel>(*buscador(), "cuenta")->text(); }
    // Ctrl+F on the main window; the search window is then shown.
    void abre();
    void busca(const QString &texto);
    // "name @ place @ price" of each result, in order.
    QStringList vistos();
    QString pestana();
    QStringList detalles();
    // What the main window shows: tab, sub-tabs, every selected line, the price fields.
    QStringList estado();
    // Where the delegate puts the texts of a row, as the view paints it now.
    static DelegadoResultado::Disposicion disposicion(QListView *vista, int fila);
    // Every text of the row's layout stands within the view's width, the
    // price and its place whole, the name left of them.
    static void dentroDeLaVista(QListView *vista, int fila);

    // The directory the tests were started from. init moves to the catalogue's directory and
    // cleanup comes back here.
    QString m_cwd;
    // Owned for one test only: made in init, destroyed in cleanup.
    std::unique_ptr<Ventanas> m_ventanas;
};

void TestBuscador::initTestCase()
{
    m_cwd = QDir::currentPath();
}

void TestBuscador::init()
{
    // The environment variable FERIVO_CATALOGUE must name the sample catalogue's directory. This
    // comes before the windows are made, so that they already find the catalogue in the current
    // directory when they load it.
    QVERIFY(QDir::setCurrent(qEnvironmentVariable("FERIVO_CATALOGUE")));
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    // The catalogue loads once the window is shown.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    // Shortcuts and focus need an active window, so a test doesn't start until the main window is
    // one.
    QVERIFY(activa(m_ventanas->form2));
}

void TestBuscador::cleanup()
{
    // The windows go first, while the current directory is still the one they worked in.
    m_ventanas.reset();
    QDir::setCurrent(m_cwd);
}

// Used for the first opening and for later ones. A failed check in a helper such as this returns
// from the helper only, and the calling test goes on, so the first failure reported is the one to
// look at.
void TestBuscador::abre()
{
    // Waits, because after an earlier search window closes the main one may take a moment to
    // become active, and until then the shortcut would not reach it.
    QTRY_COMPARE(QApplication::activeWindow(), &m_ventanas->form2);
    QTest::keyClick(&m_ventanas->form2, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(buscador());
    QVERIFY(buscador()->isVisible());
    // The tests type right after this call, so it ends only when the query line has the focus.
    QTRY_COMPARE(QApplication::focusWidget(), consulta());
}

void TestBuscador::busca(const QString &texto)
{
    // Clears the previous query with keys rather than setText, so the window sees the same edits
    // as from a user.
    consulta()->selectAll();
    QTest::keyClick(consulta(), Qt::Key_Backspace);
    QTest::keyClicks(consulta(), texto);
}

QStringList TestBuscador::vistos()
{
    QStringList lineas;
    // Only the rows the model has loaded so far are read. A long result comes in batches, so this
    // list can be shorter than the number in cuenta.
    const QAbstractItemModel *modelo = resultados()->model();
    for (int i = 0; i < modelo->rowCount(); ++i) {
        const QModelIndex index = modelo->index(i, 0);
        lineas << QStringList{index.data().toString(), index.data(ModeloResultados::LugarRol).toString(),
                              index.data(ModeloResultados::PrecioRol).toString()}
                      .join(QStringLiteral(" @ "));
    }
    return lineas;
}

QString TestBuscador::pestana()
{
    auto *notebook = principal<QTabWidget>("TabbedNotebook1");
    return notebook->tabText(notebook->currentIndex());
}

QStringList TestBuscador::detalles()
{
    QStringList lineas;
    auto *box = principal<QListWidget>("deschierbas");
    for (int i = 0; i < box->count(); ++i)
        lineas << box->item(i)->text();
    return lineas;
}

QStringList TestBuscador::estado()
{
    // This local list hides the member function of the same name. Two snapshots of one window list
    // the same fields in the same order, so they can be compared whole to tell whether anything
    // visible has changed.
    QStringList vistos{pestana(), QString::number(principal<QTabWidget>("TabbedNotebook2")->currentIndex()),
                       QString::number(principal<QStackedWidget>("TabbedNotebook3")->currentIndex()),
                       QString::number(principal<QTabWidget>("TabbedNotebook4")->currentIndex())};
    for (CajaLineas *box : m_ventanas->form2.findChildren<CajaLineas *>())
        vistos << box->objectName() + QLatin1Char('=') + QString::number(box->currentRow());
    for (const char *edit : {"Edit1", "Edit2", "Edit3", "Edit4", "precioarma", "preciohierbas"})
        vistos << principal<QLineEdit>(edit)->text();
    return vistos << detalles();
}

DelegadoResultado::Disposicion TestBuscador::disposicion(QListView *vista, int fila)
{
    const QModelIndex index = vista->model()->index(fila, 0);
    QStyleOptionViewItem opcion;
    // initFrom takes the palette, the state and the whole widget's rectangle from the view; the
    // next line replaces that rectangle with the row's, on which the layout depends.
    opcion.initFrom(vista);
    opcion.rect = vista->visualRect(index);
    opcion.widget = vista;
    // Asks the delegate's own layout function, so the tests measure the boxes it works out and not
    // a copy of its arithmetic.
    return DelegadoResultado::disposicion(opcion, index.data(ModeloResultados::FilaRol).value<FilaResultado>());
}

void TestBuscador::dentroDeLaVista(QListView *vista, int fila)
{
    const QModelIndex index = vista->model()->index(fila, 0);
    const DelegadoResultado::Disposicion d = disposicion(vista, fila);
    const int ancho = vista->viewport()->width();
    const QString donde = QStringLiteral("row %1, %2").arg(fila).arg(index.data().toString());
    // right() is the last pixel inside a rectangle, so in a viewport 300 wide it may be 299 at
    // most, hence the strict comparison.
    QVERIFY2(vista->visualRect(index).right() < ancho, qPrintable(donde));
    for (const DelegadoResultado::Pieza *pieza : {&d.nombre, &d.precio, &d.enLugar, &d.lugar, &d.fragmento}) {
        // A piece without text isn't drawn, so its box is not checked.
        if (!pieza->texto.isEmpty())
            QVERIFY2(pieza->caja.left() >= 0 && pieza->caja.right() < ancho, qPrintable(donde + u' ' + pieza->texto));
    }
    const QFontMetrics medidas = vista->fontMetrics();
    // The price must equal the model's text in full and have a box wide enough for it: when space
    // runs short the name is cut, never the price or its place.
    QCOMPARE(d.precio.texto, index.data(ModeloResultados::PrecioRol).toString());
    QVERIFY(d.precio.caja.width() >= medidas.horizontalAdvance(d.precio.texto));
    QCOMPARE(d.enLugar.texto, index.data(ModeloResultados::EnLugarRol).toString());
    QVERIFY(d.enLugar.caja.width() >= medidas.horizontalAdvance(d.enLugar.texto));
    // Articles with a single price have no place phrase, and then there is no order to check
    // between the two boxes.
    QVERIFY(d.enLugar.texto.isEmpty() || d.precio.caja.right() < d.enLugar.caja.left());
    // The name's box ends before the price begins, so a long name can't run under it.
    QVERIFY2(d.nombre.caja.right() < d.precio.caja.left(), qPrintable(donde));
    if (!d.fragmento.texto.isEmpty())
        QVERIFY2(d.lugar.caja.right() < d.fragmento.caja.left(), qPrintable(donde));
}

void TestBuscador::opensWithCtrlF()
{
    // The search window is made on first use, not along with the main window.
    QVERIFY(!buscador());
    auto *accion = principal<QAction>("accionBuscar");
    QCOMPARE(accion->text(), QStringLiteral("&Buscar…"));
    QCOMPARE(accion->shortcut(), QKeySequence(QKeySequence::Find));
    QCOMPARE(m_ventanas->form2.accionBuscar(), accion);
    abre();
    QCOMPARE(buscador()->windowTitle(), QStringLiteral("Buscar en el catálogo"));
    // Being a child of the main window is also what lets buscador() find it.
    QCOMPARE(buscador()->parentWidget(), &m_ventanas->form2);
    QCOMPARE(consulta()->text(), QString());
    QCOMPARE(cuenta(), QStringLiteral("Escriba parte del nombre o de la descripción de un artículo"));
}

void TestBuscador::queries_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("esperados");
    QTest::addColumn<QString>("cuenta");

    QTest::newRow("two weapons of one box")
        << QStringLiteral("ballesta")
        << QStringList{QStringLiteral("Ballesta ligera @ Armas › Proyectiles @ 30.0000 mo"),
                       QStringLiteral("Ballesta pesada @ Armas › Proyectiles @ 50.0000 mo")}
        << QStringLiteral("2 artículos");
    // The typed word has neither ñ nor á and is in capitals, yet finds "cáñamo": both sides are
    // compared without accents or case.
    QTest::newRow("accents and case ignored")
        << QStringLiteral("CANAMO") << QStringList{QStringLiteral("Cuerda de cáñamo @ Accesorios @ 0.4000 mo")}
        << QStringLiteral("1 artículo");
    QTest::newRow("words in any order") << QStringLiteral("guerra caballo")
                                        << QStringList{QStringLiteral("Caballo de guerra @ Transportes @ 500.0000 mo")}
                                        << QStringLiteral("1 artículo");
    // Two names hold both words. "Media armadura" doesn't, so it is found by the rest of its text
    // and comes last.
    QTest::newRow("names first, then the rest")
        << QStringLiteral("cota malla")
        << QStringList{QStringLiteral("Cota de malla élfica @ Armaduras @ 2500.0000 mo"),
                       QStringLiteral("Cota de malla larga @ Armaduras @ 200.0000 mo"),
                       QStringLiteral("Media armadura @ Armaduras @ 500.0000 mo")}
        << QStringLiteral("3 artículos");
    QTest::newRow("a poison page") << QStringLiteral(
        "pulmon") << QStringList{QStringLiteral("Pulmón negro @ Hierbas › Veneno › Respiratorio @ 500.0000 mo")}
                                   << QStringLiteral("1 artículo");
    QTest::newRow("no match") << QStringLiteral("zzzz") << QStringList{} << QStringLiteral("Ningún artículo");
    // Blanks alone count as no query, so the prompt comes back instead of the "no article"
    // message.
    QTest::newRow("all blank, as empty") << QStringLiteral(
        "   ") << QStringList{} << QStringLiteral("Escriba parte del nombre o de la descripción de un artículo");
}

void TestBuscador::queries()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, esperados);
    QFETCH(QString, cuenta);
    abre();
    busca(texto);
    QCOMPARE(vistos(), esperados);
    // The QFETCH variable hides the helper of the same name, so this-> is needed to read the
    // label.
    QCOMPARE(this->cuenta(), cuenta);
    // With no results there is no current row to check.
    if (!esperados.isEmpty())
        QCOMPARE(resultados()->currentIndex().row(), 0);
}

void TestBuscador::keysMoveInTheResults()
{
    abre();
    busca(QStringLiteral("a"));
    const int n = resultados()->model()->rowCount();
    // The page keys need a list longer than one page, so the sample catalogue must hold enough
    // articles with an "a".
    QVERIFY(n > 40);
    // The label counts all the matches and n only the loaded rows, so this holds as long as the
    // matches fit in the first batch. It also takes n to be under a thousand, since larger counts
    // are written with a separator.
    QCOMPARE(cuenta(), QStringLiteral("%1 artículos").arg(n));
    QCOMPARE(resultados()->currentIndex().row(), 0);
    // All keys go to the query line, which passes the moves on to the list. The focus and the text
    // must stay as they were, as checked below, so that the user can keep typing.
    QTest::keyClick(consulta(), Qt::Key_Down);
    QTest::keyClick(consulta(), Qt::Key_Down);
    QCOMPARE(resultados()->currentIndex().row(), 2);
    QTest::keyClick(consulta(), Qt::Key_Up);
    QCOMPARE(resultados()->currentIndex().row(), 1);
    QTest::keyClick(consulta(), Qt::Key_PageDown);
    const int pagina = resultados()->currentIndex().row();
    // The page down started from row 1, so passing row 3 shows that it moved more than a line or
    // two.
    QVERIFY(pagina > 3);
    QTest::keyClick(consulta(), Qt::Key_PageUp);
    QVERIFY(resultados()->currentIndex().row() < pagina);
    QCOMPARE(QApplication::focusWidget(), consulta());
    QCOMPARE(consulta()->text(), QStringLiteral("a"));
    // The next keystroke makes the first result current again.
    QTest::keyClicks(consulta(), QStringLiteral("r"));
    QCOMPARE(resultados()->currentIndex().row(), 0);
    // "ar" can only match fewer articles than "a", so the list must have been searched again.
    QVERIFY(resultados()->model()->rowCount() < n);
}

void TestBuscador::goToResult_data()
{
    // One row for each kind of place a result can lead to: the three plain tabs, the six weapon
    // sub-tabs, a herb page and a poison page. fila is the zero-based line in the main window's
    // list, not in the results, and campo is the price field that must be filled.
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("pestana");
    QTest::addColumn<QString>("pagina"); // the sub-tab or herb page, "Veneno/…" for a poison
    QTest::addColumn<QString>("caja");
    QTest::addColumn<int>("fila");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("precio");

    QTest::newRow("accessory") << QStringLiteral("silbato") << QStringLiteral("Accesorios") << QString()
                               << QStringLiteral("ListBox2") << 31 << QStringLiteral("Edit1")
                               << QStringLiteral("0.1000 mo");
    QTest::newRow("transport") << QStringLiteral("trineo") << QStringLiteral("Transportes") << QString()
                               << QStringLiteral("ListBox1") << 13 << QStringLiteral("Edit4")
                               << QStringLiteral("80.0000 mo");
    QTest::newRow("armour") << QStringLiteral("paves") << QStringLiteral("Armaduras") << QString()
                            << QStringLiteral("ListBox3") << 18 << QStringLiteral("Edit2")
                            << QStringLiteral("25.0000 mo");
    QTest::newRow("weapon: Filo") << QStringLiteral("estoque") << QStringLiteral("Armas") << QStringLiteral("Filo")
                                  << QStringLiteral("lista_filo") << 4 << QStringLiteral("precioarma")
                                  << QStringLiteral("25.0000 mo");
    QTest::newRow("weapon: Contundentes")
        << QStringLiteral("cachiporra") << QStringLiteral("Armas") << QStringLiteral("Contundentes")
        << QStringLiteral("lista_contundentes") << 4 << QStringLiteral("precioarma") << QStringLiteral("0.3000 mo");
    QTest::newRow("weapon: A 2 manos") << QStringLiteral("baston largo") << QStringLiteral("Armas")
                                       << QStringLiteral("A 2 manos") << QStringLiteral("lista_2manos") << 4
                                       << QStringLiteral("precioarma") << QStringLiteral("0.2000 mo");
    QTest::newRow("weapon: Proyectiles") << QStringLiteral("honda") << QStringLiteral("Armas")
                                         << QStringLiteral("Proyectiles") << QStringLiteral("lista_proyectiles") << 5
                                         << QStringLiteral("precioarma") << QStringLiteral("0.1000 mo");
    QTest::newRow("weapon: Arrojadizas") << QStringLiteral("boleadoras") << QStringLiteral("Armas")
                                         << QStringLiteral("Arrojadizas") << QStringLiteral("lista_arrojadizas") << 4
                                         << QStringLiteral("precioarma") << QStringLiteral("0.8000 mo");
    QTest::newRow("weapon: De asta") << QStringLiteral("tridente") << QStringLiteral("Armas")
                                     << QStringLiteral("De asta") << QStringLiteral("lista_asta") << 5
                                     << QStringLiteral("precioarma") << QStringLiteral("7.0000 mo");
    QTest::newRow("herb") << QStringLiteral("yesera") << QStringLiteral("Hierbas") << QStringLiteral("Huesos")
                          << QStringLiteral("Lista_huesos") << 1 << QStringLiteral("preciohierbas")
                          << QStringLiteral("140.0000 mo");
    QTest::newRow("poison") << QStringLiteral("tenaza") << QStringLiteral("Hierbas")
                            << QStringLiteral("Veneno/Muscular") << QStringLiteral("lista_vmusculos") << 1
                            << QStringLiteral("preciohierbas") << QStringLiteral("95.0000 mo");
}

void TestBuscador::goToResult()
{
    QFETCH(QString, texto);
    QFETCH(QString, pestana);
    QFETCH(QString, pagina);
    QFETCH(QString, caja);
    QFETCH(int, fila);
    QFETCH(QString, campo);
    QFETCH(QString, precio);

    abre();
    busca(texto);
    // The first result is the article: "honda" also finds "Piedras de honda", after it.
    QVERIFY(!vistos().isEmpty());
    // The lines read "name @ place @ price", so the price is checked at the end and the name is
    // the part before the first separator.
    QVERIFY2(vistos().first().endsWith(precio), qPrintable(vistos().first()));
    const QString nombre = vistos().first().section(QStringLiteral(" @ "), 0, 0);
    QTest::keyClick(consulta(), Qt::Key_Return);

    QVERIFY(!buscador()->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &m_ventanas->form2);
    // As in queries, the test data hides the helper, so this-> calls the function.
    QCOMPARE(this->pestana(), pestana);
    auto *armas = principal<QTabWidget>("TabbedNotebook2");
    auto *hierbas = principal<QStackedWidget>("TabbedNotebook3");
    auto *venenos = principal<QTabWidget>("TabbedNotebook4");
    if (pestana == QStringLiteral("Armas"))
        QCOMPARE(armas->tabText(armas->currentIndex()), pagina);
    if (pestana == QStringLiteral("Hierbas")) {
        const QStringList paginas = pagina.split(u'/');
        // Herb pages are a stack without tab texts, so they are checked by index: 14 for the
        // poisons and 6 for "Huesos", the one other page in the data. A row for another herb page
        // needs its index here.
        QCOMPARE(hierbas->currentIndex(), paginas.first() == QStringLiteral("Veneno") ? 14 : 6);
        // "Veneno/Muscular" splits in two, and the second part names the tab among the poisons; a
        // plain herb page has a single part.
        if (paginas.size() > 1)
            QCOMPARE(venenos->tabText(venenos->currentIndex()), paginas.last());
    }
    auto *lista = principal<CajaLineas>(qPrintable(caja));
    QVERIFY(lista->isVisible());
    QCOMPARE(lista->currentRow(), fila);
    // Current and selected are separate states in Qt, so both are checked; a line could be current
    // without being highlighted.
    QVERIFY(lista->selectionModel()->isRowSelected(fila, {}));
    QVERIFY(lista->text(fila).startsWith(nombre));
    // Scrolled into view.
    const QRect linea = lista->visualRect(lista->model()->index(fila, 0));
    QVERIFY(linea.top() >= 0 && linea.bottom() <= lista->viewport()->height());
    QCOMPARE(principal<QLineEdit>(qPrintable(campo))->text(), precio);

    // What a click on the line shows.
    const QStringList mostrado = estado();
    QVERIFY(!detalles().isEmpty());
    // Any other line will do: the first, or the second when the article itself is the first.
    const int otra = fila == 0 ? 1 : 0;
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(lista->model()->index(otra, 0)).center());
    // Shows that the click did change something; otherwise the comparison below would pass even if
    // clicks had no effect.
    QVERIFY(estado() != mostrado);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualRect(lista->model()->index(fila, 0)).center());
    QCOMPARE(estado(), mostrado);
}

void TestBuscador::pricesAtTheChosenPlace()
{
    // "Granja" on the accessory tab: the results and the field show its price.
    auto *granja = principal<QRadioButton>("RadioGroup2_0");
    // Clicks near the left edge, where the button's round mark is, as the middle of a wide button
    // may fall outside its text.
    QTest::mouseClick(granja, Qt::LeftButton, {}, QPoint(6, granja->height() / 2));
    abre();
    busca(QStringLiteral("cuerda canamo"));
    // The same article costs 0.4000 at the place the window starts with, as queries expects, so
    // 0.5000 shows that the choice of place reached the results.
    QCOMPARE(vistos(), QStringList{QStringLiteral("Cuerda de cáñamo @ Accesorios @ 0.5000 mo")});
    // Key_Enter is the keypad's key; goToResult uses Key_Return, so both are covered.
    QTest::keyClick(consulta(), Qt::Key_Enter);
    QCOMPARE(principal<QLineEdit>("Edit1")->text(), QStringLiteral("0.5000 mo"));
    QCOMPARE(principal<CajaLineas>("ListBox2")->currentRow(), 6);
}

void TestBuscador::placeOfThePrice_data()
{
    QTest::addColumn<QString>("lugar"); // the radio button clicked first, if any
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("leido"); // what a screen reader reads of the first result

    // Accessories and transports have a price per place, and the phrase after the price says which
    // one is shown. Armour and weapons have one price: no phrase follows, even after a place is
    // chosen on the armour tab.
    QTest::newRow("accessory, as the window starts")
        << QString() << QStringLiteral("cuerda canamo")
        << QStringLiteral("Cuerda de cáñamo, Accesorios, 0.4000 mo en la ciudad");
    QTest::newRow("accessory at the farm") << QStringLiteral("RadioGroup2_0") << QStringLiteral("cuerda canamo")
                                           << QStringLiteral("Cuerda de cáñamo, Accesorios, 0.5000 mo en la granja");
    QTest::newRow("transport in the village")
        << QStringLiteral("RadioGroup1_1") << QStringLiteral("trineo")
        << QStringLiteral("Trineo con seis perros, Transportes, 60.0000 mo en el pueblo");
    QTest::newRow("armour: one price") << QStringLiteral("RadioGroup3_1") << QStringLiteral("paves")
                                       << QStringLiteral("Pavés, Armaduras, 25.0000 mo");
    QTest::newRow("weapon: one price") << QString() << QStringLiteral("estoque")
                                       << QStringLiteral("Estoque, Armas › Filo, 25.0000 mo");
}

void TestBuscador::placeOfThePrice()
{
    QFETCH(QString, lugar);
    QFETCH(QString, texto);
    QFETCH(QString, leido);
    if (!lugar.isEmpty()) {
        auto *boton = principal<QRadioButton>(qPrintable(lugar));
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(6, boton->height() / 2));
        // Makes sure that the click hit the button; a miss would otherwise look like a wrong
        // price.
        QVERIFY(boton->isChecked());
    }
    abre();
    busca(texto);
    QVERIFY(resultados()->model()->rowCount() > 0);
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(resultados());
    // The list's accessible children are its rows, so child 0 is the first result.
    QCOMPARE(lista->child(0)->text(QAccessible::Name), leido);
    dentroDeLaVista(resultados(), 0);
}

void TestBuscador::rowsFitTheView()
{
    abre();
    busca(QStringLiteral("a"));
    QListView *vista = resultados();
    // The vertical bar takes width from the rows, so the test is only worth something while it is
    // shown.
    QVERIFY(vista->verticalScrollBar()->isVisible());
    QVERIFY(!vista->horizontalScrollBar()->isVisible());
    // The rows shown at the top, then after scrolling down and up again.
    for (const Qt::Key tecla : {Qt::Key_unknown, Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageUp}) {
        if (tecla != Qt::Key_unknown)
            QTest::keyClick(consulta(), tecla);
        // The row at the top left corner is the first one visible; the loop goes down from there
        // until a row starts below the viewport.
        const QModelIndex primera = vista->indexAt(QPoint(1, 1));
        QVERIFY(primera.isValid());
        for (int fila = primera.row();
             fila < vista->model()->rowCount()
             && vista->visualRect(vista->model()->index(fila, 0)).top() < vista->viewport()->height();
             ++fila)
            dentroDeLaVista(vista, fila);
        QVERIFY(!vista->horizontalScrollBar()->isVisible());
        // A hidden bar isn't enough: a maximum of 0 shows that there is nothing to scroll
        // sideways.
        QCOMPARE(vista->horizontalScrollBar()->maximum(), 0);
    }
    // Two pages down and one up must leave the list scrolled, or the rounds above would have
    // checked the same rows each time.
    QVERIFY(vista->verticalScrollBar()->value() > 0);
}

void TestBuscador::longNamesGiveWay()
{
    ListaArticulos lista;
    // The literal is split after \xf1, the ñ in Latin-1, because the "a" that follows is a
    // hexadecimal digit and would be read as part of the escape. The second line holds the three
    // prices by place; the farm takes the first, 123456.5, which is wide enough to squeeze the
    // name.
    const LineasCarga lineas =
        cargaDatos(Familia::accesorios,
                   "Cuerda de ca\xf1"
                   "amo trenzada por los marineros del puerto viejo de la costa  2 h  3 kg  Gruesa\r\n"
                   "123456.5|2|3|\r\n",
                   lista)
            .lineas;
    IndiceBusqueda indice;
    indice.indexa(Familia::accesorios, lista, lineas);
    // The window is given the place and the catalogue lines through functions, so it works here
    // without a main window. They refer to lineas, and fijaIndice receives the address of indice;
    // both are declared earlier and so outlive the window.
    Buscador solo([](Familia) { return Lugar::granja; }, [&](Familia, int entrada) { return lineas.linea(entrada); });
    solo.fijaIndice(&indice);
    solo.abre();
    QVERIFY(QTest::qWaitForWindowExposed(&solo));
    // "gruesa" stands only in the description, so the row also carries a snippet and has five
    // texts to fit.
    QTest::keyClicks(control<QLineEdit>(solo, "consulta"), QStringLiteral("gruesa"));
    auto *vista = control<QListView>(solo, "resultados");
    QCOMPARE(vista->model()->rowCount(), 1);
    const DelegadoResultado::Disposicion d = disposicion(vista, 0);
    QCOMPARE(d.precio.texto, QStringLiteral("123456.5000 mo"));
    QCOMPARE(d.enLugar.texto, QStringLiteral("en la granja"));
    QVERIFY2(d.nombre.texto.startsWith(QStringLiteral("Cuerda de cañamo")) && d.nombre.texto.endsWith(u'…'),
             qPrintable(d.nombre.texto));
    // The name must fit its box even when measured in bold, which is usually wider than the view's
    // own font.
    QFont negrita = vista->font();
    negrita.setBold(true);
    QVERIFY(QFontMetrics(negrita).horizontalAdvance(d.nombre.texto) <= d.nombre.caja.width());
    // The double blanks of the catalogue line become single ones in the snippet.
    QCOMPARE(d.fragmento.texto, QStringLiteral("2 h 3 kg Gruesa"));
    dentroDeLaVista(vista, 0);
}

void TestBuscador::descriptionSnippets()
{
    abre();
    busca(QStringLiteral("raiz"));
    // Hides the helper on purpose: here each line pairs the name with its snippet instead of place
    // and price.
    QStringList vistos;
    const QAbstractItemModel *modelo = resultados()->model();
    for (int i = 0; i < modelo->rowCount(); ++i) {
        const QModelIndex index = modelo->index(i, 0);
        vistos << index.data().toString() + QStringLiteral(": ")
                      + index.data(ModeloResultados::FragmentoRol).toString();
        dentroDeLaVista(resultados(), i);
    }
    // Names that hold the word show no words around it.
    QCOMPARE(vistos, (QStringList{
                         QStringLiteral("Raíz yunquera: "),
                         QStringLiteral("Raíz de toro: "),
                         QStringLiteral("Raíz de Ormal: "),
                         QStringLiteral("Yesera: Raíz blanca y calcárea de los barrancos secos…"),
                         QStringLiteral("Flojera: Raíz de las riberas que afloja los músculos como un…"),
                     }));
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(resultados());
    QCOMPARE(lista->child(3)->text(QAccessible::Name),
             QStringLiteral("Yesera, Hierbas › Huesos, 140.0000 mo, Raíz blanca y calcárea de los barrancos secos…"));
    // Drawn after the place, whole or cut after a word.
    for (int fila : {3, 4}) {
        const QString fragmento = resultados()->model()->index(fila, 0).data(ModeloResultados::FragmentoRol).toString();
        const QString dibujado = disposicion(resultados(), fila).fragmento.texto;
        QVERIFY2(!dibujado.isEmpty() && dibujado.endsWith(u'…'), qPrintable(dibujado));
        // Without the ellipsis, a shortened text must be the start of the full snippet, and the
        // next character there a blank or a punctuation mark. "Raíz blanca…" passes because a
        // blank follows "blanca"; "Raíz blan…" would fail.
        const QString corte = dibujado.chopped(1);
        QVERIFY2(dibujado == fragmento
                     || (fragmento.startsWith(corte) && QStringView(u" .,;:").contains(fragmento.at(corte.size()))),
                 qPrintable(dibujado));
    }
}

void TestBuscador::doubleClickGoesToo()
{
    abre();
    busca(QStringLiteral("arco"));
    QCOMPARE(vistos().size(), 3);
    // Taken before the clicks, while the list is still on screen.
    const QRect tercera = resultados()->visualRect(resultados()->model()->index(2, 0));
    // A click, then a double click: QTest sends the second press with the double click.
    QTest::mouseClick(resultados()->viewport(), Qt::LeftButton, {}, tercera.center());
    QTest::mouseDClick(resultados()->viewport(), Qt::LeftButton, {}, tercera.center());
    QVERIFY(!buscador()->isVisible());
    // The 2 here is the line in the main window's list; it happens to equal the row clicked in the
    // results.
    QCOMPARE(principal<CajaLineas>("lista_proyectiles")->currentRow(), 2);
    QCOMPARE(principal<QLineEdit>("precioarma")->text(), QStringLiteral("45.0000 mo"));
}

void TestBuscador::escapeChangesNothing()
{
    // Taken before the search window opens, so that opening it, typing and moving are all covered
    // by the comparison.
    const QStringList antes = estado();
    abre();
    busca(QStringLiteral("tenaza"));
    QTest::keyClick(consulta(), Qt::Key_Down);
    QTest::keyClick(consulta(), Qt::Key_Escape);
    QVERIFY(!buscador()->isVisible());
    QCOMPARE(estado(), antes);
}

void TestBuscador::reopensWithTheLastQuerySelected()
{
    abre();
    busca(QStringLiteral("yesera"));
    // Closes the window by going to a result, so the query must be kept after success too.
    QTest::keyClick(consulta(), Qt::Key_Return);
    QVERIFY(!buscador()->isVisible());
    abre();
    QCOMPARE(consulta()->text(), QStringLiteral("yesera"));
    // The whole text is selected, so the next key typed replaces it and no clearing is needed, as
    // the last step shows.
    QCOMPARE(consulta()->selectedText(), QStringLiteral("yesera"));
    QCOMPARE(vistos().size(), 1);
    // Typing replaces it.
    QTest::keyClicks(consulta(), QStringLiteral("tenaza"));
    QCOMPARE(consulta()->text(), QStringLiteral("tenaza"));
}

void TestBuscador::newIndexRefreshesTheResults()
{
    // A search window on its own, shown over no main window.
    ListaArticulos armas;
    // Not const, unlike in the other tests: the second load below replaces it, and the function
    // given to the window reads it by reference, so it then sees the new lines.
    LineasCarga lineas =
        cargaDatos(Familia::armas, "Ballesta de mano|1|1/1|1|0|01|PROYECTIL|\r\n30|\r\n", armas).lineas;
    IndiceBusqueda indice;
    indice.indexa(Familia::armas, armas, lineas);
    // Weapons have a single price, so the place given here doesn't affect what is shown.
    Buscador solo([](Familia) { return Lugar::ciudad; }, [&](Familia, int entrada) { return lineas.linea(entrada); });
    solo.fijaIndice(&indice);
    solo.abre();
    QTest::keyClicks(control<QLineEdit>(solo, "consulta"), QStringLiteral("ballesta"));
    QCOMPARE(control<QLabel>(solo, "cuenta")->text(), QStringLiteral("1 artículo"));
    // Another load, as after a reload: the open window shows its results for its query.
    lineas = cargaDatos(
                 Familia::armas,
                 "Ballesta ligera|1|1/1|1|0|01|PROYECTIL|\r\n35|\r\nBallesta pesada|1|1/1|1|0|01|PROYECTIL|\r\n50|\r\n",
                 armas)
                 .lineas;
    // The list and the lines have already been replaced, while the window still holds the first
    // index. The new one must be built from them and handed over before the window is used again.
    // A second object keeps the first one alive until the change.
    IndiceBusqueda nuevo;
    nuevo.indexa(Familia::armas, armas, lineas);
    solo.fijaIndice(&nuevo);
    QCOMPARE(control<QLabel>(solo, "cuenta")->text(), QStringLiteral("2 artículos"));
    const QModelIndex segunda = control<QListView>(solo, "resultados")->model()->index(1, 0);
    QCOMPARE(segunda.data().toString(), QStringLiteral("Ballesta pesada"));
    QCOMPARE(segunda.data(ModeloResultados::PrecioRol).toString(), QStringLiteral("50.0000 mo"));
    // After the refresh the first result is current, as after typing.
    QCOMPARE(control<QListView>(solo, "resultados")->currentIndex().row(), 0);

    // The main window's index, rebuilt, gives the open window the same results.
    abre();
    busca(QStringLiteral("ballesta"));
    const QStringList antes = vistos();
    // Called with the search window open, so the results come from the rebuilt index without any
    // key being pressed.
    m_ventanas->form2.indexaCatalogo();
    QCOMPARE(vistos(), antes);
}

void TestBuscador::manyResultsComeInBatches()
{
    QStringList lineas;
    // Two lines per article, name then prices, joined as in a catalogue file. The prices 1, 2 and
    // 3 differ so that the village, second in order, can be told by its 2.0000.
    for (int i = 0; i < 1200; ++i)
        lineas << QStringLiteral("Cuerda %1  2 kg").arg(i) << QStringLiteral("1|2|3|");
    ListaArticulos lista;
    const LineasCarga cargadas =
        cargaDatos(Familia::accesorios, lineas.join(QStringLiteral("\r\n")).toLatin1(), lista).lineas;
    IndiceBusqueda indice;
    indice.indexa(Familia::accesorios, lista, cargadas);
    Buscador solo([](Familia) { return Lugar::pueblo; }, [&](Familia, int entrada) { return cargadas.linea(entrada); });
    solo.fijaIndice(&indice);
    solo.abre();
    QVERIFY(QTest::qWaitForWindowExposed(&solo));
    auto *linea = control<QLineEdit>(solo, "consulta");
    auto *vista = control<QListView>(solo, "resultados");
    QTest::keyClicks(linea, QStringLiteral("cuerda"));
    // The label gives the full number, with the Spanish thousands separator, even though the model
    // has loaded only part of the rows.
    QCOMPARE(control<QLabel>(solo, "cuenta")->text(), QStringLiteral("1.200 artículos"));
    QVERIFY(vista->model()->rowCount() < 1200);
    QCOMPARE(vista->model()->index(0, 0).data(ModeloResultados::PrecioRol).toString(), QStringLiteral("2.0000 mo"));
    // Moving down reaches every one of them.
    for (int i = 0; i < 1199; ++i)
        QTest::keyClick(linea, Qt::Key_Down);
    QCOMPARE(vista->model()->rowCount(), 1200);
    QCOMPARE(vista->currentIndex().row(), 1199);
    QCOMPARE(vista->currentIndex().data().toString(), QStringLiteral("Cuerda 1199"));
}

void TestBuscador::accessibleNames()
{
    abre();
    busca(QStringLiteral("pulmon"));
    // The element type is written out because the two pointers are of different classes and no
    // common type would be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{consulta(), resultados()}) {
        QAccessibleInterface *accesible = QAccessible::queryAccessibleInterface(w);
        QVERIFY(accesible && !accesible->text(QAccessible::Name).isEmpty());
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(consulta())->text(QAccessible::Name), QStringLiteral("Buscar"));
    // The count is read as it is written.
    QAccessibleInterface *cuenta = QAccessible::queryAccessibleInterface(control<QLabel>(*buscador(), "cuenta"));
    // The name read aloud is the label's own text, so a new count is announced as such; what the
    // number means goes in the description.
    QCOMPARE(cuenta->text(QAccessible::Name), QStringLiteral("1 artículo"));
    QCOMPARE(cuenta->text(QAccessible::Description), QStringLiteral("Número de resultados"));
    QAccessibleInterface *lista = QAccessible::queryAccessibleInterface(resultados());
    QVERIFY(lista->childCount() >= 1);
    // Herbs have a single price too, so no place phrase follows it, and no snippet either, since
    // the word is in the name.
    QCOMPARE(lista->child(0)->text(QAccessible::Name),
             QStringLiteral("Pulmón negro, Hierbas › Veneno › Respiratorio, 500.0000 mo"));
}

// Widgets, focus and shortcuts need a full QApplication, which this main creates.
QTEST_MAIN(TestBuscador)
#include "tst_buscador.moc"
