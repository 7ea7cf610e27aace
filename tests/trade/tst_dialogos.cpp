/*
 * Drives the buying dialog TForm3 and the selling dialog TForm4 with Qt Test, through their
 * widgets and simulated mouse and key input. Rows name the dialog as a Dialogo value; crea builds
 * it, abre loads an article and its price, and a test then picks market items, types a roll and
 * reads the result fields back. Builds are fresh for each row, so choices do not leak from one row
 * to the next. The order inside a test matters: opening presets the price class and empties the
 * roll, and a total appears once the roll is a valid whole number.
 */
#include "vendal3.h"
#include "vendal4.h"
#include "manejo.h"

#include "textos.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

enum class Dialogo { Comprar, Vender };
// Lets a Dialogo travel through QVariant, which the test data columns and QFETCH need.
Q_DECLARE_METATYPE(Dialogo)

namespace {

// Hands over ownership through the QDialog base; its virtual destructor lets the pointer delete
// either form correctly. The dialog is neither loaded nor shown yet.
std::unique_ptr<QDialog> crea(Dialogo dialogo)
{
    if (dialogo == Dialogo::Comprar)
        return std::make_unique<TForm3>();
    return std::make_unique<TForm4>();
}

// What a caller does before showing the dialog.
void abre(QDialog &dialogo, const QString &articulo, const QString &precio)
{
    // The two forms have differently named loading methods, so the real type picks the call:
    // qobject_cast gives null for a TForm4 and control falls to the other branch. A third dialog
    // type would reach that branch as well, and its null cast would be dereferenced.
    if (auto *compra = qobject_cast<TForm3 *>(&dialogo))
        compra->iniform3(articulo, precio);
    else
        qobject_cast<TForm4 *>(&dialogo)->iniform4(articulo, precio);
}

// Serves three purposes: the object name of the action button, the window title and the prefix of
// the row names. Changing a string here therefore changes what the tests look up and expect.
QString nombreAccion(Dialogo dialogo)
{
    return dialogo == Dialogo::Comprar ? QStringLiteral("Comprar") : QStringLiteral("Vender");
}

// Finds the action button from the type of the window instead of taking a Dialogo, so it also
// works for the forms that eleccionesEntreAperturas builds on the stack.
QPushButton &accion(const QWidget &ventana)
{
    const bool compra = qobject_cast<const TForm3 *>(&ventana);
    return control<QPushButton>(ventana, nombreAccion(compra ? Dialogo::Comprar : Dialogo::Vender));
}

// Replaces the roll as a user does: select what is there, rub it out, type.
void teclea(const QWidget &ventana, const QString &tirada)
{
    // Selecting all first makes one Backspace clear the field whatever it held. An empty tirada
    // types nothing more, so teclea with an empty string is the way to rub the roll out.
    // Characters arrive one by one, so the dialog sees the partial rolls too: "50" passes through
    // "5".
    QLineEdit &campo = edit(ventana, "tirada");
    QTest::keyClick(&campo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&campo, Qt::Key_Backspace);
    QTest::keyClicks(&campo, tirada);
}

const QStringList nombresGrupos = {"Lugar", "Precio", "Utilidad", "Rareza", "Tipomer", "Donde"};

} // namespace

// Qt Test runs the private slots in declaration order and calls a slot with the suffix _data first
// to fill the table of the test of that name. A new test has to be declared under the slots to
// run.
class TestDialogos : public QObject
{
    Q_OBJECT

private slots:
    void controles_data();
    void controles();
    void nadaRecortado_data();
    void nadaRecortado();
    void ejemplos_data();
    void ejemplos();
    void presetPrecio_data();
    void presetPrecio();
    void tiradas_data();
    void tiradas();
    void estacional_data();
    void estacional();
    void eleccionesEntreAperturas();
    void cerrar_data();
    void cerrar();
    void accionSinEfecto_data();
    void accionSinEfecto();
    void ordenTabulacion_data();
    void ordenTabulacion();

private:
    // Shared by several _data slots. It stays outside the slots section, otherwise Qt Test would
    // run it as a test of its own.
    void dialogos();
};

void TestDialogos::dialogos()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::newRow("Comprar") << Dialogo::Comprar;
    QTest::newRow("Vender") << Dialogo::Vender;
}

void TestDialogos::controles_data()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QSize>("tamano");
    QTest::addColumn<QString>("textoAccion");
    QTest::addColumn<int>("tipomer");
    // The last column is the market type chosen at construction: item 1 when buying and item 2
    // when selling. Both multiply the price by 1, which later tests rely on.
    QTest::newRow("Comprar") << Dialogo::Comprar << "Form3" << QSize(594, 385) << "&Comprar" << 1;
    QTest::newRow("Vender") << Dialogo::Vender << "Form4" << QSize(595, 384) << "&Vender" << 2;
}

void TestDialogos::controles()
{
    QFETCH(Dialogo, dialogo);
    QFETCH(QSize, tamano);
    // Everything checked below is the state left by construction, since abre is not called and the
    // window is not shown.
    const auto d = crea(dialogo);
    QTEST(d->objectName(), "nombre");
    QCOMPARE(d->windowTitle(), nombreAccion(dialogo));
    QCOMPARE(d->size(), tamano);
    // Equal minimum, maximum and current sizes mean that the user cannot resize the window.
    QCOMPARE(d->minimumSize(), tamano);
    QCOMPARE(d->maximumSize(), tamano);
    QTEST(accion(*d).text(), "textoAccion");
    QCOMPARE(control<QPushButton>(*d, "Exit").text(), QStringLiteral("&Exit"));
    QVERIFY(accion(*d).isEnabled()); // until the first recomputation

    // The position of a text in its list is the number used elsewhere in item names and by
    // elegido: "Ciudad" is Lugar_3. The trailing blanks in "Desabastecido      " are part of the
    // caption and must match exactly.
    const QList<QPair<QString, QStringList>> grupos = {
        {"Lugar", {"Granja", "Villa", "Pueblo", "Ciudad"}},
        {"Precio", {"Barato", "Normal", "Caro", "Muy caro", "Enorme"}},
        {"Utilidad", {"Imprescindible", "Muy útil", "Útil", "Poco útil", "No sirve para nada"}},
        {"Rareza", {"Único", "Inusual", "Común"}},
        {"Tipomer",
         {"Saturado", "Abastecido", "Mal abastecido", "Remoto", "Desabastecido      ", "Aislado",
          "Producto estacional"}},
        {"Donde", {"Mercader", "Calle mercado", "Mercader ilegal", "Calle del mercado ilegal"}},
    };
    // Runs parallel to grupos, index by index. A separate list is needed because the title of
    // Tipomer differs from its object name.
    const QStringList titulos = {"Lugar", "Precio", "Utilidad", "Rareza", "Tipo de mercado", "Donde"};
    for (qsizetype g = 0; g < grupos.size(); ++g) {
        const auto &[grupo, esperados] = grupos[g];
        QCOMPARE(control<QGroupBox>(*d, grupo).title(), titulos[g]);
        QStringList textos;
        for (const QRadioButton *boton : radios(*d, grupo)) {
            // Having the group box as direct parent matters beyond this check: nadaRecortado
            // compares item geometry with the title rectangle, which works only in the same
            // coordinates.
            QCOMPARE(boton->parentWidget()->objectName(), grupo);
            textos.append(boton->text());
        }
        QCOMPARE(textos, esperados);
    }
    QTEST(elegido(*d, "Tipomer"), "tipomer");
    QCOMPARE(elegido(*d, "Lugar"), 3);
    QCOMPARE(elegido(*d, "Precio"), 3);
    QCOMPARE(elegido(*d, "Utilidad"), 2);
    QCOMPARE(elegido(*d, "Rareza"), 1);
    QCOMPARE(elegido(*d, "Donde"), 0);

    const auto &otro = control<QComboBox>(*d, "otro");
    // Asks whether otro would show if the dialog did. Plain isVisible would be false for every
    // child here, because the window itself is still hidden.
    QVERIFY(!otro.isVisibleTo(d.get()));
    QStringList doce;
    for (int i = 1; i <= 12; ++i)
        doce.append(QString::number(i));
    QStringList lineas;
    for (int i = 0; i < otro.count(); ++i)
        lineas.append(otro.itemText(i));
    QCOMPARE(lineas, doce);
    QCOMPARE(otro.currentIndex(), 0);
    QVERIFY(!otro.isEditable());

    for (const char *resultado : {"name", "precioreal", "modtirada", "Multiplicaprecio", "Preciototal"}) {
        QVERIFY2(edit(*d, resultado).isReadOnly(), resultado);
        // The result fields can still be read and copied from, but Tab skips them; ordenTabulacion
        // depends on that.
        QVERIFY2(!(edit(*d, resultado).focusPolicy() & Qt::TabFocus), resultado);
    }
    QVERIFY(edit(*d, "tirada").isEnabled());
    QVERIFY(!edit(*d, "tirada").isReadOnly());
    QCOMPARE(edit(*d, "tirada").maxLength(), 3);

    const QList<QPair<const char *, const char *>> etiquetas = {
        {"Nombre", "name"},   {"etiprecio", "precioreal"}, {"Label1", "modtirada"}, {"Label2", "Multiplicaprecio"},
        {"Label3", "tirada"}, {"etitotal", "Preciototal"},
    };
    // A buddy ties the caption to its field, so the label's mnemonic can move the focus there and
    // assistive tools can take the field's name from it.
    for (const auto &[etiqueta, campo] : etiquetas)
        QCOMPARE(control<QLabel>(*d, etiqueta).buddy(), &edit(*d, campo));

    // Whatever takes input can be told apart by a screen reader.
    const auto entradas = d->findChildren<QWidget *>();
    // The search is recursive, so a newly added line edit, combo box or button is covered without
    // touching this test. It fails with the object name if it has no accessible name, and a name
    // of blanks counts as none.
    for (QWidget *w : entradas) {
        if (!qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w) && !qobject_cast<QAbstractButton *>(w))
            continue;
        QAccessibleInterface *acc = QAccessible::queryAccessibleInterface(w);
        QVERIFY(acc);
        QVERIFY2(!acc->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
    }
}

void TestDialogos::nadaRecortado_data()
{
    dialogos();
}

// With the window font every caption fits its control.
void TestDialogos::nadaRecortado()
{
    QFETCH(Dialogo, dialogo);
    const auto d = crea(dialogo);
    // The longest texts the result shows.
    abre(*d, QStringLiteral("Arma mágica"), QStringLiteral("150.0000 mo"));
    d->show();
    // Sizes and fonts are measured once the window is really on screen, when style and layout have
    // been applied.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));

    const auto etiquetas = d->findChildren<QLabel *>();
    // Pins the number of captions, so a label added or lost is noticed here and the loop cannot
    // pass on an empty list.
    QCOMPARE(etiquetas.size(), 6);
    for (const QLabel *l : etiquetas) {
        QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName()));
        QVERIFY2(l->fontMetrics().height() <= l->height(), qPrintable(l->objectName()));
    }
    const auto botones = d->findChildren<QAbstractButton *>();
    for (const QAbstractButton *b : botones) {
        // Width is held to the full size hint, height only to one line of text, so a button lower
        // than its style would like still passes if its caption fits.
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
        QVERIFY2(b->fontMetrics().height() <= b->height(), qPrintable(b->objectName()));
        // Geometry is relative to the parent, so it is compared with the parent's own rectangle,
        // which starts at 0,0. This catches controls that stick out of their group box.
        QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), qPrintable(b->objectName()));
    }
    for (const QString &grupo : nombresGrupos) {
        const auto &caja = control<QGroupBox>(*d, grupo);
        // The title is painted by the style and is no widget, so its place has to be asked from
        // the style, with an option filled in the way the group box would draw itself.
        QStyleOptionGroupBox opcion;
        opcion.initFrom(&caja);
        opcion.text = caja.title();
        opcion.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titulo =
            caja.style()->subControlRect(QStyle::CC_GroupBox, &opcion, QStyle::SC_GroupBoxLabel, &caja);
        QVERIFY2(caja.rect().contains(titulo), qPrintable(grupo));
        QVERIFY2(caja.fontMetrics().horizontalAdvance(caja.title()) <= titulo.width(), qPrintable(grupo));
        // The items stand below the title, one under the other.
        int fondo = titulo.bottom();
        for (const QRadioButton *boton : radios(*d, grupo)) {
            // Text is centred vertically in a radio button, so the line of text is measured around
            // the centre and the boxes themselves may overlap. With a font 16 high, a centre at 30
            // covers 22 to 38, and the next item's text may not start above 38.
            const int centro = boton->geometry().center().y();
            QVERIFY2(centro - boton->fontMetrics().height() / 2 >= fondo, qPrintable(boton->objectName()));
            fondo = centro + boton->fontMetrics().height() / 2;
        }
    }
    const QLineEdit &total = edit(*d, "Preciototal");
    const int ancho = total.width() - 8; // frame and text margins
    for (const char *texto : {"SM:Te intentan estafar.", "SM:Robo a mano armada.", "123456789.0000 mo"})
        QVERIFY2(total.fontMetrics().horizontalAdvance(QString::fromUtf8(texto)) <= ancho, texto);
    // 12.0 is the multiplier given by the last line of otro.
    QVERIFY(edit(*d, "Multiplicaprecio").fontMetrics().horizontalAdvance(QStringLiteral("12.0"))
            <= edit(*d, "Multiplicaprecio").width() - 8);
    QVERIFY(edit(*d, "modtirada").fontMetrics().horizontalAdvance(QStringLiteral("-265"))
            <= edit(*d, "modtirada").width() - 8);
}

void TestDialogos::ejemplos_data()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::addColumn<QString>("precio");
    // Items to click before the roll, named by group and index; an empty list keeps the market the
    // dialog starts with.
    QTest::addColumn<QStringList>("pulsar");
    QTest::addColumn<QString>("tirada");
    QTest::addColumn<QString>("modtirada");
    QTest::addColumn<QString>("multiplicaprecio");
    QTest::addColumn<QString>("preciototal");

    const QString p150 = QStringLiteral("150.0000 mo");
    // With the starting market a roll of 50 asks 1.75 times the price: 150 x 1.75 = 262.5. The
    // Aislado row keeps roll and modifier and multiplies by 10, giving 2625.
    QTest::newRow("buy 50") << Dialogo::Comprar << p150 << QStringList() << "50"
                            << "-15"
                            << "1.0"
                            << "262.5000 mo";
    // A low roll puts a refusal text in the total field in place of an amount; the rolls 3 and 15
    // give different texts.
    QTest::newRow("buy 3") << Dialogo::Comprar << p150 << QStringList() << "3"
                           << "-15"
                           << "1.0"
                           << "SM:No tengo.";
    QTest::newRow("buy 15") << Dialogo::Comprar << p150 << QStringList() << "15"
                            << "-15"
                            << "1.0"
                            << "No tengo.";
    QTest::newRow("buy Granja Comun") << Dialogo::Comprar << p150 << QStringList{"Lugar_0", "Rareza_2"} << "70"
                                      << "-55"
                                      << "1.0"
                                      << "No me quedan.";
    QTest::newRow("buy Aislado") << Dialogo::Comprar << p150 << QStringList{"Tipomer_5"} << "50"
                                 << "-15"
                                 << "10.0"
                                 << "2625.0000 mo";
    // The same roll of 50 brings in 0.35 of the price when selling: 150 x 0.35 = 52.5. A roll of
    // 201 brings 1.5 times the price, 225.
    QTest::newRow("sell 50") << Dialogo::Vender << p150 << QStringList() << "50"
                             << "0"
                             << "1.0"
                             << "52.5000 mo";
    QTest::newRow("sell 3") << Dialogo::Vender << p150 << QStringList() << "3"
                            << "0"
                            << "1.0"
                            << "SM:No tengo.";
    QTest::newRow("sell 201") << Dialogo::Vender << p150 << QStringList() << "201"
                              << "0"
                              << "1.0"
                              << "225.0000 mo";
    QTest::newRow("sell Saturado") << Dialogo::Vender << "100.0000 mo" << QStringList{"Tipomer_0"} << "201"
                                   << "0"
                                   << "0.3"
                                   << "37.5000 mo";
    QTest::newRow("sell Calle mercado 28") << Dialogo::Vender << p150 << QStringList{"Donde_1"} << "28"
                                           << "0"
                                           << "1.0"
                                           << "No tengo.";
    QTest::newRow("sell Mercader ilegal") << Dialogo::Vender << p150 << QStringList{"Donde_2", "Utilidad_0"} << "40"
                                          << "30"
                                          << "1.0"
                                          << "60.0000 mo";
    // The price 150 presets class 2. Clicking class 0 by hand overrides that preset, raises the
    // modifier from 0 to 10 and lifts the total for the roll of 50 from 52.5 to 60.
    QTest::newRow("sell by hand Barato") << Dialogo::Vender << p150 << QStringList{"Precio_0"} << "50"
                                         << "10"
                                         << "1.0"
                                         << "60.0000 mo";
}

void TestDialogos::ejemplos()
{
    QFETCH(Dialogo, dialogo);
    QFETCH(QString, precio);
    QFETCH(QStringList, pulsar);
    QFETCH(QString, tirada);
    const auto d = crea(dialogo);
    abre(*d, QStringLiteral("Espada larga"), precio);
    d->show();
    QCOMPARE(edit(*d, "name").text(), QStringLiteral("Espada larga"));
    QCOMPARE(edit(*d, "precioreal").text(), precio);
    // Loading the article recomputes without a roll, so the button goes from enabled, as built, to
    // disabled.
    QVERIFY(!accion(*d).isEnabled());
    QVERIFY(edit(*d, "Preciototal").text().isEmpty());

    // Market first, then the roll; and the roll first, then the market.
    for (const QString &item : pulsar)
        pulsa(*d, item);
    QTest::keyClicks(&edit(*d, "tirada"), tirada);
    QTEST(edit(*d, "modtirada").text(), "modtirada");
    QTEST(edit(*d, "Multiplicaprecio").text(), "multiplicaprecio");
    QTEST(edit(*d, "Preciototal").text(), "preciototal");
    // Holds for the refusal rows too: the button follows the validity of the roll, not whether
    // there is a price.
    QVERIFY(accion(*d).isEnabled());

    // A second, fresh dialog gets the same input in reverse order. Equal totals show that a market
    // click recomputes with the roll already typed.
    const auto otra = crea(dialogo);
    abre(*otra, QStringLiteral("Espada larga"), precio);
    otra->show();
    QTest::keyClicks(&edit(*otra, "tirada"), tirada);
    for (const QString &item : pulsar)
        pulsa(*otra, item);
    QTEST(edit(*otra, "Preciototal").text(), "preciototal");
}

void TestDialogos::presetPrecio_data()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::addColumn<QString>("precio");
    QTest::addColumn<int>("clase");
    // Pairs sit on both sides of each limit, and a limit belongs to the class above it: 9.9999 is
    // class 0 and 10.0000 is class 1. The unit may be missing, as in "1000". Text that does not
    // convert, including a decimal comma, falls in class 0.
    const QList<QPair<QString, int>> precios = {
        {"9.9999 mo", 0},
        {"10.0000 mo", 1},
        {"99.9999 mo", 1},
        {"100.0000 mo", 2},
        {"499.9999 mo", 2},
        {"500.0000 mo", 3},
        {"999.9999 mo", 3},
        {"1000.0000 mo", 4},
        {"1000", 4},
        {"gratis", 0},
        {"", 0},
        {"150,5 mo", 0},
    };
    for (Dialogo dialogo : {Dialogo::Comprar, Dialogo::Vender}) {
        for (const auto &[precio, clase] : precios) {
            QTest::addRow("%s \"%s\"", qPrintable(nombreAccion(dialogo)), qPrintable(precio))
                << dialogo << precio << clase;
        }
    }
}

void TestDialogos::presetPrecio()
{
    QFETCH(Dialogo, dialogo);
    QFETCH(QString, precio);
    QFETCH(int, clase);
    const auto d = crea(dialogo);
    d->show();
    // Whatever the user chose last time gives way to the preset.
    pulsa(*d, QStringLiteral("Precio_%1").arg(clase == 4 ? 0 : 4));
    abre(*d, QStringLiteral("Cuerda"), precio);
    QCOMPARE(elegido(*d, "Precio"), clase);
    // The total reads the same number: 0 when the price does not convert.
    pulsa(*d, QStringLiteral("Donde_0"));
    // A very high roll, the largest three digits allow, yields an amount and not a refusal, so the
    // ending " mo" can be required.
    QTest::keyClicks(&edit(*d, "tirada"), QStringLiteral("999"));
    const QString total = edit(*d, "Preciototal").text();
    QVERIFY(total.endsWith(QStringLiteral(" mo")));
    if (numeroDePrecio(precio) == 0)
        QCOMPARE(total, QStringLiteral("0.0000 mo"));
    else
        QVERIFY(total != QStringLiteral("0.0000 mo"));
}

void TestDialogos::tiradas_data()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::addColumn<QString>("teclas");
    // What stays in the field. It differs from the keys only in the last row, where the limit of
    // three characters drops the 4. Letters and blanks are accepted as text and make the roll
    // invalid instead of being filtered out.
    QTest::addColumn<QString>("queda");
    QTest::addColumn<bool>("valida");
    const struct
    {
        const char *nombre, *teclas, *queda;
        bool valida;
    } filas[] = {
        {"letters", "abc", "abc", false},
        {"sign only", "-", "-", false},
        {"trailing letter", "1a", "1a", false},
        {"blanks only", "   ", "   ", false},
        {"decimal", "1.5", "1.5", false},
        {"whole", "50", "50", true},
        {"leading blank", " 50", " 50", true},
        {"negative", "-99", "-99", true},
        {"plus", "+7", "+7", true},
        {"three characters at most", "1234", "123", true},
    };
    for (Dialogo dialogo : {Dialogo::Comprar, Dialogo::Vender}) {
        for (const auto &f : filas) {
            QTest::addRow("%s %s", qPrintable(nombreAccion(dialogo)), f.nombre)
                << dialogo << f.teclas << f.queda << f.valida;
        }
    }
}

void TestDialogos::tiradas()
{
    QFETCH(Dialogo, dialogo);
    QFETCH(QString, teclas);
    QFETCH(bool, valida);
    const auto d = crea(dialogo);
    abre(*d, QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
    d->show();
    // Starts from a valid roll so that there is a total and an enabled button for the next text to
    // take away.
    teclea(*d, QStringLiteral("50"));
    QVERIFY(accion(*d).isEnabled());

    teclea(*d, teclas);
    QTEST(edit(*d, "tirada").text(), "queda");
    QCOMPARE(accion(*d).isEnabled(), valida);
    QCOMPARE(edit(*d, "Preciototal").text().isEmpty(), !valida);
    // Modifier and multiplier come from the market alone, so an invalid roll must leave them
    // standing while the total empties.
    QCOMPARE(edit(*d, "modtirada").text(), dialogo == Dialogo::Comprar ? QStringLiteral("-15") : QStringLiteral("0"));
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("1.0"));

    // Rubbing the roll out leaves the result empty again.
    teclea(*d, QString());
    QVERIFY(!accion(*d).isEnabled());
    QVERIFY(edit(*d, "Preciototal").text().isEmpty());
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("1.0"));
}

void TestDialogos::estacional_data()
{
    dialogos();
}

void TestDialogos::estacional()
{
    QFETCH(Dialogo, dialogo);
    const auto d = crea(dialogo);
    abre(*d, QStringLiteral("Trigo"), QStringLiteral("150.0000 mo"));
    d->show();
    auto &otro = control<QComboBox>(*d, "otro");
    QVERIFY(!otro.isVisible());

    // Both dialogs start on a market that multiplies by 1.
    teclea(*d, QStringLiteral("50"));
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("1.0"));
    // The total at multiplier 1 is the base for the later comparison: 262.5 when buying, so 12
    // must give 3150, and 52.5 when selling, so 12 must give 630.
    const Real uno = numeroDePrecio(edit(*d, "Preciototal").text());

    pulsa(*d, QStringLiteral("Tipomer_6"));
    QVERIFY(otro.isVisible());
    QCOMPARE(otro.currentText(), QStringLiteral("1"));
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("1.0"));
    QCOMPARE(edit(*d, "Preciototal").text(), textoPrecio(uno));

    // Keys act on the closed list: End jumps to the last line and Up steps back to 11. The Down
    // further on restores 12, a value unlike the starting 1, so the check that it is kept means
    // something.
    QTest::keyClick(&otro, Qt::Key_End);
    QCOMPARE(otro.currentText(), QStringLiteral("12"));
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("12.0"));
    QCOMPARE(edit(*d, "Preciototal").text(), textoPrecio(uno * 12));
    QTest::keyClick(&otro, Qt::Key_Up);
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("11.0"));
    QTest::keyClick(&otro, Qt::Key_Down);

    pulsa(*d, QStringLiteral("Tipomer_4"));
    QVERIFY(!otro.isVisible());
    QCOMPARE(edit(*d, "Multiplicaprecio").text(),
             dialogo == Dialogo::Comprar ? QStringLiteral("4.0") : QStringLiteral("2.0"));
    pulsa(*d, QStringLiteral("Tipomer_6"));
    QVERIFY(otro.isVisible());
    QCOMPARE(otro.currentText(), QStringLiteral("12")); // kept until the next opening

    // Loading again without closing is enough to reset otro, and the multiplier has to follow from
    // 12.0 to 1.0 although the market type has not changed.
    abre(*d, QStringLiteral("Trigo"), QStringLiteral("150.0000 mo"));
    QVERIFY(otro.isVisible()); // the market is still seasonal
    QCOMPARE(otro.currentText(), QStringLiteral("1"));
    QCOMPARE(edit(*d, "Multiplicaprecio").text(), QStringLiteral("1.0"));
}

// Each dialog keeps its own market between openings; the price class, otro
// and the roll start afresh.
void TestDialogos::eleccionesEntreAperturas()
{
    // Both forms live side by side, so a choice shared between them by mistake would show up in
    // the other one.
    TForm3 compra;
    TForm4 venta;
    compra.iniform3(QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
    compra.show();
    // Each item differs from what its group holds after opening, so a choice that is remembered
    // can be told from one that was reset.
    for (const char *item : {"Lugar_0", "Rareza_0", "Utilidad_4", "Tipomer_3", "Donde_2", "Precio_1"})
        pulsa(compra, QString::fromLatin1(item));
    teclea(compra, QStringLiteral("99"));
    QVERIFY(accion(compra).isEnabled());
    compra.close();
    QVERIFY(compra.isHidden());

    venta.iniform4(QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
    venta.show();
    // The selling dialog still shows its own starting market after the buying one was changed.
    QCOMPARE(elegido(venta, "Lugar"), 3);
    QCOMPARE(elegido(venta, "Rareza"), 1);
    QCOMPARE(elegido(venta, "Utilidad"), 2);
    QCOMPARE(elegido(venta, "Tipomer"), 2);
    QCOMPARE(elegido(venta, "Donde"), 0);
    pulsa(venta, QStringLiteral("Lugar_1"));
    pulsa(venta, QStringLiteral("Tipomer_5"));
    teclea(venta, QStringLiteral("20"));
    venta.close();

    compra.iniform3(QStringLiteral("Armadura mágica"), QStringLiteral("1500.0000 mo"));
    compra.show();
    QCOMPARE(edit(compra, "name").text(), QStringLiteral("Armadura mágica"));
    QCOMPARE(edit(compra, "precioreal").text(), QStringLiteral("1500.0000 mo"));
    QCOMPARE(elegido(compra, "Lugar"), 0);
    QCOMPARE(elegido(compra, "Rareza"), 0);
    QCOMPARE(elegido(compra, "Utilidad"), 4);
    QCOMPARE(elegido(compra, "Tipomer"), 3);
    QCOMPARE(elegido(compra, "Donde"), 2);
    // The class comes from the new price of 1500, not from the Precio_1 clicked before closing.
    QCOMPARE(elegido(compra, "Precio"), 4);
    QVERIFY(edit(compra, "tirada").text().isEmpty());
    QVERIFY(!accion(compra).isEnabled());
    QVERIFY(edit(compra, "Preciototal").text().isEmpty());
    QCOMPARE(edit(compra, "modtirada").text(), QStringLiteral("-195")); // -150 - 75 + 30
    QCOMPARE(edit(compra, "Multiplicaprecio").text(), QStringLiteral("3.0"));
    compra.close();

    venta.iniform4(QStringLiteral("Cuerda"), QStringLiteral("15.0000 mo"));
    QCOMPARE(elegido(venta, "Lugar"), 1);
    QCOMPARE(elegido(venta, "Rareza"), 1);
    QCOMPARE(elegido(venta, "Tipomer"), 5);
    // A price of 15 presets class 1; the form need not be shown for this, loading it is enough.
    QCOMPARE(elegido(venta, "Precio"), 1);
    QVERIFY(edit(venta, "tirada").text().isEmpty());
    QCOMPARE(edit(venta, "modtirada").text(), QStringLiteral("-15")); // -25 + 10 + 0
}

void TestDialogos::cerrar_data()
{
    QTest::addColumn<Dialogo>("dialogo");
    QTest::addColumn<QString>("como");
    for (Dialogo dialogo : {Dialogo::Comprar, Dialogo::Vender}) {
        for (const char *como : {"Exit", "Alt+E", "frame", "Escape"})
            QTest::addRow("%s %s", qPrintable(nombreAccion(dialogo)), como) << dialogo << QString::fromLatin1(como);
    }
}

// The dialog is hidden, never destroyed, and ends its modal showing.
void TestDialogos::cerrar()
{
    QFETCH(Dialogo, dialogo);
    QFETCH(QString, como);
    const auto d = crea(dialogo);
    // Becomes null by itself if the dialog is deleted, which is how closing without destruction is
    // checked.
    QPointer<QDialog> vigilado = d.get();
    // The second round proves that a closed dialog can be opened again. It picks another Lugar, 0
    // and then 1, so the final check cannot pass on the choice left by the first round.
    for (int vez = 0; vez < 2; ++vez) {
        abre(*d, QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
        bool oculto = false;
        // Queued before exec, which blocks; the lambda runs inside the dialog's own event loop. It
        // captures locals by reference, which is sound because they outlive exec. Results are
        // passed out in oculto, since a failing QVERIFY in here would only leave the lambda.
        QTimer::singleShot(0, d.get(), [&] {
            if (activa(*d)) {
                pulsa(*d, QStringLiteral("Lugar_%1").arg(vez));
                teclea(*d, QStringLiteral("50"));
                if (como == u"Exit")
                    QTest::mouseClick(&control<QPushButton>(*d, "Exit"), Qt::LeftButton);
                else if (como == u"Alt+E")
                    QTest::keyClick(d.get(), Qt::Key_E, Qt::AltModifier);
                else if (como == u"Escape")
                    QTest::keyClick(&edit(*d, "tirada"), Qt::Key_Escape);
                else
                    d->windowHandle()->close();
            }
            oculto = QTest::qWaitFor([&] { return d->isHidden(); }, 1000);
            // If the chosen way did not close the dialog, or it never became active, this ends
            // exec so that the test fails instead of hanging.
            if (!oculto)
                d->reject();
        });
        d->exec();
        QVERIFY(oculto);
        QVERIFY(vigilado);
        QCOMPARE(elegido(*d, "Lugar"), vez);
    }
}

void TestDialogos::accionSinEfecto_data()
{
    dialogos();
}

void TestDialogos::accionSinEfecto()
{
    QFETCH(Dialogo, dialogo);
    const auto d = crea(dialogo);
    abre(*d, QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
    // Shortcuts with Alt reach the button only in an active window.
    QVERIFY(activa(*d));
    teclea(*d, QStringLiteral("50"));
    const QString total = edit(*d, "Preciototal").text();
    QVERIFY(!total.isEmpty());

    QSignalSpy pulsado(&accion(*d), &QPushButton::clicked);
    QTest::mouseClick(&accion(*d), Qt::LeftButton);
    QTest::keyClick(d.get(), dialogo == Dialogo::Comprar ? Qt::Key_C : Qt::Key_V, Qt::AltModifier);
    // One click from the mouse and one from the shortcut. A button pressed by shortcut clicks
    // after a short animation, so the count is polled.
    QTRY_COMPARE(pulsado.count(), 2);
    // Return in a line edit can trigger a dialog's default button, so it must not close this one
    // either.
    QTest::keyClick(&edit(*d, "tirada"), Qt::Key_Return);
    QVERIFY(d->isVisible());
    // 0 is the result a QDialog starts with; accept would have set it to 1.
    QCOMPARE(d->result(), 0);
    QCOMPARE(edit(*d, "Preciototal").text(), total);
    QCOMPARE(edit(*d, "tirada").text(), QStringLiteral("50"));
    QVERIFY(accion(*d).isEnabled());
}

void TestDialogos::ordenTabulacion_data()
{
    dialogos();
}

void TestDialogos::ordenTabulacion()
{
    QFETCH(Dialogo, dialogo);
    const auto d = crea(dialogo);
    abre(*d, QStringLiteral("Cuerda"), QStringLiteral("150.0000 mo"));
    QVERIFY(activa(*d));
    // Makes otro visible, so that it takes part in the tab order.
    pulsa(*d, QStringLiteral("Tipomer_6"));
    pulsa(*d, QStringLiteral("Utilidad_4"));
    // A valid roll enables the action button; disabled, it could not take the focus the walk
    // starts from.
    teclea(*d, QStringLiteral("50"));

    const QString boton = nombreAccion(dialogo);
    // A radio group is one stop, at its checked item. Precio_2 is the preset for 150, Utilidad_4
    // and Tipomer_6 were clicked above, and the others are the starting choices.
    const QStringList orden = {boton,        "Exit",      "Lugar_3", "Precio_2", "Rareza_1",
                               "Utilidad_4", "Tipomer_6", "Donde_0", "tirada",   "otro"};
    accion(*d).setFocus(Qt::TabFocusReason);
    QStringList adelante;
    // Notes the focus before each key, one round more than there are stops: 10 stops give 11
    // names, the last being the first button again, which proves that the order wraps.
    for (int i = 0; i <= orden.size(); ++i) {
        adelante.append(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(adelante, orden + QStringList{boton});

    accion(*d).setFocus(Qt::TabFocusReason);
    QStringList atras;
    for (int i = 0; i <= orden.size(); ++i) {
        // Prepending turns the backward walk round, so it can be compared with the same forward
        // list.
        atras.prepend(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    }
    QCOMPARE(atras, orden + QStringList{boton});

    // The disabled edits and a hidden otro take no focus.
    pulsa(*d, QStringLiteral("Tipomer_0"));
    edit(*d, "tirada").setFocus(Qt::TabFocusReason);
    QTest::keyClick(&edit(*d, "tirada"), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), boton);
}

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestDialogos)
#include "tst_dialogos.moc"
