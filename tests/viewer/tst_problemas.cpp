// The problems window and the guide: the problems as a list of the checker's
// lines made as they are shown, copied as text, after a failed reload; both
// windows over the main window, closed from the keyboard; the guide's
// examples readable without scrolling sideways.
#include "modeloinforme.h"
#include "guia.h"
#include "manejo.h"
#include "problemas.h"
#include "ventanas.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <memory>

namespace {

QByteArray crlf(std::initializer_list<const char *> lineas)
{
    QByteArray bytes;
    for (const char *linea : lineas)
        bytes.append(linea).append("\r\n");
    return bytes;
}

const QByteArray daga = crlf({"Daga               |1 as.  |0.4/0.6 |  10| +0 |01    |FILO|", "2|"});

} // namespace

class TestProblemas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void lineasDelComprobador_data();
    void lineasDelComprobador();
    void copia();
    void recargaFallida();
    void arranqueIncompleto();
    void sobreLaVentana_data();
    void sobreLaVentana();
    void guia_data();
    void guia();

private:
    // sinFichero: a file of the catalogue left out.
    void arranca(const QString &sinFichero = {});
    QWidget *abre(const char *accion, const char *ventana) const;

    QTemporaryDir m_raiz;
    QString m_carpeta;
    std::unique_ptr<Ventanas> m_ventanas;
};

void TestProblemas::initTestCase()
{
    QVERIFY(m_raiz.isValid());
    QApplication::setQuitOnLastWindowClosed(false);
    callaPlataforma();
}

void TestProblemas::cleanup()
{
    cierraMensajes();
    m_ventanas.reset();
}

// The main window over a copy of the sample catalogue.
void TestProblemas::arranca(const QString &sinFichero)
{
    m_carpeta = m_raiz.path() + QStringLiteral("/catalogo");
    // The five families' files: the shops' file and its lines in the window
    // are the shops' window test's.
    QVERIFY(copiaMuestra(m_carpeta, Muestra::familias, sinFichero));
    m_ventanas = std::make_unique<Ventanas>();
    m_ventanas->form2.setCarpeta(m_carpeta);
    QSignalSpy cargas(&m_ventanas->form2, &Tform2::catalogoCargado);
    m_ventanas->form2.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_ventanas->form2));
    QTRY_COMPARE(cargas.size(), 1);
}

QWidget *TestProblemas::abre(const char *accion, const char *ventana) const
{
    m_ventanas->form2.findChild<QAction *>(QLatin1String(accion))->trigger();
    auto *w = m_ventanas->form2.findChild<QWidget *>(QLatin1String(ventana));
    return w && w->isVisible() ? w : nullptr;
}

// The model's rows are the checker's lines, one by one and joined, notes and
// errors in their places; its widest line is the widest of them.
void TestProblemas::lineasDelComprobador_data()
{
    QTest::addColumn<QList<Comprobacion>>("comprobaciones");
    const Comprobacion limpia = compruebaDatos(Familia::accesorios, crlf({"Odre  x", "1|2|3|"}), "cosas.eng");
    const Comprobacion precios =
        compruebaDatos(Familia::accesorios, crlf({"Odre  x", "1,5|2|3,5|", "Yesca  y", "1|2|"}), "cosas.eng");
    const Comprobacion repetida = compruebaDatos(Familia::armas, "\r\n" + daga + daga + daga, "armas.eng");
    Comprobacion sinLeer;
    sinLeer.familia = Familia::transportes;
    sinLeer.ruta = QStringLiteral("transpor.eng");
    sinLeer.error = QStringLiteral("no se encuentra el fichero");
    QTest::newRow("nothing found") << QList<Comprobacion>{limpia};
    QTest::newRow("findings of two files, one unread") << QList<Comprobacion>{precios, sinLeer, repetida, limpia};
    QTest::newRow("a repeated name with its notes") << QList<Comprobacion>{repetida};
    QTest::newRow("no files") << QList<Comprobacion>{};
    // The shops' file, checked without a catalogue: a repeated shop and its note.
    LecturaFichero fichero;
    fichero.abierto = true;
    fichero.bytes = "[Botica]\nlugar: aldea\n[BOTICA]\n";
    const Comprobacion tiendas = compruebaTiendas(fichero, QStringLiteral("tiendas.eng"), nullptr);
    QCOMPARE(tiendas.hallazgosTiendas.size(), 2);
    QTest::newRow("the shops after the families") << QList<Comprobacion>{precios, tiendas};
}

void TestProblemas::lineasDelComprobador()
{
    QFETCH(QList<Comprobacion>, comprobaciones);
    const QStringList esperado = informe(comprobaciones);
    ModeloInforme modelo;
    modelo.muestra(comprobaciones);
    QStringList lineas;
    qsizetype largo = 0;
    for (int fila = 0; fila < modelo.rowCount(); ++fila) {
        lineas << modelo.index(fila).data().toString();
        largo = qMax(largo, esperado.value(fila).size());
    }
    QCOMPARE(lineas, esperado);
    QCOMPARE(modelo.texto(0, modelo.rowCount()), esperado.join(u'\n'));
    QCOMPARE(modelo.largoMaximo(), largo);
    qsizetype n = 0;
    for (const Comprobacion &c : comprobaciones)
        n += c.error.isEmpty() ? c.hallazgos.size() + c.hallazgosTiendas.size() : 1;
    QCOMPARE(problemas(comprobaciones), n);
}

// Rows chosen with the mouse, or all of them with Ctrl+A, copy as their
// lines; the summary counts have their thousands marked.
void TestProblemas::copia()
{
    QByteArray muchas;
    for (int i = 0; i < 12000; ++i)
        muchas += crlf({"Odre  x", "1,5|2|3|"});
    const QList<Comprobacion> comprobaciones = {compruebaDatos(Familia::accesorios, muchas, "cosas.eng"),
                                                compruebaDatos(Familia::armas, daga + daga, "armas.eng")};
    VentanaProblemas ventana;
    ventana.muestra(comprobaciones);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    QStringList esperado = informe(comprobaciones);
    QCOMPARE(esperado.takeLast(), QStringLiteral("armas.eng — 2 entradas, 1 aviso"));
    QCOMPARE(esperado.takeLast(), QStringLiteral("cosas.eng — 12000 entradas, 12000 avisos"));
    esperado << QStringLiteral("cosas.eng — 12.000 entradas, 12.000 avisos")
             << QStringLiteral("armas.eng — 2 entradas, 1 aviso");
    QCOMPARE(ventana.texto(), esperado.join(u'\n'));

    auto *lista = ventana.findChild<QAbstractItemView *>(QStringLiteral("textoProblemas"));
    QVERIFY(lista->hasFocus() || (lista->setFocus(), true));
    const auto pulsa = [&](int fila, Qt::KeyboardModifiers teclas) {
        lista->scrollTo(lista->model()->index(fila, 0));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, teclas,
                          lista->visualRect(lista->model()->index(fila, 0)).center());
    };
    pulsa(1, {});
    pulsa(3, Qt::ControlModifier);
    pulsa(esperado.size() - 3, Qt::ControlModifier); // the note of the repeated name
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(lista, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringList({esperado[1], esperado[3], esperado[esperado.size() - 3]}).join(u'\n'));
    QVERIFY(esperado[esperado.size() - 3].contains(QLatin1String(": nota: ")));

    QTest::keyClick(lista, Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(lista, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), esperado.join(u'\n'));
    // The widest line is shown whole, as wide as it needs.
    QVERIFY(lista->horizontalScrollBar()->maximum() + lista->viewport()->width()
            >= QFontMetrics(lista->font()).horizontalAdvance(esperado[1]));
}

// A file that goes missing: the window and its menu entry say so as the
// checker does, and that the catalogue shown is the last one read whole,
// until the file is back.
void TestProblemas::recargaFallida()
{
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    auto *entrada = form2.findChild<QAction *>(QStringLiteral("accionProblemas"));
    QCOMPARE(entrada->text(), QStringLiteral("&Problemas (0)…"));
    const QStringList antes = informe(comprobacionesDe(form2.catalogo()));
    QVERIFY(antes.contains(QStringLiteral("transpor.eng — 17 entradas, 0 avisos")));

    const QString transportes = m_carpeta + QStringLiteral("/transpor.eng");
    const QString aparte = m_raiz.path() + QStringLiteral("/transpor.eng");
    QVERIFY(QFile::rename(transportes, aparte));
    form2.recarga();
    cierraMensajes();
    QCOMPARE(entrada->text(), QStringLiteral("&Problemas (1)…"));
    auto *ventana = qobject_cast<VentanaProblemas *>(abre("accionProblemas", "problemas"));
    QVERIFY(ventana);
    auto *aviso = ventana->findChild<QLabel *>(QStringLiteral("avisoProblemas"));
    QVERIFY(aviso->isVisible());
    QCOMPARE(aviso->text(), QStringLiteral("El catálogo que se muestra es el último que se leyó entero."));
    QStringList ahora = antes;
    ahora.replace(ahora.indexOf(QStringLiteral("transpor.eng — 17 entradas, 0 avisos")),
                  QStringLiteral("transpor.eng — sin leer"));
    ahora.prepend(QStringLiteral("transpor.eng: error: no se encuentra el fichero"));
    QCOMPARE(ventana->texto().split(u'\n'), ahora);

    // The open window follows the next reload.
    QVERIFY(QFile::rename(aparte, transportes));
    form2.recarga();
    QCOMPARE(ventana->texto().split(u'\n'), antes);
    QVERIFY(!aviso->isVisible());
    QCOMPARE(entrada->text(), QStringLiteral("&Problemas (0)…"));
    QVERIFY(QFile::remove(transportes));
    form2.recarga();
    QCOMPARE(ventana->texto().split(u'\n'), ahora);
    QVERIFY(aviso->isVisible());
}

// A start-up that could not read a file: the files read before it, that
// one as the checker says it, and a line that says the catalogue is not whole.
void TestProblemas::arranqueIncompleto()
{
    arranca(QStringLiteral("armadura.eng"));
    Tform2 &form2 = m_ventanas->form2;
    QVERIFY(!form2.catalogo().completo());
    QCOMPARE(form2.findChild<QAction *>(QStringLiteral("accionProblemas"))->text(), QStringLiteral("&Problemas (1)…"));
    auto *ventana = qobject_cast<VentanaProblemas *>(abre("accionProblemas", "problemas"));
    QVERIFY(ventana);
    QCOMPARE(ventana->texto().split(u'\n'),
             QStringList({QStringLiteral("armadura.eng: error: no se encuentra el fichero"),
                          QStringLiteral("cosas.eng — 37 entradas, 0 avisos"),
                          QStringLiteral("transpor.eng — 17 entradas, 0 avisos"),
                          QStringLiteral("armadura.eng — sin leer")}));
    auto *aviso = ventana->findChild<QLabel *>(QStringLiteral("avisoProblemas"));
    QVERIFY(aviso->isVisible());
    QVERIFY(aviso->text().startsWith(QStringLiteral("El catálogo que se muestra no se leyó entero")));
}

void TestProblemas::sobreLaVentana_data()
{
    QTest::addColumn<QByteArray>("accion");
    QTest::addColumn<QByteArray>("ventana");
    QTest::newRow("problems") << QByteArray("accionProblemas") << QByteArray("problemas");
    QTest::newRow("guide") << QByteArray("accionGuia") << QByteArray("guia");
}

// Both windows open centred over the main window, with a "Cerrar" button of
// the window's one mnemonic; Escape, Ctrl+W and the button close them.
void TestProblemas::sobreLaVentana()
{
    QFETCH(QByteArray, accion);
    QFETCH(QByteArray, ventana);
    arranca();
    Tform2 &form2 = m_ventanas->form2;
    form2.move(150, 120);
    QWidget *w = abre(accion.constData(), ventana.constData());
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint desvio = w->frameGeometry().center() - form2.frameGeometry().center();
    QVERIFY2(desvio.manhattanLength() <= 24, qPrintable(QStringLiteral("%1, %2").arg(desvio.x()).arg(desvio.y())));

    auto *cerrar = w->findChild<QPushButton *>(QStringLiteral("cerrar"));
    QVERIFY(cerrar && cerrar->isVisible());
    QCOMPARE(cerrar->text(), QStringLiteral("&Cerrar"));
    QStringList mnemonicos;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        const qsizetype y = b->text().indexOf(u'&');
        if (y >= 0)
            mnemonicos << b->text().mid(y + 1, 1).toLower();
    }
    QCOMPARE(mnemonicos, QStringList{QStringLiteral("c")});

    const QList<QKeyCombination> teclas = {QKeyCombination(Qt::Key_Escape),
                                           QKeyCombination(Qt::ControlModifier, Qt::Key_W)};
    for (const QKeyCombination tecla : teclas) {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, tecla.key(), tecla.keyboardModifiers());
        QVERIFY2(!w->isVisible(), qPrintable(QKeySequence(tecla).toString()));
        QVERIFY(abre(accion.constData(), ventana.constData()) == w);
    }
    QTest::mouseClick(cerrar, Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

// At the window's size nothing scrolls sideways; the examples stand in a
// fixed-pitch face on a light background, each line whole when the window
// may be as wide as the widest needs, wrapped when not; headings have room
// above and below them.
void TestProblemas::guia_data()
{
    QTest::addColumn<int>("anchoMaximo");
    QTest::addColumn<bool>("entera");
    QTest::newRow("room for the widest line") << 2000 << true;
    QTest::newRow("too narrow a screen") << 600 << false;
}

void TestProblemas::guia()
{
    QFETCH(int, anchoMaximo);
    QFETCH(bool, entera);
    VentanaGuia ventana(nullptr, anchoMaximo);
    QVERIFY(ventana.width() <= anchoMaximo);
    ventana.show();
    QVERIFY(QTest::qWaitForWindowExposed(&ventana));
    auto *texto = ventana.findChild<QTextBrowser *>(QStringLiteral("textoGuia"));
    QCOMPARE(texto->horizontalScrollBar()->maximum(), 0);

    int codigo = 0;
    int titulos = 0;
    int armadura = 0;
    for (QTextBlock bloque = texto->document()->begin(); bloque.isValid(); bloque = bloque.next()) {
        const QTextBlockFormat formato = bloque.blockFormat();
        if (formato.headingLevel() > 1) {
            ++titulos;
            QVERIFY2(formato.topMargin() >= 8, qPrintable(bloque.text()));
            QVERIFY2(formato.bottomMargin() >= 4, qPrintable(bloque.text()));
        }
        if (!formato.hasProperty(QTextFormat::BlockCodeLanguage))
            continue;
        ++codigo;
        QVERIFY2(QFontInfo(bloque.charFormat().font()).fixedPitch(), qPrintable(bloque.text()));
        for (const QTextLayout::FormatRange &parte : bloque.textFormats())
            QVERIFY2(QFontInfo(parte.format.font()).fixedPitch(), qPrintable(bloque.text()));
        QVERIFY(formato.background().color().lightness() > 220);
        QVERIFY(formato.background().color() != texto->palette().base().color());
        if (bloque.text().startsWith(QStringLiteral("Gambesón acolchado")))
            armadura = bloque.layout()->lineCount();
    }
    QVERIFY(codigo > 10);
    QVERIFY(titulos > 5);
    // The armour example, the widest line.
    QCOMPARE(armadura == 1, entera);
    QVERIFY(armadura > 0);
}

QTEST_MAIN(TestProblemas)
#include "tst_problemas.moc"
